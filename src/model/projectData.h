#pragma once

#include <cstdint>
#include <span>

#include "model/dataInterfaces.h"
#include "model/dataKYN.h"
#include "model/dataKeyMatrix.h"
#include "model/dataMSR.h"
#include "model/dataSetLayout.h"
#include "model/dataTouch.h"
#include "model/dataVFD.h"
#include "model/datatemplate.h"

namespace zt {

// A project's configuration built from its model's layout: the data set builds the parts in
// its constructor, in the layout's order, each with the layout's content manager. The typed
// accessors look the parts up in the list, so a part that has been removed is simply not
// found.
class TLayoutProjectData : public TAbstractRootDataList {
public:
    const TDataSetLayout& Layout() const { return layout_; }
    const TAbstractContentManager& ContentManager() const { return manager_; }

    // Every part's values into range, then the key matrix of a layout that has one back to the
    // model's size (keys are kept by cell).
    std::size_t Validate() override;

protected:
    explicit TLayoutProjectData(const TDataSetLayout& layout);

    // Assigns a part of another data set to a part of this one when it is of the target's
    // class. Tells whether it was of that class (whether or not this data set has the target),
    // so that the first fitting rule ends the search.
    template <typename Part>
    static bool AssignPart(Part* target, const TAbstractRootData& source) {
        if (dynamic_cast<const Part*>(&source) == nullptr) {
            return false;
        }
        if (target != nullptr) {
            target->Assign(source);
        }
        return true;
    }

    // Assigns each part of another data set by the first rule (target) of its class; parts of
    // no target's class are left.
    template <typename... Part>
    void AssignParts(const TAbstractRootDataList& source, Part*... targets) {
        if (&source == this) {
            return;
        }
        for (std::size_t i = 0; i < source.Count(); ++i) {
            const TAbstractRootData& part = source.GetItem(i);
            static_cast<void>((AssignPart(targets, part) || ...));
        }
    }

    // The layer count of the first interface part that the data set has, else 1.
    template <typename... Interface>
    static std::int32_t FirstLayerCount(const Interface*... interfaces) {
        std::int32_t count = 1;
        static_cast<void>(
            ((interfaces != nullptr ? (count = interfaces->LayerCount, true) : false) || ...));
        return count;
    }

private:
    const TDataSetLayout& layout_;
    const TAbstractContentManager& manager_;
};

// First-generation VANT keyboards, the QEL keyboards and the PYX reader.
class TVANTProjectData : public TLayoutProjectData {
public:
    TKeyMatrixData* KeyMatrix() const { return FindPart<TKeyMatrixData>(); }
    TMSRData* MSR() const { return FindPart<TMSRData>(); }
    TPS2_Interface_Data* PS2() const { return FindPart<TPS2_Interface_Data>(); }
    TRS232_Interface_Data* RS232() const { return FindPart<TRS232_Interface_Data>(); }

    // The device position of each key index and its inverse, for the QEL keyboard with 105
    // keys; empty for every other model.
    std::span<const std::uint16_t> PositionTable() const;
    std::span<const std::uint16_t> KeyIndexTable() const;

    // Carries the key matrix (key by key, by cell), the reader and the interface settings of
    // another data set into the parts this one has; everything else is left.
    void AssignFrom(const TAbstractRootDataList& source) override;
    // The RS232 part's, else the PS/2 part's, else 1.
    std::int32_t LayerCount() const;

protected:
    using TLayoutProjectData::TLayoutProjectData;
};

// Second-generation keyboards and PYX2 readers.
class TVANT2ProjectData : public TLayoutProjectData {
public:
    TKeyMatrixData* KeyMatrix() const { return FindPart<TKeyMatrixData>(); }
    TMSRData* MSR() const { return FindPart<TMSRData>(); }
    TPS2_Interface_Data* PS2() const { return FindPart<TPS2_Interface_Data>(); }
    TUSB_Interface_Data* USB() const { return FindPart<TUSB_Interface_Data>(); }
    TRS232_Interface_Data* RS232() const { return FindPart<TRS232_Interface_Data>(); }
    TRS485_Interface_Data* RS485() const { return FindPart<TRS485_Interface_Data>(); }
    TKYNData* KYN() const { return FindPart<TKYNData>(); }
    TTouchData* Touch() const { return FindPart<TTouchData>(); }

    // As the first generation, with USB, RS485, fingerprint and touch-memory parts as well.
    void AssignFrom(const TAbstractRootDataList& source) override;
    // The first present of PS/2, USB, RS232 and RS485, else 1.
    std::int32_t LayerCount() const;

protected:
    using TLayoutProjectData::TLayoutProjectData;
};

// Customer displays.
class TVANT2VFDProjectData : public TLayoutProjectData {
public:
    TVFDData* VFD() const { return FindPart<TVFDData>(); }
    TFontMatrix* Font() const { return FindPart<TFontMatrix>(); }
    TGridMatrix* Grid() const { return FindPart<TGridMatrix>(); }
    TUSB_Interface_Data* USB() const { return FindPart<TUSB_Interface_Data>(); }
    TRS232_Interface_Data* RS232() const { return FindPart<TRS232_Interface_Data>(); }
    TKYNData* KYN() const { return FindPart<TKYNData>(); }

    // Carries the display settings, font, picture and the USB, RS232 and fingerprint settings.
    void AssignFrom(const TAbstractRootDataList& source) override;

protected:
    using TLayoutProjectData::TLayoutProjectData;
};

// One concrete data set per layout; the names of the concrete classes are in
// projectDataSets.h.
template <typename Family, const TDataSetLayout& kLayout>
class TProjectDataOf final : public Family {
public:
    TProjectDataOf() : Family(kLayout) {}
};

}  // namespace zt
