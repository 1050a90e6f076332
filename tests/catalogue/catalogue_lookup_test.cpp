/*
 * Checks the project catalogue's lookups against the expected table. SetUp fills a CatalogueWorld,
 * registers its rows and asserts the registry holds as many rows as ExpectedCatalogue lists, so
 * registry row i can be paired with expectation i. The tests look rows up by protocol layer and
 * model, by family and model, and through the new-project tree of families, groups and models.
 * Each check compares pointers to registered rows. Row and ByProtocol turn class and protocol
 * names into those pointers.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/catalogue_row.h"
#include "catalogue_expectations.h"
#include "catalogue_world.h"
#include "row_named.h"

namespace zt {
namespace {

using testing::CatalogueWorld;
using testing::ExpectedCatalogue;
using testing::ExpectedRow;
using testing::Families;

class CatalogueLookupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Rows must be added before they are registered, and a fatal count mismatch here skips the
        // test body, so no test pairs indexes across tables of different lengths.
        world.AddEverything();
        world.RegisterRows();
        ASSERT_EQ(world.registry.Count(), ExpectedCatalogue().size());
    }

    // The model row of a class (the first of that name).
    const TProjectInfo* Row(const std::string& className) const {
        // EXPECT rather than ASSERT: a missing name records a failure but still returns nullptr,
        // and the caller's comparison then runs against null.
        const TProjectInfo* row = testing::RowNamed(world.registry, className);
        EXPECT_NE(row, nullptr) << "no row " << className;
        return row;
    }
    const TProjectInfo* ByProtocol(const std::string& protocol, std::int32_t model) const {
        // The protocol name is first mapped to its layer object by the world, then the registry is
        // asked for the row of that layer and model.
        return world.registry.FindByProtocol(world.Protocol(protocol), model);
    }

    // gtest builds a new fixture for each test, so every test starts from a freshly registered
    // world.
    CatalogueWorld world;
};

TEST_F(CatalogueLookupTest, EveryModelRowIsFoundByItsProtocolLayerAndModel) {
    for (std::size_t i = 0; i < ExpectedCatalogue().size(); ++i) {
        const ExpectedRow& expected = ExpectedCatalogue()[i];
        // Aliases are checked in their own test, and detect rows are meant to be unreachable by
        // lookup (see NoLookupOfAFileOrADeviceReachesADetectRow).
        if (expected.alias || expected.detect) {
            continue;
        }
        SCOPED_TRACE(expected.className);
        const std::string& protocol = Families().at(expected.family).protocol;
        ASSERT_NE(world.Protocol(protocol), nullptr) << protocol;
        // Comparing with GetItem(i) also checks that registration kept the order of the expected
        // table.
        EXPECT_EQ(ByProtocol(protocol, expected.model), &world.registry.GetItem(i));
    }
}

TEST_F(CatalogueLookupTest, EveryModelRowIsFoundByItsFamilyAndModelButTheTestDevice) {
    for (std::size_t i = 0; i < ExpectedCatalogue().size(); ++i) {
        const ExpectedRow& expected = ExpectedCatalogue()[i];
        if (expected.alias || expected.detect) {
            continue;
        }
        SCOPED_TRACE(expected.className);
        const int family = Families().at(expected.family).family;
        // The test device shares its file identity with the 84-key PS/2 keyboard registered
        // before it, which files open.
        const TProjectInfo* wanted =
            expected.className == "TCustomer_Display_VFD_Zaltex_RS232_ProjectInfo"
                ? Row("TVANT2_PS_084_ProjectInfo")
                : &world.registry.GetItem(i);
        // By family and model the display's key collides with the earlier keyboard row, and the
        // first registered row is returned.
        EXPECT_EQ(world.registry.FindByFamily(family, expected.model), wanted);
    }
}

TEST_F(CatalogueLookupTest, AliasesLeadFilesAndDevicesToTheirTargetRows) {
    for (const ExpectedRow& expected : ExpectedCatalogue()) {
        if (!expected.alias) {
            continue;
        }
        SCOPED_TRACE(expected.className);
        // The alias's own aliasFamily and aliasModel name its target row.
        const TProjectInfo* target =
            world.registry.FindByFamily(expected.aliasFamily, expected.aliasModel);
        ASSERT_NE(target, nullptr);
        // A target must not itself be an alias, so a lookup resolves an alias in one step.
        EXPECT_FALSE(target->IsAlias);
        // Looking up the alias's own protocol and model must land on the target, not on the alias
        // row.
        EXPECT_EQ(ByProtocol(Families().at(expected.family).protocol, expected.model), target);
        // By family and model the three modular aliases of id 0 are one key, and the first,
        // the PS/2 keyboard's, wins.
        const int family = Families().at(expected.family).family;
        const TProjectInfo* byFamily =
            expected.model == 0 && family == family::kZept ? Row("TZEPT_PS_ProjectInfo") : target;
        EXPECT_EQ(world.registry.FindByFamily(family, expected.model), byFamily);
    }
}

TEST_F(CatalogueLookupTest, DocumentedCasesFindTheirRows) {
    struct Case {
        const char* protocol;  // empty: the lookup of a file
        int family;
        int model;
        const char* row;
    };
    const Case cases[] = {
        {"", 6, 0x690, "TVANT2_PS_084_ProjectInfo"},
        {"[PR]ZEPT RS232", 6, 0x690, "TCustomer_Display_VFD_Zaltex_RS232_ProjectInfo"},
        {"[PR]ZEPT PS/2", 6, 0x690, "TVANT2_PS_084_ProjectInfo"},
        {"[PR]ZEPT PS/2", 3, 0x000, "TZEPT_PS_ProjectInfo"},
        {"[PR]ZEPT PS/2", 3, 0x111, "TZEPT_PS_ProjectInfo"},
        {"[PR]ZEPT PS/2", 3, 0x411, "TZEPT_PSKYN_ProjectInfo"},
        {"[PR]ZEPT RS232", 3, 0x000, "TZEPT_RS232_ProjectInfo"},
        {"[PR]ZEPT RS232", 3, 0x211, "TZEPT_RS232_ProjectInfo"},
        {"[PR]ZEPT RS232", 3, 0x231, "TZEPT_RS232_PWR_ProjectInfo"},
        {"[PR]ZEPT USB", 3, 0x000, "TZEPT_USB_ProjectInfo"},
        {"[PR]ZEPT USB", 3, 0x311, "TZEPT_USB_ProjectInfo"},
        {"[PR]ZEPT USB", 3, 0x321, "TZEPT_USB_ProjectInfo"},
        {"[PR]VANT PS/2", 0, 0x023, "TVANT_PS_064_ProjectInfo"},
        {"[PR]VANT RS232", 0, 0x002, "TVANT_RS_064P_ProjectInfo"},
        {"", 0, 0x023, "TVANT_PS_064_ProjectInfo"},
        {"", 1, 0x022, "TQEL128_PS_ProjectInfo"},
        {"[PR]VANT PS/2", 1, 0x022, "TQEL128_PS_ProjectInfo"},
        {"[PR]ZEPT USB", 6, 0x623, "TVANT2_USB_KYN_096P_ProjectInfo"},
        {"[PR]ZEPT USB", 6, 0x625, "TVANT2_USB_KYN_064P_ProjectInfo"},
        {"[PR]ZEPT USB", 6, 0x627, "TVANT2_USB_KYN_128P_ProjectInfo"},
        {"[PR]ZEPT RS485", 6, 0x650, "TVANT2_RS485_129_ProjectInfo"},
        {"[PR]ZEPT USBVFD", 6, 0x682, "TCustomer_Display_VFD_USB_VCOM_ProjectInfo"},
        {"[PR]ZEPT RS232VFD", 6, 0x680, "TCustomer_Display_VFD_RS232_ProjectInfo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.protocol) + " " + std::to_string(c.model));
        // An empty protocol selects the family lookup used for files. For example, family 6 and
        // model 0x690 give the 84-key PS/2 row by family, but the RS232 display row over "[PR]ZEPT
        // RS232": the protocol layer alone tells them apart.
        const TProjectInfo* found = std::string(c.protocol).empty()
                                        ? world.registry.FindByFamily(c.family, c.model)
                                        : ByProtocol(c.protocol, c.model);
        EXPECT_EQ(found, Row(c.row));
    }
    // A model of another interface is not found over this one.
    EXPECT_EQ(ByProtocol("[PR]ZEPT USB", 0x610), nullptr);
    EXPECT_EQ(ByProtocol("[PR]ZEPT RS232VFD", 0x681), nullptr);
}

TEST_F(CatalogueLookupTest, NoLookupOfAFileOrADeviceReachesADetectRow) {
    // Neither the detect family nor a model of -1 leads to a detect row.
    EXPECT_EQ(world.registry.FindByFamily(family::kDetect, -1), nullptr);
    EXPECT_EQ(world.registry.FindByProtocol(nullptr, -1), nullptr);
    const TProtocolLayerList& protocols = world.rig.manager.ProtocolLayers;
    // Every known protocol layer is tried with model -1, and none may return a detect row.
    for (std::size_t i = 0; i < protocols.Count(); ++i) {
        EXPECT_EQ(world.registry.FindByProtocol(&protocols.GetItem(i), -1), nullptr);
    }
}

TEST_F(CatalogueLookupTest, ModelIdsAreUniqueWithinEachProtocolLayer) {
    // Keyed by layer pointer and model; emplace reports false on a repeat, which flags the
    // duplicate pair.
    std::set<std::pair<const TAbstractProtocolLayer*, std::int32_t>> seen;
    for (std::size_t i = 0; i < world.registry.Count(); ++i) {
        const TProjectInfo& row = world.registry.GetItem(i);
        // Detect rows are skipped, so this check does not constrain their layer or model.
        if (row.Family == family::kDetect) {
            continue;
        }
        // A row without a layer stops the test, reporting its index.
        ASSERT_NE(row.ProtocolLayer, nullptr) << i;
        EXPECT_TRUE(seen.emplace(row.ProtocolLayer, row.Model).second)
            << row.ProtocolLayer->Name << " " << row.Model;
    }
}

// The levels of the new-project tree.

std::vector<std::string> Captions(const std::vector<TProjectRegistry::ModelEntry>& models) {
    // Captions keep the registry's order, so the vector comparisons also check ordering.
    std::vector<std::string> captions;
    for (const auto& entry : models) {
        captions.push_back(entry.caption);
    }
    return captions;
}

TEST_F(CatalogueLookupTest, TheNewProjectTreeOffersEveryModelButTheAliasesAndTheQel128) {
    // Captions made of one, two and three spaces are distinct strings, and each is a separate
    // family key.
    EXPECT_EQ(world.registry.GetFamilies(),
              (std::vector<std::string>{" ", "Keyboards", "Magnetic stripe readers", "  ", "   "}));
    EXPECT_EQ(world.registry.GetGroups("Keyboards"),
              (std::vector<std::string>{"VANT PS/2", "VANT RS232", "QEL", "VANT-II PS/2",
                                        "VANT-II-FP PS/2", "VANT-II USB", "VANT-II-FP USB",
                                        "VANT-II-RS232", "VANT-II-RS485", "VANT-II-TOUCH PS/2"}));
    EXPECT_EQ(world.registry.GetGroups("Magnetic stripe readers"),
              (std::vector<std::string>{"PYX", "PYX2"}));
    EXPECT_EQ(world.registry.GetGroups("   "),
              (std::vector<std::string>{"Customer Displays", "Test Devices"}));
    // The key count is 0 here and in the leaf count below. That count covers every non-alias row
    // but one, so 0 applies no key filter.
    EXPECT_EQ(
        Captions(world.registry.GetModels(0, " ", "Detect connected device")),
        (std::vector<std::string>{"Device with PS/2 interface", "Device with RS232 interface",
                                  "Device with USB interface", "Device with RS485 interface"}));
    EXPECT_EQ(Captions(world.registry.GetModels(0, "Keyboards", "QEL")),
              (std::vector<std::string>{"QEL keyboard with 105 key"}));

    std::size_t leaves = 0;
    // Walking every family and group and summing their models counts each leaf of the tree once.
    for (const std::string& familyCaption : world.registry.GetFamilies()) {
        for (const std::string& group : world.registry.GetGroups(familyCaption)) {
            leaves += world.registry.GetModels(0, familyCaption, group).size();
        }
    }
    // 120 rows less 11 aliases and the QEL keyboard with 128 keys.
    EXPECT_EQ(leaves, 108u);
}

TEST_F(CatalogueLookupTest, TheKeyCountFilterKeepsKeyboardsOfThatCountAndEveryModularDevice) {
    // With a count of 64 only the 64-key VANT-II PS/2 captions remain, in registry order.
    const auto vant2Ps64 = Captions(world.registry.GetModels(64, "Keyboards", "VANT-II PS/2"));
    EXPECT_EQ(
        vant2Ps64,
        (std::vector<std::string>{
            "[VANT-II PS/2] keyboard, 64 keys", "[VANT-II PS/2] protected keyboard, 64 keys",
            "[VANT-II PS/2 V2] keyboard, 64 keys", "[VANT-II PS/2 V2] protected keyboard, 64 keys",
            "[VANT-II PS/2 V3] keyboard, 64 keys", "[VANT-II PS/2 V3] protected keyboard, 64 keys",
            "[VANT-II PS/2 V4] keyboard, 64 keys"}));
    // Modular devices pass any key filter: five are offered even at 64 keys.
    EXPECT_EQ(world.registry.GetModels(64, "  ", "Modular Devices").size(), 5u);
    // Without a matching key count PYX2 offers nothing.
    EXPECT_TRUE(world.registry.GetModels(64, "Magnetic stripe readers", "PYX2").empty());
    EXPECT_EQ(world.registry.GetModels(32, "Keyboards", "QEL").size(), 1u);
    // The QEL group holds one model. A filter of 32 keeps it, but 128 returns nothing, because the
    // 128-key QEL is never offered in the tree.
    EXPECT_TRUE(world.registry.GetModels(128, "Keyboards", "QEL").empty());
    // The filter matches the exact count, here 65 for the RS485 keyboard.
    EXPECT_EQ(Captions(world.registry.GetModels(65, "Keyboards", "VANT-II-RS485")),
              (std::vector<std::string>{"[VANT-II RS485] keyboard, 65 keys"}));
}

}  // namespace
}  // namespace zt
