// The label sheet window and the key-label editor opened as the program opens them: from the
// "Key's label editor" commands of real projects, driven with mouse and key events from
// inside their modal loops; labels edited there come back from a project file.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <string>
#include <vector>

#include "files/loaderKDFabstract.h"
#include "label_bytes.h"
#include "label_matrix.h"
#include "labels/LabelParams.h"
#include "labels/LabelPrintPreview.h"
#include "labels/LabelsKeyEdit.h"
#include "labels/LabelsKeyView.h"
#include "labels/editLabels.h"
#include "labels/labelSheetBox.h"
#include "labels/labelTexts.h"
#include "labels/labelsUnit.h"
#include "projects/project_fixture.h"
#include "projects/zeptCustomProject.h"

namespace zt::testing {
namespace {

// Finds the first visible top-level widget of that class, so a window opened by the code under
// test can be reached without holding a pointer to it. Hidden windows of the class are skipped,
// and null comes back when none is showing.
template <typename Window>
Window* Shown() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* found = dynamic_cast<Window*>(window); found != nullptr && found->isVisible()) {
            return found;
        }
    }
    return nullptr;
}

// Runs open, which shows a window of the class modally, and drives it from inside its loop;
// a window the driving leaves open is closed. Whether the window opened.
template <typename Window>
bool WithWindow(const std::function<void()>& open, const std::function<void(Window&)>& drive) {
    bool opened = false;
    // A zero-delay timer fires only once an event loop runs, which is the modal loop that open
    // starts, so the window is already shown when Shown looks for it. When no visible window of
    // the class is found, the callback returns without driving and opened stays false.
    QTimer::singleShot(0, [&] {
        Window* window = Shown<Window>();
        if (window == nullptr) {
            return;
        }
        opened = true;
        drive(*window);
        // Rejecting a window that is still open after the driving ends its modal loop, so open can
        // return. A window that the driving closed itself, for example through its Ok button, is
        // left alone.
        if (window->isVisible()) {
            window->reject();
        }
    });
    // open must run the window's modal loop, so that the queued callback drives the window before
    // this call returns.
    open();
    return opened;
}

// The view point in the middle of a label of the sheet.
QPoint MiddleOf(TfrmLabelsKeyView& view, const TKeyLabelPrimitive& label) {
    // SheetPoint of the view origin gives the scroll offset, and subtracting it turns the label's
    // sheet coordinates into viewport coordinates. For example, a label at left 100 with width 40,
    // on a sheet scrolled 30 across, gives x = 100 + 20 - 30 = 90.
    const QPoint scroll(view.Box().SheetPoint({0, 0}).X, view.Box().SheetPoint({0, 0}).Y);
    return QPoint(label.Left() + label.Width() / 2, label.Top() + label.Height() / 2) - scroll;
}

// Matches labels by key identity, not by text, so two keys with equal labels are told apart.
// Returns null when the sheet shows no label for the key.
const TKeyLabelPrimitive* LabelOf(TfrmLabelsKeyView& view, const TContainerAbstractKey& key) {
    for (const auto& label : view.Sheet().Labels()) {
        if (&label->Key() == &key) {
            return label.get();
        }
    }
    return nullptr;
}

// Double-clicks a label and types into the editor that opens, then presses Ok.
void EditInSheet(TfrmLabelsKeyView& view, const TContainerAbstractKey& key, const QString& text) {
    const TKeyLabelPrimitive* label = LabelOf(view, key);
    // A failed assertion here returns from this helper only, and the calling test carries on.
    ASSERT_NE(label, nullptr);
    const QPoint middle = MiddleOf(view, *label);
    const bool edited = WithWindow<TfrmLabelsKeyEdit>(
        [&] { QTest::mouseDClick(view.Box().viewport(), Qt::LeftButton, {}, middle); },
        [&](TfrmLabelsKeyEdit& editor) {
            // Ctrl+End puts the cursor after the existing text, and Ctrl+B is sent before the
            // typing. The tests' expected labels therefore keep the old text in front of the new.
            QTest::keyClick(&editor.Edit(), Qt::Key_End, Qt::ControlModifier);
            QTest::keyClick(&editor.Edit(), Qt::Key_B, Qt::ControlModifier);
            QTest::keyClicks(&editor.Edit(), text);
            // Clicking the dialog's Ok button accepts the editor, so WithWindow finds it closed
            // and does not reject it.
            QTest::mouseClick(editor.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                              Qt::LeftButton);
        });
    // edited is false when no editor was showing after the double-click, for example when the
    // point missed the label.
    EXPECT_TRUE(edited);
}

