// The key macro edit and the program's key capture: keys taken from the window system's key
// events (with native scan codes, as X11 delivers them) and from the keyboard on the PS/2 port
// (through the keyboard-port driver of a simulated machine), the edit's modes, menu and
// macros, and a capture that a device operation or a flood stops.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMenu>
#include <QShortcut>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "base/errorcodes.h"
#include "base/languages.h"
#include "capture_fixtures.h"
#include "comm/device_busy.h"
#include "comm/link_fixture.h"
#include "comm/links/ll_ps2.h"
#include "comm/scripted_devices.h"
#include "drivers/kbd_interface.h"
#include "editors/capture/editKeyCapture.h"
#include "editors/capture/keyCaptureItem.h"
#include "editors/capture/ps2Capture.h"
#include "model/KeyConsts.h"
#include "sim/sim_kbd_driver.h"

namespace zt {
namespace {

using namespace zt::testing;
using namespace zt::capture_test;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t kXkb = 8;  // X11 key codes are Linux key codes plus 8
// Qt names a letter key by its upper-case letter: Ф, on the A key of a Russian layout.
constexpr int kQtKeyCyrillicEf = 0x0424;

// A window with a key macro edit bound to a key capture over the PS/2 link of a simulated
// machine, and a line edit to move the focus to.
class KeyCaptureTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { RegisterTexts(); }

    void SetUp() override {
        link_ = std::make_unique<TPS2_LinkLayer>(world_.Services(), port_.CreateDriver());
        capture_ = std::make_unique<TPS2_Capture>(link_.get(), busy_, world_.ui);
        auto* layout = new QVBoxLayout(&window_);
        edit_ = new TKeyCaptureEdit(nullptr, capture_.get());
        other_ = new QLineEdit;
        layout->addWidget(edit_);
        layout->addWidget(other_);
        window_.resize(500, 200);
    }

    void ShowAndFocusEdit() {
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
        FocusEdit();
    }
    void FocusEdit() {
        edit_->setFocus();
        QApplication::processEvents();
    }
    void FocusOther() {
        other_->setFocus();
        QApplication::processEvents();
    }

    // A key pressed and released on the local keyboard, as X11 reports it.
    void Stroke(int qtKey, std::uint32_t linuxCode) {
        SendKey(*edit_, QEvent::KeyPress, qtKey, linuxCode + kXkb);
        SendKey(*edit_, QEvent::KeyRelease, qtKey, linuxCode + kXkb);
    }

