// The keyboard test's window with the program's key capture over the PS/2 link of a simulated
// machine: key events (with the native scan codes X11 delivers) and bytes from the keyboard port
// shown on each page, nothing while the notepad is shown or the window is not active, "Clear",
// and a keyboard that never stops sending.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "base/sharedstrings.h"
#include "comm/device_busy.h"
#include "comm/link_fixture.h"
#include "comm/links/ll_ps2.h"
#include "comm/scripted_devices.h"
#include "diagnostics/keystest.h"
#include "diagnostics/testEdits.h"
#include "editors/capture/captureTexts.h"
#include "editors/capture/keyCaptureItem.h"
#include "editors/capture/ps2Capture.h"
#include "model/KeyConsts.h"
#include "sim/sim_kbd_driver.h"
#include "support/key_sequences.h"
#include "support/right_button_menu.h"

namespace zt {
namespace {

using namespace zt::testing;
using Bytes = std::vector<std::uint8_t>;
using Texts = std::vector<QString>;

constexpr std::uint32_t kXkb = 8;  // X11 key codes are Linux key codes plus 8
constexpr std::uint32_t kLinuxA = 30;
constexpr std::uint32_t kLinuxEscape = 1;
constexpr int kKeyEsc = 9;

void RegisterTextsOnce() {
    static const bool registered = [] {
        RegisterSharedStrings();
        RegisterCaptureTexts();
        TKeyTestDialog::RegisterTexts();
        return true;
    }();
    (void)registered;
}

Texts ItemTexts(const TTestKeyEdit& edit) {
    Texts texts;
    for (int i = 0; i < edit.GetElementCount() - 1; ++i) {
        texts.push_back(edit.GetItem(i)->Text());
    }
    return texts;
}

ElementList Macro(const TTestKeyEdit& edit) {
    TKeySequence sequence;
    edit.GetSequence(sequence);
    return {sequence.begin(), sequence.end()};
}

class KeysTestWindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { RegisterTextsOnce(); }

    void SetUp() override {
        link_ = std::make_unique<TPS2_LinkLayer>(world_.Services(), port_.CreateDriver());
        capture_ = std::make_unique<TPS2_Capture>(link_.get(), busy_, world_.ui);
        form_ = std::make_unique<TfrmKeysTest>(*capture_);
        other_.resize(200, 50);
        form_->show();
        Activate(*form_);
    }

    static void Activate(QWidget& window) {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QApplication::processEvents();  // the capture follows the activation a moment later
    }

    void ShowPage(TfrmKeysTest::Page page) {
        form_->Pages().setCurrentIndex(page);
        QApplication::processEvents();
    }

    // The A key pressed and released on the local keyboard, as X11 reports it to the widget
    // that has the focus.
    static void StrokeA() {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, {}, kLinuxA + kXkb, 0, 0, "a");
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, {}, kLinuxA + kXkb, 0, 0, "a");
        QApplication::sendEvent(target, &release);
    }

    // The keyboard on the PS/2 port sends the bytes; the capture polls once.
    void FromPort(const Bytes& bytes) {
        keyboard_.SendAt(world_.clock.NowMs(), bytes);
        capture_->Poll();
    }

    LinkWorld world_;
    ScriptedByteDevice keyboard_;
    sim::SimulatedKeyboardPort port_{world_.clock, &keyboard_};
    std::unique_ptr<TPS2_LinkLayer> link_;
    DeviceBusy busy_;
    std::unique_ptr<TPS2_Capture> capture_;
    std::unique_ptr<TfrmKeysTest> form_;
    QLineEdit other_;
};

TEST_F(KeysTestWindowTest, EachPageShowsWhatTheKeyboardSentInItsOwnForm) {
    struct Case {
        TfrmKeysTest::Page page;
        Texts texts;
        ElementList macro;
    };
    const Case cases[] = {
        // The key's set-1 bytes, then the bytes from the port (make and break of B).
        {TfrmKeysTest::kDecPage, {"30", "158", "48", "176"}, {}},
        {TfrmKeysTest::kHexPage, {"0x1E", "0x9E", "0x30", "0xB0"}, {}},
        // Each press and release as it came (the port's bytes are no key events here).
        {TfrmKeysTest::kKeysPage, {}, {Down(kKeyA), Up(kKeyA)}},
    };
    for (const Case& c : cases) {
        ShowPage(c.page);
        ASSERT_TRUE(form_->Capturing()) << c.page;
        StrokeA();
        FromPort({0x30, 0xB0});
        TTestKeyEdit& edit = form_->Edit(c.page);
        if (c.page == TfrmKeysTest::kKeysPage) {
            EXPECT_EQ(Macro(edit), (ElementList{Down(kKeyA), Up(kKeyA), Down(kKeyB), Up(kKeyB)}));
        } else {
            EXPECT_EQ(ItemTexts(edit), c.texts) << c.page;
        }
    }
    // Every page got only what came while it was shown.
    EXPECT_EQ(ItemTexts(form_->Edit(TfrmKeysTest::kDecPage)).size(), 4u);
    EXPECT_EQ(ItemTexts(form_->Edit(TfrmKeysTest::kHexPage)).size(), 4u);
    EXPECT_TRUE(world_.ui.messages.empty());
}

