// The character macro edit and the program's character capture: what a byte shows as, typing
// with and without Ctrl, the menu, and bytes received on a serial port of a simulated machine
// (through the RS232 link), including a port that disappears, a device that floods the edit
// and a device operation that needs the port.

#include <gtest/gtest.h>

#include <QMenu>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "base/errorbox.h"
#include "base/errorcodes.h"
#include "capture_fixtures.h"
#include "comm/device_busy.h"
#include "comm/links/ll_rs232.h"
#include "comm/placement.h"
#include "comm/serial_link_fixture.h"
#include "editors/capture/editAsciiCapture.h"
#include "editors/capture/rs232Capture.h"

namespace zt {
namespace {

using namespace zt::testing;
using namespace zt::capture_test;
using Bytes = std::vector<std::uint8_t>;

// Qt names a letter key by its upper-case letter.
constexpr int kQtKeyCyrillicZhe = 0x0416;

// Registered once for the whole suite, not in each test; the serial tests below derive from this
// fixture and compare shown messages with CaptureTextOf and ErrorCodeToText.
class AsciiCaptureTest : public SerialLinkTest<TRS232_LinkLayer> {
  protected:
    static void SetUpTestSuite() {
        RegisterTexts();
        RegisterErrorTexts();
    }
};

// With kKindFromByte the byte decides: printable bytes, Space, Enter and BackSpace become named
// characters, while 0x02, 0x09, DEL and 0x98 become raw bytes. Kinds 8 and 5 force Raw or Char
// whatever the byte ('A' with 8 gives Raw(0x41), "0x41"). kKindDecimal writes the code in decimal
// with at least two digits (7 gives "07").
TEST_F(AsciiCaptureTest, EachByteShowsAsACharacterOrARawByte) {
    struct Case {
        std::uint8_t byte;
        int kind;
        TKeySeqElement element;
        const char* text;
    };
    const Case cases[] = {
        {'A', kKindFromByte, Char('A'), "A"},
        {0x20, kKindFromByte, Char(0x20), "Space"},
        {0x0D, kKindFromByte, Char(0x0D), "Enter"},
        {0x08, kKindFromByte, Char(0x08), "BackSpace"},
        {0x02, kKindFromByte, Raw(0x02), "0x02"},
        {0x09, kKindFromByte, Raw(0x09), "0x09"},
        {0xC6, kKindFromByte, Char(0xC6), "Ж"},
        {0xB9, kKindFromByte, Char(0xB9), "№"},
        // No character of the code page: DEL and the one unassigned byte.
        {0x7F, kKindFromByte, Raw(0x7F), "0x7F"},
        {0x98, kKindFromByte, Raw(0x98), "0x98"},
        // A character that draws nothing shows its code.
        {0xA0, kKindFromByte, Char(0xA0), "0xA0"},
        {'A', 8, Raw('A'), "0x41"},
        {0x02, 5, Char(0x02), "0x02"},
        {7, kKindDecimal, Char(7), "07"},
        {123, kKindDecimal, Char(123), "123"},
    };
    for (const Case& c : cases) {
        const AsciiItemForm form = AsciiItemOf(c.byte, c.kind);
        // The byte is streamed as an int so that a failing case names its number and not a
        // character.
        EXPECT_EQ(form.Element, c.element) << int{c.byte};
        EXPECT_EQ(form.Text, QString::fromUtf8(c.text)) << int{c.byte};
    }
}

TEST_F(AsciiCaptureTest, TypingAddsCharactersAndCtrlWithTwoHexDigitsARawByte) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* edit = new TAsciiCaptureEdit;
    layout->addWidget(edit);
    window.resize(700, 120);
    window.show();
    // The window must be shown and exposed before the focus and the simulated keys reach the edit.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    edit->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(edit->Color(), QColor(Qt::white));

    // Keys add items and never edit text: Return adds 0x0D and Backspace adds 0x08 instead of
    // deleting.
    QTest::keyClicks(edit, "A ");
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Backspace);
    // The Cyrillic letter goes in as a raw key event whose text is Ж; the edit stores it as 0xC6,
    // the byte the table above shows as Ж.
    SendKey(*edit, QEvent::KeyPress, kQtKeyCyrillicZhe, 0, {}, false, QStringLiteral("Ж"));
    // Ctrl with two hexadecimal digits makes one raw byte: 4 then 1 give Raw(0x41).
    QTest::keyClick(edit, Qt::Key_4, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_1, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_F, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_G, Qt::ControlModifier);  // no hexadecimal digit
    // The G was ignored, so the F typed before it still waits and this F completes Raw(0xFF).
    QTest::keyClick(edit, Qt::Key_F, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_4, Qt::ControlModifier);  // a digit still to complete
    EXPECT_EQ(MacroOf(*edit), (ElementList{Char('A'), Char(0x20), Char(0x0D), Char(0x08),
                                           Char(0xC6), Raw(0x41), Raw(0xFF), Raw(0x40)}));
    // The eighth item has only its high digit; MacroOf already counts it as 0x40, while its text
    // shows the missing digit as "?".
    EXPECT_TRUE(edit->GetItem(7)->Incomplete());
    EXPECT_EQ(edit->GetItem(7)->Text(), QStringLiteral("0x4?"));
    EXPECT_EQ(edit->GetItem(6)->Text(), QStringLiteral("0xFF"));