    // The keyboard on the PS/2 port sends the bytes; the capture polls once.
    // With a port that the capture must not open: the edit still takes key events, and the
    // user is told nothing.
    void ExpectOnlyKeyEventsCapturedSilently() {
        link_->Initialize();
        ShowAndFocusEdit();
        EXPECT_TRUE(capture_->Capturing());
        EXPECT_FALSE(capture_->Polling());
        Stroke(Qt::Key_A, 30);
        EXPECT_EQ(MacroOf(*edit_), (ElementList{Click(kKeyA)}));
        EXPECT_TRUE(world_.ui.messages.empty());
    }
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
    QWidget window_;
    TKeyCaptureEdit* edit_ = nullptr;
    QLineEdit* other_ = nullptr;
};

TEST_F(KeyCaptureTest, SimpleAndAdvancedModeTurnKeyEventsIntoClicksDownsAndUps) {
    using Events = std::vector<std::pair<int, bool>>;
    struct Case {
        const char* name;
        bool advanced;
        Events keys;
        ElementList expected;
    };
    const Case cases[] = {
        {"simple: a press is a click, its release nothing",
         false,
         {{kKeyA, true}, {kKeyA, false}, {kKeyB, true}, {kKeyB, false}},
         {Click(kKeyA), Click(kKeyB)}},
        {"simple: modifiers go down and up around the keys",
         false,
         {{kKeyLeftShift, true}, {kKeyA, true}, {kKeyA, false}, {kKeyLeftShift, false}},
         {Down(kKeyLeftShift), Click(kKeyA), Up(kKeyLeftShift)}},
        {"a modifier released at once is a click",
         false,
         {{kKeyRightCtrl, true}, {kKeyRightCtrl, false}},
         {Click(kKeyRightCtrl)}},
        {"advanced: a key held over another",
         true,
         {{kKeyA, true}, {kKeyB, true}, {kKeyA, false}, {kKeyB, false}},
         {Down(kKeyA), Down(kKeyB), Up(kKeyA), Up(kKeyB)}},
        {"advanced: pressed and released is a click",
         true,
         {{kKeyA, true}, {kKeyA, false}},
         {Click(kKeyA)}},
    };
    for (const Case& c : cases) {
        TKeyCaptureEdit edit(nullptr, nullptr);
        edit.SetAdvancedMode(c.advanced);
        int changes = 0;
        edit.SetOnChange([&changes] { ++changes; });
        for (const auto& [key, down] : c.keys) {
            EXPECT_TRUE(edit.KeyCaptured(key, down)) << c.name;
        }
        EXPECT_EQ(MacroOf(edit), c.expected) << c.name;
        EXPECT_GT(changes, 0) << c.name;
    }
}

TEST_F(KeyCaptureTest, KeyEventsWithNativeScanCodesBecomeItemsWhileTheEditHasTheFocus) {
    ShowAndFocusEdit();
    ASSERT_TRUE(capture_->Capturing());
    Bytes bytes;
    capture_->OnByte = [&bytes](std::uint8_t byte) { bytes.push_back(byte); };

    Stroke(kQtKeyCyrillicEf, 30);  // the A key on a Russian layout
    SendKey(*edit_, QEvent::KeyPress, Qt::Key_Shift, 42 + kXkb, Qt::ShiftModifier);
    Stroke(Qt::Key_Home, 71);  // keypad 7 without Num Lock
    Stroke(Qt::Key_Home, 102);
    SendKey(*edit_, QEvent::KeyRelease, Qt::Key_Shift, 42 + kXkb);
    // A held key repeats: X11 sends a release and a press flagged as repeats.
    SendKey(*edit_, QEvent::KeyPress, Qt::Key_Left, 105 + kXkb);
    SendKey(*edit_, QEvent::KeyRelease, Qt::Key_Left, 105 + kXkb, {}, true);
    SendKey(*edit_, QEvent::KeyPress, Qt::Key_Left, 105 + kXkb, {}, true);
    SendKey(*edit_, QEvent::KeyRelease, Qt::Key_Left, 105 + kXkb);
    Stroke(Qt::Key_Pause, 119);

    EXPECT_EQ(MacroOf(*edit_),
              (ElementList{Click(kKeyA), Down(kKeyLeftShift), Click(kKeyNum7), Click(kKeyHome),
                           Up(kKeyLeftShift), Click(kKeyLeft), Click(kKeyPause)}));
    // The keyboard test reads each stroke's set-1 bytes.
    EXPECT_EQ(bytes, (Bytes{0x1E, 0x9E, 0x2A, 0x47, 0xC7, 0xE0, 0x47, 0xE0, 0xC7, 0xAA,
                            0xE0, 0x4B, 0xE0, 0xCB, 0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5}));
    // The modifier's items and the marks around the key it holds.
    EXPECT_EQ(edit_->GetItem(1)->Marks().Frame, kShiftGreen);
    EXPECT_EQ(edit_->GetItem(2)->Marks().Left, kMarkShift);
    EXPECT_EQ(edit_->GetItem(2)->Marks().Right, kMarkShift);
    EXPECT_EQ(edit_->GetItem(5)->Marks().Left, 0);
}

TEST_F(KeyCaptureTest, ARepeatThatQtDidNotFlagIsKnownByItsTimeAndNoReleaseIsLost) {
    edit_->SetAdvancedMode(true);
    ShowAndFocusEdit();
    // X11 events carry the server's time; a repeat's release and press carry the same one.
    const auto key = [this](QEvent::Type type, int qtKey, std::uint32_t linuxCode,
                            std::uint64_t time) {
        QKeyEvent event(type, qtKey, {}, linuxCode + kXkb, 0, 0);
        event.setTimestamp(time);
        QApplication::sendEvent(edit_, &event);
    };
    key(QEvent::KeyPress, Qt::Key_A, 30, 1000);
    for (const std::uint64_t repeat : {1500, 1540, 1580}) {
        key(QEvent::KeyRelease, Qt::Key_A, 30, repeat);
        key(QEvent::KeyPress, Qt::Key_A, 30, repeat);
    }
    key(QEvent::KeyRelease, Qt::Key_A, 30, 1700);
    // The next key lets the held release through first.
    key(QEvent::KeyPress, Qt::Key_B, 48, 1800);
    key(QEvent::KeyRelease, Qt::Key_B, 48, 1900);
    EXPECT_EQ(MacroOf(*edit_), (ElementList{Click(kKeyA), Down(kKeyB)}));

    // The focus leaves before the hold is over: the release still reaches this edit.
    FocusOther();
    EXPECT_EQ(MacroOf(*edit_), (ElementList{Click(kKeyA), Click(kKeyB)}));
}

TEST_F(KeyCaptureTest, TabEscapeAndShortcutsAreCapturedAndTheFocusStays) {
    int shortcutFired = 0;
    QShortcut save(QKeySequence(Qt::CTRL | Qt::Key_S), &window_);
    QObject::connect(&save, &QShortcut::activated, [&shortcutFired] { ++shortcutFired; });
    ShowAndFocusEdit();

    // Events without a scan code, as QTest makes them: the Qt key names the key.
    QTest::keyClick(edit_, Qt::Key_Tab);
    QTest::keyClick(edit_, Qt::Key_Escape);
    QTest::keyClick(edit_, Qt::Key_S, Qt::ControlModifier);

    EXPECT_EQ(shortcutFired, 0);
    EXPECT_TRUE(edit_->hasFocus());
    // QTest presses Ctrl before the S and releases it after.
    EXPECT_EQ(MacroOf(*edit_), (ElementList{Click(kKeyTab), Click(kKeyEsc), Down(kKeyLeftCtrl),
                                            Click(51), Up(kKeyLeftCtrl)}));
}

TEST_F(KeyCaptureTest, CaptureRunsOnlyWhileTheEditHasTheFocus) {
    ShowAndFocusEdit();
    EXPECT_TRUE(capture_->Capturing());
    EXPECT_TRUE(capture_->Polling());
    EXPECT_EQ(port_.Mode(), kbd::KBD_MODE_BYTES);
    EXPECT_EQ(edit_->Color(), QColor(Qt::white));

    FocusOther();
    EXPECT_FALSE(capture_->Capturing());
    EXPECT_FALSE(capture_->Polling());
    EXPECT_EQ(port_.Mode(), kbd::KBD_MODE_PASS);
    EXPECT_EQ(edit_->Color(), edit_->palette().color(QPalette::Button));
    QTest::keyClicks(other_, "ab");
    EXPECT_EQ(other_->text(), QStringLiteral("ab"));
    EXPECT_TRUE(MacroOf(*edit_).empty());
}

TEST_F(KeyCaptureTest, BytesFromThePs2PortBecomeItemsAndStatusBytesAreDropped) {
    ShowAndFocusEdit();
    Bytes unknown;
    capture_->OnUnknownByte = [&unknown](std::uint8_t byte) { unknown.push_back(byte); };

    FromPort({0xAA});                    // the keyboard was plugged in: self-test passed
    FromPort({0x1E, 0x1E, 0x1E, 0x9E});  // A held (the keyboard repeats its make code)
    FromPort({0x2A, 0xE0, 0x4B, 0xE0});  // Shift, Left, and half of the next code
    // The port driver keeps the keyboard's acknowledgements (0xFA) to itself, so of the status
    // bytes only those a keyboard sends unasked reach the capture.
    FromPort({0xCB, 0xAA, 0xFA, 0x00});  // ... Left up, Shift up, ACK, overrun
    FromPort({0xE1, 0x1D, 0x45});        // Pause sends six bytes and no break
    FromPort({0xE1, 0x9D, 0xC5});

    EXPECT_EQ(MacroOf(*edit_), (ElementList{Click(kKeyA), Down(kKeyLeftShift), Click(kKeyLeft),
                                            Up(kKeyLeftShift), Click(kKeyPause)}));
    EXPECT_EQ(unknown, (Bytes{0xAA, 0x00}));
    EXPECT_TRUE(world_.ui.messages.empty());
}

TEST_F(KeyCaptureTest, APortThatWouldAskForAPasswordIsNotOpenedByFocusingTheEdit) {
    port_.needsAuthorization = true;
    ExpectOnlyKeyEventsCapturedSilently();
}

TEST_F(KeyCaptureTest, AdvancedModeShowsTheMakeAndBreakOfOverlappingKeysFromThePort) {
    edit_->SetAdvancedMode(true);
    ShowAndFocusEdit();
    FromPort({0x1E, 0x30, 0x9E});
    FromPort({0xB0, 0xE0, 0x47, 0xE0, 0xC7});
    EXPECT_EQ(MacroOf(*edit_),
              (ElementList{Down(kKeyA), Down(kKeyB), Up(kKeyA), Up(kKeyB), Click(kKeyHome)}));
    EXPECT_EQ(edit_->GetItem(0)->GetArrow(), TKeyCaptureEditItem::Arrow::Down);
    EXPECT_EQ(edit_->GetItem(2)->GetArrow(), TKeyCaptureEditItem::Arrow::Up);
    EXPECT_EQ(edit_->GetItem(4)->GetArrow(), TKeyCaptureEditItem::Arrow::None);
}

TEST_F(KeyCaptureTest, WithoutTheDriverOnlyKeyEventsAreCapturedAndNothingIsShown) {
    port_.driverInstalled = false;
    ExpectOnlyKeyEventsCapturedSilently();
}

TEST_F(KeyCaptureTest, ADeviceOperationTakesThePs2LinkFromTheCapture) {
    ShowAndFocusEdit();
    ASSERT_TRUE(capture_->Polling());
    {
        const BusyGuard operation(busy_);
        ASSERT_TRUE(operation.Acquired());
        EXPECT_FALSE(capture_->Polling());
        EXPECT_EQ(port_.Mode(), kbd::KBD_MODE_PASS);
        // Key events hold no link: they are still captured.
        Stroke(Qt::Key_A, 30);
        EXPECT_EQ(MacroOf(*edit_), (ElementList{Click(kKeyA)}));
        // The focus comes back while the operation runs: the link stays with it.
        FocusOther();
        FocusEdit();
        EXPECT_TRUE(capture_->Capturing());
        EXPECT_FALSE(capture_->Polling());
    }
    FocusOther();
    FocusEdit();
    EXPECT_TRUE(capture_->Polling());
}

TEST_F(KeyCaptureTest, AKeyboardThatFloodsThePortStopsTheCaptureAtTheLimitKeepingTheItems) {
    ShowAndFocusEdit();
    Bytes burst;
    for (int i = 0; i < 120; ++i) {
        burst.insert(burst.end(), {0x1E, 0x9E});
    }
    for (int poll = 0; poll < 20 && capture_->Capturing(); ++poll) {
        FromPort(burst);
    }
    EXPECT_FALSE(capture_->Capturing());
    EXPECT_FALSE(capture_->Polling());
    EXPECT_EQ(port_.Mode(), kbd::KBD_MODE_PASS);
    EXPECT_EQ(edit_->GetElementCount() - 1, TCaptureEdit::kCaptureLimit);
    ASSERT_EQ(world_.ui.messages.size(), 1u);
    EXPECT_EQ(world_.ui.messages[0].text, CaptureTextOf(CaptureText::CaptureFull).toStdString());
    // The edit still edits.
    edit_->SelectAll();
    edit_->DeleteSelected();
    EXPECT_TRUE(MacroOf(*edit_).empty());
}

TEST_F(KeyCaptureTest, MacrosKeepWhatTheEditCannotShowAndSplitALoneClickIntoDownAndUp) {
    TKeyCaptureEdit& edit = *edit_;
    const ElementList fromFile = {Click(kKeyA), Command(0x1B), Down(300), Pause(16),
                                  Set1(125),    Char('x'),     Set1(0)};
    edit.SetSequence(Sequence(fromFile));
    EXPECT_EQ(MacroOf(edit), fromFile);
    EXPECT_FALSE(edit.GetItem(0)->IsReadOnly());
    EXPECT_TRUE(edit.GetItem(1)->IsReadOnly());
    EXPECT_TRUE(edit.GetItem(2)->IsReadOnly());
    EXPECT_EQ(edit.GetItem(3)->Text(), QStringLiteral("Pause 1,6 s."));
    EXPECT_EQ(edit.GetItem(4)->Text(), QStringLiteral("81 ( F0 76 )"));
    EXPECT_TRUE(edit.GetItem(5)->IsReadOnly());
    EXPECT_TRUE(edit.GetItem(6)->IsReadOnly());

    // Deleting around read-only items keeps them.
    edit.SetCaretPos(0);
    edit.DeleteForward();
    EXPECT_EQ(MacroOf(edit).front(), Command(0x1B));

    TKeySequence down;
    TKeySequence up;
    edit.SetSequence(Sequence({Down(kKeyA), Up(kKeyA)}));
    edit.GetDownUpSequences(down, up);
    EXPECT_EQ(Elements(down), (ElementList{Down(kKeyA)}));
    EXPECT_EQ(Elements(up), (ElementList{Up(kKeyA)}));
    edit.SetSequence(Sequence({Down(kKeyLeftShift), Click(kKeyA), Up(kKeyLeftShift)}));
    edit.GetDownUpSequences(down, up);
    EXPECT_EQ(Elements(down), (ElementList{Down(kKeyLeftShift), Click(kKeyA), Up(kKeyLeftShift)}));
    EXPECT_TRUE(up.IsEmpty());
}

TEST_F(KeyCaptureTest, PastingLeavesOutCharactersAndWhereSet1CodesAreHiddenTheSet1Codes) {
    TKeyCaptureEdit source(nullptr, nullptr);
    source.SetSequence(Sequence({Char('a'), Pause(3), Set1(125), Click(kKeyB), Raw(0x02)}));
    source.SelectAll();
    source.Copy();

    edit_->Paste();
    EXPECT_EQ(MacroOf(*edit_), (ElementList{Pause(3), Set1(125), Click(kKeyB)}));

    TKeyCaptureEdit usbEdit(nullptr, nullptr);
    usbEdit.SetHideSet1Code(true);
    usbEdit.Paste();
    EXPECT_EQ(MacroOf(usbEdit), (ElementList{Pause(3), Click(kKeyB)}));
    // A set-1 code a USB macro already holds is kept, read-only.
    usbEdit.SetSequence(Sequence({Set1(125)}));
    EXPECT_TRUE(usbEdit.GetItem(0)->IsReadOnly());
    EXPECT_EQ(MacroOf(usbEdit), (ElementList{Set1(125)}));
}

// The action of a menu (or one of its submenus) with the given text.
QAction* FindAction(const QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions()) {
        if (action->text() == text) {
            return action;
        }
        if (action->menu() != nullptr) {
            if (QAction* found = FindAction(*action->menu(), text)) {
                return found;
            }
        }
    }
    return nullptr;
}

