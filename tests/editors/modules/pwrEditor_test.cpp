// The power module dialog in the whole program: opened by a double click on a power module of
// a power-module keyboard's project window, driven with real key and mouse events from inside
// its modal loop.

#include "editors/modules/pwrEditor.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "core/program_fixture.h"
#include "core/project/ProjectForm.h"
#include "core/project/picture_viewport.h"
#include "model/dataPWR.h"
#include "model/zeptModules.h"
#include "picture/contrModules.h"
#include "projects/zeptCustomProject.h"
#include "support/modal_driving.h"

namespace zt {
namespace {

using namespace zt::testing;

// Type number of the keyboard row given to NewProject. The fixture casts the project made from it
// with dynamic_cast on a reference, which throws std::bad_cast unless that project is a
// TZEPT_Custom_Project.
constexpr std::int32_t kPowerKeyboard = 0x221;

// findChild looks the edit up by its object name and gives null when no child has that name. The
// result is dereferenced as it comes, so the names used in the tests must match the dialog's own
// object names.
QLineEdit& EditOf(TfrmPWRParams& dialog, const char* name) {
    return *dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
}

QCheckBox& CheckOf(TfrmPWRParams& dialog, const char* name) {
    return *dialog.findChild<QCheckBox*>(QString::fromLatin1(name));
}

// Takes the dialog's first QDialogButtonBox child. QDialogButtonBox::button gives null for a
// standard button the box does not hold.
QPushButton& ButtonOf(TfrmPWRParams& dialog, QDialogButtonBox::StandardButton which) {
    return *dialog.findChild<QDialogButtonBox*>()->button(which);
}

// Replaces what the edit holds by typing, as a user does: select all, then the keys.
void Type(QLineEdit& edit, const QString& text) {
    edit.setFocus();
    // Ctrl+A selects the whole text and Backspace deletes it, so the keys sent next replace the
    // old text instead of being inserted into it. An empty text leaves the edit empty.
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClicks(&edit, text);
}

void ClickButton(QAbstractButton& button) {
    // The click lands 8 pixels in from the left edge at half the height. That point is inside any
    // button at least that wide, whatever its label makes its width.
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(8, button.height() / 2));
}

// A power-module keyboard's project with two power modules, saved, so that only the dialog
// marks it modified.
class PowerModuleDialogTest : public ProgramFixture {
  protected:
    // The dialog is registered before any module is double-clicked, so the double click opens this
    // dialog. The window is shown and waited on until it is exposed, so that mouse events reach
    // the picture.
    PowerModuleDialogTest() {
        RegisterPowerModuleDialog(program->Editor().Dialogs());
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        project = &dynamic_cast<TZEPT_Custom_Project&>(
            NewProject(Row(kPowerKeyboard, "[PR]ZEPT RS232")));
        // Inserts two power modules, so module indices 0 and 1 both exist. The first test uses
        // both to show that they share one set of settings.
        for (int i = 0; i < 2; ++i) {
            project->InsertModule(*ZEPTModules().FindByType(kModuleTypePower));
        }
        // Saving is what makes Modified() false, as checked next. After that, a Modified() of true
        // in a test can only come from what the dialog did.
        EXPECT_TRUE(project->SaveToFile(dir.filePath(QStringLiteral("power.kdf")).toStdString()));
        EXPECT_FALSE(project->Modified());
    }

    // The power settings are a single object in the project data. That is why the dialog opened on
    // either module shows the same values.
    TPWRData& Settings() const {
        return *static_cast<TZEPTAbstractProjectData&>(project->Data()).PWR();
    }

    // Double-clicks the power module at that module index, as the window system reports it.
    bool EditModule(std::size_t module, const std::function<void(TfrmPWRParams&)>& drive) {
        // The controller list is indexed at module + 1, so power module 0 is controller item 1.
        const TAbstractGraphicalPrimitive& glyph =
            *project->Controllers().GetItem(module + 1)->Primitive();
        const TPoint centre = CentreOf(glyph);
        const TPoint scroll = project->Form()->Picture().ScrollPosition();
        QWidget* picture = project->Form()->Picture().viewport();
        // The glyph's centre is in picture coordinates. Subtracting the scroll position gives the
        // point in the viewport: a centre of (300, 120) with a scroll of (100, 0) is clicked at
        // (200, 120).
        const QPoint at(centre.X - scroll.X, centre.Y - scroll.Y);
        // The first function opens the modal dialog, and drive is run while that dialog's loop is
        // running. Callers assert the bool that comes back.
        return WithModal<TfrmPWRParams>(
            [&] {
                QTest::mouseClick(picture, Qt::LeftButton, {}, at);
                QTest::mouseDClick(picture, Qt::LeftButton, {}, at);
                QTest::mouseRelease(picture, Qt::LeftButton, {}, at);
            },
            drive);
    }

