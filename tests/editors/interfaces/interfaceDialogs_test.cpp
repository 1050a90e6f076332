// The interface property dialogs, opened through their entry points (the table of dialogs
// where the glyphs and root menus open them) and driven with real mouse and key events from
// inside their modal loop.

#include "editors/interfaces/interfaceDialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <string>

#include "base/languages.h"
#include "base/sharedstrings.h"
#include "core/dialogs/dialog_title_fit.h"
#include "editors/interfaces/interfaceDialogBuilder.h"
#include "interface_dialog_driving.h"
#include "model/dataInterfaces.h"
#include "model/dataVFD.h"
#include "picture/moduleDialogs.h"
#include "picture/picture_fixture.h"

namespace zt::testing {
namespace {

// One data part of each kind the dialogs edit.
struct Parts {
    TPS2_Interface_Data ps2;
    TRS232_Interface_Data rs232;
    TUSB_Interface_Data usb;
    TRS485_Interface_Data rs485;
    // Customer display data; its Source is checked by the test that confirms a display dialog with
    // OK.
    TVFDData display;
};

class InterfaceDialogTest : public ::testing::Test {
  public:
    // Runs once before the suite's first test, so the shared strings the dialog texts come from
    // exist before any dialog is built.
    static void SetUpTestSuite() { RegisterSharedStrings(); }

    InterfaceDialogTest() {
        // Each test has its own services, so the dialog table is filled anew for every test; the
        // FromTable cases and the wrong-class test open dialogs only through it.
        RegisterInterfaceDialogs(services.context.Dialogs());
        // Starts each test unmodified, so a Modified check sees only what that test's dialogs did.
        project.SetModifiedFlag(false);
    }

