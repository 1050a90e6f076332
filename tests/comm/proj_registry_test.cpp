/*
 * Tests TProjectRegistry lookups and the progress callback of its rows. A lookup by family and
 * model takes the first match and follows alias chains, giving up on cycles or chains longer than
 * kMaxAliasHops. A lookup by protocol matches the layer object itself. Detect rows are never
 * returned by a lookup but still appear in the new-project tree. Caption lists keep registration
 * order and skip aliases and empty family captions. The progress tests check that a row's callback
 * shows, updates and hides the progress window of FakeUi and pumps events on each call.
 */
#include "comm/proj_registry.h"

#include <gtest/gtest.h>

#include "base/clock.h"
#include "base/progress.h"
#include "base/sharedstrings.h"
#include "fake_layers.h"
#include "support/data_set_row.h"
#include "support/fake_ui.h"

namespace zt {
namespace {

using Row = testing::DataSetRow;

class RegistryTest : public ::testing::Test {
  protected:
    // Registered once for the suite, before SharedText is used below.
    static void SetUpTestSuite() { RegisterSharedStrings(); }

    // The registry takes ownership of the row. Add returns a base reference, which is cast back
    // because the object is a Row.
    Row& AddRow(std::int32_t family, std::int32_t model,
                TAbstractProtocolLayer* protocol = nullptr) {
        auto row = std::make_unique<Row>(ui_, pump_);
        row->Family = family;
        row->Model = model;
        row->ProtocolLayer = protocol;
        return static_cast<Row&>(registry_.Add(std::move(row)));
    }
    Row& AddAlias(std::int32_t family, std::int32_t model, std::int32_t toFamily,
                  std::int32_t toModel, TAbstractProtocolLayer* protocol = nullptr) {
        Row& row = AddRow(family, model, protocol);
        row.IsAlias = true;
        row.AliasFamily = toFamily;
        row.AliasModel = toModel;
        return row;
    }
    // The model number is the current row count, so every captioned row gets its own model.
    Row& AddCaptioned(std::string familyCaption, std::string group, std::string model) {
        Row& row = AddRow(family::kSecondGeneration, static_cast<std::int32_t>(registry_.Count()));
        row.FamilyCaption = std::move(familyCaption);
        row.GroupCaption = std::move(group);
        row.ModelCaption = std::move(model);
        return row;
    }
    std::vector<std::string> Models(int keyCount, const std::string& familyCaption,
                                    const std::string& group) const {
        std::vector<std::string> captions;
        for (const auto& entry : registry_.GetModels(keyCount, familyCaption, group)) {
            captions.push_back(entry.caption);
        }
        return captions;
    }