// Sheet windows opened directly over a test project, with an edit callback that appends "!" to the
// label and counts its calls, so no editor window opens in these tests.
class LabelSheetWindowTest : public ::testing::Test {
  public:
    // Shared strings and label strings are registered once for the whole suite, before any window
    // is built.
    static void SetUpTestSuite() {
        RegisterSharedStrings();
        RegisterLabelTexts();
    }

  protected:
    // The project starts unmodified, so each test can tell whether the window marked it changed.
    LabelSheetWindowTest() { project.SetModifiedFlag(false); }

    // The window gets the fixture's commands and an edit callback that always returns true and
    // ignores its two number arguments. The window is shown and exposed before any test clicks in
    // it.
    std::unique_ptr<TfrmLabelsKeyView> Open(TKeyMatrixData& matrix) {
        auto view = std::make_unique<TfrmLabelsKeyView>(matrix, project, 96, commands,
                                                        [this](std::string& label, double, double) {
                                                            label += "!";
                                                            ++edits;
                                                            return true;
                                                        });
        view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        return view;
    }

    PictureServices services;
    TestProject project{services.context};
    TLabelSheetCommands commands;
    // Names logged by the toolbar commands in the first test, in click order.
    std::vector<std::string> ran;
    // Number of calls made to the fixture's edit callback.
    int edits = 0;
};

TEST_F(LabelSheetWindowTest, TheToolbarRunsItsCommandsAndLabelParamsOnlyForProtectedKeys) {
    bool changeParams = false;
    // record builds a command that logs its name, adding " elsewhere" when it runs for an owner
    // other than the fixture's project, so the expected list also checks which owner was passed
    // through.
    const auto record = [this](const char* name) {
        return [this, name](TKeyMatrixData&, TAbstractFormController& owner, QWidget*) {
            ran.push_back(std::string(name) + (&owner == &project ? "" : " elsewhere"));
        };
    };
    // Commands are given in the order print, setup, preview, params. The params command writes
    // scale 50 on every call but reports a change only once changeParams is true.
    commands = {record("print"), record("setup"), record("preview"),
                [&](TKeyMatrixData& matrix, TAbstractFormController&, QWidget*) {
                    ran.push_back("params");
                    matrix.LabelScale = 50;
                    return changeParams;
                }};
    // Each pass builds a fresh matrix and window, first unprotected and then protected; the Label
    // params button is expected to be enabled only in the protected pass.
    for (const bool isProtected : {false, true}) {
        auto matrix = LabelMatrix(2, 1, isProtected);
        PlaceLabel(*matrix, 0, 0, "A");
        const auto view = Open(*matrix);
        auto* params = view->findChild<QToolButton*>(QStringLiteral("tbLabelParams"));
        EXPECT_EQ(params->isEnabled(), isProtected);
        for (const char* button : {"tbPrint", "tbPrintSetup", "tbPrintPreview"}) {
            QTest::mouseClick(view->findChild<QToolButton*>(QLatin1StringView(button)),
                              Qt::LeftButton);
        }
        EXPECT_EQ(ran, (std::vector<std::string>{"print", "setup", "preview"}));
        ran.clear();
        if (isProtected) {
            // A copy of the drawn sheet is kept before the params clicks, for comparison after the
            // scale changes.
            const QImage before = view->Sheet().Image().copy();
            QTest::mouseClick(params, Qt::LeftButton);
            // With changeParams still false, this click must leave the project unmodified, even
            // though the command wrote the scale field.
            EXPECT_FALSE(project.Modified());
            changeParams = true;
            // The second click reports a change, which must mark the project modified and redraw
            // the sheet.
            QTest::mouseClick(params, Qt::LeftButton);
            EXPECT_TRUE(project.Modified());
            // The labels are drawn again at the new scale.
            EXPECT_NE(view->Sheet().Image(), before);
            // ran was cleared after the three print buttons, so only the two params entries
            // remain.
            EXPECT_EQ(ran, (std::vector<std::string>{"params", "params"}));
        }
    }
}