    TZEPT_Custom_Project* project = nullptr;
};

TEST_F(PowerModuleDialogTest, OkWritesEveryValueIntoTheOneSettingsOfAllPowerModules) {
    // A default-constructed TPWRData gives the values a new project starts with. The dialog is
    // expected to show these on its first opening.
    const TPWRData defaults;
    std::string caption;
    ASSERT_TRUE(EditModule(1, [&](TfrmPWRParams& dialog) {
        caption = dialog.windowTitle().toStdString();
        EXPECT_EQ(EditOf(dialog, "edDelay").text().toStdString(),
                  std::to_string(defaults.SoftSwitchDelay));
        EXPECT_EQ(EditOf(dialog, "edCode").text().toStdString(), defaults.AccessCode);
        // Each box is clicked once, so after OK each flag must be the negation of its default.
        for (const char* box : {"cbLocalMode", "cbKeyClick", "cbRestoreOnFail", "cbSoftMode"}) {
            ClickButton(CheckOf(dialog, box));
        }
        Type(EditOf(dialog, "edDelay"), QStringLiteral("255"));
        Type(EditOf(dialog, "edCode"), QStringLiteral("8127"));
        ClickButton(ButtonOf(dialog, QDialogButtonBox::Ok));
    }));
    // The caption is captured inside drive, while the dialog still exists, and compared only after
    // the dialog has closed.
    EXPECT_EQ(caption, "Vario8 params");
    const TPWRData& settings = Settings();
    EXPECT_EQ(settings.LocalControl, !defaults.LocalControl);
    EXPECT_EQ(settings.KeyClick, !defaults.KeyClick);
    EXPECT_EQ(settings.RestoreOnPowerFail, !defaults.RestoreOnPowerFail);
    EXPECT_EQ(settings.SoftSwitching, !defaults.SoftSwitching);
    EXPECT_EQ(settings.SoftSwitchDelay, 255);
    EXPECT_EQ(settings.AccessCode, "8127");
    EXPECT_TRUE(project->Modified());

    // The other power module shows the same settings, and an empty code is a code.
    ASSERT_TRUE(EditModule(0, [&](TfrmPWRParams& dialog) {
        // Opening module 0 after editing module 1 shows the values just written, because there is
        // one settings object for both.
        EXPECT_EQ(EditOf(dialog, "edDelay").text(), QStringLiteral("255"));
        EXPECT_EQ(EditOf(dialog, "edCode").text(), QStringLiteral("8127"));
        Type(EditOf(dialog, "edCode"), QString());
        // Return accepts the dialog with the code left empty. An empty code therefore passes
        // validation and is stored as "".
        QTest::keyClick(&EditOf(dialog, "edCode"), Qt::Key_Return);
    }));
    EXPECT_EQ(Settings().AccessCode, "");
}

TEST_F(PowerModuleDialogTest, CancelLeavesTheSettingsAndTheProjectAsTheyWere) {
    const std::string code = Settings().AccessCode;
    ASSERT_TRUE(EditModule(0, [&](TfrmPWRParams& dialog) {
        ClickButton(CheckOf(dialog, "cbSoftMode"));
        Type(EditOf(dialog, "edDelay"), QStringLiteral("12"));
        Type(EditOf(dialog, "edCode"), QStringLiteral("1"));
        ClickButton(ButtonOf(dialog, QDialogButtonBox::Cancel));
    }));
    EXPECT_EQ(Settings().AccessCode, code);
    EXPECT_EQ(Settings().SoftSwitchDelay, TPWRData().SoftSwitchDelay);
    EXPECT_EQ(Settings().SoftSwitching, TPWRData().SoftSwitching);
    EXPECT_FALSE(project->Modified());
}

TEST_F(PowerModuleDialogTest, ADelayOrCodeOutOfItsRangeOrNotDigitsKeepsOkDisabled) {
    struct Case {
        const char* edit;
        const char* text;
    };
    // Every text here leaves OK disabled. "256" is out of range; the signed, spaced, empty and
    // non-digit forms are not plain digits; "123456789" has nine characters; "120" holds a 0 and
    // "9" is a 9.
    const std::vector<Case> refused{
        {"edDelay", "256"}, {"edDelay", "-1"}, {"edDelay", ""},  {"edDelay", "abc"},
        {"edDelay", "+5"},  {"edDelay", "5 "}, {"edCode", "123456789"},
        {"edCode", "120"},  {"edCode", "9"},   {"edCode", "12a"},
    };
    const std::string code = Settings().AccessCode;
    ASSERT_TRUE(EditModule(0, [&](TfrmPWRParams& dialog) {
        QPushButton& ok = ButtonOf(dialog, QDialogButtonBox::Ok);
        for (const Case& c : refused) {
            QLineEdit& edit = EditOf(dialog, c.edit);
            // The previous text is typed back after each case. Every case then starts from a state
            // that OK accepts, so one refused value cannot hide whether the next one is refused.
            const QString before = edit.text();
            Type(edit, QString::fromLatin1(c.text));
            EXPECT_FALSE(ok.isEnabled()) << c.edit << " \"" << c.text << '"';
            // Enter does not get round the disabled button.
            QTest::keyClick(&edit, Qt::Key_Return);
            EXPECT_TRUE(dialog.isVisible()) << c.edit << " \"" << c.text << '"';
            Type(edit, before);
            EXPECT_TRUE(ok.isEnabled()) << c.edit << " \"" << c.text << '"';
        }
    }));
    // Nothing was accepted, so neither the code nor the project's modified flag may change.
    EXPECT_EQ(Settings().AccessCode, code);
    EXPECT_FALSE(project->Modified());
}

TEST_F(PowerModuleDialogTest, SettingsThatCameWithAValueTheDialogRefusesCannotBeConfirmedUnchanged) {
    // The code is written straight into the data, bypassing the dialog. The dialog therefore opens
    // on a value that holds a 9 and a 0, which its own check refuses.
    Settings().AccessCode = "1290";
    ASSERT_TRUE(EditModule(0, [&](TfrmPWRParams& dialog) {
        EXPECT_FALSE(ButtonOf(dialog, QDialogButtonBox::Ok).isEnabled());
        Type(EditOf(dialog, "edCode"), QStringLiteral("12"));
        ClickButton(ButtonOf(dialog, QDialogButtonBox::Ok));
    }));
    EXPECT_EQ(Settings().AccessCode, "12");
}

}  // namespace
}  // namespace zt
