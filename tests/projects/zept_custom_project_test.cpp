/*
 * Exercises the modular keyboard project through its root menu and its public calls. Each test
 * opens a catalogue row through the fixture's ProjectWorld, which answers every module-kind
 * question with the fixture's chosen answer and records what it was offered. Controller 0 is the
 * row's interface module, the modules follow in data order, and a stub controller closes them, so
 * controller index i shows module i − 1. The helpers read the data list and the glyph list side by
 * side, so tests can check that adds, removals and moves keep both in step. The last tests cover
 * family lookup and the pick dialog on their own.
 */
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QKeySequence>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <string>
#include <utility>
#include <vector>

#include "projects/SelectModule.h"
#include "project_fixture.h"
#include "projects/zeptCustomProject.h"
#include "files/loaderKDFabstract.h"
#include "model/dataKeyMatrix.h"
#include "model/zeptModules.h"

namespace zt::testing {
namespace {

// Looks a module kind up by its type id. The id must be registered, because the lookup result is
// dereferenced without a check.
const TAbstractZEPTModule& Kind(std::int32_t typeId) {
    return *ZEPTModules().FindByType(typeId);
}

// The chooser handed to the world stores the kinds it was offered, counts its calls in asked and
// returns answer. A test therefore sets answer before triggering Add module and reads offered and
// asked afterwards; offered holds only the list from the most recent call.
class ZeptCustomProjectTest : public ::testing::Test {
  protected:
    ZeptCustomProjectTest()
        : world([this](const std::vector<const TAbstractZEPTModule*>& kinds) {
              offered = kinds;
              ++asked;
              return answer;
          }) {}

    // Opens the row as a new project when loaded is null, otherwise around the loaded data. It
    // throws if the row opens a project of another class, so a test fails loudly instead of using
    // a null reference.
    TZEPT_Custom_Project& Open(const char* rowClass,
                               const TAbstractRootDataList* loaded = nullptr) {
        auto* project =
            dynamic_cast<TZEPT_Custom_Project*>(world.Open(world.Row(rowClass), loaded));
        if (project == nullptr) {
            throw std::runtime_error("no modular project");
        }
        return *project;
    }
    // Root menu actions by position: 0 Add module, 1 Remove module, 2 Move left, 3 Move right and
    // 4 the label submenu, as the first test checks.
    static QAction* Command(TZEPT_Custom_Project& project, int index) {
        return project.Form()->RootMenu()->actions()[index];
    }
    // Focuses a controller's glyph the way a mouse click would; index 0 is the interface module
    // and index 1 the first module.
    static void Focus(TZEPT_Custom_Project& project, std::size_t controllerIndex) {
        project.Context().Mouse().FocusedModule =
            project.Controllers().GetItem(controllerIndex)->Primitive();
    }
    // Module types in data order, taken from the project's module list rather than from the
    // glyphs.
    static std::vector<std::int32_t> ModuleTypes(const TZEPT_Custom_Project& project) {
        const auto& data = static_cast<const TZEPTAbstractProjectData&>(project.Data());
        std::vector<std::int32_t> types;
        for (std::size_t i = 0; i < data.ModuleCount(); ++i) {
            types.push_back(data.GetModule(i)->ModuleType);
        }
        return types;
    }
    // The module each glyph between the interface module and the end piece shows, by type.
    static std::vector<std::int32_t> GlyphTypes(TZEPT_Custom_Project& project) {
        std::vector<std::int32_t> types;
        // Starts at 1 to skip the interface module and stops at the first stub. A controller with
        // no data is reported as -1, so a glyph that lost its module shows up as a mismatch.
        for (std::size_t i = 1; i < project.Controllers().Count(); ++i) {
            const TAbstractPrimitiveConroller& controller = *project.Controllers().GetItem(i);
            if (IsA<TStubController>(controller)) {
                return types;
            }
            types.push_back(controller.Data() != nullptr ? controller.Data()->ModuleType : -1);
        }
        // Reached only when no stub controller follows the modules.
        ADD_FAILURE() << "no end piece";
        return types;
    }