    // Declared before project, whose initializer takes services.context: members are built in
    // declaration order, so moving this below project would hand it an unbuilt context.
    PictureServices services;
    TestProject project{services.context};
    // Kept for the whole test, so values set before a dialog are what it opens on; the entry loops
    // use fresh parts instead.
    Parts parts;
};

// One way into a dialog and one change made in it: open shows the dialog, change drives one
// control, field reads back the stored number and changed is what that number should become.
struct EntryCase {
    const char* name;
    std::function<void(InterfaceDialogTest&, Parts&)> open;
    // Expected window title in English, compared exactly.
    const char* caption;
    Drive change;
    // Reads the stored number rather than the shown text, since the two differ: the entry "3,2"
    // stores 32 and "24" stores 240.
    std::function<std::int32_t(const Parts&)> field;
    std::int32_t changed;
};

// Wraps an entry function called directly on one member of Parts, with the fixture's project as
// the form controller; the function's result is dropped.
template <typename Part, Part Parts::*member, typename Result>
std::function<void(InterfaceDialogTest&, Parts&)> Direct(
    Result (*entry)(Part&, TAbstractFormController*)) {
    return
        [entry](InterfaceDialogTest& test, Parts& parts) { entry(parts.*member, &test.project); };
}

// Opens through the dialog table by its TModuleDialog id, as the glyphs and root menus do, passing
// the part, the project and the services' UI.
template <TModuleDialog dialog, typename Part, Part Parts::*member>
std::function<void(InterfaceDialogTest&, Parts&)> FromTable() {
    return [](InterfaceDialogTest& test, Parts& parts) {
        test.services.context.Dialogs().Open(dialog, parts.*member, &test.project,
                                             test.services.ui);
    };
}

// The label text holds a line break, and ListOf matches label texts exactly, so every lookup of
// the delay list uses this constant.
const QString kDelayLabel = QStringLiteral("Interchar\ndelay");

// Built once on first use and shared by several tests; each case opens a different dialog and
// changes one of its controls.
const std::vector<EntryCase>& EntryCases() {
    static const std::vector<EntryCase> cases = {
        {"PS/2", FromTable<TModuleDialog::EditPS2InterfaceData, TPS2_Interface_Data, &Parts::ps2>(),
         "PS/2 Interface params", ClickOn("Caps/Num correction"),
         [](const Parts& p) { return p.ps2.CapsNumCorrection ? 1 : 0; }, 1},
        {"PS/2 second generation",
         FromTable<TModuleDialog::EditPS2InterfaceDataV2, TPS2_Interface_Data, &Parts::ps2>(),
         "PS/2 Interface params", ChooseIn(kDelayLabel, "3,2"),
         [](const Parts& p) { return p.ps2.InterCharDelay; }, 32},
        {"PS/2 reader",
         FromTable<TModuleDialog::EditPS2MSRInterfaceData, TPS2_Interface_Data, &Parts::ps2>(),
         "PS/2 Interface params", ChooseIn(kDelayLabel, "24"),
         [](const Parts& p) { return p.ps2.InterCharDelay; }, 240},
        {"RS232",
         FromTable<TModuleDialog::EditRS232InterfaceData, TRS232_Interface_Data, &Parts::rs232>(),
         "RS232 Interface params", ChooseIn("Baudrate", "38400"),
         [](const Parts& p) { return p.rs232.BaudRate; }, 38400},
        {"RS232 second generation",
         FromTable<TModuleDialog::EditRS232InterfaceDataV2, TRS232_Interface_Data, &Parts::rs232>(),
         "RS232 Interface params", ChooseIn("Layer count", "4"),
         [](const Parts& p) { return p.rs232.LayerCount; }, 4},
        {"RS232 reader",
         FromTable<TModuleDialog::EditRS232Pyx2InterfaceData, TRS232_Interface_Data,
                   &Parts::rs232>(),
         "RS232 Interface params", ChooseIn("Baudrate", "115200"),
         [](const Parts& p) { return p.rs232.BaudRate; }, 115200},
        {"RS232 customer display",
         FromTable<TModuleDialog::EditRS232CustomerDisplayInterfaceData, TRS232_Interface_Data,
                   &Parts::rs232>(),
         "RS232 Interface params", ChooseIn("Parity", "ODD"),
         [](const Parts& p) { return p.rs232.Parity; }, kParityOdd},
        {"USB", FromTable<TModuleDialog::EditUSBInterfaceData, TUSB_Interface_Data, &Parts::usb>(),
         "USB Interface params", ChooseIn("Rate", "10"),
         [](const Parts& p) { return p.usb.RepeatRate; }, 100},
        {"USB reader mode",
         FromTable<TModuleDialog::EditUSBMSRMode, TUSB_Interface_Data, &Parts::usb>(),
         "USB MSR options", ClickOn("HID"), [](const Parts& p) { return p.usb.Mode; },
         TUSB_Interface_Data::kModeHid},
        {"RS485",
         FromTable<TModuleDialog::EditRS485InterfaceData, TRS485_Interface_Data, &Parts::rs485>(),
         "RS485 interface's param", ChooseIn("Led's blink period", "1.12s"),
         [](const Parts& p) { return p.rs485.LedBlinkPeriod; }, 7},
        {"customer display",
         FromTable<TModuleDialog::EditCustomerDisplayInterface, TVFDData, &Parts::display>(),
         "Interface parameters", ClickOn("Virtual COM"),
         [](const Parts& p) { return p.display.InterfaceMode; }, TVFDData::kInterfaceComPort},
    };
    return cases;
}

// For each dialog, a change confirmed with OK reaches the part, sets the project's modified flag
// and shows the expected title.
TEST_F(InterfaceDialogTest, OkWritesTheChangeAndMarksTheProjectModified) {
    for (const EntryCase& c : EntryCases()) {
        // Fresh parts in each round, so a value left by an earlier case cannot make a later check
        // pass.
        Parts fresh;
        project.SetModifiedFlag(false);
        QString caption;
        // WithDialog queues the driver before open runs the modal loop; the lambdas capture locals
        // by reference, which holds because WithDialog returns only after open has returned.
        const bool opened = WithDialog([&] { c.open(*this, fresh); },
                                       [&](QDialog& dialog) {
                                           caption = dialog.windowTitle();
                                           c.change(dialog);
                                           Click(OkOf(dialog));
                                       });
        // Stops the whole test at the first dialog that fails to open, since the checks after it
        // would read an untouched part.
        ASSERT_TRUE(opened) << c.name;
        EXPECT_EQ(caption.toStdString(), c.caption) << c.name;
        EXPECT_EQ(c.field(fresh), c.changed) << c.name;
        EXPECT_TRUE(project.Modified()) << c.name;
    }
}

TEST_F(InterfaceDialogTest, CancelAndClosingLeaveDataAndProjectAsTheyWere) {
    // Two ways to leave without saving: the Cancel button of the button box and the Escape key.
    const Drive leave[] = {
        [](QDialog& dialog) {
            Click(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel));
        },
        [](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); },
    };
    for (const EntryCase& c : EntryCases()) {
        for (const Drive& away : leave) {
            Parts fresh;
            // Read before the dialog opens, so the check afterwards compares with the part's own
            // initial value.
            const std::int32_t before = c.field(fresh);
            project.SetModifiedFlag(false);
            ASSERT_TRUE(WithDialog([&] { c.open(*this, fresh); },
                                   [&](QDialog& dialog) {
                                       c.change(dialog);
                                       away(dialog);
                                       // Checked inside the driver because WithDialog rejects any
                                       // dialog still visible, which would hide a way out that
                                       // fails to close the dialog.
                                       EXPECT_FALSE(dialog.isVisible()) << c.name;
                                   }))
                << c.name;
            EXPECT_EQ(c.field(fresh), before) << c.name;
            EXPECT_FALSE(project.Modified()) << c.name;
        }
    }
}