    // Moving and deleting: Ctrl+Delete deletes backwards; Shift+Ctrl+Home selects up to the
    // start, and Delete deletes the selection.
    QTest::keyClick(edit, Qt::Key_Left);
    // Left puts the cursor before the incomplete item, so the backward delete takes the 0xFF item
    // and leaves seven.
    QTest::keyClick(edit, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(MacroOf(*edit).size(), 7u);
    // The selection runs from the cursor, just before Raw(0x40), to the start, so Delete leaves
    // only that item.
    QTest::keyClick(edit, Qt::Key_Home, Qt::ShiftModifier | Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(MacroOf(*edit), (ElementList{Raw(0x40)}));
}

TEST_F(AsciiCaptureTest, EveryChangeIsReportedAndAPastedKeyMacroGivesOnlyItsPauses) {
    TAsciiCaptureEdit edit;
    int changes = 0;
    edit.SetOnChange([&changes] { ++changes; });
    // The Command item loaded here becomes read-only in the character edit.
    edit.SetSequence(Sequence({Char('a'), Command(0x1B), Pause(5)}));
    EXPECT_GT(changes, 0);  // a load completes an update, which reports itself
    EXPECT_TRUE(edit.GetItem(1)->IsReadOnly());
    EXPECT_EQ(MacroOf(edit), (ElementList{Char('a'), Command(0x1B), Pause(5)}));

    // A key macro with a click, a pause and a set-1 code; pasted into the character edit, only
    // Pause(2) survives.
    TKeySequence keyMacro = Sequence({Click(kKeyA), Pause(2), Set1(125)});
    auto clip = std::make_unique<TKeyCaptureClipData>();
    clip->Sequence.Assign(keyMacro);
    ReplaceClipboardData(std::move(clip));
    // The cursor goes after the last item so the paste appends.
    edit.MoveTextEnd(false);
    edit.Paste();
    EXPECT_EQ(MacroOf(edit), (ElementList{Char('a'), Command(0x1B), Pause(5), Pause(2)}));

    // The menu's last action opens a submenu of 16 pauses; its first one appends Pause(1) at the
    // cursor.
    std::unique_ptr<QMenu> menu = edit.CreateMenu();
    QAction* pauses = menu->actions().last();
    ASSERT_NE(pauses->menu(), nullptr);
    EXPECT_EQ(pauses->menu()->actions().size(), 16);
    pauses->menu()->actions().first()->trigger();
    EXPECT_EQ(MacroOf(edit).back(), Pause(1));
}

// A serial port of the simulated machine with a terminal on it, and the character capture
// feeding the edit that has the focus.
class SerialCaptureTest : public AsciiCaptureTest {
  protected:
    // The placement takes the simulated port's path and name, so Start opens that line; every stop
    // the capture reports is recorded in stops_.
    void SetUp() override {
        line_ = &ports_.AddPort("ttyUSB0", &device_);
        link_ = MakeLink();
        capture_ = std::make_unique<TRS232_Capture>(*link_, busy_, world_.ui);
        placement_.DevicePath = line_->devicePath;
        placement_.PortName = line_->portName;
        placement_.BaudRate = 9600;
        FeedCaptureIntoFocusedEdit(*capture_, [this] { return &edit_; });
        capture_->OnStopped = [this](int result) { stops_.push_back(result); };
    }

    // The bytes are due at the current time and one Poll follows, so they reach the edit before
    // this returns.
    void Receive(const Bytes& bytes) {
        device_.SendAt(world_.clock.NowMs(), bytes);
        capture_->Poll();
    }

    sim::SimulatedSerialLine* line_ = nullptr;
    std::unique_ptr<TRS232_LinkLayer> link_;
    DeviceBusy busy_;
    std::unique_ptr<TRS232_Capture> capture_;
    TRS232DevicePlacement placement_;
    TAsciiCaptureEdit edit_;
    std::vector<int> stops_;
};

// 0x02 and 0x98 become raw bytes and the rest characters; after Stop a received byte is ignored,
// and a requested stop neither calls OnStopped nor shows a message.
TEST_F(SerialCaptureTest, BytesFromTheSerialPortBecomeCharactersAndRawBytes) {
    ASSERT_EQ(capture_->Start(placement_), rc::kOk);
    EXPECT_TRUE(line_->open);
    Receive({'O', 'K', 0x0D, 0x02});
    Receive({0xCF, 0xF0, 0x98});  // "Пр" and a byte Windows-1251 has no character for
    EXPECT_EQ(MacroOf(edit_), (ElementList{Char('O'), Char('K'), Char(0x0D), Raw(0x02), Char(0xCF),
                                           Char(0xF0), Raw(0x98)}));
    // Item 4 holds 0xCF, shown as its code page letter.
    EXPECT_EQ(edit_.GetItem(4)->Text(), QStringLiteral("П"));

    EXPECT_EQ(capture_->Stop(), rc::kOk);
    Receive({'X'});
    EXPECT_EQ(MacroOf(edit_).size(), 7u);
    EXPECT_TRUE(stops_.empty());
    EXPECT_TRUE(world_.ui.messages.empty());
}

// Pulling the port at the current time makes the next Poll fail: the capture stops with
// kTransferFailed, shows one message (the PortFailed text, then the error's text on a new line),
// and the bytes received earlier stay in the edit.
TEST_F(SerialCaptureTest, APortThatDisappearsStopsTheCaptureShowsWhyAndKeepsWhatCame) {
    ASSERT_EQ(capture_->Start(placement_), rc::kOk);
    Receive({'a', 'b'});
    line_->pulledAt = world_.clock.NowMs();
    capture_->Poll();
    EXPECT_FALSE(capture_->Running());
    EXPECT_EQ(stops_, (std::vector<int>{rc::kTransferFailed}));
    ASSERT_EQ(world_.ui.messages.size(), 1u);
    EXPECT_EQ(world_.ui.messages[0].text, CaptureTextOf(CaptureText::PortFailed).toStdString() +
                                              "\n" + ErrorCodeToText(rc::kTransferFailed));
    EXPECT_EQ(MacroOf(edit_), (ElementList{Char('a'), Char('b')}));
}

TEST_F(SerialCaptureTest, ADeviceThatFloodsTheEditStopsTheCaptureAtTheLimit) {
    ASSERT_EQ(capture_->Start(placement_), rc::kOk);
    const Bytes burst(128, 'z');
    // At most 20 bursts of 128 bytes, so a capture that never stops fails the test instead of
    // looping forever.
    for (int poll = 0; poll < 20 && capture_->Running(); ++poll) {
        Receive(burst);
    }
    EXPECT_FALSE(capture_->Running());
    // The element count is one more than the limit when the capture stops for fullness.
    EXPECT_EQ(edit_.GetElementCount() - 1, TCaptureEdit::kCaptureLimit);
    EXPECT_EQ(stops_, (std::vector<int>{TRS232_Capture::kStoppedFull}));
    ASSERT_EQ(world_.ui.messages.size(), 1u);
    EXPECT_EQ(world_.ui.messages[0].text, CaptureTextOf(CaptureText::CaptureFull).toStdString());
}

TEST_F(SerialCaptureTest, ADeviceOperationStopsTheCaptureAndNoCaptureStartsDuringOne) {
    ASSERT_EQ(capture_->Start(placement_), rc::kOk);
    {
        // While the guard lives a device operation holds the port: the running capture stops with
        // kInterfaceInUse and Start is refused, with no message shown; once the guard leaves
        // scope, Start succeeds again.
        const BusyGuard operation(busy_);
        EXPECT_FALSE(capture_->Running());
        EXPECT_EQ(stops_, (std::vector<int>{rc::kInterfaceInUse}));
        EXPECT_EQ(capture_->Start(placement_), rc::kInterfaceInUse);
        EXPECT_FALSE(capture_->Running());
    }
    EXPECT_TRUE(world_.ui.messages.empty());
    EXPECT_EQ(capture_->Start(placement_), rc::kOk);
}

TEST_F(SerialCaptureTest, APortInUseCannotBeCapturedFrom) {
    // A line already in use refuses Start, and polling a capture that is not running adds nothing.
    line_->inUse = true;
    EXPECT_EQ(capture_->Start(placement_), rc::kInterfaceInUse);
    EXPECT_FALSE(capture_->Running());
    capture_->Poll();
    EXPECT_TRUE(MacroOf(edit_).empty());
}

}  // namespace
}  // namespace zt
