#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "model/dataInterfaces.h"
#include "model/dataKYN.h"
#include "model/dataPWR.h"
#include "model/projectData.h"

namespace zt {

class TAbstractZEPTModule;

// The modular data set of a ZEPT keyboard: one interface part, the fingerprint module or the
// power module settings on the variants that have them, and the modules, which are the parts
// whose ModuleType is not 0, in their physical order from left to right. It never holds more
// than eight modules: a ninth is refused however it is offered.
class TZEPTAbstractProjectData : public TLayoutProjectData {
public:
    static constexpr std::size_t kMaxModules = 8;

    TPS2_Interface_Data* PS2() const { return FindPart<TPS2_Interface_Data>(); }
    TUSB_Interface_Data* USB() const { return FindPart<TUSB_Interface_Data>(); }
    TRS232_Interface_Data* RS232() const { return FindPart<TRS232_Interface_Data>(); }
    TKYNData* KYN() const { return FindPart<TKYNData>(); }
    TPWRData* PWR() const { return FindPart<TPWRData>(); }

    std::size_t ModuleCount() const;
    // The module at a module index, nothing past the end.
    TAbstractRootData* GetModule(std::size_t index) const;
    // The module index of a part, -1 when it is not a module of this data set.
    int IndexOfModule(const TAbstractRootData& part) const;
    // The PS/2, else the USB, else the RS232 part's, else 1.
    std::int32_t LayerCount() const;

    bool CanAddModule() const { return ModuleCount() < kMaxModules; }
    // Appends a module after the last one; nothing (and the part is freed) when the data set
    // already has eight or the part is no module.
    TAbstractRootData* AddModule(std::unique_ptr<TAbstractRootData> module);
    // A new module of a kind, made with this data set's content manager.
    TAbstractRootData* AddNewModule(const TAbstractZEPTModule& kind);
    // Appends a module built from another data set's key matrix, reader or power module
    // placeholder; nothing for other parts or when the data set is full.
    TAbstractRootData* AddModuleCopy(const TAbstractRootData& part);
    // Frees the module at a module index; false when there is none.
    bool RemoveModule(std::size_t index);
    // Exchanges a module with its left (right) neighbour; false when there is none.
    bool MoveModuleLeft(std::size_t index);
    bool MoveModuleRight(std::size_t index);

    // Appends copies of the source's key matrices, readers and power module placeholders after
    // the modules already present (as long as there is room) and assigns the interface,
    // fingerprint and power module settings to the parts this data set has.
    void AssignFrom(const TAbstractRootDataList& source) override;

    // Every part's values into range; then modules whose part does not fit their kind are
    // removed, matrices of a known kind get its size and protection, and modules past the
    // eighth are removed.
    std::size_t Validate() override;

protected:
    using TLayoutProjectData::TLayoutProjectData;

    bool Accepts(const TAbstractRootData& part) const override;
    // Keeps every power module placeholder leading to this data set's power module settings.
    void PartsChanged() override;

private:
    // The list index of the module at a module index, or Count() when there is none.
    std::size_t ListIndexOfModule(std::size_t moduleIndex) const;
    std::size_t RemoveModulesNotOfTheirKind();
    std::size_t ShapeMatrixModules();
};

namespace layouts {

using enum TPartKind;
using enum TManagerKind;

inline constexpr TDataSetLayout kZEPT_PS2{Keys, {PS2}};
inline constexpr TDataSetLayout kZEPT_USB{Keys, {USB}};
inline constexpr TDataSetLayout kZEPT_RS232{Ascii, {RS232}};
inline constexpr TDataSetLayout kZEPT_PS2KYN{Keys, {PS2, KYN}};
inline constexpr TDataSetLayout kZEPT_RS232_PWR{Ascii, {RS232, PowerModule}};

}  // namespace layouts

using TZEPT_PS2_ProjectData = TProjectDataOf<TZEPTAbstractProjectData, layouts::kZEPT_PS2>;
using TZEPT_USB_ProjectData = TProjectDataOf<TZEPTAbstractProjectData, layouts::kZEPT_USB>;
using TZEPT_RS232_ProjectData = TProjectDataOf<TZEPTAbstractProjectData, layouts::kZEPT_RS232>;
using TZEPT_PS2KYN_ProjectData = TProjectDataOf<TZEPTAbstractProjectData, layouts::kZEPT_PS2KYN>;
using TZEPT_RS232_PWR_ProjectData =
    TProjectDataOf<TZEPTAbstractProjectData, layouts::kZEPT_RS232_PWR>;

}  // namespace zt