TEST_F(LabelSheetWindowTest, ADoubleClickOnALabelEditsItsKey) {
    auto matrix = LabelMatrix(3, 2);
    TContainerAbstractKey& key = PlaceLabel(*matrix, 2, 1, "F");
    const auto view = Open(*matrix);
    const TKeyLabelPrimitive* label = LabelOf(*view, key);
    ASSERT_NE(label, nullptr);
    // A double-click in the label's middle must run the edit callback once, turning F into F! and
    // marking the project modified.
    QTest::mouseDClick(view->Box().viewport(), Qt::LeftButton, {}, MiddleOf(*view, *label));
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(key.Label, "F!");
    EXPECT_TRUE(project.Modified());
}

// Projects of the real catalogue, their label commands opening the program's label sheet.
class LabelCommandsTest : public ::testing::Test {
  public:
    // Only the shared strings are registered here; the label windows come from dialogs registered
    // per test.
    static void SetUpTestSuite() { RegisterSharedStrings(); }

  protected:
    // Label dialogs are registered in the world's dialog service before each test, so the
    // project's label commands can open the sheet and its windows.
    LabelCommandsTest() { RegisterLabelDialogs(world.services.context.Dialogs()); }

    // The root menu's command of that caption, in a submenu when a submenu caption is given.
    static QAction* Command(TAbstractProject& project, const QString& caption,
                            const QString& item = {}) {
        // Only top-level actions are matched against the caption. With an item given, each action
        // of that caption has its submenu searched in turn. Returns null when nothing matches.
        for (QAction* action : project.Form()->RootMenu()->actions()) {
            if (action->text() != caption) {
                continue;
            }
            if (item.isEmpty()) {
                return action;
            }
            for (QAction* inner : action->menu()->actions()) {
                if (inner->text() == item) {
                    return inner;
                }
            }
        }
        return nullptr;
    }

    // Edits the label of a key through the command, the sheet and the editor.
    void EditThrough(QAction* command, TKeyMatrixData& matrix, TContainerAbstractKey& key,
                     const QString& text) {
        ASSERT_NE(command, nullptr);
        // The command must open the sheet modally. Inside it, the sheet is checked to show this
        // very matrix, and the label is edited through an editor opened in a nested loop by a
        // double-click.
        const bool opened =
            WithWindow<TfrmLabelsKeyView>([command] { command->trigger(); },
                                          [&](TfrmLabelsKeyView& view) {
                                              EXPECT_EQ(&view.Sheet().Matrix(), &matrix);
                                              EditInSheet(view, key, text);
                                          });
        EXPECT_TRUE(opened);
    }

    // The labels of the keys present in a project's key matrices, in data-set order.
    static std::vector<std::string> LabelsOf(const TAbstractRootDataList& data) {
        // Keys are read matrix by matrix in data-list order and, within a matrix, in key order.
        // Only used keys with a non-empty label count, each stored as HexOf text so that a
        // mismatch prints bytes.
        std::vector<std::string> labels;
        for (std::size_t i = 0; i < data.Count(); ++i) {
            if (const auto* keys = dynamic_cast<const TKeyMatrixData*>(&data.GetItem(i))) {
                for (std::size_t k = 0; k < keys->KeyCount(); ++k) {
                    const TContainerAbstractKey& key = *keys->GetKey(k);
                    if (key.Used && !key.Label.empty()) {
                        labels.push_back(HexOf(key.Label));
                    }
                }
            }
        }
        return labels;
    }

    // A key with something to send, as the key editor leaves it.
    static TContainerAbstractKey& Programmed(TContainerAbstractKey& key) {
        // LabelsOf counts only used keys, so a key marked this way is one whose label the save
        // round trip compares.
        key.Used = true;
        key.KeyType = kKeyTypeShiftLayer0;
        return key;
    }

