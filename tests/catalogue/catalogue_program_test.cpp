/*
 * Checks the catalogue as a fully started Program wires it. The fixture builds the program over
 * simulated keyboard, HID and serial ports, with its settings file in a fresh temporary directory,
 * and each test reads the program's project registry. The first test compares rows with the
 * program's own link, protocol and communication layers. The second plugs a project factory into
 * the catalogue and builds a project through a row. The last drives the import model choice
 * through a dialog that keeps the project tree it is shown, then groups that tree's model leaves
 * and compares them with expected counts.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <map>
#include <string>
#include <vector>

#include "base/languages.h"
#include "base/virtual_clock.h"
#include "catalogue/catalogue.h"
#include "catalogue/catalogue_row.h"
#include "catalogue/missing_singletons.h"
#include "comm/comm_manager.h"
#include "comm/dc_list.h"
#include "comm/proj_registry.h"
#include "core/dialogs/project_tree.h"
#include "core/program.h"
#include "core/project/importModelChoice.h"
#include "model/ContentManagement.h"
#include "row_named.h"
#include "sim/sim_link_backends.h"

namespace zt {
namespace {

using testing::RowNamed;

// Member order matters because members are built top to bottom: the clock exists before the
// simulated ports that take it, the ports exist before the backends that bundle them, and the
// temporary directory exists before the program whose config path is built from it.
class CatalogueStartUpTest : public ::testing::Test {
  protected:
    VirtualClock clock;
    sim::SimulatedKeyboardPort keyboardPort{clock, nullptr};
    sim::SimulatedHidDevices hid{clock};
    sim::SimulatedSerialPorts serial{clock};
    sim::SimulatedLinkBackends backends{keyboardPort, hid, serial};
    // Each test gets a new fixture and so a new empty directory, which QTemporaryDir removes on
    // destruction, so the settings file never carries over between tests.
    QTemporaryDir dir;
    Program program{Program::Config{dir.filePath(QStringLiteral("zeptool.ini")), &backends}};
};

TEST_F(CatalogueStartUpTest, TheProgramRegistersTheCatalogueOverItsOwnLayers) {
    const TProjectRegistry& rows = program.Projects();
    // ASSERT stops the test here because the index-0 reads and name lookups below rely on the full
    // set of rows being present.
    ASSERT_EQ(rows.Count(), 120u);
    // Compared by address: row 0 must hold the very link object the comm manager keeps at index 0,
    // not merely an equal one.
    EXPECT_EQ(rows.GetItem(0).LinkLayer, &program.CommManager().LinkLayers.GetItem(0));
    EXPECT_EQ(rows.GetItem(0).ModelCaption, "Device with PS/2 interface");

    const TCatalogueRow* keyboard = RowNamed(rows, "TVANT2_RS232_096P_ProjectInfo");
    ASSERT_NE(keyboard, nullptr);
    EXPECT_EQ(keyboard->CommunicationLayer,
              program.CommunicationLayers().Find("TVant2_RS232_CommunicationLayer"));
    EXPECT_EQ(keyboard->ProtocolLayer,
              program.CommManager().ProtocolLayers.FindByName("[PR]ZEPT RS232"));
    // The lookup by protocol and device type id, which is how a detected device finds its row,
    // must give back this same row object.
    EXPECT_EQ(rows.FindByProtocol(keyboard->ProtocolLayer, 0x645), keyboard);

    const TCatalogueRow* modular = RowNamed(rows, "TZEPT_RS232_PWR_ProjectInfo");
    ASSERT_NE(modular, nullptr);
    EXPECT_EQ(modular->CommunicationLayer,
              program.CommunicationLayers().Find("TZEPT_RS232_PWR_CommunicationLayer"));

    // Every family of the catalogue has its layer in this program: no row is left with the
    // stand-in that answers "not supported".
    for (std::size_t i = 0; i < rows.Count(); ++i) {
        // dynamic_cast yields null unless the row's layer has the missing-layer type, so every row
        // passing shows it got a working layer. The index streamed after the check names the
        // failing row.
        EXPECT_EQ(
            dynamic_cast<const TMissingCommunicationLayer*>(rows.GetItem(i).CommunicationLayer),
            nullptr)
            << i;
    }
}

TEST_F(CatalogueStartUpTest, ProjectClassesPlugIntoTheProgramsCatalogue) {
    int built = 0;
    // The factory is added after the program has registered its rows, and the row found below
    // still reaches it. So a row resolves its family's project class when a project is built, not
    // when the row is registered.
    program.Catalogue().ProjectClasses().Add("TPYX2_USB_Project",
                                             [&built](TProjectInfo&, const TAbstractRootDataList*) {
                                                 ++built;
                                                 return nullptr;
                                             });
    // The factory returns null, so the null result alone would not prove that the factory ran; the
    // counter checked next does.
    EXPECT_EQ(program.Projects().FindByFamily(6, 0x633)->CreateNewProject(), nullptr);
    EXPECT_EQ(built, 1);
}

// Shows the new-project tree of the catalogue as the dialog would, keeps it and chooses
// nothing.
class TreeKeepingDialogs final : public ProjectDialogs {
  public:
    // Holds a reference, so the registry passed in must outlive the dialog.
    explicit TreeKeepingDialogs(const TProjectRegistry& rows) : rows_(rows) {}

    // Builds the tree from the key count and filter that the caller passes, then picks no project,
    // which leaves the caller with no model.
    TProjectInfo* SelectProjectInfo(int keyCount, const ContentManagerFilter& filter) override {
        shown = BuildProjectTree(rows_, keyCount, filter);
        return nullptr;
    }
    TDeviceInfo* ChooseDevice(const TDeviceInfoList&) override { return nullptr; }
    void ShowDeviceInfo(const TValueStringList&) override {}

    // Overwritten on each SelectProjectInfo call, so it holds only the tree of the latest call.
    std::vector<ProjectTreeNode> shown;

  private:
    const TProjectRegistry& rows_;
};

// The model leaves of a tree by their group.
void CollectModels(const std::vector<ProjectTreeNode>& nodes, const std::string& group,
                   std::map<std::string, std::vector<const TProjectInfo*>>& models) {
    // A node with a row is a model leaf and is filed under the group handed down from its parent.
    // Every node's children are then walked with that node's caption as their group, so top-level
    // leaves fall under the empty string. For example, a group node captioned G with two row
    // children gives models[G] two entries.
    for (const ProjectTreeNode& node : nodes) {
        if (node.row != nullptr) {
            models[group].push_back(node.row);
        }
        CollectModels(node.children, node.caption, models);
    }
}

TEST_F(CatalogueStartUpTest, AnImportOffersTheModelsOfItsKeyCountWhoseKeysSendWhatItsKeysSend) {
    const TProjectRegistry& rows = program.Projects();
    TreeKeepingDialogs dialogs(rows);
    TImportModelChoice choice(dialogs);
    struct Case {
        const char* name;
        TImportContent content;
        int keyCount;
        // The groups offered, each with its number of models.
        std::map<std::string, std::size_t> groups;
    };
    // Each case pairs a key count and content kind with the groups expected in the offered tree
    // and the number of models in each. Whole maps are compared, so any group not listed here must
    // not be offered at all.
    const std::vector<Case> cases = {
        {"a PS/2 project of 64 keys", TImportContent::KeyCodes, 64,
         {{"VANT PS/2", 2},
          {"QEL", 1},
          {"VANT-II PS/2", 7},
          {"VANT-II-FP PS/2", 2},
          {"VANT-II-TOUCH PS/2", 2},
          {"Modular Devices", 3}}},
        {"a PS/2 project of 128 keys", TImportContent::KeyCodes, 128,
         {{"VANT-II PS/2", 6},
          {"VANT-II-FP PS/2", 2},
          {"VANT-II-TOUCH PS/2", 2},
          {"Modular Devices", 3}}},
        // The protected 32-key USB keyboards have the editors of the ZEPT keys.
        {"a PS/2 project of 32 keys", TImportContent::KeyCodes, 32,
         {{"VANT PS/2", 2},
          {"QEL", 1},
          {"VANT-II PS/2", 6},
          {"VANT-II-FP PS/2", 2},
          {"VANT-II USB", 2},
          {"VANT-II-FP USB", 1},
          {"VANT-II-TOUCH PS/2", 2},
          {"Modular Devices", 3}}},
        {"an RS232 project of 64 keys", TImportContent::Characters, 64,
         {{"VANT RS232", 2}, {"VANT-II-RS232", 2}, {"Modular Devices", 2}}},
        {"an RS232 project of 65 keys", TImportContent::Characters, 65,
         {{"VANT-II-RS485", 1}, {"Modular Devices", 2}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The dialog picks nothing, so no model comes back. The call matters only for the tree it
        // leaves in dialogs.shown.
        EXPECT_FALSE(choice.ChooseModel(test.keyCount, test.content).has_value());
        std::map<std::string, std::vector<const TProjectInfo*>> models;
        // dialogs.shown was overwritten by this case's ChooseModel, so only the current case's
        // tree is collected.
        CollectModels(dialogs.shown, "", models);
        std::map<std::string, std::size_t> groups;
        for (const auto& [group, offered] : models) {
            groups[group] = offered.size();
            for (const TProjectInfo* row : offered) {
                SCOPED_TRACE(row->ModelCaption);
                // No offered model may use the USB-keys content manager, and none may be without a
                // content manager.
                EXPECT_NE(row->ContentManager, &USBKeysContentManager());
                EXPECT_NE(row->ContentManager, nullptr);
            }
        }
        EXPECT_EQ(groups, test.groups);
    }
}

}  // namespace
}  // namespace zt