// Gives "(no list)" when no label with that text has a combo box as its buddy, so a missing list
// shows up as a failed comparison instead of a null dereference.
std::string ShownIn(QDialog& dialog, const QString& label) {
    QComboBox* list = ListOf(dialog, label);
    return list != nullptr ? list->currentText().toStdString() : "(no list)";
}

// Stored values that no list entry carries show as the entry the list's rule picks, yet an OK that
// touches no list writes none of those shown values back.
TEST_F(InterfaceDialogTest, ValuesNoEntryCarriesShowAsTheirEntryAndSurviveAnUntouchedOk) {
    parts.rs232.LayerCount = 0;
    parts.rs232.BaudRate = 14400;
    parts.rs232.Parity = 7;
    parts.rs232.RepeatRate = 600;
    parts.rs232.RepeatDelay = 2000;
    std::vector<std::string> shown;
    ASSERT_TRUE(WithDialog(
        [&] { EditRS232InterfaceDataV2(parts.rs232, &project); },
        [&](QDialog& dialog) {
            for (const char* label : {"Layer count", "Baudrate", "Parity", "Rate", "Delay"}) {
                shown.push_back(ShownIn(dialog, label));
            }
            Click(OkOf(dialog));
        }));
    // Every shown entry differs from the stored value set above, for example a layer count of 0
    // shows as 1.
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "2400", "NONE", "30", "250 ms"}));
    EXPECT_EQ(parts.rs232.LayerCount, 0);
    EXPECT_EQ(parts.rs232.BaudRate, 14400);
    EXPECT_EQ(parts.rs232.Parity, 7);
    EXPECT_EQ(parts.rs232.RepeatRate, 600);
    EXPECT_EQ(parts.rs232.RepeatDelay, 2000);
    // OK marks the project modified even though no value changed.
    EXPECT_TRUE(project.Modified());

    // The data's own delay of 3 ms shows as 1.6 ms and stays 3 ms.
    std::string delay;
    ASSERT_TRUE(WithDialog([&] { EditPS2InterfaceData(parts.ps2, &project); },
                           [&](QDialog& dialog) {
                               delay = ShownIn(dialog, kDelayLabel);
                               Click(OkOf(dialog));
                           }));
    EXPECT_EQ(delay, "1,6");
    // Nothing set InterCharDelay in this test, so 30 is the part's initial value, and OK leaves it
    // as it was.
    EXPECT_EQ(parts.ps2.InterCharDelay, 30);
}

// First label whose whole text equals text, or nullptr when there is none.
QLabel* LabelOf(QDialog& dialog, const QString& text) {
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->text() == text) {
            return label;
        }
    }
    return nullptr;
}

// Must equal the dialog's refusal message character for character, since LabelOf compares whole
// texts.
const QString kRefusal = QStringLiteral("The address must be a whole number from 1 to 254.");

