/*
 * Tests the family project classes that the catalogue builds. Each row of those classes must open
 * a project whose modules, data parts, layout, modified flag and root menu match tables kept here.
 * FamilyModules maps each project class to its module classes, and ExpectedMatrix fills the kKeys
 * placeholder for each row. ModuleClasses from the project fixture reports the classes that were
 * actually built. The parameterised FamilyMenuTest triggers each root menu action and uses
 * ProjectWorld's recorders to check which dialog or editor opened on which part, and further tests
 * cover the modified flag, copies of loaded data and a data set of another family.
 */
#include <gtest/gtest.h>

#include <QMenu>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "projects/familyProject.h"
#include "project_fixture.h"
#include "projects/vant2Projects.h"
#include "model/dataKeyMatrix.h"
#include "model/dataVFD.h"
#include "model/projectDataSets.h"
#include "picture/primKeys.h"
#include "support/data_set_row.h"

namespace zt::testing {
namespace {

// Replaced in each expected list by ExpectedMatrix's name before comparing, so one table serves
// every key count.
constexpr const char* kKeys = "keys";  // the key matrix that the row's keys choose

// Every family project class with its modules, left to right (placed readers last).
const std::map<std::string, std::vector<std::string>>& FamilyModules() {
    // Function-local static, built on first call and then reused. Each list follows the order of
    // project->Controllers(). The five-entry lists end with a reader that is placed on the
    // interface module and is not in the row, and the layout check relies on this.
    static const std::map<std::string, std::vector<std::string>> modules{
        {"TVANT_PS_Project", {"TMasterVantController", kKeys, "TMSRController", "TStubController"}},
        {"TVANT_RS_Project",
         {"TMasterVant_rs232_Controller", kKeys, "TMSRController", "TStubController"}},
        {"TQEL_PS_Project", {kKeys}},
        {"TPYX_PS_Project", {"TPYXController"}},
        {"TPYX2_PS_Project", {"TPYXController"}},
        {"TPYX2_RS232_Project", {"TPYXController"}},
        {"TPYX2_USB_Project", {"TPYXController"}},
        {"TCustomer_Display_VFD_USB_Project", {"TCustomer_Display_Controller"}},
        {"TCustomer_Display_VFD_USB_VCOM_Project", {"TCustomer_Display_Controller"}},
        {"TCustomer_Display_VFD_RS232_Project", {"TCustomer_Display_Controller"}},
        {"TCustomer_Display_VFD_Zaltex_RS232_Project", {"TCustomer_Display_Controller"}},
        {"TVANT2_PS_Project",
         {"TMasterVant2_ps2_Controller", kKeys, "TMSRController", "TStubController"}},
        {"TVANT2_KYN_PS_Project",
         {"TMasterVant2_ps2_Controller", kKeys, "TMSRController", "TStubController",
          "TKYNController"}},
        {"TVANT2_TOUCH_PS_Project",
         {"TMasterVant2_ps2_Controller", kKeys, "TMSRController", "TStubController",
          "TTouchController"}},
        {"TVANT2_USB_Project",
         {"TMasterVant2_usb_Controller", kKeys, "TMSRController", "TStubController"}},
        {"TVANT2_USB_KYN_Project",
         {"TMasterVant2_usb_Controller", kKeys, "TMSRController", "TStubController",
          "TKYN_Empty_Controller"}},
        {"TVANT2_RS232_Project",
         {"TMasterVant2_rs232_Controller", kKeys, "TMSRController", "TStubController"}},
        {"TVANT2_RS485_Project", {"TMasterVant2_rs485_Controller", kKeys, "TStubController"}},
    };
    return modules;
}

// The keys of the map in std::map order, handed to RowsOf to pick the rows of these classes; the
// views point into the static map's keys, so they stay valid.
std::vector<std::string_view> FamilyClassNames() {
    std::vector<std::string_view> names;
    for (const auto& [name, modules] : FamilyModules()) {
        names.push_back(name);
    }
    return names;
}

// The matrix a keyboard row's keys call for, written out from the model names.
std::string ExpectedMatrix(const TCatalogueRow& row) {
    // QEL rows choose by key count: 105 keys give the 105 matrix, and any other count gives the
    // 128 one.
    if (row.Spec().binding->projectClass == "TQEL_PS_Project") {
        return row.KeyCount() == 105 ? "TQEL105_KeyMatrix" : "TQEL128_KeyMatrix";
    }
    // RS485 rows: 129 keys give the LED 128 matrix, and any other count gives the 064 one.
    if (row.Spec().binding->projectClass == "TVANT2_RS485_Project") {
        return row.KeyCount() == 129 ? "TVANT_LED_128_KeyMatrix" : "TVANT_LED_064_KeyMatrix";
    }
    // All other rows build the name from count and protection; for example, 64 protected keys give
    // TVZEPT64_KeyMatrix_Protected.
    return "TVZEPT" + std::to_string(row.KeyCount()) + "_KeyMatrix" +
           (row.IsProtected() ? "_Protected" : "");
}

class FamilyProjectsTest : public ::testing::Test {
  protected:
    // A fresh world per test, since gtest constructs the fixture anew for each one; it frees the
    // opened windows when destroyed.
    ProjectWorld world;
};

TEST_F(FamilyProjectsTest, EveryRowBuildsItsModulesLeftToRightOnItsOwnData) {
    const std::vector<TCatalogueRow*> rows = world.RowsOf(FamilyClassNames());
    // Guards against the filter matching only a few rows, which would let the loop pass while
    // testing little.
    ASSERT_GT(rows.size(), 90u);
    for (TCatalogueRow* row : rows) {
        // Every failure inside the loop reports the row's class name.
        SCOPED_TRACE(std::string(row->ClassName()));
        TAbstractProject* project = world.Open(*row);
        ASSERT_NE(project, nullptr);
        std::vector<std::string> expected =
            FamilyModules().at(std::string(row->Spec().binding->projectClass));
        // std::replace changes every match, and each list holds kKeys at most once.
        std::replace(expected.begin(), expected.end(), std::string(kKeys), ExpectedMatrix(*row));
        EXPECT_EQ(ModuleClasses(*project), expected);

        // Every module but the end piece and the transparent fingerprint reader edits a part
        // of the project's own data set, and every module has the row's content manager.
        const TAbstractRootDataList& data = project->Data();
        for (const auto& controller : project->Controllers()) {
            // Every controller, stubs included, must share the row's content manager.
            EXPECT_EQ(controller->Editor(), row->ContentManager);
            const std::string moduleClass = ModuleClass(*controller);
            if (moduleClass == "TStubController" || moduleClass == "TKYN_Empty_Controller") {
                continue;
            }
            bool ownPart = false;
            // Compares addresses: the controller's data must be one of the project's own parts,
            // not a copy.
            for (std::size_t i = 0; i < data.Count(); ++i) {
                ownPart = ownPart || &data.GetItem(i) == controller->Data();
            }
            EXPECT_TRUE(ownPart) << moduleClass;
        }

        // A reader on the interface module lies inside its glyph; the rest stand in a row.
        const TAbstractGraphicalPrimitive* master = project->Controllers().GetItem(0)->Primitive();
        // Only the lists with a placed reader have five entries; the reader must be a child of the
        // master at Left 17, Top 45.
        if (expected.size() == 5) {
            const TAbstractGraphicalPrimitive* reader =
                project->Controllers().GetItem(4)->Primitive();
            ASSERT_NE(reader, nullptr);
            EXPECT_EQ(reader->Parent(), master);
            EXPECT_EQ(reader->Left(), 17);
            EXPECT_EQ(reader->Top(), 45);
        }
        // The placed reader adds nothing to the row's width; for example, a four-module row's
        // content width is the sum of the four modules' pixel widths.
        const std::size_t modulesInRow = expected.size() == 5 ? 4 : expected.size();
        std::int32_t width = 0;
        for (std::size_t i = 0; i < modulesInRow; ++i) {
            width += project->Controllers().GetItem(i)->Primitive()->GetPixelWidth();
        }
        EXPECT_EQ(project->ContentWidth(), width);
        // A newly created project counts as modified.
        EXPECT_TRUE(project->Modified());
        // The root menu's title is the row's model caption.
        EXPECT_EQ(project->Form()->RootMenu()->title().toStdString(), row->ModelCaption);
    }
}

// Counts every non-alias row of the registry, whatever its class, and expects more than 100 to
// open with no message shown through the fake UI.
TEST_F(FamilyProjectsTest, EveryModelRowOfTheCatalogueOpensItsProject) {
    std::size_t models = 0;
    for (std::size_t i = 0; i < world.world.registry.Count(); ++i) {
        auto* row = dynamic_cast<TCatalogueRow*>(&world.world.registry.GetItem(i));
        // Alias rows are skipped here as in RowsOf.
        if (row == nullptr || row->IsAlias) {
            continue;
        }
        SCOPED_TRACE(std::string(row->ClassName()));
        ++models;
        EXPECT_NE(world.Open(*row), nullptr);
    }
    EXPECT_GT(models, 100u);
    EXPECT_TRUE(world.services.ui.messages.empty());
}

// One test parameter: a row's class name and the items its root menu must show, in menu order.
struct MenuCase {
    const char* row;
    std::vector<MenuItemCase> items;
};

// Shared items used by several rows; the int casts let dialog ids and kContentEditor share one
// field.
const MenuItemCase kReaderItem{"Magnetic Stripe Reader parameters", -1, kContentEditor,
                               &FirstPart<TMSRData>};
const MenuItemCase kLabelsItem{"Key's label editor", 4,
                               static_cast<int>(TModuleDialog::ShowLabelsKeyView),
                               &FirstPart<TKeyMatrixData>};
const MenuItemCase kPs2Item{"PS/2 interface parameters", 5,
                            static_cast<int>(TModuleDialog::EditPS2InterfaceData),
                            &FirstPart<TPS2_Interface_Data>};
const MenuItemCase kRs232V2Item{"RS232 interface parameters", 5,
                                static_cast<int>(TModuleDialog::EditRS232InterfaceDataV2),
                                &FirstPart<TRS232_Interface_Data>};
const MenuItemCase kDisplayItem{"Customer display parameters", 6, kContentEditor,
                                &FirstPart<TVFDData>};
const MenuItemCase kCharsItem{"Edit chars matrix", 7,
                              static_cast<int>(TModuleDialog::EditFontMatrix),
                              &FirstPart<TFontMatrix>};
const MenuItemCase kSaverItem{"Edit grid of screensaver", 8,
                              static_cast<int>(TModuleDialog::EditGridMatrix),
                              &FirstPart<TGridMatrix>};
// Rows differ here only in the dialog that loads the fonts: USB rows pass ShowFontLoadUSB and the
// RS232 row passes ShowFontLoad.
MenuItemCase FontUploadItem(TModuleDialog dialog) {
    return {"Load Katakana and Slavonic fonts", 9, static_cast<int>(dialog), &FirstPart<TVFDData>};
}
const MenuItemCase kUsbItem{"USB interface parameters", 5,
                            static_cast<int>(TModuleDialog::EditUSBInterfaceData),
                            &FirstPart<TUSB_Interface_Data>};

// Takes FamilyProjectsTest's world and a MenuCase as parameter.
class FamilyMenuTest : public FamilyProjectsTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(FamilyMenuTest, RootMenuOffersTheFamilysCommandsOnTheProjectsParts) {
    const MenuCase& menuCase = GetParam();
    TAbstractProject* project = world.Open(world.Row(menuCase.row));
    ASSERT_NE(project, nullptr);
    // Items and menu actions must agree one to one: the same count, and each action's text is its
    // item's caption.
    const std::vector<TRootMenuItem> items = project->RootMenuItems();
    const QList<QAction*> actions = project->Form()->RootMenu()->actions();
    ASSERT_EQ(items.size(), menuCase.items.size());
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(items.size()));
    // The menu action is visible only when there are items; the Zaltex case expects it hidden.
    EXPECT_EQ(project->Form()->RootMenu()->menuAction()->isVisible(), !items.empty());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const MenuItemCase& expected = menuCase.items[i];
        SCOPED_TRACE(expected.caption);
        EXPECT_EQ(actions[static_cast<qsizetype>(i)]->text().toStdString(), expected.caption);
        EXPECT_EQ(items[i].imageIndex, expected.image);