TEST_F(KeysTestWindowTest, TheNotepadTakesOrdinaryTypingAndNoPageGetsKeysMeanwhile) {
    ShowPage(TfrmKeysTest::kNotepadPage);
    EXPECT_FALSE(form_->Capturing());
    EXPECT_FALSE(capture_->Capturing());
    EXPECT_EQ(QApplication::focusWidget(), &form_->Memo());
    QTest::keyClicks(&form_->Memo(), "ok");
    FromPort({0x1E, 0x9E});
    EXPECT_EQ(form_->Memo().toPlainText(), QStringLiteral("ok"));
    for (const auto page : {TfrmKeysTest::kDecPage, TfrmKeysTest::kHexPage,
                            TfrmKeysTest::kKeysPage}) {
        EXPECT_EQ(form_->Edit(page).GetElementCount(), 1) << page;
    }
    // Back on a capture page the capture runs again, Escape included.
    ShowPage(TfrmKeysTest::kKeysPage);
    EXPECT_TRUE(capture_->Capturing());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, {}, kLinuxEscape + kXkb, 0, 0);
    QApplication::sendEvent(QApplication::focusWidget(), &escape);
    EXPECT_TRUE(form_->isVisible());
    EXPECT_EQ(Macro(form_->Edit(TfrmKeysTest::kKeysPage)), (ElementList{Down(kKeyEsc)}));
}

TEST_F(KeysTestWindowTest, AnotherActiveWindowGetsTheKeyboardAndThePortBack) {
    ShowPage(TfrmKeysTest::kDecPage);
    ASSERT_TRUE(capture_->Polling());
    Activate(other_);
    EXPECT_FALSE(form_->Capturing());
    EXPECT_FALSE(capture_->Capturing());
    EXPECT_FALSE(capture_->Polling());  // the PS/2 link is closed
    QTest::keyClicks(&other_, "a");
    EXPECT_EQ(other_.text(), QStringLiteral("a"));
    EXPECT_EQ(form_->Edit(TfrmKeysTest::kDecPage).GetElementCount(), 1);

    Activate(*form_);
    EXPECT_TRUE(capture_->Capturing());
    EXPECT_TRUE(capture_->Polling());
    FromPort({0x1E});
    EXPECT_EQ(ItemTexts(form_->Edit(TfrmKeysTest::kDecPage)), (Texts{"30"}));

    // Closing the window stops the capture too.
    form_->close();
    EXPECT_FALSE(capture_->Capturing());
    EXPECT_EQ(capture_->OnKey, nullptr);
    EXPECT_EQ(capture_->OnByte, nullptr);
}

TEST_F(KeysTestWindowTest, ClearEmptiesThePageAndAFloodKeepsTheNewestBytes) {
    ShowPage(TfrmKeysTest::kHexPage);
    const Bytes burst(200, 0x1E);
    for (int poll = 0; poll < 8; ++poll) {
        FromPort(burst);
    }
    FromPort({0x9E});
    TTestKeyEdit& edit = form_->Edit(TfrmKeysTest::kHexPage);
    EXPECT_TRUE(capture_->Capturing());  // a test never stops at the edit's limit
    EXPECT_LE(edit.GetElementCount() - 1, TCaptureEdit::kCaptureLimit);
    EXPECT_GT(edit.GetElementCount() - 1, TCaptureEdit::kCaptureLimit / 2);
    EXPECT_EQ(ItemTexts(edit).back(), QStringLiteral("0x9E"));
    EXPECT_TRUE(world_.ui.messages.empty());

    const std::unique_ptr<QMenu> menu = edit.CreateMenu();
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), SharedCaption(Shared::Clear));
    menu->actions()[0]->trigger();
    EXPECT_EQ(edit.GetElementCount(), 1);
}

TEST_F(KeysTestWindowTest, TheRightButtonsPressOffersClearOnEveryPage) {
    const QString clear = SharedCaption(Shared::Clear);
    for (const auto page : {TfrmKeysTest::kDecPage, TfrmKeysTest::kHexPage, TfrmKeysTest::kKeysPage,
                            TfrmKeysTest::kNotepadPage}) {
        SCOPED_TRACE(page);
        Activate(*form_);  // this platform takes the activation away with the menu
        ShowPage(page);
        StrokeA();
        const bool notepad = page == TfrmKeysTest::kNotepadPage;
        QWidget& view = notepad ? *form_->Memo().viewport() : *form_->Edit(page).viewport();
        const auto isEmpty = [&] {
            return notepad ? form_->Memo().toPlainText().isEmpty()
                           : form_->Edit(page).GetElementCount() == 1;
        };
        ExpectRightPressClears(view, clear, isEmpty);
    }
}

}  // namespace
}  // namespace zt