// Select-all then Backspace empties the field, so the empty case leaves it empty; keyClicks then
// types one key at a time, and the checks run on the state after the last key.
void TypeInto(QLineEdit& edit, const char* text) {
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClicks(&edit, text);
}

TEST_F(InterfaceDialogTest, ATypedBusAddressIsRefusedOutsideOneTo254WhileCustomIsChosen) {
    struct Case {
        const char* typed;
        bool accepted;
    };
    // Out of range on both sides, not a number, empty, and both ends of the accepted range.
    const Case cases[] = {{"255", false}, {"0", false},  {"abc", false},
                          {"", false},    {"254", true}, {"1", true}};
    ASSERT_TRUE(WithDialog([&] { EditRS485InterfaceData(parts.rs485, &project); },
                           [&](QDialog& dialog) {
                               auto* edit = dialog.findChild<QLineEdit*>();
                               QLabel* refusal = LabelOf(dialog, kRefusal);
                               ASSERT_NE(refusal, nullptr);
                               EXPECT_FALSE(edit->isEnabled());  // "Default" is chosen
                               Click(ButtonOf(dialog, "Custom"));
                               EXPECT_TRUE(edit->isEnabled());
                               // Each typed text replaces the previous one, and both the OK button
                               // and the refusal message must follow it.
                               for (const Case& c : cases) {
                                   TypeInto(*edit, c.typed);
                                   EXPECT_EQ(OkOf(dialog)->isEnabled(), c.accepted) << c.typed;
                                   EXPECT_EQ(refusal->isVisible(), !c.accepted) << c.typed;
                               }
                               // Ends on a valid address so OK can be clicked and the stored
                               // result checked.
                               TypeInto(*edit, "42");
                               Click(OkOf(dialog));
                           }));
    EXPECT_EQ(parts.rs485.Address, 42);
    // Confirming with Custom chosen clears DefaultAddress.
    EXPECT_FALSE(parts.rs485.DefaultAddress);
    EXPECT_TRUE(project.Modified());
}

TEST_F(InterfaceDialogTest, AStoredAddressOutOfRangeBlocksOnlyTheCustomChoice) {
    // A custom address of 0, outside 1 to 254, as if read from stored data.
    parts.rs485.DefaultAddress = false;
    parts.rs485.Address = 0;
    ASSERT_TRUE(WithDialog([&] { EditRS485InterfaceData(parts.rs485, &project); },
                           [&](QDialog& dialog) {
                               EXPECT_EQ(dialog.findChild<QLineEdit*>()->text(), "0");
                               EXPECT_FALSE(OkOf(dialog)->isEnabled());
                               EXPECT_TRUE(LabelOf(dialog, kRefusal)->isVisible());
                               // Enter reaches no disabled button: the dialog stays.
                               QTest::keyClick(dialog.findChild<QLineEdit*>(), Qt::Key_Return);
                               EXPECT_TRUE(dialog.isVisible());
                               // Choosing Default lifts the block even though the field still
                               // holds 0.
                               Click(ButtonOf(dialog, "Default"));
                               EXPECT_TRUE(OkOf(dialog)->isEnabled());
                               EXPECT_FALSE(LabelOf(dialog, kRefusal)->isVisible());
                               Click(OkOf(dialog));
                           }));
    EXPECT_TRUE(parts.rs485.DefaultAddress);
    // With Default chosen, OK leaves the stored address as it was.
    EXPECT_EQ(parts.rs485.Address, 0);
}