        // The records are cleared before each trigger so that each action is checked on its own.
        world.dialogs.clear();
        world.editors.opened.clear();
        actions[static_cast<qsizetype>(i)]->trigger();
        // The expected part is the first part of that type in the project's data.
        const TAbstractRootData* part = expected.part(project->Data());
        ASSERT_NE(part, nullptr);
        // Content editor items must open no dialog and exactly one editor, on that part. Dialog
        // items must open exactly one dialog, on that part and naming this project.
        if (expected.dialog == kContentEditor) {
            EXPECT_TRUE(world.dialogs.empty());
            ASSERT_EQ(world.editors.opened.size(), 1u);
            EXPECT_EQ(world.editors.opened[0], part);
        } else {
            ASSERT_EQ(world.dialogs.size(), 1u);
            EXPECT_EQ(static_cast<int>(world.dialogs[0].dialog), expected.dialog);
            EXPECT_EQ(world.dialogs[0].part, part);
            EXPECT_EQ(world.dialogs[0].project, project);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Families, FamilyMenuTest,
    ::testing::Values(
        MenuCase{"TVANT2_PS_064_V4_ProjectInfo", {kPs2Item, kReaderItem, kLabelsItem}},
        MenuCase{"TVANT2_KYN_PS_064_ProjectInfo",
                 {kPs2Item,
                  kReaderItem,
                  {"Fingerprint Reader parameters", -1,
                   static_cast<int>(TModuleDialog::EditKYNParams), &FirstPart<TKYNData>},
                  kLabelsItem}},
        MenuCase{"TVANT2_TOUCH_PS_064_ProjectInfo",
                 {kPs2Item,
                  kReaderItem,
                  {"Touch module parameters", -1, static_cast<int>(TModuleDialog::EditTouchParams),
                   &FirstPart<TTouchData>},
                  kLabelsItem}},
        MenuCase{"TVANT2_USB_064_ProjectInfo", {kUsbItem, kReaderItem, kLabelsItem}},
        // The transparent fingerprint reader has a glyph but no parameters.
        MenuCase{"TVANT2_USB_KYN_064_ProjectInfo", {kUsbItem, kReaderItem, kLabelsItem}},
        MenuCase{"TVANT2_RS232_064_ProjectInfo", {kRs232V2Item, kReaderItem, kLabelsItem}},
        // No reader on the RS485 keyboards.
        MenuCase{"TVANT2_RS485_129_ProjectInfo",
                 {{"RS485 interface parameters", 5,
                   static_cast<int>(TModuleDialog::EditRS485InterfaceData),
                   &FirstPart<TRS485_Interface_Data>},
                  kLabelsItem}},
        MenuCase{"TVANT_PS_064_ProjectInfo", {kPs2Item, kReaderItem, kLabelsItem}},
        MenuCase{"TVANT_RS_064_ProjectInfo",
                 {{"RS232 interface parameters", 5,
                   static_cast<int>(TModuleDialog::EditRS232InterfaceData),
                   &FirstPart<TRS232_Interface_Data>},
                  kReaderItem,
                  kLabelsItem}},
        // The QEL keyboard shows its keys only, but its menu reaches its other parts.
        MenuCase{"TQEL105_PS_ProjectInfo", {kPs2Item, kReaderItem, kLabelsItem}},
        // Readers have no keys to label.
        MenuCase{"TPYX_PS_ProjectInfo",
                 {{"PS/2 interface parameters", 5,
                   static_cast<int>(TModuleDialog::EditPS2MSRInterfaceData),
                   &FirstPart<TPS2_Interface_Data>},
                  kReaderItem}},
        MenuCase{"TPYX2_PS_ProjectInfo",
                 {{"PS/2 interface parameters", 5,
                   static_cast<int>(TModuleDialog::EditPS2MSRInterfaceData),
                   &FirstPart<TPS2_Interface_Data>},
                  kReaderItem}},
        MenuCase{"TPYX2_RS232_ProjectInfo",
                 {{"RS232 interface parameters", 5,
                   static_cast<int>(TModuleDialog::EditRS232Pyx2InterfaceData),
                   &FirstPart<TRS232_Interface_Data>},
                  kReaderItem}},
        MenuCase{"TPYX2_USB_ProjectInfo",
                 {{"USB interface parameters", 5, static_cast<int>(TModuleDialog::EditUSBMSRMode),
                   &FirstPart<TUSB_Interface_Data>},
                  kReaderItem}},
        MenuCase{
            "TCustomer_Display_VFD_USB_ProjectInfo",
            {kDisplayItem, kCharsItem, kSaverItem, FontUploadItem(TModuleDialog::ShowFontLoadUSB)}},
        MenuCase{"TCustomer_Display_VFD_USB_VCOM_ProjectInfo",
                 {{"Interface parameters", 5, kContentEditor, &FirstPart<TVFDData>},
                  kDisplayItem,
                  kCharsItem,
                  kSaverItem,
                  FontUploadItem(TModuleDialog::ShowFontLoadUSB)}},
        MenuCase{"TCustomer_Display_VFD_RS232_ProjectInfo",
                 {{"RS232 interface parameters", 5,
                   static_cast<int>(TModuleDialog::EditRS232CustomerDisplayInterfaceData),
                   &FirstPart<TRS232_Interface_Data>},
                  kDisplayItem,
                  kCharsItem,
                  kSaverItem,
                  FontUploadItem(TModuleDialog::ShowFontLoad)}},
        // The test device has no root menu.
        MenuCase{"TCustomer_Display_VFD_Zaltex_RS232_ProjectInfo", {}}));

// Each case calls one editor command twice: first with the recording editor told to leave the data
// alone, then told to change it. Only the second call may set the modified flag.
TEST_F(FamilyProjectsTest, EditorCommandsMarkTheProjectModifiedOnlyWhenTheDataChanged) {
    struct Case {
        const char* row;
        std::size_t item;
        // Member pointer to the RecordingContentEditors flag that makes that editor change its
        // data.
        bool RecordingContentEditors::*change;
    };
    // Item 1 of the VANT2 PS/2 menu is the reader item, and item 0 of the VFD USB menu is the
    // display item, as in the menu table.
    for (const Case& editor :
         {Case{"TVANT2_PS_064_ProjectInfo", 1, &RecordingContentEditors::changeTrack},
          Case{"TCustomer_Display_VFD_USB_ProjectInfo", 0,
               &RecordingContentEditors::changeDisplay}}) {
        SCOPED_TRACE(editor.row);
        TAbstractProject* project = world.Open(world.Row(editor.row));
        ASSERT_NE(project, nullptr);
        // Opened projects start out modified, so the flag is cleared first.
        project->SetModifiedFlag(false);
        // Calls onClick directly rather than the menu action, fetching the items afresh each time.
        const auto command = [project, &editor] {
            project->RootMenuItems()[editor.item].onClick();
        };

        // Sets the editor's flag through the member pointer.
        world.editors.*editor.change = false;
        command();
        EXPECT_FALSE(project->Modified());
        world.editors.*editor.change = true;
        command();
        EXPECT_TRUE(project->Modified());
    }
}

// Loads data from the row, edits one key, then builds a project around that data and checks that
// the project holds its own copy.
TEST_F(FamilyProjectsTest, AProjectBuiltAroundLoadedDataShowsItsOwnCopyOfIt) {
    TCatalogueRow& row = world.Row("TVANT2_PS_064_ProjectInfo");
    std::unique_ptr<TAbstractRootDataList> loaded = row.CreateProjectData();
    TKeyMatrixData* loadedKeys = loaded->FindPart<TKeyMatrixData>();
    loadedKeys->KeyAt(2, 3)->Caption = "Enter";
    loadedKeys->KeyAt(2, 3)->Used = true;

    TAbstractProject* project = world.Open(row, loaded.get());
    ASSERT_NE(project, nullptr);
    const TKeyMatrixData* keys = project->Data().FindPart<TKeyMatrixData>();
    // The project's matrix must sit at a different address from the loaded one.
    ASSERT_NE(keys, loadedKeys);
    EXPECT_EQ(keys->KeyAt(2, 3)->Caption, "Enter");
    // The key's primitive is found by the id of the copied key.
    auto* shown = dynamic_cast<TAbstractKeyPrimitive*>(
        project->Primitives().FindByDataId(keys->KeyAt(2, 3)->Id()));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetCaption().toStdString(), "Enter");
    // A project built from loaded data is also marked modified.
    EXPECT_TRUE(project->Modified());
    // A later change to the loaded data must leave the project's copy unchanged.
    loadedKeys->KeyAt(2, 3)->Caption = "Changed later";
    EXPECT_EQ(keys->KeyAt(2, 3)->Caption, "Enter");
}

TEST_F(FamilyProjectsTest, ARowWhoseDataSetIsOfAnotherFamilyBuildsNoProject) {
    // A row whose data factory makes VANT KBD64 data is handed to the VANT2 PS/2 opener, which
    // must return nullptr.
    DataSetRow row(world.services.ui, world.world.rig.world.pump, &MakeData<TVANTKBD64ProjectData>);
    EXPECT_EQ(
        (OpenFamilyProject<TVANT2_PS_Project, TVANT2ProjectData>(world.environment, row, nullptr)),
        nullptr);
}

}  // namespace
}  // namespace zt::testing