    // The project saved as a project file and opened again, as the program opens one.
    TAbstractProject& SavedAndOpened(TAbstractProject& project) {
        // The round trip goes through bytes in memory, with 0 expected from both save and load;
        // world.Open then builds a project with the same project info over the loaded list.
        std::vector<std::uint8_t> file;
        EXPECT_EQ(TKDFSaveLoadObject::SaveToBytes(project.Data(), file), 0);
        TAbstractRootDataList loaded;
        EXPECT_EQ(TKDFSaveLoadObject::LoadFromBytes(file, loaded), 0);
        TAbstractProject* reopened = world.Open(project.ProjectInfo(), &loaded);
        EXPECT_NE(reopened, nullptr);
        return *reopened;
    }

    // Opens catalogue rows as projects and holds the services with which the label dialogs are
    // registered.
    ProjectWorld world;
};

// Caption of the label command in the root menu. ZEPT projects hang one submenu item per key
// module under it.
const QString kLabelCommand = QStringLiteral("Key's label editor");

TEST_F(LabelCommandsTest, AKeyboardsLabelEditedFromItsMenuIsSavedWithTheProject) {
    TAbstractProject* project = world.Open(world.Row("TVANT2_PS_064_ProjectInfo"));
    ASSERT_NE(project, nullptr);
    auto& matrix = *project->Data().FindPart<TKeyMatrixData>();
    TContainerAbstractKey& key = Programmed(*matrix.KeyAt(1, 2));
    key.Label = LabelBytes("00 01 23 C2 E2 EE E4");  // "Ввод", sized by an older file
    project->SetModifiedFlag(false);

    // The expected label keeps only the old label's last four bytes ahead of the new ones, so the
    // editor does not carry the older file's leading bytes over.
    EditThrough(Command(*project, kLabelCommand), matrix, key, QStringLiteral(" Ok"));
    EXPECT_EQ(HexOf(key.Label), HexOf(LabelBytes("C2 E2 EE E4 00 06 01 20 4F 6B")));
    EXPECT_TRUE(project->Modified());

    // Labels after a save and reopen must equal those before, and the edited key must be the
    // project's only used key with a label.
    EXPECT_EQ(LabelsOf(SavedAndOpened(*project).Data()), LabelsOf(project->Data()));
    EXPECT_EQ(LabelsOf(project->Data()), std::vector<std::string>{HexOf(key.Label)});
}

TEST_F(LabelCommandsTest, EachZeptKeyModuleHasItsOwnLabelCommand) {
    auto& project =
        dynamic_cast<TZEPT_Custom_Project&>(*world.Open(world.Row("TZEPT_PS_ProjectInfo")));
    project.InsertModule(*ZEPTModules().FindByType(11));  // 128 keys
    project.InsertModule(*ZEPTModules().FindByType(13));  // 128 protected keys
    std::vector<TKeyMatrixData*> matrices;
    for (std::size_t i = 0; i < project.Data().Count(); ++i) {
        if (auto* keys = dynamic_cast<TKeyMatrixData*>(&project.Data().GetItem(i))) {
            matrices.push_back(keys);
        }
    }
    // Exactly two key matrices are expected, and the test relies on data-list order following
    // insertion order: index 0 is the plain module and index 1 the protected one.
    ASSERT_EQ(matrices.size(), 2u);
    // Each matrix gets one programmed key, so each module's command must reach its own matrix.
    TContainerAbstractKey& plain = Programmed(*matrices[0]->KeyAt(15, 7));
    TContainerAbstractKey& sealed = Programmed(*matrices[1]->KeyAt(0, 0));
    project.SetModifiedFlag(false);

    // Each submenu item must open the sheet of its own matrix, which EditThrough checks against
    // the matrix passed in.
    EditThrough(Command(project, kLabelCommand, QStringLiteral("Key matrix, 128 keys")),
                *matrices[0], plain, QStringLiteral("End"));
    EditThrough(Command(project, kLabelCommand, QStringLiteral("Key matrix, 128 protected keys")),
                *matrices[1], sealed, QStringLiteral("Cash"));
    // Both keys started without a label, so each label holds only the bytes the editor adds and
    // the typed text.
    EXPECT_EQ(HexOf(plain.Label), HexOf(LabelBytes("00 06 01 'End'")));
    EXPECT_EQ(HexOf(sealed.Label), HexOf(LabelBytes("00 06 01 'Cash'")));
    EXPECT_TRUE(project.Modified());

    // Labels follow data-list order, so the plain matrix's key comes first.
    EXPECT_EQ(LabelsOf(project.Data()),
              (std::vector<std::string>{HexOf(plain.Label), HexOf(sealed.Label)}));
    EXPECT_EQ(LabelsOf(SavedAndOpened(project).Data()), LabelsOf(project.Data()));
}

