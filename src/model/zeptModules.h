#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

class TAbstractContentManager;
class TAbstractRootData;

// What the data part of a module kind is.
enum class TModuleDataKind : std::uint8_t { KeyMatrix, Reader, PowerModule };

// One kind of ZEPT module: the type id the device reports and the image carries, its names,
// the module family the module pick dialog offers it in, and the part that holds its data.
struct TZEPTModuleKindInfo {
    std::int32_t Id;
    std::string_view English;  // the name, UTF-8
    std::string_view Russian;  // its Russian twin; empty: one text for both languages
    std::string_view Family;
    TModuleDataKind Data;
    std::int32_t Cols;  // key matrices only
    std::int32_t Rows;
    bool Protected;
};

inline constexpr std::string_view kModuleFamilyZept = "ZEPT";
inline constexpr std::string_view kModuleFamilyPower = "ZEPT PWR";
inline constexpr std::int32_t kModuleTypeReader = 20;
inline constexpr std::int32_t kModuleTypePower = 41;

// The module kinds in registration order.
inline constexpr std::array<TZEPTModuleKindInfo, 11> kZEPTModuleKinds{{
    {16, "Key matrix, 32 keys", "Модуль клавиатуры, 32 клавиши", kModuleFamilyZept,
     TModuleDataKind::KeyMatrix, 4, 8, false},
    {17, "Key matrix, 32 protected keys", "Модуль клавиатуры, 32 защищенных клавиши",
     kModuleFamilyZept, TModuleDataKind::KeyMatrix, 4, 8, true},
    {10, "Key matrix, 64 keys", "Модуль клавиатуры, 64 клавиши", kModuleFamilyZept,
     TModuleDataKind::KeyMatrix, 8, 8, false},
    {12, "Key matrix, 64 protected keys", "Модуль клавиатуры, 64 защищенных клавиши",
     kModuleFamilyZept, TModuleDataKind::KeyMatrix, 8, 8, true},
    {28, "Key matrix, 84 keys", "Модуль клавиатуры, 84 клавиши", kModuleFamilyZept,
     TModuleDataKind::KeyMatrix, 12, 7, false},
    {14, "Key matrix, 96 keys", "Модуль клавиатуры, 96 клавиш", kModuleFamilyZept,
     TModuleDataKind::KeyMatrix, 12, 8, false},
    {15, "Key matrix, 96 protected keys", "Модуль клавиатуры, 96 защищенных клавиш",
     kModuleFamilyZept, TModuleDataKind::KeyMatrix, 12, 8, true},
    {11, "Key matrix, 128 keys", "Модуль клавиатуры, 128 клавиш", kModuleFamilyZept,
     TModuleDataKind::KeyMatrix, 16, 8, false},
    {13, "Key matrix, 128 protected keys", "Модуль клавиатуры, 128 защищенных клавиш",
     kModuleFamilyZept, TModuleDataKind::KeyMatrix, 16, 8, true},
    {kModuleTypeReader, "Magnetic stripe reader", "Модуль считывателя магнитных карт",
     kModuleFamilyZept, TModuleDataKind::Reader, 0, 0, false},
    {kModuleTypePower, "Vario8 v2 module", "", kModuleFamilyPower, TModuleDataKind::PowerModule, 0,
     0, false},
}};

// The kind with that type id, or nothing. Needs no registration, so that validators and
// compilers can use it anywhere.
constexpr const TZEPTModuleKindInfo* FindModuleKindInfo(std::int32_t id) {
    for (const TZEPTModuleKindInfo& kind : kZEPTModuleKinds) {
        if (kind.Id == id) {
            return &kind;
        }
    }
    return nullptr;
}

// Whether a part is of the class that a module kind's data is made of.
bool IsDataOfKind(const TAbstractRootData& part, const TZEPTModuleKindInfo& kind);

// A module kind as the program registers it. The controllers that show modules belong to the
// user interface, which finds them by ModuleTypeId.
class TAbstractZEPTModule {
public:
    // The name is read from the string table at creation, in the language of the run.
    TAbstractZEPTModule(const TZEPTModuleKindInfo& kind, std::string displayName);
    TAbstractZEPTModule(const TAbstractZEPTModule&) = delete;
    TAbstractZEPTModule& operator=(const TAbstractZEPTModule&) = delete;

    const std::int32_t ModuleTypeId;
    const std::string DisplayName;  // UTF-8
    const std::string ModuleFamily;

    const TZEPTModuleKindInfo& Kind() const { return kind_; }
    bool IsPowerModule() const { return kind_.Data == TModuleDataKind::PowerModule; }

    // A new data part for a module of this kind, with ModuleType set to ModuleTypeId.
    std::unique_ptr<TAbstractRootData> CreateData(
        const TAbstractContentManager* contentManager) const;

private:
    const TZEPTModuleKindInfo& kind_;
};

// The registry of module kinds, in registration order; every lookup takes the first match.
class TZEPTModuleManager {
public:
    void Add(std::unique_ptr<TAbstractZEPTModule> kind) { kinds_.push_back(std::move(kind)); }
    std::size_t Count() const { return kinds_.size(); }
    // The kind at an index, nothing outside the list.
    const TAbstractZEPTModule* GetModule(std::size_t index) const;
    const TAbstractZEPTModule* FindByType(std::int32_t typeId) const;

private:
    std::vector<std::unique_ptr<TAbstractZEPTModule>> kinds_;
};

// The program's module kinds; empty until RegisterZEPTModules has run.
TZEPTModuleManager& ZEPTModules();

// Start-up of the module unit: registers the kinds' names in the string table and fills
// ZEPTModules in the order of kZEPTModuleKinds. Does nothing once the kinds are registered.
void RegisterZEPTModules();

}  // namespace zt