// With the string table switched to Russian, titles and button texts change; the USB MSR title is
// expected to stay in English.
TEST_F(InterfaceDialogTest, TextsFollowTheLanguageOfTheRun) {
    struct Case {
        std::function<void(InterfaceDialogTest&, Parts&)> open;
        const char* caption;
        const char* button;  // a radio button or the OK button's text
    };
    const Case cases[] = {
        {Direct<TPS2_Interface_Data, &Parts::ps2>(EditPS2InterfaceData),
         "Параметры PS/2 интерфейса", "Коррекция Caps/Num"},
        {Direct<TVFDData, &Parts::display>(EditCustomerDisplayInterface), "Параметры интерфейса",
         "Эмуляция COM"},
        {Direct<TUSB_Interface_Data, &Parts::usb>(EditUSBMSRMode), "USB MSR options",
         "Эмуляция клавиатуры"},
    };
    Strings().SetLanguage(StringTable::kRussian);
    for (const Case& c : cases) {
        QString caption;
        bool hasButton = false;
        bool hasCancel = false;
        EXPECT_TRUE(WithDialog([&] { c.open(*this, parts); },
                               [&](QDialog& dialog) {
                                   caption = dialog.windowTitle();
                                   hasButton = ButtonOf(dialog, c.button) != nullptr;
                                   hasCancel = ButtonOf(dialog, "Отмена") != nullptr;
                               }));
        EXPECT_EQ(caption.toStdString(), c.caption);
        EXPECT_TRUE(hasButton) << c.button;
        EXPECT_TRUE(hasCancel) << c.caption;
    }
    // Restores English for the later tests; failed EXPECT checks do not leave the test early, so
    // this runs after them too.
    Strings().SetLanguage(StringTable::kEnglish);
}

// The program widens every dialog to its title while it runs.
class TitleRule {
  public:
    // Installs the filter on the application, so every dialog shown while the rule lives passes
    // through it; the destructor removes it before fit_ is destroyed.
    TitleRule() { QCoreApplication::instance()->installEventFilter(&fit_); }
    ~TitleRule() { QCoreApplication::instance()->removeEventFilter(&fit_); }
    // Not copyable, since the application holds the address of this object's own fit_.
    TitleRule(const TitleRule&) = delete;
    TitleRule& operator=(const TitleRule&) = delete;

  private:
    TDialogTitleFit fit_;
};

TEST_F(InterfaceDialogTest, EveryDialogIsAsWideAsItsTitleWantsInBothLanguages) {
    const TitleRule rule;
    // Each dialog is checked once per language, with titles of different lengths.
    for (const int language : {StringTable::kEnglish, StringTable::kRussian}) {
        Strings().SetLanguage(language);
        for (const EntryCase& c : EntryCases()) {
            SCOPED_TRACE(std::string(c.name) + (language == StringTable::kRussian ? ", ru" : ""));
            int width = 0;
            int wanted = 0;
            EXPECT_TRUE(WithDialog([&] { c.open(*this, parts); },
                                   [&](QDialog& dialog) {
                                       // Whatever the dialog lays out again once it shows.
                                       QCoreApplication::processEvents();
                                       width = dialog.width();
                                       wanted = TitleBarWidth(dialog);
                                   }));
            // The dialog may be wider than its title needs, but never narrower.
            EXPECT_GE(width, wanted);
        }
    }
    // Restores English for the tests that follow.
    Strings().SetLanguage(StringTable::kEnglish);
}

// A display part remembers the part it was copied from; the dialog's working copy is no such
// part and vanishes with the dialog.
TEST_F(InterfaceDialogTest, OkKeepsThePartItsSettingsCameFrom) {
    TVFDData origin;
    // Assign copies origin's settings and records origin's Id as Source, as the ASSERT checks
    // before the dialog opens.
    parts.display.Assign(origin);
    ASSERT_EQ(parts.display.Source, origin.Id());
    ASSERT_TRUE(WithDialog([&] { EditCustomerDisplayInterface(parts.display, &project); },
                           [](QDialog& dialog) {
                               Click(ButtonOf(dialog, "Virtual COM"));
                               Click(OkOf(dialog));
                           }));
    EXPECT_EQ(parts.display.InterfaceMode, TVFDData::kInterfaceComPort);
    // Source still names origin, not the working copy the dialog edited.
    EXPECT_EQ(parts.display.Source, origin.Id());
}

TEST_F(InterfaceDialogTest, TheGlyphsTableOpensNothingOnAPartOfAnotherClass) {
    EXPECT_FALSE(WithDialog(
        [&] {
            // The RS485 dialog id with a PS/2 part: no dialog appears, so WithDialog returns false
            // and the empty driver never runs.
            services.context.Dialogs().Open(TModuleDialog::EditRS485InterfaceData, parts.ps2,
                                            &project, services.ui);
        },
        [](QDialog&) {}));
    EXPECT_FALSE(project.Modified());
}

}  // namespace
}  // namespace zt::testing
