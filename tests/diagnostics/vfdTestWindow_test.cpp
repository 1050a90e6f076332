// The customer display tests in the whole program, against a simulated display on RS232, on
// USB and on USB with a virtual COM port: started from the test menu and after an upload,
// every control driven with real events, and what the display shows checked after each.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "base/cp1251.h"
#include "base/errorbox.h"
#include "base/errorcodes.h"
#include "base/languages.h"
#include "comm/display/display_codepage.h"
#include "comm/testsManager.h"
#include "core/dialogs/dialog_title_fit.h"
#include "diagnostics/display_program.h"
#include "diagnostics/vfdTestForm.h"
#include "diagnostics/vfdTestTexts.h"

namespace zt {
namespace {

using namespace zt::testing;
using display::raw::CursorMove;

// The three interfaces that the per-interface tests loop over.
const std::vector<DisplayKind> kKinds{DisplayKind::Rs232, DisplayKind::Usb,
                                      DisplayKind::UsbVirtualCom};

// Pads to the display's 20 columns, so an expectation can be compared with a whole screen line.
std::string Padded(const std::string& text) {
    return text + std::string(20 - text.size(), ' ');
}

// Converts UTF-8 to Windows-1251 and then to the display's code page, giving the bytes the
// simulated screen holds for that text.
std::string Shown(const std::string& utf8) {
    const std::vector<std::uint8_t> bytes = ToDisplayText(Utf8ToCp1251(utf8));
    return {bytes.begin(), bytes.end()};
}

// Sends a real left-button press and release, 8 pixels in from the left edge and halfway down,
// instead of calling click(), so the widget's own hit test and signals decide what happens.
void Click(QAbstractButton& button) {
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(8, button.height() / 2));
}

// The test of the model from the test menu, the window driven once it is ready.
bool FromTestMenu(DisplayProgram& world, const std::function<void(TfrmVFDTest&)>& drive) {
    // The caption follows the world's interface: RS232, plain USB, or otherwise the USB virtual
    // COM port.
    const QString caption =
        VFDTestTextOf(world.OnRs232()                    ? VFDTestText::Rs232Caption
                      : world.Kind() == DisplayKind::Usb ? VFDTestText::UsbCaption
                                                         : VFDTestText::UsbVirtualComCaption);
    // The last menu entry with the caption is kept.
    QAction* item = nullptr;
    for (QAction* action : world.window->DiagnosticMenu()->actions()) {
        if (action->text() == caption) {
            item = action;
        }
    }
    // A missing entry fails the test, and the function returns false without triggering anything.
    EXPECT_NE(item, nullptr) << caption.toStdString();
    // The check returns false while the form is busy. It calls drive only on a form that is not
    // busy, and then returns true.
    return item != nullptr && DriveModalUntilReady<TfrmVFDTest>([item] { item->trigger(); },
                                                                [&drive](TfrmVFDTest& form) {
                                                                    if (form.Busy()) {
                                                                        return false;
                                                                    }
                                                                    drive(form);
                                                                    return true;
                                                                });
}

// Collects only the message texts, so a failure can print what the program reported.
std::vector<std::string> ErrorTexts(const FakeUi& ui) {
    std::vector<std::string> texts;
    for (const auto& message : ui.messages) {
        texts.push_back(message.text);
    }
    return texts;
}

// The display tests must be the last three registered, and the vCOM test the last menu entry. Each
// model row (0x680 to 0x682) must point at its dialog. The non-null check keeps a missing dialog
// from passing, since null would equal null.
TEST(VFDTestWindowTest, TheTestMenuOffersTheDisplayTestsAndTheirRowsHoldThem) {
    DisplayProgram world(DisplayKind::Rs232);
    const TTestDialogsManager& tests = world.program->TestDialogs();
    std::vector<std::string> captions;
    for (std::size_t i = 0; i < tests.Count(); ++i) {
        captions.push_back(tests.GetItem(i).Caption);
    }
    const std::vector<std::string> displays{"Customer Display VANT-II-VFD 4417K RS232 Testing",
                                            "Customer Display VANT-II-VFD 4417K USB Testing",
                                            "Customer Display VANT-II-VFD 4417K USB vCOM Testing"};
    ASSERT_GE(captions.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(captions.end() - 3, captions.end()), displays);
    const QList<QAction*> items = world.window->DiagnosticMenu()->actions();
    ASSERT_GE(items.size(), 3);
    EXPECT_EQ(items.back()->text().toStdString(), displays.back());

    const auto& rows = world.program->Projects();
    const auto& protocols = world.program->CommManager().ProtocolLayers;
    struct RowCase {
        std::string_view protocol;
        std::int32_t model;
        const char* test;
    };
    for (const RowCase& c : {RowCase{kRs232DisplayProtocol, 0x680, "TRS232VFDTestDialog"},
                             RowCase{kUsbDisplayProtocol, 0x681, "TUSBVFDTestDialog"},
                             RowCase{kUsbDisplayProtocol, 0x682, "TUSBVFDTestDialog2"}}) {
        const TProjectInfo* row = rows.FindByProtocol(protocols.FindByName(c.protocol), c.model);
        ASSERT_NE(row, nullptr) << c.model;
        EXPECT_EQ(row->TestDialog, tests.Find(c.test)) << c.model;
        EXPECT_NE(row->TestDialog, nullptr) << c.model;
    }
}

// English is set back at the end so that later tests in the same process see English texts.
TEST(VFDTestWindowTest, TheWindowIsAsWideAsEachTestsTitleWantsInBothLanguages) {
    // The program widens every dialog to its title while it runs.
    DisplayProgram world(DisplayKind::Rs232);
    // The services come from the running program, so the form can be built directly, without the
    // menu or a display search.
    const TVFDTestServices services{world.program->CommManager().Busy(), world.program->GetClock(),
                                    world.program->GetPump(), world.ui};
    for (const int language : {StringTable::kEnglish, StringTable::kRussian}) {
        Strings().SetLanguage(language);
        for (const VFDTestText caption : {VFDTestText::Rs232Caption, VFDTestText::UsbCaption,
                                          VFDTestText::UsbVirtualComCaption}) {
            TfrmVFDTest form(services, VFDTestTextOf(caption));
            SCOPED_TRACE(form.windowTitle().toStdString());
            form.show();
            QCoreApplication::processEvents();
            EXPECT_GE(form.width(), TitleBarWidth(form));
            form.hide();
        }
    }
    Strings().SetLanguage(StringTable::kEnglish);
}

// A fresh program with a simulated display is built for each interface, and the same steps run
// against each.
TEST(VFDTestWindowTest, EveryControlShowsOnTheDisplayOverEachInterface) {
    for (const DisplayKind kind : kKinds) {
        SCOPED_TRACE(KindName(kind));
        DisplayProgram world(kind);
        // The display shows its cursor before the test.
        for (const std::uint8_t byte : std::array<std::uint8_t, 3>{0x1B, '_', 0x01}) {
            // The cursor-on sequence is fed straight to the screen, bypassing the link, so the
            // first check can tell whether the test itself switched the cursor off.
            world.display.Screen().Take(byte);
        }
        const sim::DisplayScreen& screen = world.Screen();
        const bool ran = FromTestMenu(world, [&](TfrmVFDTest& form) {
            EXPECT_FALSE(screen.CursorShown()) << "the test switches the cursor off at once";

            // The check mark has no Windows-1251 character, so it reaches the display as '?'.
            TypeInto(form.LineText(), QStringLiteral("Hello \u2713"));
            const std::int64_t before = world.clock.NowMs();
            Click(form.SendLineButton());
            EXPECT_EQ(screen.Line(0), Padded("Hello ?"));
            // The switch of the character set and the line, 200 ms after each.
            EXPECT_GE(world.clock.NowMs() - before, 400);

            // Index 1 selects the lower line.
            form.LineRow().setCurrentIndex(1);
            TypeInto(form.LineText(), QStringLiteral("Привет, мир"));
            Click(form.SendLineButton());
            EXPECT_EQ(screen.Line(1), Padded(Shown("Привет, мир")));

            // Column 4 is sent as 5: the display's frame prefix, inside a raw sequence.
            TypeInto(form.PositionText(), QStringLiteral("AB"));
            TypeInto(form.ColumnEdit(), QStringLiteral("4"));
            TypeInto(form.RowEdit(), QStringLiteral("1"));
            Click(form.SendFromPositionButton());
            // "AB" fills columns 4 and 5 of the lower line, and the cursor is left after them at
            // column 6.
            EXPECT_EQ(screen.Line(1).substr(4, 2), "AB");
            EXPECT_EQ(screen.CursorColumn(), 6);
            EXPECT_EQ(screen.CursorRow(), 1);

            // The character 0x7F is written at the cursor, column 6, which moves the cursor to 7.
            Click(form.UserCharactersBox());
            TypeInto(form.CharacterCode(), QStringLiteral("7F"));
            Click(form.SendCharacterButton());
            EXPECT_TRUE(screen.UserCharacters());
            EXPECT_EQ(static_cast<std::uint8_t>(screen.Line(1)[6]), 0x7F);

            // Left brings the cursor back from 7 to column 6. Up moves it to row 0, Right moves it
            // to column 7, and Down moves it back to row 1.
            Click(form.CursorButton(CursorMove::Left));
            EXPECT_EQ(screen.CursorColumn(), 6);
            Click(form.CursorButton(CursorMove::Up));
            EXPECT_EQ(screen.CursorRow(), 0);
            Click(form.CursorButton(CursorMove::Right));
            EXPECT_EQ(screen.CursorColumn(), 7);
            Click(form.CursorButton(CursorMove::Down));
            EXPECT_EQ(screen.CursorRow(), 1);

            // The same box toggles the cursor: the first click shows it, the second hides it
            // again.
            Click(form.CursorOnBox());
            EXPECT_TRUE(screen.CursorShown());
            Click(form.CursorOnBox());
            EXPECT_FALSE(screen.CursorShown());

            // Clear blanks both lines and returns the cursor to column 0.
            Click(form.ClearButton());
            EXPECT_EQ(screen.Line(0), Padded(""));
            EXPECT_EQ(screen.Line(1), Padded(""));
            EXPECT_EQ(screen.CursorColumn(), 0);
        });
        EXPECT_TRUE(ran);
        // Prints the collected error texts, so an unexpected error shows which message appeared.
        EXPECT_TRUE(ErrorTexts(world.ui).empty()) << ::testing::PrintToString(ErrorTexts(world.ui));
    }
}

// With its fields empty, no line or character can be sent. The positioned write needs text, a
// column from 0 to 19 and a row from 0 to 1. Each pair tried breaks one of these: column 20, row
// 2, an empty column or an empty row.
TEST(VFDTestWindowTest, TheFieldsEnableTheirButtonsOnlyWithWhatTheDisplayTakes) {
    DisplayProgram world(DisplayKind::Rs232);
    EXPECT_TRUE(FromTestMenu(world, [](TfrmVFDTest& form) {
        EXPECT_FALSE(form.SendLineButton().isEnabled());
        EXPECT_FALSE(form.SendCharacterButton().isEnabled());
        TypeInto(form.PositionText(), QStringLiteral("x"));
        EXPECT_TRUE(form.SendFromPositionButton().isEnabled());
        for (const auto& [column, row] :
             {std::pair{"20", "0"}, {"19", "2"}, {"", "0"}, {"3", ""}}) {
            TypeInto(form.ColumnEdit(), QString::fromLatin1(column));
            TypeInto(form.RowEdit(), QString::fromLatin1(row));
            EXPECT_FALSE(form.SendFromPositionButton().isEnabled()) << column << "," << row;
        }
        // Lower-case letters cannot be typed as a code.
        TypeInto(form.CharacterCode(), QStringLiteral("7f"));
        // The field drops the 'f' as it is typed. The "7" left behind is still a valid code, so
        // the button is enabled.
        EXPECT_EQ(form.CharacterCode().text(), QStringLiteral("7"));
        EXPECT_TRUE(form.SendCharacterButton().isEnabled());
    }));
}

// While the display is silent, one write gives one kNoAnswer message, and the form is neither busy
// nor closed. Once the display answers again, the next write succeeds without any message.
TEST(VFDTestWindowTest, ADisplayThatStopsAnsweringEndsTheActionWithItsCodeAndTheWindowGoesOn) {
    for (const DisplayKind kind : {DisplayKind::Rs232, DisplayKind::Usb}) {
        SCOPED_TRACE(KindName(kind));
        DisplayProgram world(kind);
        EXPECT_TRUE(FromTestMenu(world, [&](TfrmVFDTest& form) {
            world.ui.messages.clear();
            world.display.wireFaults.silent = true;
            TypeInto(form.PositionText(), QStringLiteral("AB"));
            Click(form.SendFromPositionButton());
            ASSERT_EQ(world.ui.messages.size(), 1u);
            EXPECT_EQ(world.ui.messages[0].text, ErrorCodeToText(rc::kNoAnswer));
            EXPECT_FALSE(form.Busy());
            EXPECT_TRUE(form.isVisible());

            world.display.wireFaults.silent = false;
            world.ui.messages.clear();
            TypeInto(form.PositionText(), QStringLiteral("OK"));
            Click(form.SendFromPositionButton());
            EXPECT_TRUE(world.ui.messages.empty());
            EXPECT_EQ(world.Screen().Line(0).substr(0, 2), "OK");

            // A pulled cable fails even the writes that expect no answer.
            world.PullCable(true);
            Click(form.ClearButton());
            // Clear expects no answer, yet with the cable pulled it still reports one error, and
            // the screen keeps "OK".
            EXPECT_EQ(world.ui.messages.size(), 1u);
            EXPECT_EQ(world.Screen().Line(0).substr(0, 2), "OK");
        }));
    }
}

TEST(VFDTestWindowTest, AClickWhileAnActionRunsIsDropped) {
    DisplayProgram world(DisplayKind::Rs232);
    EXPECT_TRUE(FromTestMenu(world, [&](TfrmVFDTest& form) {
        // While the display takes the text, the user clicks "Clear display".
        world.display.onRequest = [&form](const sim::FrameRequest& request) {
            if (request.command == sim::DisplayDevice::kWriteText) {
                form.ClearButton().click();
            }
        };
        TypeInto(form.PositionText(), QStringLiteral("Kept"));
        Click(form.SendFromPositionButton());
        // The hook is removed before the check so that no later request clicks Clear.
        world.display.onRequest = {};
        // The text is still shown, so the Clear click made during the write was dropped rather
        // than run after it.
        EXPECT_EQ(world.Screen().Line(0).substr(0, 4), "Kept");
    }));
}

TEST(VFDTestWindowTest, NoDisplayOfTheModelIsDeviceNotFound) {
    // A USB display of the other model answers; the virtual COM port test finds none.
    DisplayProgram world(DisplayKind::Usb);
    // The menu entry is triggered directly rather than through FromTestMenu, because here no
    // window may open.
    const QString caption = VFDTestTextOf(VFDTestText::UsbVirtualComCaption);
    for (QAction* action : world.window->DiagnosticMenu()->actions()) {
        if (action->text() == caption) {
            action->trigger();
        }
    }
    // The search reports kDeviceNotFound once, and no display test window is left shown.
    ASSERT_EQ(world.ui.messages.size(), 1u);
    EXPECT_EQ(world.ui.messages[0].text, ErrorCodeToText(rc::kDeviceNotFound));
    EXPECT_EQ(ShownDisplayWindow<TfrmVFDTest>(), nullptr);
}

TEST(VFDTestWindowTest, AnRs232UploadEndsInTheTestOfTheDisplayItWrote) {
    DisplayProgram world(DisplayKind::Rs232);
    TAbstractProject& project = world.NewProject();
    static_cast<void>(project);
    // Port dialogs opened before the upload are counted, so only the upload's own search is
    // measured afterwards.
    const int searchesBefore = static_cast<int>(world.ui.commPortDialogs.size());
    // The upload is started from its action, and the test window that follows is driven once it is
    // not busy: it writes "uploaded" to the upper line.
    bool tested =
        DriveModalUntilReady<TfrmVFDTest>([&world] { world.window->UploadAction()->trigger(); },
                                          [&](TfrmVFDTest& form) {
                                              if (form.Busy()) {
                                                  return false;
                                              }
                                              TypeInto(form.LineText(), QStringLiteral("uploaded"));
                                              Click(form.SendLineButton());
                                              return true;
                                          });
    EXPECT_TRUE(tested);
    EXPECT_EQ(world.Screen().Line(0), Padded("uploaded"));
    // The upload's own search only: the test took the display the upload had found.
    EXPECT_EQ(static_cast<int>(world.ui.commPortDialogs.size()) - searchesBefore, 1);
}

}  // namespace
}  // namespace zt