TEST_F(LabelCommandsTest, EachFamilysSheetPreviewsItsLabelsAndSetsTheShapeOfProtectedOnes) {
    struct Case {
        const char* row;
        int module;  // a ZEPT key module to insert first, or 0
        const char* submenu;
    };
    // Four families open with a key matrix already present. ZEPT gets protected module 13
    // inserted, and its command comes from that module's submenu item; an empty submenu makes
    // Command return the top-level action.
    const Case cases[] = {
        {"TVANT_PS_064_ProjectInfo", 0, ""},
        {"TVANT2_PS_128P_ProjectInfo", 0, ""},
        {"TQEL105_PS_ProjectInfo", 0, ""},
        {"TQEL128_PS_ProjectInfo", 0, ""},
        {"TZEPT_PS_ProjectInfo", 13, "Key matrix, 128 protected keys"},
    };
    for (const Case& example : cases) {
        TAbstractProject* project = world.Open(world.Row(example.row));
        ASSERT_NE(project, nullptr) << example.row;
        if (example.module != 0) {
            dynamic_cast<TZEPT_Custom_Project&>(*project).InsertModule(
                *ZEPTModules().FindByType(example.module));
        }
        auto& matrix = *project->Data().FindPart<TKeyMatrixData>();
        // Key (0, 0) gets a label, so the preview has something to show.
        matrix.KeyAt(0, 0)->Used = true;
        matrix.KeyAt(0, 0)->Label = "Esc";
        project->SetModifiedFlag(false);
        int pages = 0;
        bool shapeSet = false;
        // Inside the sheet's loop, the preview opens in a nested loop and its page count is read.
        // Then, only when Label params is enabled, the shape dialog opens nested, its scale slider
        // takes one Right key step, and Ok is pressed.
        const bool opened = WithWindow<TfrmLabelsKeyView>(
            [&] {
                Command(*project, kLabelCommand, QString::fromLatin1(example.submenu))->trigger();
            },
            [&](TfrmLabelsKeyView& view) {
                auto* previewButton =
                    view.findChild<QToolButton*>(QStringLiteral("tbPrintPreview"));
                WithWindow<TfrmLabelPrintPreview>(
                    [&] { QTest::mouseClick(previewButton, Qt::LeftButton); },
                    [&](TfrmLabelPrintPreview& preview) { pages = preview.PageCount(); });
                auto* params = view.findChild<QToolButton*>(QStringLiteral("tbLabelParams"));
                if (!params->isEnabled()) {
                    // Returning leaves the sheet open, so WithWindow rejects it.
                    return;
                }
                shapeSet = WithWindow<TfrmProtectedLabelsParams>(
                    [&] { QTest::mouseClick(params, Qt::LeftButton); },
                    [&](TfrmProtectedLabelsParams& dialog) {
                        QTest::keyClick(dialog.findChild<QSlider*>(QStringLiteral("tbScale")),
                                        Qt::Key_Right);
                        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btnOk")),
                                          Qt::LeftButton);
                    });
            });
        EXPECT_TRUE(opened) << example.row;
        // One labelled key is expected to fit on a single preview page for every family.
        EXPECT_EQ(pages, 1) << example.row;
        EXPECT_EQ(shapeSet, matrix.Protected) << example.row;
        // Unprotected sheets keep scale 90 because their dialog never opens, and the single slider
        // step on protected sheets is expected to leave 89.
        EXPECT_EQ(matrix.LabelScale, matrix.Protected ? 89 : 90) << example.row;
        // Only the accepted shape dialog marks the project modified; previewing does not.
        EXPECT_EQ(project->Modified(), matrix.Protected) << example.row;
    }
}

}  // namespace
}  // namespace zt::testing