    // Returned by the chooser for the next Add module; null until a test sets it.
    const TAbstractZEPTModule* answer = nullptr;
    std::vector<const TAbstractZEPTModule*> offered;
    int asked = 0;
    ProjectWorld world;
};

TEST_F(ZeptCustomProjectTest, ANewProjectShowsTheRowsInterfaceModuleAndEndPieceOnly) {
    // Expected controller classes per row: the interface module, then the stub end piece, with the
    // PS/KYN row adding one more controller after the stub.
    const std::vector<std::pair<const char*, std::vector<std::string>>> rows{
        {"TZEPT_PS_ProjectInfo", {"TMasterVant2_ps2_Controller", "TStubController"}},
        {"TZEPT_PSKYN_ProjectInfo",
         {"TMasterVant2_ps2_Controller", "TStubController", "TKYNController"}},
        {"TZEPT_USB_ProjectInfo", {"TMasterVant2_usb_Controller", "TStubController"}},
        {"TZEPT_RS232_ProjectInfo", {"TMasterVant2_rs232_Controller", "TStubController"}},
        {"TZEPT_RS232_PWR_ProjectInfo", {"TMasterVant2_rs232_pwr_Controller", "TStubController"}},
    };
    for (const auto& [rowClass, modules] : rows) {
        SCOPED_TRACE(rowClass);
        TZEPT_Custom_Project& project = Open(rowClass);
        EXPECT_EQ(ModuleClasses(project), modules);
        // The interface module carries data of its own even in an empty project.
        EXPECT_NE(project.Controllers().GetItem(0)->Data(), nullptr);
        const std::vector<TRootMenuItem> items = project.RootMenuItems();
        ASSERT_EQ(items.size(), 5u);
        const std::vector<std::pair<std::string, std::string>> commands{
            {"Add module", "Ctrl+Ins"},
            {"Remove module", "Ctrl+Del"},
            {"Move left", "Ctrl+PgDown"},
            {"Move right", "Ctrl+PgUp"}};
        // The four commands use image indices 0 to 3 in menu order, with the shortcuts listed;
        // item 4 is the submenu with image 4.
        for (std::size_t i = 0; i < commands.size(); ++i) {
            EXPECT_EQ(items[i].caption, commands[i].first);
            EXPECT_EQ(items[i].imageIndex, static_cast<int>(i));
            EXPECT_EQ(Command(project, static_cast<int>(i))->shortcut(),
                      QKeySequence(QString::fromStdString(commands[i].second)));
        }
        EXPECT_TRUE(items[4].submenu);
        EXPECT_EQ(items[4].imageIndex, 4);
    }
    // A second PS/KYN project is opened only to read where the controller after the stub is
    // placed; the checks run only if that controller has a glyph.
    if (TAbstractGraphicalPrimitive* kyn =
            Open("TZEPT_PSKYN_ProjectInfo").Controllers().GetItem(2)->Primitive()) {
        EXPECT_EQ(kyn->Left(), 17);
        EXPECT_EQ(kyn->Top(), 45);
    }
}

TEST_F(ZeptCustomProjectTest, AddsModulesBeforeTheEndPieceUpToEightWhereverTheFocusIs) {
    TZEPT_Custom_Project& project = Open("TZEPT_USB_ProjectInfo");
    EXPECT_EQ(ModuleClasses(project),
              (std::vector<std::string>{"TMasterVant2_usb_Controller", "TStubController"}));
    // Cleared so the later Modified check proves that the adds set the flag.
    project.SetModifiedFlag(false);

    // Eight kinds, the most a project takes; each pass sets answer to the kind the chooser should
    // return.
    const std::vector<std::int32_t> added{10, 20, 16, 28, 13, 11, 17, 14};
    for (std::size_t i = 0; i < added.size(); ++i) {
        answer = &Kind(added[i]);
        if (i == 2) {
            Focus(project, 1);  // a module elsewhere is focused: the new one still goes last
        }
        Command(project, 0)->trigger();
    }
    EXPECT_EQ(asked, 8);
    EXPECT_EQ(offered.size(), 10u);  // every kind of the family, the power module not among them
    // Data and glyphs both list the eight modules in the order they were added.
    EXPECT_EQ(ModuleTypes(project), added);
    EXPECT_EQ(GlyphTypes(project), added);
    EXPECT_TRUE(project.Modified());

    // At eight modules adding is refused on every path: the menu command does not even ask the
    // chooser, and a direct InsertModule leaves the count at eight.
    EXPECT_FALSE(project.CanAddModule());
    Command(project, 0)->trigger();
    EXPECT_EQ(asked, 8);
    project.InsertModule(Kind(10));
    EXPECT_EQ(ModuleTypes(project).size(), 8u);

    // The menu shows which commands may run while it is open.
    project.Form()->RootMenu()->popup({0, 0});
    // The focus is still on controller 1 from the third pass, the first module, so Move left is
    // off; Add is off because the project is full.
    EXPECT_FALSE(Command(project, 0)->isEnabled());
    EXPECT_TRUE(Command(project, 1)->isEnabled());
    EXPECT_FALSE(Command(project, 2)->isEnabled());  // the first module cannot move left
    EXPECT_TRUE(Command(project, 3)->isEnabled());
    project.Form()->RootMenu()->hide();

    // Controller 4 shows module index 3, type 28, which is the one removed; the freed slot makes
    // adding possible again.
    Focus(project, 4);
    Command(project, 1)->trigger();
    EXPECT_EQ(ModuleTypes(project), (std::vector<std::int32_t>{10, 20, 16, 13, 11, 17, 14}));
    EXPECT_TRUE(project.CanAddModule());
}

TEST_F(ZeptCustomProjectTest, MovesKeepDataAndGlyphsInStepAndRemovingClearsTheFocus) {
    TZEPT_Custom_Project& project = Open("TZEPT_PS_ProjectInfo");
    // The data becomes 10, 20, 11, shown by controllers 1 to 3.
    for (std::int32_t type : {10, 20, 11}) {
        project.InsertModule(Kind(type));
    }
    // Nothing is focused yet, so there is nothing to remove.
    EXPECT_FALSE(project.CanRemoveModule());
    Focus(project, 0);  // the interface module is no module
    EXPECT_FALSE(project.CanRemoveModule());

    // Focus goes to controller 2, type 20. After the move the focus stays with that module, now
    // first, so it cannot move left again and a second trigger changes nothing.
    Focus(project, 2);
    Command(project, 2)->trigger();  // "Move left" on the second module
    EXPECT_EQ(ModuleTypes(project), (std::vector<std::int32_t>{20, 10, 11}));
    EXPECT_EQ(GlyphTypes(project), ModuleTypes(project));
    EXPECT_FALSE(project.CanMoveModuleLeft());
    Command(project, 2)->trigger();
    EXPECT_EQ(ModuleTypes(project), (std::vector<std::int32_t>{20, 10, 11}));

    // The last module cannot move right.
    Focus(project, 3);
    EXPECT_FALSE(project.CanMoveModuleRight());
    // Controller 1 shows type 20 again; moving it right restores 10, 20, 11.
    Focus(project, 1);
    Command(project, 3)->trigger();
    EXPECT_EQ(ModuleTypes(project), (std::vector<std::int32_t>{10, 20, 11}));
    EXPECT_EQ(GlyphTypes(project), ModuleTypes(project));

    // An error message naming the focused module's id is removed together with the module. The
    // focus is cleared, so every focus-based command is disabled afterwards.
    Focus(project, 2);
    project.Messages().AddMessage(MessageKind::Error, "Reader",
                                  project.Controllers().GetItem(2)->Data()->Id());
    Command(project, 1)->trigger();
    EXPECT_EQ(project.Messages().Count(), 0u);  // they named the module that is gone
    EXPECT_EQ(project.Context().Mouse().FocusedModule, nullptr);
    EXPECT_EQ(GlyphTypes(project), (std::vector<std::int32_t>{10, 11}));
    EXPECT_FALSE(project.CanRemoveModule());
    EXPECT_FALSE(project.CanMoveModuleLeft());
    EXPECT_FALSE(project.CanMoveModuleRight());
    // The content width is the sum of every controller's glyph width, the interface module and the
    // stub included.
    std::int32_t width = 0;
    for (const auto& controller : project.Controllers()) {
        width += controller->Primitive()->GetPixelWidth();
    }
    EXPECT_EQ(project.ContentWidth(), width);
}

TEST_F(ZeptCustomProjectTest, AFocusedModuleOfAnotherWindowIsNotThisProjectsToRemove) {
    TZEPT_Custom_Project& first = Open("TZEPT_PS_ProjectInfo");
    TZEPT_Custom_Project& second = Open("TZEPT_RS232_ProjectInfo");
    first.InsertModule(Kind(10));
    second.InsertModule(Kind(10));
    // The focus lies on a module of the first project, so the second has no focused module of its
    // own. Its Remove command does nothing, while the first project can still remove.
    Focus(first, 1);
    EXPECT_FALSE(second.CanRemoveModule());
    Command(second, 1)->trigger();
    EXPECT_EQ(ModuleTypes(second).size(), 1u);
    EXPECT_TRUE(first.CanRemoveModule());
}

TEST_F(ZeptCustomProjectTest, ThePowerModuleKeyboardTakesUpToEightPowerModulesAllEditingOneSettings) {
    TZEPT_Custom_Project& project = Open("TZEPT_RS232_PWR_ProjectInfo");
    EXPECT_EQ(ModuleClass(*project.Controllers().GetItem(0)), "TMasterVant2_rs232_pwr_Controller");
    // Each Add module appends a power module without calling the chooser.
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(project.CanAddModule()) << i;
        Command(project, 0)->trigger();
    }
    // The family has one kind only: nothing is asked.
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(ModuleTypes(project), std::vector<std::int32_t>(8, kModuleTypePower));
    // Every power controller edits the one PWR settings object held by the project data, compared
    // by pointer.
    const TPWRData* settings = static_cast<TZEPTAbstractProjectData&>(project.Data()).PWR();
    ASSERT_NE(settings, nullptr);
    for (std::size_t i = 1; i <= 8; ++i) {
        auto* power = dynamic_cast<TPWRController*>(project.Controllers().GetItem(i));
        ASSERT_NE(power, nullptr) << i;
        EXPECT_EQ(power->Settings(), settings) << i;
    }