TEST_F(KeyCaptureTest, TheMenuOffersWhatTheEditAllowsAndInsertsWhatThePickListGives) {
    std::vector<int> answers = {kKeyA, 125, -1};
    std::size_t lines = 0;
    edit_->SetPicker([&](const std::vector<PickLine>& offered) {
        lines = offered.size();
        const int answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    });
    int toggles = 0;
    edit_->SetOnToggleAdvancedMode([&toggles] { ++toggles; });

    std::unique_ptr<QMenu> menu = edit_->CreateMenu();
    EXPECT_FALSE(FindAction(*menu, QStringLiteral("Copy"))->isEnabled());
    EXPECT_FALSE(FindAction(*menu, QStringLiteral("Advanced edit mode"))->isVisible());
    EXPECT_TRUE(FindAction(*menu, QStringLiteral("PS2 Set1 Code"))->isVisible());

    FindAction(*menu, QStringLiteral("DOWN code"))->trigger();
    EXPECT_EQ(lines, static_cast<std::size_t>(kKeyCount));
    FindAction(*menu, QStringLiteral("PS2 Set1 Code"))->trigger();
    EXPECT_EQ(lines, static_cast<std::size_t>(kSet1RecordCount));
    FindAction(*menu, QStringLiteral("UP code"))->trigger();  // the pick list was closed
    FindAction(*menu, QStringLiteral("1,6 s."))->trigger();
    EXPECT_EQ(MacroOf(*edit_), (ElementList{Down(kKeyA), Set1(125), Pause(16)}));

    edit_->SetAdvancedModeAllowed(true);
    edit_->SetAdvancedMode(true);
    edit_->SetHideSet1Code(true);
    edit_->SelectAll();
    menu = edit_->CreateMenu();
    QAction* advanced = FindAction(*menu, QStringLiteral("Advanced edit mode"));
    EXPECT_TRUE(advanced->isVisible());
    EXPECT_TRUE(advanced->isChecked());
    EXPECT_FALSE(FindAction(*menu, QStringLiteral("PS2 Set1 Code"))->isVisible());
    EXPECT_TRUE(FindAction(*menu, QStringLiteral("Cut"))->isEnabled());
    advanced->trigger();
    EXPECT_EQ(toggles, 1);
    FindAction(*menu, QStringLiteral("Cut"))->trigger();
    EXPECT_TRUE(MacroOf(*edit_).empty());
    EXPECT_TRUE(FindAction(*edit_->CreateMenu(), QStringLiteral("Paste"))->isEnabled());
}

