/*
 * Manages the modules of a ZEPT data set, which share one part list with the interface and
 * settings parts. A module is any part whose ModuleType is not 0, and module indices count only
 * those, in list order. ListIndexOfModule turns a module index into a list index for GetModule,
 * RemoveModule and the move methods. Copies from another data set map a key matrix to a module
 * kind by its key count. Validate runs the base checks, then removes or reshapes modules that do
 * not fit their kind, and trims to kMaxModules.
 */
#include "model/zeptProjectData.h"

#include <array>

#include "model/dataKeyMatrix.h"
#include "model/dataMSR.h"
#include "model/zeptModules.h"

namespace zt {
namespace {

// How a key matrix of another data set becomes a module: by its number of keys.
struct TMatrixModuleSize {
    std::size_t KeyCount;
    std::int32_t Cols;
    std::int32_t Rows;
    std::int32_t PlainId;
    std::int32_t ProtectedId;
};

// A protected 84-key matrix gets id 29, for which there is no module kind; the modular
// project decides what becomes of such a module.
constexpr std::array<TMatrixModuleSize, 5> kMatrixModuleSizes{{
    {32, 4, 8, 16, 17},
    {64, 8, 8, 10, 12},
    {84, 12, 7, 28, 29},
    {96, 12, 8, 14, 15},
    {128, 16, 8, 11, 13},
}};

// Any other number of keys: a 128-key module.
constexpr TMatrixModuleSize kOtherMatrixModuleSize{0, 16, 8, 11, 11};

// Takes the first row whose key count matches: 84 keys gives 12 x 7 with ids 28 and 29, while 100
// keys, or 0, falls through to the 16 x 8 row whose ids are both 11.
const TMatrixModuleSize& MatrixModuleSizeFor(std::size_t keyCount) {
    for (const TMatrixModuleSize& size : kMatrixModuleSizes) {
        if (size.KeyCount == keyCount) {
            return size;
        }
    }
    return kOtherMatrixModuleSize;
}

bool IsModuleClass(const TAbstractRootData& part) {
    return dynamic_cast<const TKeyMatrixData*>(&part) != nullptr ||
           dynamic_cast<const TMSRData*>(&part) != nullptr ||
           dynamic_cast<const TPWREmptyData*>(&part) != nullptr;
}

}  // namespace

std::size_t TZEPTAbstractProjectData::ModuleCount() const {
    std::size_t modules = 0;
    for (std::size_t i = 0; i < Count(); ++i) {
        if (GetItem(i).ModuleType != 0) {
            ++modules;
        }
    }
    return modules;
}

// Module indices skip parts with ModuleType 0: in the list USB, matrix, reader, module 1 is list
// index 2.
std::size_t TZEPTAbstractProjectData::ListIndexOfModule(std::size_t moduleIndex) const {
    std::size_t module = 0;
    for (std::size_t i = 0; i < Count(); ++i) {
        if (GetItem(i).ModuleType != 0) {
            if (module == moduleIndex) {
                return i;
            }
            ++module;
        }
    }
    return Count();
}

TAbstractRootData* TZEPTAbstractProjectData::GetModule(std::size_t index) const {
    const std::size_t listIndex = ListIndexOfModule(index);
    return listIndex < Count() ? &GetItem(listIndex) : nullptr;
}

// Parts are compared by address, so an equal part from another list gives -1, as does a settings
// part of this one.
int TZEPTAbstractProjectData::IndexOfModule(const TAbstractRootData& part) const {
    int module = 0;
    for (std::size_t i = 0; i < Count(); ++i) {
        const TAbstractRootData& item = GetItem(i);
        if (item.ModuleType == 0) {
            continue;
        }
        if (&item == &part) {
            return module;
        }
        ++module;
    }
    return -1;
}

std::int32_t TZEPTAbstractProjectData::LayerCount() const {
    return FirstLayerCount(PS2(), USB(), RS232());
}

// A settings part is always accepted; a module only while fewer than kMaxModules are present.
bool TZEPTAbstractProjectData::Accepts(const TAbstractRootData& part) const {
    return part.ModuleType == 0 || CanAddModule();
}

void TZEPTAbstractProjectData::PartsChanged() {
    TPWRData* settings = PWR();
    for (std::size_t i = 0; i < Count(); ++i) {
        // Re-pointed on each call, so every placeholder leads to whatever PWR() finds now.
        if (auto* placeholder = dynamic_cast<TPWREmptyData*>(&GetItem(i))) {
            placeholder->settings_ = settings;
        }
    }
}

TAbstractRootData* TZEPTAbstractProjectData::AddModule(std::unique_ptr<TAbstractRootData> module) {
    // A part without a module type is refused, and the unique_ptr frees it on return.
    if (module == nullptr || module->ModuleType == 0) {
        return nullptr;
    }
    return Add(std::move(module));
}

TAbstractRootData* TZEPTAbstractProjectData::AddNewModule(const TAbstractZEPTModule& kind) {
    if (!CanAddModule()) {
        return nullptr;
    }
    return AddModule(kind.CreateData(&ContentManager()));
}

TAbstractRootData* TZEPTAbstractProjectData::AddModuleCopy(const TAbstractRootData& part) {
    if (!CanAddModule()) {
        return nullptr;
    }
    if (const auto* matrix = dynamic_cast<const TKeyMatrixData*>(&part)) {
        const TMatrixModuleSize& size = MatrixModuleSizeFor(matrix->KeyCount());
        auto copy = std::make_unique<TKeyMatrixData>(&ContentManager());
        copy->SetSize(size.Cols, size.Rows);
        // A protected 32-key source becomes a 4 x 8 module with id 17; Protected is written after
        // Assign so the copy ends with the source's flag.
        copy->ModuleType = matrix->Protected ? size.ProtectedId : size.PlainId;
        copy->Assign(*matrix);
        copy->Protected = matrix->Protected;
        return AddModule(std::move(copy));
    }
    if (const auto* reader = dynamic_cast<const TMSRData*>(&part)) {
        auto copy = std::make_unique<TMSRData>(&ContentManager());
        copy->ModuleType = kModuleTypeReader;
        copy->Assign(*reader);
        return AddModule(std::move(copy));
    }
    // Nothing is copied from a placeholder; the new one's settings link is only set by
    // PartsChanged.
    if (dynamic_cast<const TPWREmptyData*>(&part) != nullptr) {
        auto placeholder = std::make_unique<TPWREmptyData>(&ContentManager());
        placeholder->ModuleType = kModuleTypePower;
        return AddModule(std::move(placeholder));
    }
    return nullptr;
}

bool TZEPTAbstractProjectData::RemoveModule(std::size_t index) {
    TAbstractRootData* module = GetModule(index);
    if (module == nullptr) {
        return false;
    }
    Remove(*module);
    return true;
}

bool TZEPTAbstractProjectData::MoveModuleLeft(std::size_t index) {
    if (index == 0 || index >= ModuleCount()) {
        return false;
    }
    // Only the list positions of the two modules are exchanged, and parts between them stay: in
    // matrix, USB, reader, moving module 1 left swaps list indices 2 and 0.
    Swap(ListIndexOfModule(index), ListIndexOfModule(index - 1));
    return true;
}

bool TZEPTAbstractProjectData::MoveModuleRight(std::size_t index) {
    // Moving module i right is moving module i + 1 left, so the last module and any index past it
    // give false.
    return MoveModuleLeft(index + 1);
}

void TZEPTAbstractProjectData::AssignFrom(const TAbstractRootDataList& source) {
    if (&source == this) {
        return;
    }
    for (std::size_t i = 0; i < source.Count(); ++i) {
        const TAbstractRootData& part = source.GetItem(i);
        if (IsModuleClass(part)) {
            // Source modules go after the existing ones; once the set is full AddModuleCopy
            // returns nothing and the rest are dropped.
            AddModuleCopy(part);
            continue;
        }
        // The chain stops at the first settings part that takes the source part; a part that none
        // takes is ignored.
        static_cast<void>(AssignPart(PS2(), part) || AssignPart(USB(), part) ||
                          AssignPart(RS232(), part) || AssignPart(KYN(), part) ||
                          AssignPart(PWR(), part));
    }
}

std::size_t TZEPTAbstractProjectData::RemoveModulesNotOfTheirKind() {
    std::size_t changed = 0;
    std::size_t i = 0;
    while (i < Count()) {
        TAbstractRootData& part = GetItem(i);
        const TZEPTModuleKindInfo* kind = FindModuleKindInfo(part.ModuleType);
        // A non-module class that claims a module type is kept as a settings part; a module class
        // whose id names another class's kind, such as a reader with id 16, is removed. A module
        // with an unknown id, such as 29, stays.
        if (part.ModuleType != 0 && !IsModuleClass(part)) {
            // A settings part that claims to be a module stays what it is.
            part.ModuleType = 0;
            ++changed;
        } else if (kind != nullptr && !IsDataOfKind(part, *kind)) {
            Remove(part);
            ++changed;
            // The next part has moved into index i, so i is not advanced.
            continue;
        }
        ++i;
    }
    return changed;
}

std::size_t TZEPTAbstractProjectData::ShapeMatrixModules() {
    std::size_t changed = 0;
    for (std::size_t i = 0; i < ModuleCount(); ++i) {
        auto* matrix = dynamic_cast<TKeyMatrixData*>(GetModule(i));
        const TZEPTModuleKindInfo* kind =
            matrix != nullptr ? FindModuleKindInfo(matrix->ModuleType) : nullptr;
        if (kind == nullptr) {
            continue;
        }
        // Matrices with an unknown id are skipped; a known one gets its kind's full grid, e.g. id
        // 28 becomes 12 x 7 with 84 keys, and can count two changes.
        if (!matrix->HasGeometry(kind->Cols, kind->Rows, kind->Cols * kind->Rows)) {
            matrix->Reshape(kind->Cols, kind->Rows, kind->Cols * kind->Rows);
            ++changed;
        }
        if (matrix->Protected != kind->Protected) {
            matrix->Protected = kind->Protected;
            ++changed;
        }
    }
    return changed;
}

std::size_t TZEPTAbstractProjectData::Validate() {
    std::size_t changed = TLayoutProjectData::Validate();
    // Wrong-class parts go before shaping, and the trim runs last, removing the rightmost modules,
    // one change each.
    changed += RemoveModulesNotOfTheirKind();
    changed += ShapeMatrixModules();
    while (ModuleCount() > kMaxModules) {
        RemoveModule(ModuleCount() - 1);
        ++changed;
    }
    return changed;
}

}  // namespace zt