    testing::FakeUi ui_;
    NullPump pump_;
    TProjectRegistry registry_;
};

// Of two rows with the same key, the first one registered is found. An alias pointing at a missing
// row gives null, and a family with no rows finds nothing.
TEST_F(RegistryTest, FamilyLookupTakesTheFirstRowAndFollowsAliases) {
    Row& first = AddRow(family::kSecondGeneration, 0x690);
    AddRow(family::kSecondGeneration, 0x690);
    Row& target = AddRow(family::kZept, 0x700);
    AddAlias(family::kZept, 0x701, family::kZept, 0x700);
    AddAlias(family::kZept, 0x702, family::kZept, 0x701);  // a chain of two
    AddAlias(family::kZept, 0x703, family::kZept, 0x7FF);  // leads nowhere

    EXPECT_EQ(registry_.FindByFamily(family::kSecondGeneration, 0x690), &first);
    EXPECT_EQ(registry_.FindByFamily(family::kZept, 0x701), &target);
    EXPECT_EQ(registry_.FindByFamily(family::kZept, 0x702), &target);
    EXPECT_EQ(registry_.FindByFamily(family::kZept, 0x703), nullptr);
    EXPECT_EQ(registry_.FindByFamily(family::kVant, 0x690), nullptr);
}

// Cycles of two rows and a self-alias give null rather than looping. In the chain below, model n
// aliases n - 1. Model kMaxAliasHops reaches row 0 in exactly kMaxAliasHops hops; the next model
// would need one hop more.
TEST_F(RegistryTest, AliasCyclesAndOverlongChainsLeadNowhere) {
    AddAlias(family::kQel, 1, family::kQel, 2);
    AddAlias(family::kQel, 2, family::kQel, 1);
    AddAlias(family::kQel, 3, family::kQel, 3);
    EXPECT_EQ(registry_.FindByFamily(family::kQel, 1), nullptr);
    EXPECT_EQ(registry_.FindByFamily(family::kQel, 3), nullptr);

    // A chain exactly as long as allowed still arrives; one hop more does not.
    Row& end = AddRow(family::kPyx, 0);
    for (int model = 1; model <= TProjectRegistry::kMaxAliasHops + 1; ++model) {
        AddAlias(family::kPyx, model, family::kPyx, model - 1);
    }
    EXPECT_EQ(registry_.FindByFamily(family::kPyx, TProjectRegistry::kMaxAliasHops), &end);
    EXPECT_EQ(registry_.FindByFamily(family::kPyx, TProjectRegistry::kMaxAliasHops + 1), nullptr);
}

// Matching is by object address, not by name: twin has the same name as zept, yet (&zept, 0x11)
// finds nothing. The third row does not shadow onZept. An alias row found through its protocol
// then resolves by family to a row with no protocol. A null protocol matches no row, not even rows
// whose protocol is null.
TEST_F(RegistryTest, ProtocolLookupMatchesTheLayerObjectAndContinuesAliasesByFamily) {
    testing::EventLog log;
    VirtualClock clock;
    testing::FakeLink link("USB", false, false, log, clock);
    testing::FakeProtocol zept("[PR]ZEPT USB", link, log, clock);
    testing::FakeProtocol twin("[PR]ZEPT USB", link, log, clock);
    Row& onZept = AddRow(family::kSecondGeneration, 0x10, &zept);
    Row& onTwin = AddRow(family::kSecondGeneration, 0x11, &twin);
    AddRow(family::kSecondGeneration, 0x10, &twin);
    Row& target = AddRow(family::kZept, 0x500);
    AddAlias(family::kZept, 0x20, family::kZept, 0x500, &zept);

    EXPECT_EQ(registry_.FindByProtocol(&zept, 0x10), &onZept);
    EXPECT_EQ(registry_.FindByProtocol(&twin, 0x11), &onTwin);
    EXPECT_EQ(registry_.FindByProtocol(&zept, 0x11), nullptr);
    EXPECT_EQ(registry_.FindByProtocol(&zept, 0x20), &target);
    EXPECT_EQ(registry_.FindByProtocol(nullptr, 0x500), nullptr);
}

// No lookup returns a detect row, whether asked for directly, by its protocol or through an alias.
TEST_F(RegistryTest, DetectRowsAreNeverTheRowOfAFileOrADevice) {
    testing::EventLog log;
    VirtualClock clock;
    testing::FakeLink link("PS/2", true, false, log, clock);
    testing::FakeProtocol protocol("[PR]ZEPT PS/2", link, log, clock);
    Row& detect = AddRow(family::kDetect, 0, &protocol);
    detect.FamilyCaption = " ";
    detect.GroupCaption = "Detect connected device";
    detect.ModelCaption = "[PS/2] Detect";
    AddAlias(family::kVant, 5, family::kDetect, 0);

    EXPECT_EQ(registry_.FindByFamily(family::kDetect, 0), nullptr);
    EXPECT_EQ(registry_.FindByProtocol(&protocol, 0), nullptr);
    EXPECT_EQ(registry_.FindByFamily(family::kVant, 5), nullptr);
    // The new-project tree still offers it.
    EXPECT_EQ(registry_.GetFamilies(), (std::vector<std::string>{" "}));
    EXPECT_EQ(Models(0, " ", "Detect connected device"),
              (std::vector<std::string>{"[PS/2] Detect"}));
}

// Families are listed once, in the order first seen. The empty caption and the alias rows are left
// out, so "Aliases" has no groups.
TEST_F(RegistryTest, CaptionListsKeepRegistrationOrderAndSkipAliases) {
    const std::string keyboards = SharedText(Shared::Keyboards);
    const std::string modular = SharedText(Shared::ModularDevices);
    AddCaptioned(keyboards, "VANT", "VANT 64");
    AddCaptioned("Readers", "PYX", "PYX");
    AddCaptioned(keyboards, "QEL", "QEL 105");
    AddCaptioned(keyboards, "VANT", "VANT 640 wide");
    AddCaptioned("", "hidden", "not in the tree");
    Row& alias = AddCaptioned("Aliases", "A", "alias");
    alias.IsAlias = true;
    AddCaptioned(keyboards, "QEL", "QEL 128");
    AddCaptioned(keyboards, modular, "ZEPT 16");
    AddCaptioned(keyboards, "VANT", "VANT 128");

    EXPECT_EQ(registry_.GetFamilies(), (std::vector<std::string>{keyboards, "Readers"}));
    EXPECT_EQ(registry_.GetGroups(keyboards), (std::vector<std::string>{"VANT", "QEL", modular}));
    EXPECT_EQ(registry_.GetGroups("Aliases"), std::vector<std::string>{});

    EXPECT_EQ(Models(0, keyboards, "VANT"),
              (std::vector<std::string>{"VANT 64", "VANT 640 wide", "VANT 128"}));
    // A substring test: " 64" is also found in " 640".
    EXPECT_EQ(Models(64, keyboards, "VANT"),
              (std::vector<std::string>{"VANT 64", "VANT 640 wide"}));
    // With a key count of 105, "QEL 128" is listed as well. In the modular group, "ZEPT 16" is
    // listed for 64. The reader is listed only when the count is 0.
    EXPECT_EQ(Models(105, keyboards, "QEL"), (std::vector<std::string>{"QEL 105", "QEL 128"}));
    EXPECT_EQ(Models(128, keyboards, "QEL"), (std::vector<std::string>{"QEL 128"}));
    EXPECT_EQ(Models(64, keyboards, modular), (std::vector<std::string>{"ZEPT 16"}));
    EXPECT_EQ(Models(64, "Readers", "PYX"), std::vector<std::string>{});
    EXPECT_EQ(Models(0, "Readers", "PYX"), (std::vector<std::string>{"PYX"}));
}

using ProgressTest = RegistryTest;

// Six progress calls pump events six times, once per call. Step 50 of 200 gives 25%. A total of 0
// leaves the bar where it was. 2000000000 of 2000000000 gives 100 without overflowing.
TEST_F(ProgressTest, BeginStepAndEndDriveTheProgressWindow) {
    testing::HookPump pump;
    Row row(ui_, pump);
    const ProgressCallback progress = row.BoundProgress();
    EXPECT_TRUE(progress(kProgressBegin, 0, 0));
    EXPECT_TRUE(ui_.progressVisible);
    EXPECT_TRUE(progress(kProgressAfterBegin, 0, 0));
    EXPECT_TRUE(progress(kProgressStep, 50, 200));
    EXPECT_EQ(ui_.progressPercent, 25);
    // A step without a total leaves the bar but still answers the Cancel state.
    EXPECT_TRUE(progress(kProgressStep, 7, 0));
    EXPECT_EQ(ui_.progressPercent, 25);
    // Huge positions cannot overflow the percentage.
    EXPECT_TRUE(progress(kProgressStep, 2000000000, 2000000000));
    EXPECT_EQ(ui_.progressPercent, 100);
    EXPECT_TRUE(progress(kProgressEnd, 0, 0));
    EXPECT_FALSE(ui_.progressVisible);
    EXPECT_EQ(ui_.calls, (std::vector<std::string>{"ShowProgressForm", "HideProgressForm"}));
    EXPECT_EQ(pump.calls, 6);
}

// The fake presses Cancel after its first check, so the step after that one answers false. End
// still answers true.
TEST_F(ProgressTest, CancelPressedWhileEventsRunStopsTheNextStep) {
    testing::HookPump pump;
    Row row(ui_, pump);
    ui_.cancelProgressAfterChecks = 1;
    EXPECT_TRUE(row.Progress(kProgressBegin, 0, 0));
    EXPECT_TRUE(row.Progress(kProgressStep, 1, 10));
    EXPECT_FALSE(row.Progress(kProgressStep, 2, 10));
    // Other codes never cancel.
    EXPECT_TRUE(row.Progress(kProgressEnd, 0, 0));
}

}  // namespace
}  // namespace zt