    // The project is full at eight, as with other families; both the command and InsertModule
    // leave the count unchanged.
    EXPECT_FALSE(project.CanAddModule());
    Command(project, 0)->trigger();
    project.InsertModule(Kind(kModuleTypePower));
    EXPECT_EQ(ModuleTypes(project).size(), 8u);
}

TEST_F(ZeptCustomProjectTest, TheLabelMenuListsTheKeyMatrixModulesInTheirOrder) {
    TZEPT_Custom_Project& project = Open("TZEPT_PS_ProjectInfo");
    QMenu* labels = Command(project, 4)->menu();
    ASSERT_NE(labels, nullptr);
    // With no modules the submenu exists, but its command is hidden.
    EXPECT_FALSE(Command(project, 4)->isVisible());

    // Of the three types inserted, only 13 and 16 get entries, listed in module order.
    for (std::int32_t type : {20, 13, 16}) {
        project.InsertModule(Kind(type));
    }
    labels = Command(project, 4)->menu();
    ASSERT_NE(labels, nullptr);
    EXPECT_TRUE(Command(project, 4)->isVisible());
    ASSERT_EQ(labels->actions().size(), 2);
    EXPECT_EQ(labels->actions()[0]->text().toStdString(), Kind(13).DisplayName);
    EXPECT_EQ(labels->actions()[1]->text().toStdString(), Kind(16).DisplayName);

    // Triggering the second entry asks for the label key view of that module, the one at data
    // index 2, which the world records in dialogs.
    labels->actions()[1]->trigger();
    const auto& data = static_cast<const TZEPTAbstractProjectData&>(project.Data());
    ASSERT_EQ(world.dialogs.size(), 1u);
    EXPECT_EQ(world.dialogs[0].dialog, TModuleDialog::ShowLabelsKeyView);
    EXPECT_EQ(world.dialogs[0].part, data.GetModule(2));
}

TEST_F(ZeptCustomProjectTest, AProjectBuiltAroundLoadedModulesShowsThemInTheirOrder) {
    TCatalogueRow& row = world.Row("TZEPT_PSKYN_ProjectInfo");
    // The row builds the data itself, and it is filled before any project exists; a caption on the
    // first module checks that the content survives.
    std::unique_ptr<TAbstractRootDataList> loaded = row.CreateProjectData();
    auto& loadedModules = static_cast<TZEPTAbstractProjectData&>(*loaded);
    for (std::int32_t type : {12, 20, 28}) {
        loadedModules.AddNewModule(Kind(type));
    }
    static_cast<TKeyMatrixData*>(loadedModules.GetModule(0))->KeyAt(1, 1)->Caption = "F1";

    TZEPT_Custom_Project& project = Open("TZEPT_PSKYN_ProjectInfo", loaded.get());
    // The project shows the loaded modules between the interface module and the stub, named here
    // by their controller classes.
    EXPECT_EQ(ModuleClasses(project),
              (std::vector<std::string>{
                  "TMasterVant2_ps2_Controller", "TVZEPT64_KeyMatrix_Protected", "TMSRController",
                  "TVZEPT84_KeyMatrix", "TStubController", "TKYNController"}));
    EXPECT_EQ(GlyphTypes(project), (std::vector<std::int32_t>{12, 20, 28}));
    const auto& data = static_cast<const TZEPTAbstractProjectData&>(project.Data());
    EXPECT_EQ(static_cast<TKeyMatrixData*>(data.GetModule(0))->KeyAt(1, 1)->Caption, "F1");
    // Controllers 1 to 3 hold the very module objects of the project data, in order.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(project.Controllers().GetItem(i + 1)->Data(), data.GetModule(i));
    }
}

