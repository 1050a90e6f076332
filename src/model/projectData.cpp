#include "model/projectData.h"

#include "model/qelTables.h"

namespace zt {
TLayoutProjectData::TLayoutProjectData(const TDataSetLayout& layout)
    : layout_(layout), manager_(ManagerOf(layout.Manager)) {
    for (std::size_t i = 0; i < layout.PartCount; ++i) {
        Add(CreatePart(layout.Parts[i], layout, manager_));
    }
}

std::size_t TLayoutProjectData::Validate() {
    std::size_t changed = TAbstractRootDataList::Validate();
    TKeyMatrixData* matrix = FindPart<TKeyMatrixData>();
    if (matrix != nullptr && layout_.Has(TPartKind::KeyMatrix) &&
        !matrix->HasGeometry(layout_.Cols, layout_.Rows, layout_.KeyCount)) {
        matrix->Reshape(layout_.Cols, layout_.Rows, layout_.KeyCount);
        ++changed;
    }
    return changed;
}

std::span<const std::uint16_t> TVANTProjectData::PositionTable() const {
    return Layout().QelTables ? std::span<const std::uint16_t>(QelPositionTable)
                              : std::span<const std::uint16_t>();
}

std::span<const std::uint16_t> TVANTProjectData::KeyIndexTable() const {
    return Layout().QelTables ? std::span<const std::uint16_t>(QelKeyIndexTable)
                              : std::span<const std::uint16_t>();
}

void TVANTProjectData::AssignFrom(const TAbstractRootDataList& source) {
    if (&source == this) {
        return;
    }
    for (std::size_t i = 0; i < source.Count(); ++i) {
        const TAbstractRootData& part = source.GetItem(i);
        static_cast<void>(AssignPart(KeyMatrix(), part) || AssignPart(MSR(), part) ||
                          AssignPart(PS2(), part) || AssignPart(RS232(), part));
    }
}

std::int32_t TVANTProjectData::LayerCount() const {
    if (const auto* rs232 = RS232()) {
        return rs232->LayerCount;
    }
    if (const auto* ps2 = PS2()) {
        return ps2->LayerCount;
    }
    return 1;
}

void TVANT2ProjectData::AssignFrom(const TAbstractRootDataList& source) {
    if (&source == this) {
        return;
    }
    for (std::size_t i = 0; i < source.Count(); ++i) {
        const TAbstractRootData& part = source.GetItem(i);
        static_cast<void>(AssignPart(KeyMatrix(), part) || AssignPart(MSR(), part) ||
                          AssignPart(PS2(), part) || AssignPart(USB(), part) ||
                          AssignPart(RS232(), part) || AssignPart(RS485(), part) ||
                          AssignPart(KYN(), part) || AssignPart(Touch(), part));
    }
}

std::int32_t TVANT2ProjectData::LayerCount() const {
    if (const auto* ps2 = PS2()) {
        return ps2->LayerCount;
    }
    if (const auto* usb = USB()) {
        return usb->LayerCount;
    }
    if (const auto* rs232 = RS232()) {
        return rs232->LayerCount;
    }
    if (const auto* rs485 = RS485()) {
        return rs485->LayerCount;
    }
    return 1;
}

void TVANT2VFDProjectData::AssignFrom(const TAbstractRootDataList& source) {
    if (&source == this) {
        return;
    }
    for (std::size_t i = 0; i < source.Count(); ++i) {
        const TAbstractRootData& part = source.GetItem(i);
        static_cast<void>(AssignPart(VFD(), part) || AssignPart(Font(), part) ||
                          AssignPart(Grid(), part) || AssignPart(USB(), part) ||
                          AssignPart(RS232(), part) || AssignPart(KYN(), part));
    }
}

}  // namespace zt
