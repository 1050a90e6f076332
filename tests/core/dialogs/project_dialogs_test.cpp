/*
 * Tests the project-catalogue dialogs: the tree BuildProjectTree makes from a TProjectRegistry,
 * the select-project dialog over that tree, the detected-device list and the information window.
 * The fixture fills its own registry with rows whose captions and content managers exercise
 * filtering by key count and by manager class. Outline flattens a tree to one line, so a whole
 * tree compares in one expectation. One test builds a full Program from a settings file to check
 * that every catalogue caption fits on screen in both languages.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <memory>

#include "base/clock.h"
#include "base/languages.h"
#include "base/sharedstrings.h"
#include "comm/deviceinfo.h"
#include "comm/proj_registry.h"
#include "core/dialogs/SelectProjectForm.h"
#include "core/dialogs/infoex.h"
#include "core/dialogs/project_tree.h"
#include "core/dialogs/selectdevice.h"
#include "core/program.h"
#include "comm/dc_template.h"
#include "comm/fake_layers.h"
#include "model/ContentManagement.h"
#include "support/data_set_row.h"
#include "support/fake_ui.h"

namespace zt::testing {
namespace {

// The tree as one line: caption{children}, siblings separated by commas.
std::string Outline(const std::vector<ProjectTreeNode>& nodes) {
    std::string text;
    for (const ProjectTreeNode& node : nodes) {
        if (!text.empty()) {
            text += ",";
        }
        text += node.caption;
        // Recurses into children and wraps them in braces, so a keyboard family comes out as
        // Keyboards{VANT{VANT 64}}.
        if (!node.children.empty()) {
            text += "{" + Outline(node.children) + "}";
        }
    }
    return text;
}

class ProjectDialogsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        RegisterSharedStrings();
        TfrmSelectProject::RegisterTexts();
        TfrmSelectDevice::RegisterTexts();
        TfrmInfoEx::RegisterTexts();
    }
    // Three families have captions made only of spaces, each with a different count. The expected
    // outlines show the groups of these families (Detect connected device, Modular Devices,
    // Customer Displays) at the top level. The row with no content manager is the detect entry.
    ProjectDialogsTest() {
        const std::string keyboards = SharedText(Shared::Keyboards);
        Add(keyboards, "VANT-II", "VANT-II 64", &ZEPTKeysContentManager());
        Add(keyboards, "VANT-II", "VANT-II 128", &ZEPTKeysContentManager());
        Add(keyboards, "VANT", "VANT 64", &VANTKeysContentManager());
        Add(" ", "Detect connected device", "[PS/2] Detect", nullptr);
        Add("  ", SharedText(Shared::ModularDevices), "ZEPT", &ZEPTKeysContentManager());
        Add("   ", SharedText(Shared::CustomerDisplays), "VFD", &AsciiContentManager());
        Add("   ", SharedText(Shared::CustomerDisplays), SharedText(Shared::ZaltexTestDevice),
            &AsciiContentManager());
    }
    // Makes a DataSetRow wired to the fixture's fake UI and pump, sets its captions and manager,
    // and hands ownership to the registry. Returns the entry the registry made.
    TProjectInfo& Add(const std::string& family, const std::string& group, const std::string& model,
                      const TAbstractContentManager* manager) {
        auto row = std::make_unique<DataSetRow>(ui, pump);
        row->FamilyCaption = family;
        row->GroupCaption = group;
        row->ModelCaption = model;
        row->ContentManager = manager;
        return registry.Add(std::move(row));
    }

    FakeUi ui;
    NullPump pump;
    TProjectRegistry registry;
};

TEST_F(ProjectDialogsTest, TheNewProjectTreeAndItsFilters) {
    // Keeps only rows whose manager is a TZEPTKeysContentManager; the pointer dynamic_cast yields
    // null for any other class.
    const ContentManagerFilter zeptKeys = [](const TAbstractContentManager& manager) {
        return dynamic_cast<const TZEPTKeysContentManager*>(&manager) != nullptr;
    };
    struct Case {
        const char* name;
        int keyCount;
        ContentManagerFilter filter;
        std::string outline;
    };
    // With key count 0 and no filter, every row but the test device appears. Key count 64 drops
    // VANT-II 128 and the detect and display branches but keeps ZEPT. Adding the class filter also
    // drops VANT 64, whose manager is the VANT one, and with it the now empty VANT heading.
    const std::vector<Case> cases = {
        {"everything but the test device", 0, {},
         "Keyboards{VANT-II{VANT-II 64,VANT-II 128},VANT{VANT 64}},"
         "Detect connected device{[PS/2] Detect},Modular Devices{ZEPT},Customer Displays{VFD}"},
        {"64 keys: the modular group whole, keyboards with 64", 64, {},
         "Keyboards{VANT-II{VANT-II 64},VANT{VANT 64}},Modular Devices{ZEPT}"},
        {"a class filter leaves out other managers and empty headings", 64, zeptKeys,
         "Keyboards{VANT-II{VANT-II 64}},Modular Devices{ZEPT}"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(Outline(BuildProjectTree(registry, test.keyCount, test.filter)), test.outline);
    }
}

TEST_F(ProjectDialogsTest, OkTakesOnlyAModelAndOneBranchIsOpenAtATime) {
    TfrmSelectProject dialog(BuildProjectTree(registry, 0, {}));
    QTreeWidget& tree = dialog.Tree();
    QTreeWidgetItem* keyboards = tree.topLevelItem(0);
    QTreeWidgetItem* vant2 = keyboards->child(0);
    QTreeWidgetItem* vant = keyboards->child(1);
    // Nothing is selected yet, so OK starts disabled.
    EXPECT_FALSE(dialog.OkButton().isEnabled());

    tree.setCurrentItem(vant2);
    // A group heading is not a model, so OK stays off until a leaf is chosen.
    EXPECT_FALSE(dialog.OkButton().isEnabled());
    tree.setCurrentItem(vant2->child(1));
    EXPECT_TRUE(dialog.OkButton().isEnabled());
    // SelectedRow gives the registry row behind the chosen leaf.
    EXPECT_EQ(dialog.SelectedRow()->ModelCaption, "VANT-II 128");

    keyboards->setExpanded(true);
    vant2->setExpanded(true);
    vant->setExpanded(true);  // its sibling closes, its parent stays open
    EXPECT_TRUE(keyboards->isExpanded());
    EXPECT_FALSE(vant2->isExpanded());
    tree.topLevelItem(1)->setExpanded(true);  // another top-level branch closes the first
    EXPECT_FALSE(keyboards->isExpanded());
    EXPECT_FALSE(vant->isExpanded());

    int accepted = 0;
    QObject::connect(&dialog, &QDialog::accepted, [&accepted] { ++accepted; });
    // Double-clicking a leaf does not accept this dialog; only the OK button does, as the counter
    // shows.
    emit tree.itemDoubleClicked(vant2->child(0), 0);
    EXPECT_EQ(accepted, 0);
    dialog.OkButton().click();
    EXPECT_EQ(accepted, 1);
}

TEST_F(ProjectDialogsTest, EveryModelCaptionOfTheCatalogueIsShownWholeInBothLanguages) {
    // A desktop with a large font, where the Russian captions outgrow the dialog's own size.
    const QFont desktopFont = QApplication::font();
    // A 14 pt application font widens every caption; the desktop font is put back after the loop.
    QFont large = desktopFont;
    large.setPointSize(14);
    QApplication::setFont(large);
    QTemporaryDir dir;
    for (const char* language : {"Language=0\n", "Language=1\n"}) {
        SCOPED_TRACE(language);
        // Each pass writes a settings file that selects the language, then builds a Program from
        // it so catalogue captions come in that language.
        const QString settings = dir.filePath(QStringLiteral("zeptool.ini"));
        QFile file(settings);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(language);
        file.close();
        Program program(Program::Config{settings});
        TfrmSelectProject dialog(BuildProjectTree(program.Projects(), 0, {}));
        dialog.show();
        QTreeWidget& tree = dialog.Tree();
        // NoChildren makes the iterator visit only leaves, which are the model rows.
        for (QTreeWidgetItemIterator item(&tree, QTreeWidgetItemIterator::NoChildren); *item;
             ++item) {
            // The user opens the model's branch from the top down; the others close.
            std::vector<QTreeWidgetItem*> branch;
            // Ancestors are collected from the leaf upward but inserted at the front, so expansion
            // then runs from the root down.
            for (QTreeWidgetItem* up = (*item)->parent(); up != nullptr; up = up->parent()) {
                branch.insert(branch.begin(), up);
            }
            for (QTreeWidgetItem* opened : branch) {
                opened->setExpanded(true);
            }
            // Forces a layout so visualItemRect reflects the branches just expanded.
            tree.doItemsLayout();
            const QRect shown = tree.visualItemRect(*item);
            // The caption's right end, its left edge plus its pixel width, must pass neither the
            // item's right edge nor the viewport width, or the text would be clipped.
            EXPECT_LE(shown.left() + tree.fontMetrics().horizontalAdvance((*item)->text(0)),
                      std::min(shown.right(), tree.viewport()->width()))
                << (*item)->text(0).toStdString();
        }
        // Resets the shared language after each pass, since the second settings file selects
        // another one.
        Strings().SetLanguage(StringTable::kEnglish);
    }
    QApplication::setFont(desktopFont);
}

TEST_F(ProjectDialogsTest, TheDeviceListShowsModelSerialAndVersion) {
    // The minor version always takes two digits: minor 5 gives 2.05 and minor 12 gives 2.12.
    EXPECT_EQ(DeviceVersionText(2, 5), "2.05");
    EXPECT_EQ(DeviceVersionText(2, 12), "2.12");

    VirtualClock clock;
    EventLog log;
    FakeLink link("USB", false, false, log, clock);
    FakeProtocol protocol("[PR]ZEPT USB", link, log, clock);
    // Registry row 0 (VANT-II 64) gets the fake protocol and type 0x690, so the first device
    // matches it; type 0x0A matches no row.
    registry.GetItem(0).ProtocolLayer = &protocol;
    registry.GetItem(0).Model = 0x690;
    TDeviceInfoList devices;
    for (const std::int32_t typeId : {0x690, 0x0A}) {
        auto device = std::make_unique<TDeviceInfo>();
        device->ProtocolLayer = &protocol;
        device->DeviceTypeId = typeId;
        device->ModelLetters = "KB";
        device->ModelNumber = "0042";
        device->FirmwareMajor = 2;
        device->FirmwareMinor = 5;
        devices.Add(std::move(device));
    }
    TfrmSelectDevice dialog(registry, devices);
    QTreeWidget& list = dialog.List();
    ASSERT_EQ(list.topLevelItemCount(), 2);
    EXPECT_EQ(list.topLevelItem(0)->text(0).toStdString(), "VANT-II 64");
    // An unmatched device shows the protocol name and its type id as three hex digits, so 0x0A
    // shows as 00A.
    EXPECT_EQ(list.topLevelItem(1)->text(0).toStdString(),
              "Unrecognized device!([PR]ZEPT USB,Model no:00A)");
    EXPECT_EQ(list.topLevelItem(1)->text(1).toStdString(), "KB0042");
    EXPECT_EQ(list.topLevelItem(1)->text(2).toStdString(), "2.05");
    // The first device is selected when the dialog opens.
    EXPECT_EQ(dialog.SelectedDevice(), &devices.GetItem(0));

    int accepted = 0;
    QObject::connect(&dialog, &QDialog::accepted, [&accepted] { ++accepted; });
    list.setCurrentItem(list.topLevelItem(1));
    // Unlike the project dialog, a double-click accepts here, and the selection follows the
    // current item.
    emit list.itemDoubleClicked(list.topLevelItem(1), 0);
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(dialog.SelectedDevice(), &devices.GetItem(1));
}

TEST_F(ProjectDialogsTest, TheInformationWindowShowsNamesInBoldWithTheirValues) {
    TValueStringList lines;
    lines.Add("Device:", "VANT-II 64");
    lines.Add("Firmware ver.:", "2.05");
    // Each name becomes a bold, expanded top-level row with its value as a plain child row.
    TfrmInfoEx window(lines);
    QTreeWidget& tree = window.Tree();
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    EXPECT_TRUE(tree.topLevelItem(1)->font(0).bold());
    EXPECT_TRUE(tree.topLevelItem(1)->isExpanded());
    EXPECT_EQ(tree.topLevelItem(1)->child(0)->text(0).toStdString(), "2.05");
    EXPECT_FALSE(tree.topLevelItem(1)->child(0)->font(0).bold());
}

}  // namespace
}  // namespace zt::testing
