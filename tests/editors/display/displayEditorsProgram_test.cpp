// The customer display's editors and font upload in the whole program: opened from a display
// project's menu and from its glyph, driven with real mouse and key events, their OK and
// Cancel on the project's own data; the font text file they write, loaded into a simulated
// display over RS232 and USB.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "base/cp1251.h"
#include "base/errorbox.h"
#include "base/errorcodes.h"
#include "base/sharedstrings.h"
#include "core/project/ProjectForm.h"
#include "diagnostics/display_program.h"
#include "editors/display/cust_display_VFD_properties_editor.h"
#include "editors/display/fontEditLayout.h"
#include "editors/display/fontEditViews.h"
#include "editors/display/fontText.h"
#include "editors/display/font_edit_VFD.h"
#include "editors/display/font_load.h"
#include "editors/display/grid_edit_VFD.h"
#include "editors/interfaces/interface_dialog_driving.h"
#include "model/dataVFD.h"
#include "model/projectData.h"
#include "picture/contrModules.h"
#include "picture/moduleDialogs.h"

namespace zt {
namespace {

using namespace zt::testing;

// The reference dynamic_cast throws std::bad_cast if the project holds other data, so a wrong
// project kind fails loudly.
TVANT2VFDProjectData& DataOf(TAbstractProject& project) {
    return dynamic_cast<TVANT2VFDProjectData&>(project.Data());
}

// Only the root menu's own actions are searched, matched by the shared caption's text. A miss
// records a non-fatal failure and returns null, so the caller can go on.
QAction* MenuItem(TAbstractProject& project, Shared caption) {
    const QString text = QString::fromStdString(SharedText(caption));
    for (QAction* action : project.Form()->RootMenu()->actions()) {
        if (action->text() == text) {
            return action;
        }
    }
    ADD_FAILURE() << "no menu item " << text.toStdString();
    return nullptr;
}

// Opens the editor of the window class from the project's menu item and drives it.
template <typename Window>
bool FromMenu(TAbstractProject& project, Shared caption,
              const std::function<void(Window&)>& drive) {
    // With no menu item found, no window is opened and false is returned. Otherwise the drive
    // callback runs `drive` and always reports true, so the result is what DriveModalUntilReady
    // reports.
    QAction* item = MenuItem(project, caption);
    return item != nullptr && DriveModalUntilReady<Window>([item] { item->trigger(); },
                                                           [&drive](Window& window) {
                                                               drive(window);
                                                               return true;
                                                           });
}

// A left click without modifiers, at a point in the widget's own coordinates.
void ClickAt(QWidget& widget, QPoint at) {
    QTest::mouseClick(&widget, Qt::LeftButton, {}, at);
}

// The centre of an overview cell of the font editor and of a dot of its glyph view.
QPoint CellCentre(int column, int row) {
    // For example, CellCentre(1, 2) is (50, 70), and DotCentre(4, 6) is (90, 130).
    return {20 + column * 20 + 10, 20 + row * 20 + 10};
}
QPoint DotCentre(int column, int row) {
    return {column * 20 + 10, row * 20 + 10};
}

// A fresh RS232 program and a new project for each test. `project` is declared after `world`, so
// it is created from an already built program.
class DisplayEditorsProgramTest : public ::testing::Test {
  protected:
    DisplayProgram world{DisplayKind::Rs232};
    TAbstractProject& project = world.NewProject();