TEST_F(KeyCaptureTest, TheMenuSpeaksTheLanguageOfTheRun) {
    Strings().SetLanguage(StringTable::kRussian);
    edit_->SetAdvancedModeAllowed(true);
    std::unique_ptr<QMenu> menu = edit_->CreateMenu();
    Strings().SetLanguage(StringTable::kEnglish);
    for (const char* text : {"Копировать", "Вырезать", "Вставить", "Выделить все",
                             "Расширенный режим", "Код нажатия клавиши", "Код отпускания клавиши",
                             "Клик клавишей", "Пауза", "PS2 Set1 Code"}) {
        EXPECT_NE(FindAction(*menu, QString::fromUtf8(text)), nullptr) << text;
    }
}

// An edit whose menu records where it would have opened instead of opening.
class MenuRecordingEdit final : public TKeyCaptureEdit {
  public:
    using TKeyCaptureEdit::TKeyCaptureEdit;
    std::vector<QPoint> opened;

  protected:
    void PopupMenu(const QPoint& globalPosition) override { opened.push_back(globalPosition); }
};

TEST_F(KeyCaptureTest, TheRightButtonOpensTheMenuWhereItWasReleased) {
    MenuRecordingEdit edit(&window_, capture_.get());
    edit.setGeometry(0, 0, 300, 60);
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    QTest::mouseClick(edit.viewport(), Qt::RightButton, {}, QPoint(10, 10));
    ASSERT_EQ(edit.opened.size(), 1u);
    EXPECT_EQ(edit.opened[0], edit.viewport()->mapToGlobal(QPoint(10, 10)));
    QTest::mouseClick(edit.viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(edit.opened.size(), 1u);
}

}  // namespace
}  // namespace zt
