/*
 * Tests the modular data sets. They cover the registry of module kinds, the settings parts each
 * modular set builds, and the module list kept beside those parts. That list has a cap of eight,
 * supports ordered add, remove and move, and retypes copies by key count. Power placeholders stay
 * tied to their data set's settings, and Validate repairs modules. SetUp registers the kinds
 * before every test, and Kind looks one up by type id.
 */
#include "model/zeptProjectData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/languages.h"
#include "model/ContentManagement.h"
#include "model/projectDataSets.h"
#include "model/zeptModules.h"

namespace zt {
namespace {

class ZeptModulesTest : public ::testing::Test {
protected:
    // Registers the module kinds before every test, so that lookups by type id succeed.
    void SetUp() override { RegisterZEPTModules(); }

    // Looks a kind up by type id and records a test failure when it is not registered.
    static const TAbstractZEPTModule& Kind(std::int32_t id) {
        const TAbstractZEPTModule* kind = ZEPTModules().FindByType(id);
        EXPECT_NE(kind, nullptr) << id;
        return *kind;
    }

    // The module type ids of a data set's modules, in module order.
    static std::vector<std::int32_t> ModuleIds(const TZEPTAbstractProjectData& dataSet) {
        std::vector<std::int32_t> ids;
        // Walks only through GetModule, so settings parts never appear in the ids.
        for (std::size_t i = 0; i < dataSet.ModuleCount(); ++i) {
            ids.push_back(dataSet.GetModule(i)->ModuleType);
        }
        return ids;
    }
};

TEST_F(ZeptModulesTest, KindsAreRegisteredInOrderWithTheirNamesFamiliesAndData) {
    struct Case {
        std::int32_t id;
        const char* name;
        const char* family;
        std::int32_t cols, rows;  // 0: not a key matrix
        bool protectedKeys;
    };
    // The table is in registration order, and the ids are not sorted. Id 29 is not registered, as
    // the lookup after the loop confirms.
    const Case cases[] = {
        {16, "Key matrix, 32 keys", "ZEPT", 4, 8, false},
        {17, "Key matrix, 32 protected keys", "ZEPT", 4, 8, true},
        {10, "Key matrix, 64 keys", "ZEPT", 8, 8, false},
        {12, "Key matrix, 64 protected keys", "ZEPT", 8, 8, true},
        {28, "Key matrix, 84 keys", "ZEPT", 12, 7, false},
        {14, "Key matrix, 96 keys", "ZEPT", 12, 8, false},
        {15, "Key matrix, 96 protected keys", "ZEPT", 12, 8, true},
        {11, "Key matrix, 128 keys", "ZEPT", 16, 8, false},
        {13, "Key matrix, 128 protected keys", "ZEPT", 16, 8, true},
        {20, "Magnetic stripe reader", "ZEPT", 0, 0, false},
        {41, "Vario8 v2 module", "ZEPT PWR", 0, 0, false},
    };
    ASSERT_EQ(ZEPTModules().Count(), std::size(cases));
    // GetModule one past the last kind gives null.
    EXPECT_EQ(ZEPTModules().GetModule(std::size(cases)), nullptr);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const TAbstractZEPTModule& kind = *ZEPTModules().GetModule(i);
        EXPECT_EQ(kind.ModuleTypeId, c.id);
        // FindByType returns the same registered object that GetModule returns, compared by
        // address.
        EXPECT_EQ(&Kind(c.id), &kind);
        EXPECT_EQ(kind.DisplayName, c.name);
        EXPECT_EQ(kind.ModuleFamily, c.family);
        // CreateData hands the given manager to the new part and stamps it with the kind's type
        // id.
        const auto data = kind.CreateData(&AsciiContentManager());
        EXPECT_EQ(data->ModuleType, c.id);
        EXPECT_EQ(data->ContentManager(), &AsciiContentManager());
        EXPECT_TRUE(IsDataOfKind(*data, kind.Kind()));
        // A key matrix must have the kind's size, with columns times rows keys, and its protection
        // flag. Id 20 must be a plain reader, not the advanced one. The remaining kind, 41, builds
        // a power placeholder and reports itself as a power module.
        if (const auto* matrix = dynamic_cast<const TKeyMatrixData*>(data.get())) {
            EXPECT_TRUE(matrix->HasGeometry(c.cols, c.rows, c.cols * c.rows));
            EXPECT_EQ(matrix->Protected, c.protectedKeys);
        } else if (c.id == 20) {
            EXPECT_NE(dynamic_cast<const TMSRData*>(data.get()), nullptr);
            EXPECT_EQ(dynamic_cast<const TAdvancedMSRData*>(data.get()), nullptr);
        } else {
            EXPECT_NE(dynamic_cast<const TPWREmptyData*>(data.get()), nullptr);
            EXPECT_TRUE(kind.IsPowerModule());
        }
    }
    EXPECT_EQ(ZEPTModules().FindByType(29), nullptr);
    EXPECT_EQ(ZEPTModules().FindByType(0), nullptr);
}

TEST_F(ZeptModulesTest, KindNamesHaveTheirRussianTwinsInTheStringTable) {
    // The names were read in the language of the run; the table holds both.
    bool found = false;
    // NewStringID serves as the end bound of the ids to search.
    const int end = Strings().NewStringID();
    for (int id = 0; id < end && !found; ++id) {
        // Each id is read in Russian and then in English, so the language is English again
        // whenever the loop stops.
        Strings().SetLanguage(StringTable::kRussian);
        const std::string russian = Strings().GetString(id);
        Strings().SetLanguage(StringTable::kEnglish);
        found = russian == "Модуль клавиатуры, 32 защищенных клавиши" &&
                Strings().GetString(id) == "Key matrix, 32 protected keys";
    }
    EXPECT_TRUE(found);
}

TEST_F(ZeptModulesTest, ModularDataSetsHoldTheirSettingsAndNoModules) {
    struct Case {
        const char* name;
        RootDataListClass create;
        bool ps2, usb, rs232, kyn, pwr;
        const TAbstractContentManager* manager;
    };
    const Case cases[] = {
        {"PS2", &CreateRootDataList<TZEPT_PS2_ProjectData>, true, false, false, false, false,
         &ZEPTKeysContentManager()},
        {"USB", &CreateRootDataList<TZEPT_USB_ProjectData>, false, true, false, false, false,
         &ZEPTKeysContentManager()},
        {"RS232", &CreateRootDataList<TZEPT_RS232_ProjectData>, false, false, true, false, false,
         &AsciiContentManager()},
        {"PS2KYN", &CreateRootDataList<TZEPT_PS2KYN_ProjectData>, true, false, false, true, false,
         &ZEPTKeysContentManager()},
        {"RS232_PWR", &CreateRootDataList<TZEPT_RS232_PWR_ProjectData>, false, false, true, false,
         true, &AsciiContentManager()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto list = c.create();
        const auto& dataSet = dynamic_cast<const TZEPTAbstractProjectData&>(*list);
        EXPECT_EQ(dataSet.PS2() != nullptr, c.ps2);
        EXPECT_EQ(dataSet.USB() != nullptr, c.usb);
        EXPECT_EQ(dataSet.RS232() != nullptr, c.rs232);
        EXPECT_EQ(dataSet.KYN() != nullptr, c.kyn);
        EXPECT_EQ(dataSet.PWR() != nullptr, c.pwr);
        // One interface part, plus one each for KYN and PWR when present, since the flags add as 0
        // or 1.
        EXPECT_EQ(dataSet.Count(), std::size_t{1} + c.kyn + c.pwr);
        // The data set's own manager is the one given to its first part.
        EXPECT_EQ(&dataSet.ContentManager(), c.manager);
        EXPECT_EQ(dataSet.GetItem(0).ContentManager(), c.manager);
        // A new modular set holds settings parts only, so it has no module at index 0.
        EXPECT_EQ(dataSet.ModuleCount(), 0u);
        EXPECT_EQ(dataSet.GetModule(0), nullptr);
        EXPECT_EQ(dataSet.LayerCount(), 1);
    }
}

TEST_F(ZeptModulesTest, LayerCountFollowsTheInterfaceAndIsOneWithoutAny) {
    TZEPT_USB_ProjectData dataSet;
    dataSet.USB()->LayerCount = 3;
    EXPECT_EQ(dataSet.LayerCount(), 3);
    // Removing the only interface part drops LayerCount back to one.
    dataSet.Remove(*dataSet.USB());
    EXPECT_EQ(dataSet.LayerCount(), 1);
}

TEST_F(ZeptModulesTest, ANinthModuleIsRefusedHoweverItIsOffered) {
    TZEPT_PS2KYN_ProjectData dataSet;
    // Alternates kinds 16 and 20 to fill all eight slots.
    for (int i = 0; i < 8; ++i) {
        ASSERT_NE(dataSet.AddNewModule(Kind(i % 2 == 0 ? 16 : 20)), nullptr) << i;
    }
    EXPECT_FALSE(dataSet.CanAddModule());

    TVANT2_PS2_KBD64ProjectData keyboard;
    TAbstractRootDataList& list = dataSet;
    // Every way of adding is refused once the set is full, including Add on the base list.
    EXPECT_EQ(dataSet.AddNewModule(Kind(10)), nullptr);
    EXPECT_EQ(dataSet.AddModule(Kind(10).CreateData(nullptr)), nullptr);
    EXPECT_EQ(dataSet.AddModuleCopy(*keyboard.KeyMatrix()), nullptr);
    EXPECT_EQ(list.Add(Kind(41).CreateData(nullptr)), nullptr);
    // The keyboard's matrix and reader would arrive as modules, but none fits, so the count stays
    // at eight.
    dataSet.AssignFrom(keyboard);
    EXPECT_EQ(dataSet.ModuleCount(), 8u);
    // Eight modules plus the PS2 and KYN settings parts.
    EXPECT_EQ(dataSet.Count(), 10u);

    // Settings parts are still taken, and carried settings still arrive.
    keyboard.PS2()->LayerCount = 2;
    dataSet.AssignFrom(keyboard);
    EXPECT_EQ(dataSet.LayerCount(), 2);

    // Freeing a slot lets the next module in, and it lands last, at index 7.
    ASSERT_TRUE(dataSet.RemoveModule(3));
    EXPECT_TRUE(dataSet.CanAddModule());
    EXPECT_NE(dataSet.AddNewModule(Kind(41)), nullptr);
    EXPECT_EQ(ModuleIds(dataSet).size(), 8u);
    EXPECT_EQ(dataSet.GetModule(7)->ModuleType, 41);
}

TEST_F(ZeptModulesTest, ModulesAreAddedRemovedAndMovedInTheirOrder) {
    TZEPT_PS2KYN_ProjectData dataSet;
    for (std::int32_t id : {16, 20, 11}) {
        dataSet.AddNewModule(Kind(id));
    }
    ASSERT_EQ(ModuleIds(dataSet), (std::vector<std::int32_t>{16, 20, 11}));
    EXPECT_NE(dataSet.PS2(), nullptr);

    enum class Op { Left, Right, Remove };
    struct Step {
        Op op;
        std::size_t index;
        bool done;
        std::vector<std::int32_t> after;
    };
    // Each step gives the operation, the index, whether it should succeed and the order after it.
    // Moving index 0 left or the last index right fails, an index past the end fails, and a failed
    // step leaves the order as it was.
    const Step steps[] = {
        {Op::Left, 1, true, {20, 16, 11}},    {Op::Left, 0, false, {20, 16, 11}},
        {Op::Right, 2, false, {20, 16, 11}},  {Op::Right, 0, true, {16, 20, 11}},
        {Op::Right, 1, true, {16, 11, 20}},   {Op::Left, 3, false, {16, 11, 20}},
        {Op::Remove, 3, false, {16, 11, 20}}, {Op::Remove, 1, true, {16, 20}},
        {Op::Remove, 0, true, {20}},          {Op::Remove, 0, true, {}},
        {Op::Remove, 0, false, {}},
    };
    for (const Step& step : steps) {
        bool done = false;
        switch (step.op) {
            case Op::Left:
                done = dataSet.MoveModuleLeft(step.index);
                break;
            case Op::Right:
                done = dataSet.MoveModuleRight(step.index);
                break;
            case Op::Remove:
                done = dataSet.RemoveModule(step.index);
                break;
        }
        EXPECT_EQ(done, step.done);
        EXPECT_EQ(ModuleIds(dataSet), step.after);
        // The settings parts are never touched.
        EXPECT_NE(dataSet.PS2(), nullptr);
        EXPECT_NE(dataSet.KYN(), nullptr);
    }
}

TEST_F(ZeptModulesTest, GetModuleSkipsTheSettingsParts) {
    TZEPT_PS2KYN_ProjectData dataSet;
    TAbstractRootData* keys = dataSet.AddNewModule(Kind(16));
    TAbstractRootData* reader = dataSet.AddNewModule(Kind(20));
    // Module indexes count modules only; the PS2 and KYN settings parts are not counted.
    EXPECT_EQ(dataSet.GetModule(0), keys);
    EXPECT_EQ(dataSet.GetModule(1), reader);
    EXPECT_EQ(dataSet.GetModule(2), nullptr);
    EXPECT_EQ(dataSet.IndexOfModule(*reader), 1);
    // A settings part has no module index, and neither does a part from outside the data set.
    EXPECT_EQ(dataSet.IndexOfModule(*dataSet.PS2()), -1);
    const TMSRData stranger;
    EXPECT_EQ(dataSet.IndexOfModule(stranger), -1);
    // A part without module type is refused as a module.
    EXPECT_EQ(dataSet.AddModule(std::make_unique<TMSRData>()), nullptr);
}

TEST_F(ZeptModulesTest, ModuleCopiesAreSizedAndTypedByTheSourcesKeyCount) {
    struct Case {
        std::int32_t cols, rows, count;
        bool protectedKeys;
        std::int32_t id, toCols, toRows;
    };
    // A copy takes the kind whose size matches the source's key count and protection, so 84
    // protected keys become 29 even though 29 is not registered. Counts that match no kind, such
    // as 129, 65 and 105, become kind 11 at 16 x 8. They keep their own protection flag, as the 65
    // protected case shows. Cell (1, 6) fits every target, so its caption survives.
    const Case cases[] = {
        {4, 8, 32, false, 16, 4, 8},    {4, 8, 32, true, 17, 4, 8},
        {8, 8, 64, false, 10, 8, 8},    {8, 8, 64, true, 12, 8, 8},
        {12, 7, 84, false, 28, 12, 7},  {12, 7, 84, true, 29, 12, 7},
        {12, 8, 96, false, 14, 12, 8},  {12, 8, 96, true, 15, 12, 8},
        {16, 8, 128, false, 11, 16, 8}, {16, 8, 128, true, 13, 16, 8},
        {17, 8, 129, false, 11, 16, 8}, {9, 8, 65, true, 11, 16, 8},
        {15, 7, 105, false, 11, 16, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + (c.protectedKeys ? "P" : ""));
        TKeyMatrixData source;
        source.SetSizeCount(c.cols, c.rows, c.count);
        source.Protected = c.protectedKeys;
        source.KeyAt(1, 6)->Caption = "k";
        TZEPT_USB_ProjectData dataSet;
        auto* copy = dynamic_cast<TKeyMatrixData*>(dataSet.AddModuleCopy(source));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->ModuleType, c.id);
        EXPECT_TRUE(copy->HasGeometry(c.toCols, c.toRows, c.toCols * c.toRows));
        EXPECT_EQ(copy->Protected, c.protectedKeys);
        EXPECT_EQ(copy->KeyAt(1, 6)->Caption, "k");
        // The copy switches to the data set's manager, whatever the source used.
        EXPECT_EQ(copy->ContentManager(), &ZEPTKeysContentManager());
    }

    TZEPT_USB_ProjectData dataSet;
    TAdvancedMSRData reader;
    reader.Tracks[3].Enabled = false;
    auto* readerCopy = dataSet.AddModuleCopy(reader);
    ASSERT_NE(readerCopy, nullptr);
    EXPECT_EQ(readerCopy->ModuleType, 20);
    // An advanced reader is copied as a plain reader of kind 20 and keeps its track settings.
    EXPECT_EQ(dynamic_cast<TAdvancedMSRData*>(readerCopy), nullptr);
    EXPECT_FALSE(dynamic_cast<TMSRData&>(*readerCopy).Tracks[3].Enabled);
    const auto* power = dataSet.AddModuleCopy(TPWREmptyData());
    ASSERT_NE(power, nullptr);
    EXPECT_EQ(power->ModuleType, 41);
    // Interface settings and TPWRData are not module kinds; only the empty power placeholder is.
    EXPECT_EQ(dataSet.AddModuleCopy(TPS2_Interface_Data()), nullptr);
    EXPECT_EQ(dataSet.AddModuleCopy(TPWRData()), nullptr);
    EXPECT_EQ(dataSet.ModuleCount(), 2u);
}

TEST_F(ZeptModulesTest, CarryingDataAppendsModulesAfterThoseAlreadyPresent) {
    TZEPT_PS2_ProjectData source;
    source.AddNewModule(Kind(17));
    source.AddNewModule(Kind(20));
    source.PS2()->LayerCount = 4;
    TZEPT_PS2_ProjectData target;
    target.AddNewModule(Kind(28));
    target.AssignFrom(source);
    // Source modules go after the target's own, in source order, and settings such as the layer
    // count come along too.
    EXPECT_EQ(ModuleIds(target), (std::vector<std::int32_t>{28, 17, 20}));
    EXPECT_EQ(target.LayerCount(), 4);
    // Into itself: nothing is appended.
    target.AssignFrom(target);
    EXPECT_EQ(target.ModuleCount(), 3u);

    // A second-generation keyboard becomes a modular one: its matrix and reader are modules.
    TVANT2_PS2_KBD64ProjectData keyboard;
    keyboard.KeyMatrix()->KeyAt(7, 7)->Caption = "last";
    TZEPT_RS232_ProjectData modular;
    modular.AssignFrom(keyboard);
    // The 8 x 8 matrix becomes kind 10 and the reader becomes kind 20.
    EXPECT_EQ(ModuleIds(modular), (std::vector<std::int32_t>{10, 20}));
    EXPECT_EQ(dynamic_cast<TKeyMatrixData&>(*modular.GetModule(0)).KeyAt(7, 7)->Caption, "last");
}

TEST_F(ZeptModulesTest, PowerModulePlaceholdersAlwaysLeadToTheirDataSetsSettings) {
    TZEPT_RS232_PWR_ProjectData dataSet;
    auto* placeholder = dynamic_cast<TPWREmptyData*>(dataSet.AddNewModule(Kind(41)));
    ASSERT_NE(placeholder, nullptr);
    // The placeholder's Settings points at the PWR part of the data set that holds it.
    EXPECT_EQ(placeholder->Settings(), dataSet.PWR());

    TZEPT_RS232_PWR_ProjectData copy;
    copy.AssignFrom(dataSet);
    auto* copied = dynamic_cast<TPWREmptyData*>(copy.GetModule(0));
    ASSERT_NE(copied, nullptr);
    // A copied placeholder points at the copy's own settings, not the source's.
    EXPECT_EQ(copied->Settings(), copy.PWR());

    // The settings go: the placeholder leads nowhere rather than to freed settings.
    dataSet.Remove(*dataSet.PWR());
    EXPECT_EQ(placeholder->Settings(), nullptr);

    TZEPT_RS232_ProjectData withoutSettings;
    withoutSettings.AssignFrom(copy);
    // When the target has no PWR part, a carried placeholder has no settings.
    EXPECT_EQ(dynamic_cast<TPWREmptyData&>(*withoutSettings.GetModule(0)).Settings(), nullptr);
}

TEST_F(ZeptModulesTest, ValidateRepairsModulesThatDoNotFitTheirKindAndKeepsEight) {
    TZEPT_PS2_ProjectData dataSet;
    TAbstractRootDataList& list = dataSet;
    // A matrix of kind 16 (4 x 8) loaded with another size and without protection flag.
    auto wrongSize = std::make_unique<TKeyMatrixData>();
    wrongSize->SetSize(8, 8);
    wrongSize->KeyAt(3, 7)->Caption = "kept";
    // Type 17 is the protected 32-key kind. Validate shrinks the matrix to 4 x 8 and sets
    // Protected, keeping captions in cells that fit, such as (3, 7).
    wrongSize->ModuleType = 17;
    dataSet.AddModule(std::move(wrongSize));
    // A reader that claims to be a key matrix.
    auto reader = std::make_unique<TMSRData>();
    // A reader typed as a key matrix does not fit its kind, and Validate drops it.
    reader->ModuleType = 16;
    dataSet.AddModule(std::move(reader));
    // An unknown kind stays for the modular project to judge.
    auto unknown = std::make_unique<TKeyMatrixData>();
    unknown->SetSize(12, 7);
    // Kind 29 is not registered, so the matrix is left as it is, at 12 x 7 with 84 keys.
    unknown->ModuleType = 29;
    dataSet.AddModule(std::move(unknown));
    // Parts given a module type after they were added.
    for (int i = 0; i < 7; ++i) {
        list.Add(std::make_unique<TMSRData>())->ModuleType = 20;
    }
    // A settings part with a module type counts as a module until Validate resets it to zero.
    dataSet.PS2()->ModuleType = 20;
    // Three modules added as such, seven typed afterwards and the PS2 part: 3 + 7 + 1 = 11.
    ASSERT_EQ(dataSet.ModuleCount(), 11u);

    dataSet.Validate();
    EXPECT_EQ(dataSet.PS2()->ModuleType, 0);
    // With the reader dropped and the PS2 part reset, 17, 29 and seven readers remain. The list is
    // cut to the first eight, so only six readers stay.
    EXPECT_EQ(ModuleIds(dataSet), (std::vector<std::int32_t>{17, 29, 20, 20, 20, 20, 20, 20}));
    auto& matrix = dynamic_cast<TKeyMatrixData&>(*dataSet.GetModule(0));
    EXPECT_TRUE(matrix.HasGeometry(4, 8, 32));
    EXPECT_TRUE(matrix.Protected);
    EXPECT_EQ(matrix.KeyAt(3, 7)->Caption, "kept");
    EXPECT_TRUE(dynamic_cast<TKeyMatrixData&>(*dataSet.GetModule(1)).HasGeometry(12, 7, 84));
    // A second pass finds nothing left to repair.
    EXPECT_EQ(dataSet.Validate(), 0u);
}

}  // namespace
}  // namespace zt