    // The project saved, so that only the editing marks it modified.
    void Saved() { project.SetModifiedFlag(false); }
};

TEST_F(DisplayEditorsProgramTest, TheSettingsEditorWritesItsValuesOnOkFromTheMenuAndTheGlyph) {
    TVFDData& settings = *DataOf(project).VFD();
    Saved();
    // Cancel leaves the data and the flag alone.
    EXPECT_TRUE(FromMenu<TfrmCustomer_Display_VFD_Properties_Editor>(
        project, Shared::CustomerDisplayParameters,
        [](TfrmCustomer_Display_VFD_Properties_Editor& form) {
            // The text is typed and then the dialog is rejected, to prove that Cancel writes
            // nothing back.
            TypeInto(form.Line(0), QStringLiteral("changed"));
            form.reject();
        }));
    // Line2 still holds the new project's default text.
    EXPECT_EQ(settings.Line2, "     KOVRA VFD");
    EXPECT_NE(settings.Line1, "changed");
    EXPECT_FALSE(project.Modified());

    EXPECT_TRUE(FromMenu<TfrmCustomer_Display_VFD_Properties_Editor>(
        project, Shared::CustomerDisplayParameters,
        [](TfrmCustomer_Display_VFD_Properties_Editor& form) {
            form.FontSetList().setCurrentIndex(0);
            form.CodePageList().setCurrentIndex(1);
            TypeInto(form.Line(0), QStringLiteral("Добро пожаловать"));
            TypeInto(form.Line(1), QStringLiteral("Shop \u20AC1"));
            form.SaverList().setCurrentIndex(2);
            // An empty minutes field disables OK. "05" parses to 5 and enables it again.
            TypeInto(form.MinutesEdit(), QString());
            EXPECT_FALSE(form.OkButton().isEnabled());
            TypeInto(form.MinutesEdit(), QStringLiteral("05"));
            EXPECT_TRUE(form.OkButton().isEnabled());
            ClickAt(form.OkButton(), QPoint(5, 5));
        }));
    EXPECT_EQ(settings.FontSet, 0);
    EXPECT_EQ(settings.CodePage, 1);
    // Display lines are stored as code-page bytes. The euro sign in Line2 becomes the single byte
    // the expectation shows.
    EXPECT_EQ(settings.Line1, Utf8ToCp1251("Добро пожаловать"));
    EXPECT_EQ(settings.Line2,
              "Shop \x88"
              "1");
    EXPECT_EQ(settings.SaverType, 2);
    EXPECT_EQ(settings.SaverDelay, 5);
    EXPECT_TRUE(project.Modified());

    // The glyph opens the same editor; a character set the display named but the lists lack
    // shows as the Russian one and is stored as such, never as 0xFF.
    Saved();
    // Set to -1, a value neither list holds.
    settings.FontSet = -1;
    settings.CodePage = -1;
    // The project's first controller is the display glyph, and editing its primitive opens the
    // same settings dialog.
    auto* glyph = dynamic_cast<TCustomer_Display_Controller*>(project.Controllers().GetItem(0));
    ASSERT_NE(glyph, nullptr);
    EXPECT_TRUE(DriveModalUntilReady<TfrmCustomer_Display_VFD_Properties_Editor>(
        [glyph] { glyph->Edit(*glyph->Primitive()); },
        [](TfrmCustomer_Display_VFD_Properties_Editor& form) {
            EXPECT_EQ(form.FontSetList().currentText(), QStringLiteral("Russia"));
            EXPECT_EQ(form.CodePageList().currentText(), QStringLiteral("Russia"));
            form.accept();
            return true;
        }));
    // Accepting writes the Russian fallback constants back in place of -1.
    EXPECT_EQ(settings.FontSet, TVFDData::kFontSetRussia);
    EXPECT_EQ(settings.CodePage, TVFDData::kCodePageRussia);
    EXPECT_TRUE(project.Modified());
}

TEST_F(DisplayEditorsProgramTest, TheSettingsEditorRefusesWhatTheDisplayCannotShow) {
    EXPECT_TRUE(FromMenu<TfrmCustomer_Display_VFD_Properties_Editor>(
        project, Shared::CustomerDisplayParameters,
        [](TfrmCustomer_Display_VFD_Properties_Editor& form) {
            // The check mark fits no code page and is dropped as it is typed. The second line
            // stops at 20 characters.
            TypeInto(form.Line(0), QStringLiteral("ab\u2713c"));
            EXPECT_EQ(form.Line(0).text(), QStringLiteral("abc"));
            TypeInto(form.Line(1), QStringLiteral("x").repeated(25));
            EXPECT_EQ(form.Line(1).text().size(), 20);
        }));
}

// Types one character at the caret, as the keyboard delivers it to the focused line.
void TypeCharacter(QLineEdit& edit, QChar character) {
    // Key_unknown with a text makes the line edit take the character as typed text, not as a named
    // key.
    QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

TEST_F(DisplayEditorsProgramTest, TheNoteNamesOnlyCharactersTheDisplayCannotShowAndNeverResizes) {
    struct Case {
        const char* name;
        QString line;  // the line before the character is typed
        QChar character;
        bool noted;
    };
    // A line already holding 20 characters refuses the extra letter by length, without the note.
    // Only a character that no code page holds shows the note.
    const Case cases[] = {
        {"a letter past the twentieth", QStringLiteral("x").repeated(20), QLatin1Char('y'), false},
        {"a letter the line has room for", QStringLiteral("x"), QLatin1Char('y'), false},
        {"a character no code page holds", QStringLiteral("x"), QChar(0x2713), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(FromMenu<TfrmCustomer_Display_VFD_Properties_Editor>(
            project, Shared::CustomerDisplayParameters,
            [&c](TfrmCustomer_Display_VFD_Properties_Editor& form) {
                TypeInto(form.Line(0), c.line);
                const QSize size = form.size();
                TypeCharacter(form.Line(0), c.character);
                // Pending events are handled before the note's visibility and the dialog size are
                // compared.
                QCoreApplication::processEvents();
                EXPECT_EQ(form.LineRefusedNote().isVisible(), c.noted);
                EXPECT_EQ(form.size(), size);
                form.reject();
            }));
    }
}

TEST_F(DisplayEditorsProgramTest, TheFontEditorStoresDrawnCharactersAndTheSelectionOnOk) {
    TFontMatrix& font = *DataOf(project).Font();
    Saved();
    EXPECT_TRUE(
        FromMenu<TfrmFontEdit_VFD>(project, Shared::EditCharsMatrix, [](TfrmFontEdit_VFD& form) {
            // Code 0x41: column 1 of row 4 of the overview.
            ClickAt(form.Overview(), CellCentre(1, 2));
            // Cell 2 * 16 + 1 = 33, plus the first code 0x20, gives code 0x41.
            EXPECT_EQ(form.CurrentCode(), 0x41);
            EXPECT_EQ(form.CodeLabel().text(), QStringLiteral("41h"));
            // The top-left dot packs to 0x10 in row 0 and the bottom-right dot to 0x01 in row 6,
            // as the stored glyph is later expected to hold.
            ClickAt(form.GlyphView(), DotCentre(0, 0));
            ClickAt(form.GlyphView(), DotCentre(4, 6));
            EXPECT_TRUE(form.ApplyButton().isEnabled());
            ClickAt(form.ApplyButton(), QPoint(5, 5));
            // A drag from cell (2, 1) to (4, 3) selects the nine cells between them.
            QTest::mousePress(&form.Overview(), Qt::LeftButton, {}, CellCentre(2, 1));
            QTest::mouseMove(&form.Overview(), CellCentre(3, 2));
            QTest::mouseMove(&form.Overview(), CellCentre(4, 3));
            QTest::mouseRelease(&form.Overview(), Qt::LeftButton, {}, CellCentre(4, 3));
            ClickAt(form.OkButton(), QPoint(5, 5));
        }));
    // Glyphs are indexed by code minus 0x20.
    EXPECT_EQ(font.Glyphs[0x41 - 0x20], (std::array<std::uint8_t, 7>{0x10, 0, 0, 0, 0, 0, 0x01}));
    std::size_t selected = 0;
    for (bool flag : font.Defined) {
        selected += flag ? 1 : 0;
    }
    EXPECT_EQ(selected, 9u);
    // The drag's corner cells are 16 + 2 = 18 and 3 * 16 + 4 = 52, which are codes 0x32 and 0x54.
    EXPECT_TRUE(font.Defined[0x32 - 0x20]);
    EXPECT_TRUE(font.Defined[0x54 - 0x20]);
    EXPECT_TRUE(project.Modified());

    // Cancel keeps the project's characters as they were.
    Saved();
    EXPECT_TRUE(
        FromMenu<TfrmFontEdit_VFD>(project, Shared::EditCharsMatrix, [](TfrmFontEdit_VFD& form) {
            // Select All followed by Cancel must leave the project's selection untouched.
            ClickAt(form.SelectAllButton(), QPoint(5, 5));
            ClickAt(form.CancelButton(), QPoint(5, 5));
        }));
    EXPECT_FALSE(font.Defined[0]);
    EXPECT_FALSE(project.Modified());
}

TEST_F(DisplayEditorsProgramTest, TheFontEditorAsksBeforeADrawingNotAppliedIsLost) {
    TFontMatrix& font = *DataOf(project).Font();
    EXPECT_TRUE(
        FromMenu<TfrmFontEdit_VFD>(project, Shared::EditCharsMatrix, [&](TfrmFontEdit_VFD& form) {
            QComboBox& standard = form.StandardList();
            standard.setFocus();
            // "A" of the standard font, not applied.
            while (standard.currentText() != QStringLiteral("A")) {
                // Stepping the standard list loads that character's drawing into the glyph view
                // without applying it, which counts as a change.
                QTest::keyClick(&standard, Qt::Key_Down);
            }
            EXPECT_TRUE(form.Changed());
            // Each queued answer replies to one question. No refuses the switch to cell 5, so the
            // editor stays on code 0x20.
            world.ui.answers = {MessageAnswer::No};
            ClickAt(form.Overview(), CellCentre(5, 0));
            EXPECT_EQ(form.CurrentCode(), 0x20);
            world.ui.answers = {MessageAnswer::No};
            // No on OK keeps the dialog open.
            ClickAt(form.OkButton(), QPoint(5, 5));
            EXPECT_TRUE(form.isVisible());
            // Yes drops the drawing and switches to code 0x25. After that, OK closes the dialog
            // without another question.
            world.ui.answers = {MessageAnswer::Yes};
            ClickAt(form.Overview(), CellCentre(5, 0));
            EXPECT_EQ(form.CurrentCode(), 0x25);
            EXPECT_FALSE(form.Changed());
            ClickAt(form.OkButton(), QPoint(5, 5));
            EXPECT_FALSE(form.isVisible());
        }));
    // Three questions: the first pick, the first OK, the second pick.
    EXPECT_EQ(world.ui.messages.size(), 3u);
    // Code 0x20 is stored empty, because its drawing was never applied.
    EXPECT_EQ(font.Glyphs[0], (std::array<std::uint8_t, 7>{}));
}

TEST_F(DisplayEditorsProgramTest, PickingTheCurrentCharacterAgainThrowsItsDrawingAwayAfterAsking) {
    EXPECT_TRUE(
        FromMenu<TfrmFontEdit_VFD>(project, Shared::EditCharsMatrix, [&](TfrmFontEdit_VFD& form) {
            // Code 0x41 stored with its top-left dot only, then a second dot drawn, not applied.
            ClickAt(form.Overview(), CellCentre(1, 2));
            ClickAt(form.GlyphView(), DotCentre(0, 0));
            ClickAt(form.ApplyButton(), QPoint(5, 5));
            ClickAt(form.GlyphView(), DotCentre(4, 6));
            const font_edit::TDotView drawn = form.GlyphView().Dots();
            // Index 0x21 is code 0x41 minus 0x20.
            const font_edit::TDotView stored = font_edit::UnpackDots(form.Working().Glyphs[0x21]);
            ASSERT_NE(drawn, stored);
            ASSERT_TRUE(form.Changed());

            // Picking the same cell asks first; No keeps the unapplied drawing in the view.
            world.ui.answers = {MessageAnswer::No};
            ClickAt(form.Overview(), CellCentre(1, 2));
            EXPECT_EQ(world.ui.messages.size(), 1u);
            EXPECT_EQ(form.GlyphView().Dots(), drawn);
            EXPECT_TRUE(form.Changed());

            // Yes reloads the stored glyph, clears the changed state and disables Apply.
            world.ui.answers = {MessageAnswer::Yes};
            ClickAt(form.Overview(), CellCentre(1, 2));
            EXPECT_EQ(world.ui.messages.size(), 2u);
            EXPECT_EQ(form.CurrentCode(), 0x41);
            EXPECT_EQ(form.GlyphView().Dots(), stored);
            EXPECT_FALSE(form.Changed());
            EXPECT_FALSE(form.ApplyButton().isEnabled());

            // Nothing left to lose: the current cell is picked without a question.
            ClickAt(form.Overview(), CellCentre(1, 2));
            EXPECT_EQ(world.ui.messages.size(), 2u);
        }));
    // Every question the editor asked used the same shared text.
    for (const FakeUi::Message& message : world.ui.messages) {
        EXPECT_EQ(message.text, SharedText(Shared::ChangesWillBeLost));
    }
}

// What a pop-up menu showed.
struct MenuSeen {
    QStringList texts;
    std::vector<bool> enabled;
};

// Right-clicks the overview at a point and, from inside the menu's loop, notes its items and
// chooses the one given with the keys (none: Escape).
MenuSeen PopupAt(TfrmFontEdit_VFD& form, QPoint at, int choose) {
    MenuSeen seen;
    QTimer::singleShot(0, &form, [&seen, choose] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            return;
        }
        for (QAction* item : menu->actions()) {
            seen.texts << item->text();
            seen.enabled.push_back(item->isEnabled());
        }
        for (int step = 0; step <= choose; ++step) {
            QTest::keyClick(menu, Qt::Key_Down);
        }
        QTest::keyClick(menu, choose >= 0 ? Qt::Key_Return : Qt::Key_Escape);
    });
    // The event carries both the local point and its global position.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, form.Overview().mapToGlobal(at));
    QApplication::sendEvent(&form.Overview(), &event);
    return seen;
}

TEST_F(DisplayEditorsProgramTest, ThePopupMenuSaysWhatItDoesAndIsDisabledOutsideTheGrid) {
    EXPECT_TRUE(
        FromMenu<TfrmFontEdit_VFD>(project, Shared::EditCharsMatrix, [](TfrmFontEdit_VFD& form) {
            // On an unselected cell the first item reads "Select char", and choosing it selects
            // cell 0.
            MenuSeen seen = PopupAt(form, CellCentre(0, 0), 0);
            ASSERT_EQ(seen.texts.size(), 3);
            EXPECT_EQ(seen.texts[0], QStringLiteral("Select char"));
            EXPECT_TRUE(form.Working().Defined[0]);
            seen = PopupAt(form, CellCentre(0, 0), -1);
            EXPECT_EQ(seen.texts.value(0), QStringLiteral("Unselect char"));
            // Choosing the second item at cell (3, 3) leaves cell 200 selected.
            seen = PopupAt(form, CellCentre(3, 3), 1);
            EXPECT_TRUE(form.Working().Defined[200]);
            // (5, 5) lies above and to the left of the grid's start at 20, so all three items are
            // disabled.
            seen = PopupAt(form, QPoint(5, 5), -1);
            EXPECT_EQ(seen.enabled, std::vector<bool>(3, false));
            // A double click selects or unselects too.
            QTest::mouseDClick(&form.Overview(), Qt::LeftButton, {}, CellCentre(1, 0));
            EXPECT_FALSE(form.Working().Defined[1]);
            QTest::mouseDClick(&form.Overview(), Qt::LeftButton, {}, CellCentre(1, 0));
            EXPECT_TRUE(form.Working().Defined[1]);
        }));
}

TEST_F(DisplayEditorsProgramTest, TheScreenSaverEditorStoresItsPictureOnOkAndAsksOnCancel) {
    TGridMatrix& grid = *DataOf(project).Grid();
    Saved();
    // Cell 1 of line 1 starts at (8, 8); its point mark lies 37..44 right, 38..45 down.
    EXPECT_TRUE(FromMenu<TfrmGridEdit_VFD>(project, Shared::EditScreensaverGrid,
                                           [](TfrmGridEdit_VFD& form) {
                                               ClickAt(form.Picture(), QPoint(8 + 3, 8 + 3));
                                               ClickAt(form.Picture(), QPoint(8 + 40, 8 + 41));
                                               form.OutputList().setFocus();
                                               // One step down moves the output choice from index 0
                                               // to 1.
                                               QTest::keyClick(&form.OutputList(), Qt::Key_Down);
                                               ClickAt(form.OkButton(), QPoint(5, 5));
                                           }));
    EXPECT_TRUE(grid.Dots[0][0][0][0]);
    EXPECT_EQ(grid.Add2[0][0], 1);
    EXPECT_EQ(grid.Output, 1);
    EXPECT_EQ(grid.Action, TGridMatrix::kActionKeep);
    EXPECT_TRUE(project.Modified());
    // OK saves without asking anything.
    EXPECT_TRUE(world.ui.messages.empty());

    Saved();
    // After Clear, the first reject asks and No keeps the dialog open. The second reject gets Yes
    // and closes it without storing, so the earlier dot survives.
    world.ui.answers = {MessageAnswer::No, MessageAnswer::Yes};
    EXPECT_TRUE(FromMenu<TfrmGridEdit_VFD>(project, Shared::EditScreensaverGrid,
                                           [](TfrmGridEdit_VFD& form) {
                                               ClickAt(form.ClearButton(), QPoint(5, 5));
                                               form.reject();
                                               EXPECT_TRUE(form.isVisible());
                                               form.reject();
                                               EXPECT_FALSE(form.isVisible());
                                           }));
    EXPECT_TRUE(grid.Dots[0][0][0][0]);
    EXPECT_FALSE(project.Modified());
}

TEST_F(DisplayEditorsProgramTest, TheFontEditorWritesTheFontTextFileOrSaysWhyNot) {
    TFontMatrix& font = *DataOf(project).Font();
    // The glyph for code 0x80 is set before the editor opens, so the written file must carry the
    // project's own font.
    font.Glyphs[0x80 - 0x20] = {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F};
    const QString path = world.dir.filePath(QStringLiteral("fonts.txt"));
    const QString unwritable = world.dir.filePath(QStringLiteral("missing/fonts.txt"));
    // There are two answers for three clicks. The first write succeeds, the second fails because
    // its directory does not exist, and the third is the Cancel case.
    world.ui.fileAnswers = {path.toStdString(), unwritable.toStdString()};
    EXPECT_TRUE(
        FromMenu<TfrmFontEdit_VFD>(project, Shared::EditCharsMatrix, [](TfrmFontEdit_VFD& form) {
            ClickAt(form.WriteFileButton(), QPoint(5, 5));
            ClickAt(form.WriteFileButton(), QPoint(5, 5));
            // Cancel in the file dialog writes nothing and says nothing.
            ClickAt(form.WriteFileButton(), QPoint(5, 5));
        }));
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().toStdString(), WriteFontText(font));
    // The first message reports success and the second reports the file-create error.
    ASSERT_EQ(world.ui.messages.size(), 2u);
    EXPECT_EQ(world.ui.messages[0].text, "All done.");
    EXPECT_EQ(world.ui.messages[1].text, ErrorCodeToText(rc::kFileCreate));
    EXPECT_EQ(world.ui.fileDialogs.size(), 3u);
}

// The interface dialog is checked on a USB virtual COM project.
TEST(DisplayInterfaceDialogTest, TheVirtualComProjectsMenuAndTheTableOpenTheInterfaceDialog) {
    DisplayProgram world(DisplayKind::UsbVirtualCom);
    TAbstractProject& project = world.NewProject();
    TVFDData& settings = *DataOf(project).VFD();
    project.SetModifiedFlag(false);
    QAction* item = MenuItem(project, Shared::InterfaceParameters);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(WithDialog([item] { item->trigger(); },
                           [](QDialog& dialog) {
                               EXPECT_EQ(dialog.windowTitle(),
                                         QStringLiteral("Interface parameters"));
                               // Choosing Virtual COM and pressing OK stores the COM-port mode and
                               // marks the project modified.
                               Click(ButtonOf(dialog, QStringLiteral("Virtual COM")));
                               Click(OkOf(dialog));
                           }));
    EXPECT_EQ(settings.InterfaceMode, TVFDData::kInterfaceComPort);
    EXPECT_TRUE(project.Modified());

    // Cancel changes nothing; the table of dialogs opens the same dialog.
    project.SetModifiedFlag(false);
    EXPECT_TRUE(WithDialog(
        [&] {
            world.program->Editor().Dialogs().Open(TModuleDialog::EditCustomerDisplayInterface,
                                                   settings, &project, world.ui);
        },
        [](QDialog& dialog) {
            // Choosing HID and then rejecting must leave the stored mode as it was.
            Click(ButtonOf(dialog, QStringLiteral("HID")));
            dialog.reject();
        }));
    EXPECT_EQ(settings.InterfaceMode, TVFDData::kInterfaceComPort);
    EXPECT_FALSE(project.Modified());
}

// --- The font upload ---

// A font text file of the project's characters, as the font editor writes it.
std::string WrittenFontFile(DisplayProgram& world, const TFontMatrix& font) {
    // The file is written to the program's directory, and the QFile closes as the function
    // returns, before the upload reads it. The returned path is meant for fileAnswers.
    const QString path = world.dir.filePath(QStringLiteral("katakana.txt"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    const std::string text = WriteFontText(font);
    file.write(text.data(), static_cast<qint64>(text.size()));
    return path.toStdString();
}

// Row bytes are (i + 3 * row) masked to five bits, so every row is a valid set of dots and
// neighbouring glyphs differ. For example, glyph 11 gets rows 11, 14, 17, 20, 23, 26 and 29.
void Number(TFontMatrix& font) {
    for (std::size_t i = 0; i < TFontMatrix::kGlyphCount; ++i) {
        for (std::size_t row = 0; row < 7; ++row) {
            font.Glyphs[i][row] = static_cast<std::uint8_t>((i + row * 3) & 0x1F);
        }
    }
}

// Runs "Load file" in the project's font upload window.
void LoadThroughMenu(TAbstractProject& project) {
    // The file to load is taken from the answers queued in world.ui.fileAnswers.
    EXPECT_TRUE(FromMenu<TfrmFontLoad>(
        project, Shared::LoadKatakanaSlavonic,
        [](TfrmFontLoad& window) { ClickAt(window.LoadButton(), QPoint(5, 5)); }));
}

// The expected messages are the error box's texts, which the cases look up before they start
// a program.
class FontUploadTest : public ::testing::Test {
  protected:
    // Runs once before the suite's first test, so every case can look up error texts.
    static void SetUpTestSuite() { RegisterErrorTexts(); }
};

TEST_F(FontUploadTest, AFileTheEditorWroteLandsInTheDisplaysTablesOverEachInterface) {
    for (const DisplayKind kind :
         {DisplayKind::Rs232, DisplayKind::Usb, DisplayKind::UsbVirtualCom}) {
        SCOPED_TRACE(KindName(kind));
        DisplayProgram world(kind);
        TAbstractProject& project = world.NewProject();
        TFontMatrix font;
        Number(font);
        world.ui.fileAnswers = {WrittenFontFile(world, font)};
        world.ui.messages.clear();
        LoadThroughMenu(project);

        // A successful load shows exactly one message: "All done.", with the information icon.
        ASSERT_EQ(world.ui.messages.size(), 1u);
        EXPECT_EQ(world.ui.messages[0].text, "All done.");
        EXPECT_EQ(world.ui.messages[0].icon, MessageIcon::Information);
        const auto& flash = world.display.Memory();
        const std::size_t at = sim::DisplayDevice::kDefaultTablesAddress;
        // Only codes 0x80..0xFF are checked, at seven bytes each from the tables address. Code
        // 0x81, for example, starts at `at` + 7.
        for (int code = 0x80; code <= 0xFF; ++code) {
            const auto& rows = font.Glyphs[static_cast<std::size_t>(code - 0x20)];
            const std::size_t offset = at + static_cast<std::size_t>(code - 0x80) * 7;
            ASSERT_TRUE(std::equal(rows.begin(), rows.end(),
                                   flash.begin() + static_cast<std::ptrdiff_t>(offset)))
                << std::hex << code;
        }
        // Every wait cursor shown during the load has been removed again.
        EXPECT_EQ(world.ui.waitCursorDepth, 0);
    }
}

TEST_F(FontUploadTest, EveryFailureIsShownAndNeverEndsInAllDone) {
    struct Case {
        const char* name;
        std::string file;  // empty: the editor's file
        std::function<void(DisplayProgram&)> spoil;
        std::string message;
        bool reachesDisplay;
    };
    // An empty file text keeps the editor's own file. "<missing>" points to a file that was never
    // written.
    const std::vector<Case> cases = {
        {"a file that is not a font text file", "0x1F,0x10\r\n", {}, "Load file error", false},
        {"a binary file",
         std::string("\x7F"
                     "ELF\x02\x01",
                     6),
         {},
         "Load file error",
         false},
        {"a file that cannot be read", "<missing>", {}, ErrorCodeToText(rc::kFileOpen), false},
        {"no display answers", "", [](DisplayProgram& w) { w.PullCable(true); },
         ErrorCodeToText(rc::kDeviceNotFound), false},
        {"the display falls silent after the search", "",
         [](DisplayProgram& w) { w.display.faults.silentAfterRequests = 2; },
         ErrorCodeToText(rc::kNoAnswer), true},
        {"the display refuses the table address", "",
         [](DisplayProgram& w) { w.display.faults.refuse.insert(0x6A); },
         ErrorCodeToText(rc::kDeviceError), true},
        {"the display refuses the writes", "",
         [](DisplayProgram& w) { w.display.faults.refuse.insert(0x21); },
         ErrorCodeToText(rc::kVerifyFailed), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DisplayProgram world(DisplayKind::Rs232);
        TAbstractProject& project = world.NewProject();
        TFontMatrix font;
        Number(font);
        std::string path = WrittenFontFile(world, font);
        if (c.file == "<missing>") {
            path = world.dir.filePath(QStringLiteral("gone.txt")).toStdString();
        } else if (!c.file.empty()) {
            QFile file(QString::fromStdString(path));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(c.file.data(), static_cast<qint64>(c.file.size()));
        }
        if (c.spoil) {
            c.spoil(world);
        }
        // Requests and messages are cleared here, so only this load's traffic is checked.
        world.display.ClearRequests();
        world.ui.messages.clear();
        world.ui.fileAnswers = {path};
        LoadThroughMenu(project);

        ASSERT_EQ(world.ui.messages.size(), 1u);
        EXPECT_EQ(world.ui.messages[0].text, c.message);
        EXPECT_NE(world.ui.messages[0].text, "All done.");
        bool wroteTables = false;
        // Requests with command 0x21 are the ones this test counts as table writes.
        for (const auto& request : world.display.Requests()) {
            wroteTables = wroteTables || request.command == 0x21;
        }
        // Failures found before the display is reached must not send it anything at all.
        if (!c.reachesDisplay) {
            EXPECT_TRUE(world.display.Requests().empty());
        }
        EXPECT_EQ(world.ui.waitCursorDepth, 0);
        const std::size_t at = sim::DisplayDevice::kDefaultTablesAddress;
        // When nothing reached the display, or it refused the table address, no table write
        // happened and the first table byte still holds 0xFF.
        if (!c.reachesDisplay || c.message == ErrorCodeToText(rc::kDeviceError)) {
            EXPECT_FALSE(wroteTables);
            EXPECT_EQ(world.display.Memory()[at], 0xFF);
        }
    }
}

}  // namespace
}  // namespace zt
