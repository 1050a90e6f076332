/*
 * Builds each data set's parts from its layout and holds a loaded key matrix to the layout's
 * geometry. It also gives each data set family its assign and layer-count rules. The order of the
 * targets passed to AssignParts and FirstLayerCount decides which rule wins.
 */
#include "model/projectData.h"

#include "model/qelTables.h"

namespace zt {
TLayoutProjectData::TLayoutProjectData(const TDataSetLayout& layout)
    : layout_(layout), manager_(ManagerOf(layout.Manager)) {
    // manager_ is already set here, since members are initialised before the body runs; parts are
    // added in the layout's order.
    for (std::size_t i = 0; i < layout.PartCount; ++i) {
        Add(CreatePart(layout.Parts[i], layout, manager_));
    }
}

std::size_t TLayoutProjectData::Validate() {
    std::size_t changed = TAbstractRootDataList::Validate();
    TKeyMatrixData* matrix = FindPart<TKeyMatrixData>();
    if (matrix != nullptr && layout_.Has(TPartKind::KeyMatrix) &&
        !matrix->HasGeometry(layout_.Cols, layout_.Rows, layout_.KeyCount)) {
        // A reshape counts as one change, however many keys it moves.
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
    AssignParts(source, KeyMatrix(), MSR(), PS2(), RS232());
}

std::int32_t TVANTProjectData::LayerCount() const {
    // RS232 is asked first, so a data set with both interfaces takes its layer count from RS232.
    return FirstLayerCount(RS232(), PS2());
}

void TVANT2ProjectData::AssignFrom(const TAbstractRootDataList& source) {
    AssignParts(source, KeyMatrix(), MSR(), PS2(), USB(), RS232(), RS485(), KYN(), Touch());
}

std::int32_t TVANT2ProjectData::LayerCount() const {
    return FirstLayerCount(PS2(), USB(), RS232(), RS485());
}

void TVANT2VFDProjectData::AssignFrom(const TAbstractRootDataList& source) {
    AssignParts(source, VFD(), Font(), Grid(), USB(), RS232(), KYN());
}

}  // namespace zt