TEST_F(ZeptCustomProjectTest, AKeyWithOnlyALabelIsStillThereWhenTheProjectIsOpenedAgain) {
    // A key made at an empty position and given only a label has no content; the file says it
    // is there, and the project opened from the file keeps it, label and all.
    TZEPT_Custom_Project& project = Open("TZEPT_PS_ProjectInfo");
    project.InsertModule(Kind(28));
    const auto keyAt = [](const TAbstractProject& of, int column, int row) {
        return of.Data().FindPart<TKeyMatrixData>()->KeyAt(column, row);
    };
    keyAt(project, 2, 2)->Used = true;
    keyAt(project, 2, 2)->Label = "Total";

    std::vector<std::uint8_t> file;
    // SaveToBytes and LoadFromBytes both return 0 on success.
    ASSERT_EQ(TKDFSaveLoadObject::SaveToBytes(project.Data(), file), 0);
    TAbstractRootDataList loaded;
    ASSERT_EQ(TKDFSaveLoadObject::LoadFromBytes(file, loaded), 0);
    TZEPT_Custom_Project& reopened = Open("TZEPT_PS_ProjectInfo", &loaded);
    EXPECT_TRUE(keyAt(reopened, 2, 2)->Used);
    EXPECT_EQ(keyAt(reopened, 2, 2)->Label, "Total");
    // A neighbouring key that was never touched stays unused, so loading marks no extra keys.
    EXPECT_FALSE(keyAt(reopened, 2, 3)->Used);
}

TEST_F(ZeptCustomProjectTest, ModuleKindsAreOfferedByTheirExactFamily) {
    // Counts its calls and picks the last kind offered.
    const auto chooser = [this](const std::vector<const TAbstractZEPTModule*>& kinds) {
        ++asked;
        return kinds.back();
    };
    // Family names must match exactly. A one-kind family is returned without asking, while a
    // lower-case or empty name finds nothing.
    EXPECT_EQ(SelectModuleOfKind(ZEPTModules(), "ZEPT PWR", chooser), &Kind(kModuleTypePower));
    EXPECT_EQ(SelectModuleOfKind(ZEPTModules(), "zept", chooser), nullptr);
    EXPECT_EQ(SelectModuleOfKind(ZEPTModules(), "", chooser), nullptr);
    EXPECT_EQ(asked, 0);
    // The ten-kind family asks once, and its last kind is the reader.
    EXPECT_EQ(SelectModuleOfKind(ZEPTModules(), "ZEPT", chooser), &Kind(kModuleTypeReader));
    EXPECT_EQ(asked, 1);
}

TEST_F(ZeptCustomProjectTest, ThePickDialogTakesTheSelectedLineByEnterAndNothingWithoutOne) {
    const std::vector<const TAbstractZEPTModule*> kinds = ModulesOfFamily(ZEPTModules(), "ZEPT");
    TfrmSelectModule dialog(kinds, nullptr);
    dialog.show();
    QListWidget& list = dialog.List();
    // One line per kind in family order, with the first line current when the dialog is shown.
    ASSERT_EQ(list.count(), 10);
    EXPECT_EQ(list.item(0)->text().toStdString(), kinds[0]->DisplayName);
    EXPECT_EQ(list.currentRow(), 0);

    // With no selection, OK neither closes the dialog nor picks a kind.
    list.clearSelection();
    auto* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.Chosen(), nullptr);

    list.setFocus();
    QTest::keyClick(&list, Qt::Key_Down);
    QTest::keyClick(&list, Qt::Key_Down);
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Chosen(), kinds[2]);

    // Escape rejects a fresh dialog, leaving no kind chosen.
    TfrmSelectModule cancelled(kinds, nullptr);
    cancelled.show();
    QTest::keyClick(&cancelled.List(), Qt::Key_Escape);
    EXPECT_EQ(cancelled.result(), QDialog::Rejected);
    EXPECT_EQ(cancelled.Chosen(), nullptr);
}

}  // namespace
}  // namespace zt::testing
