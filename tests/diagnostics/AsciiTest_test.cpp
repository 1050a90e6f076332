// The RS232 terminal test's window on the program's character capture over serial ports of a
// simulated machine: opened for a device at the rate and parity an upload gave it, the bytes on
// each page, a device that speaks another rate until the user picks it, a port in use, a port
// pulled out, and the port given back when the window is no longer active.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/errorbox.h"
#include "base/errorcodes.h"
#include "base/sharedstrings.h"
#include "comm/device_busy.h"
#include "comm/links/ll_rs232.h"
#include "comm/placement.h"
#include "comm/serial_link_fixture.h"
#include "diagnostics/AsciiTest.h"
#include "diagnostics/testEdits.h"
#include "editors/capture/asciiCaptureItem.h"
#include "editors/capture/captureTexts.h"
#include "editors/capture/rs232Capture.h"
#include "support/right_button_menu.h"

namespace zt {
namespace {

using namespace zt::testing;
using Bytes = std::vector<std::uint8_t>;
using Texts = std::vector<QString>;

const QColor kConnectedText(0, 128, 0);
const QColor kFailedText(255, 0, 0);

Texts ItemTexts(const TTestAsciiEdit& edit) {
    Texts texts;
    for (int i = 0; i < edit.GetElementCount() - 1; ++i) {
        texts.push_back(edit.GetItem(i)->Text());
    }
    return texts;
}

class TerminalTestWindowTest : public SerialLinkTest<TRS232_LinkLayer> {
  protected:
    static void SetUpTestSuite() {
        RegisterSharedStrings();
        RegisterCaptureTexts();
        RegisterErrorTexts();
        TRS232_LinkLayer::RegisterTexts();
        TAsciiTestDialog::RegisterTexts();
    }

    void SetUp() override {
        ports_.AddPort("ttyS0", nullptr);
        line_ = &ports_.AddPort("ttyUSB0", &device_);
        link_ = MakeLink();
        capture_ = std::make_unique<TRS232_Capture>(*link_, busy_, world_.ui);
        // Ports close 200 ms after they are let go, as the event loop would see to.
        world_.clock.AddListener([this](std::int64_t) { link_->CloseIfDue(); });
        other_.resize(200, 50);
    }

    void Open(const TRS232DevicePlacement* device) {
        form_ = std::make_unique<TfrmRS232Test>(*capture_, *link_, device);
        Activate(*form_);
    }

    static void Activate(QWidget& window) {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QApplication::processEvents();  // the window listens a moment after it became active
    }

    // The device sends the bytes; the capture polls once.
    void Receive(const Bytes& bytes) {
        device_.SendAt(world_.clock.NowMs(), bytes);
        capture_->Poll();
    }

    void ShowPage(TfrmRS232Test::Page page) { form_->Pages().setCurrentIndex(page); }

    // Picks an entry with the arrow keys, as a user without a mouse does.
    static void Choose(QComboBox& list, const QString& entry) {
        const int wanted = list.findText(entry);
        ASSERT_GE(wanted, 0) << entry.toStdString();
        list.setFocus();
        while (list.currentIndex() != wanted) {
            QTest::keyClick(&list, wanted > list.currentIndex() ? Qt::Key_Down : Qt::Key_Up);
        }
    }

    QColor ListColour() const { return form_->BaudList().palette().color(QPalette::ButtonText); }

    sim::SimulatedSerialLine* line_ = nullptr;
    std::unique_ptr<TRS232_LinkLayer> link_;
    DeviceBusy busy_;
    std::unique_ptr<TRS232_Capture> capture_;
    std::unique_ptr<TfrmRS232Test> form_;
    QLineEdit other_;
};

TEST_F(TerminalTestWindowTest, OpenedForADeviceItListensAtItsRateAndShowsEveryByteOnEachPage) {
    // The port dialog was last used for the other port; the device sits on ttyUSB0.
    link_->LastPortName = "ttyS0";
    line_->deviceBaudRate = 19200;
    line_->deviceParity = SerialParity::Odd;
    TRS232DevicePlacement device;
    device.DevicePath = line_->devicePath;
    device.PortName = line_->portName;
    device.BaudRate = 19200;
    device.Parity = SerialParity::Odd;
    Open(&device);

    EXPECT_TRUE(form_->PortList().currentText().startsWith(QStringLiteral("ttyUSB0: ")));
    EXPECT_EQ(form_->BaudList().currentText(), QStringLiteral("19200"));
    EXPECT_EQ(form_->ParityList().currentText(), QStringLiteral("ODD"));
    ASSERT_TRUE(form_->Connected());
    EXPECT_TRUE(line_->open);
    EXPECT_EQ(line_->baudRate, 19200);
    EXPECT_EQ(line_->parity, SerialParity::Odd);
    EXPECT_EQ(ListColour(), kConnectedText);

    const Bytes bytes{0x41, 0x05, 0xC0, 0x0D, 0x0A};
    Receive(bytes);
    EXPECT_EQ(ItemTexts(form_->Edit(TfrmRS232Test::kDecPage)),
              (Texts{"65", "05", "192", "13", "10"}));
    ShowPage(TfrmRS232Test::kHexPage);
    Receive(bytes);
    EXPECT_EQ(ItemTexts(form_->Edit(TfrmRS232Test::kHexPage)),
              (Texts{"0x41", "0x05", "0xC0", "0x0D", "0x0A"}));
    // Text: a carriage return is one line break, a line feed nothing; Windows-1251 letters.
    ShowPage(TfrmRS232Test::kNotepadPage);
    Receive({0x41, 0x0D, 0x0A, 0xC0, 0xE1});
    EXPECT_EQ(form_->Memo().toPlainText(), QStringLiteral("A\nАб"));
    EXPECT_EQ(ItemTexts(form_->Edit(TfrmRS232Test::kDecPage)).size(), 5u);
}

TEST_F(TerminalTestWindowTest, ADeviceAtAnotherRateIsHeardOnceTheUserPicksItsRate) {
    link_->LastPortName = "ttyUSB0";
    link_->LastBaudRate = 9600;
    line_->deviceBaudRate = 38400;
    Open(nullptr);
    ASSERT_TRUE(form_->Connected());
    EXPECT_EQ(line_->baudRate, 9600);
    Receive({'x', 'y'});
    EXPECT_EQ(form_->Edit(TfrmRS232Test::kDecPage).GetElementCount(), 1);

    Choose(form_->BaudList(), QStringLiteral("38400"));
    ASSERT_TRUE(form_->Connected());
    EXPECT_EQ(line_->baudRate, 38400);
    Receive({'O', 'K'});
    EXPECT_EQ(ItemTexts(form_->Edit(TfrmRS232Test::kDecPage)), (Texts{"79", "75"}));
    EXPECT_EQ(ListColour(), kConnectedText);
}

TEST_F(TerminalTestWindowTest, APortInUseShowsRedAndAPulledPortStopsListening) {
    line_->inUse = true;
    link_->LastPortName = "ttyUSB0";
    Open(nullptr);
    EXPECT_FALSE(form_->Connected());
    EXPECT_EQ(ListColour(), kFailedText);
    EXPECT_TRUE(world_.ui.messages.empty());  // the red lists say it all

    // Freed: any change of the choices tries again at once.
    line_->inUse = false;
    Choose(form_->ParityList(), QStringLiteral("MARK"));
    ASSERT_TRUE(form_->Connected());
    EXPECT_EQ(line_->parity, SerialParity::Mark);
    EXPECT_EQ(ListColour(), kConnectedText);

    line_->pulledAt = world_.clock.NowMs();
    capture_->Poll();
    EXPECT_FALSE(form_->Connected());
    EXPECT_FALSE(capture_->Running());
    EXPECT_EQ(ListColour(), kFailedText);
    ASSERT_EQ(world_.ui.messages.size(), 1u);  // the capture tells what happened to the port
    EXPECT_TRUE(form_->isVisible());
}

TEST_F(TerminalTestWindowTest, AnotherActiveWindowOrClosingGivesThePortBack) {
    link_->LastPortName = "ttyUSB0";
    Open(nullptr);
    ASSERT_TRUE(capture_->Running());
    Activate(other_);
    EXPECT_FALSE(form_->Connected());
    EXPECT_FALSE(capture_->Running());
    world_.clock.Advance(300);
    EXPECT_FALSE(line_->open);

    Activate(*form_);
    EXPECT_TRUE(capture_->Running());
    form_->close();
    EXPECT_FALSE(capture_->Running());
    EXPECT_EQ(capture_->OnByte, nullptr);
    EXPECT_EQ(capture_->OnStopped, nullptr);
    EXPECT_EQ(capture_->OnPollEnd, nullptr);
}

TEST_F(TerminalTestWindowTest, AFastDeviceIsReadToTheEndAtEveryPoll) {
    link_->LastPortName = "ttyUSB0";
    link_->LastBaudRate = 115200;
    Open(nullptr);
    ASSERT_TRUE(form_->Connected());
    // What 115200 baud brings in one poll interval, and more.
    Receive(Bytes(1500, 'z'));
    EXPECT_EQ(form_->Edit(TfrmRS232Test::kDecPage).GetElementCount() - 1, 1000);
    Receive({'!'});
    EXPECT_EQ(ItemTexts(form_->Edit(TfrmRS232Test::kDecPage)).back(), QStringLiteral("33"));
}

TEST_F(TerminalTestWindowTest, TheNotepadFollowsADeviceThatNeverStopsAndKeepsNoUndoHistory) {
    link_->LastPortName = "ttyUSB0";
    Open(nullptr);
    ASSERT_TRUE(form_->Connected());
    ShowPage(TfrmRS232Test::kNotepadPage);
    for (int number = 1; number <= 300; ++number) {
        const std::string line = "Line " + std::to_string(number) + ": Kovra\r\n";
        Receive(Bytes(line.begin(), line.end()));
    }
    QApplication::processEvents();
    TTestMemo& memo = form_->Memo();
    ASSERT_TRUE(memo.toPlainText().endsWith(QStringLiteral("Line 300: Kovra\n")));
    ASSERT_GT(memo.verticalScrollBar()->maximum(), 0);
    QTextCursor end(memo.document());
    end.movePosition(QTextCursor::End);
    EXPECT_TRUE(memo.viewport()->rect().contains(memo.cursorRect(end)));
    EXPECT_FALSE(memo.document()->isUndoAvailable());
}

// A notepad before the device sends (its text, where its caret stands and, when the user has
// selected text, where the selection's other end is), what the device sends, and what the
// notepad then shows. What was selected stays selected.
struct NotepadCase {
    const char* what;
    QString before = {};
    int caret = 0;
    int anchor = -1;  // none: nothing is selected
    std::string sent;
    QString shown;
};

QString Repeated(const QString& text, int times) {
    QString repeated;
    for (int i = 0; i < times; ++i) {
        repeated += text;
    }
    return repeated;
}

// Numbered lines of 99 characters, without a line break after the last: 1,999 of them take a
// notepad to just under its bound.
QString NumberedLines(int first, int count) {
    QStringList lines;
    for (int number = first; number < first + count; ++number) {
        lines += QStringLiteral("Line %1 ").arg(number, 4, 10, QChar(u'0')) + QString(89, u'.');
    }
    return lines.join(u'\n');
}

std::vector<NotepadCase> NotepadCases() {
    constexpr int kLine = TTestMemo::kMaxLineLength;
    // 64 characters: sixteen of them fill a notepad line.
    const std::string line = "Line: the quick brown fox jumps over the lazy dog 0123456789 ...";
    const QString shown = QString::fromStdString(line);
    const QString top = QStringLiteral("top\n");
    std::string lfOnly;
    for (int i = 0; i < 40; ++i) {
        lfOnly += line + "\n";
    }
    // A receipt, then a run without a line break that fills a line and starts the next.
    const std::string receipt =
        "Total 12.50 EUR paid by card\r\nThank you\r\n" + std::string(kLine + 76, 'x');
    const QString printed = QStringLiteral("Total 12.50 EUR paid by card\nThank you\n") +
                            QString(kLine, 'x') + "\n" + QString(76, 'x');
    // A full line as the device left it, the last one or one it went on from.
    const QString full(kLine, 'a');
    const QString goesOn = QStringLiteral("\n") + QString(100, 'b');
    const QString selectedLine = top + QStringLiteral("Selected text, the rest of its line");
    return {
        {.what = "lines ended by CR LF, one as long as a line may be",
         .sent = line + "\r\n" + std::string(kLine, 'a') + "\r\n" + line + "\r\n",
         .shown = shown + "\n" + QString(kLine, 'a') + "\n" + shown + "\n"},
        {.what = "lines ended by LF alone run on to the bound",
         .sent = lfOnly,
         .shown = Repeated(shown, 16) + "\n" + Repeated(shown, 16) + "\n" + Repeated(shown, 8)},
        {.what = "no line break at all",
         .sent = std::string(2500, '\xE6'),
         .shown = QString(kLine, u'ж') + "\n" + QString(kLine, u'ж') + "\n" + QString(452, u'ж')},
        {.what = "a line already near the bound",
         .before = top + QString(1000, 'a'),
         .caret = 1004,
         .sent = std::string(50, 'b') + "\r\n",
         .shown = top + QString(1000, 'a') + QString(24, 'b') + "\n" + QString(26, 'b') + "\n"},
        {.what = "in a line, whose rest goes on to a line of its own once the two pass the bound",
         .before = top + QString(600, 'a') + QString(400, 'c'),
         .caret = 604,
         .sent = std::string(100, 'b'),
         .shown = top + QString(600, 'a') + QString(100, 'b') + "\n" + QString(400, 'c')},
        {.what = "at the start of a full last line",
         .before = top + full,
         .caret = 4,
         .sent = receipt,
         .shown = top + printed + "\n" + full},
        {.what = "ten characters into a full last line",
         .before = top + full,
         .caret = 14,
         .sent = receipt,
         .shown = top + QString(10, 'a') + printed + "\n" + QString(kLine - 10, 'a')},
        {.what = "at the end of a full last line",
         .before = top + full,
         .caret = 4 + kLine,
         .sent = receipt,
         .shown = top + full + "\n" + printed},
        {.what = "at the start of a line the device went on from",
         .before = top + full + goesOn,
         .caret = 4,
         .sent = receipt,
         .shown = top + printed + "\n" + full + goesOn},
        {.what = "ten characters into a line the device went on from",
         .before = top + full + goesOn,
         .caret = 14,
         .sent = receipt,
         .shown = top + QString(10, 'a') + printed + "\n" + QString(kLine - 10, 'a') + goesOn},
        {.what = "at the end of a line the device went on from",
         .before = top + full + goesOn,
         .caret = 4 + kLine,
         .sent = receipt,
         .shown = top + full + "\n" + printed + goesOn},
        {.what = "at the top of a full notepad, whose last lines make room",
         .before = NumberedLines(1, 1999),
         .sent = receipt,
         .shown = printed + "\n" + NumberedLines(1, 1988)},
        {.what = "after the selected text",
         .before = selectedLine,
         .caret = 17,
         .anchor = 4,
         .sent = receipt,
         .shown = top + "Selected text" + printed + "\n" + ", the rest of its line"},
        {.what = "before the selected text",
         .before = selectedLine,
         .caret = 4,
         .anchor = 17,
         .sent = receipt,
         .shown = top + printed + "\n" + "Selected text, the rest of its line"},
    };
}

TEST_F(TerminalTestWindowTest, TheNotepadTakesAPollInOneEditAndBreaksLinesAtTheirBound) {
    link_->LastPortName = "ttyUSB0";
    Open(nullptr);
    ASSERT_TRUE(form_->Connected());
    ShowPage(TfrmRS232Test::kNotepadPage);
    TTestMemo& memo = form_->Memo();
    // Edits that put text in; making room at the bound only takes some away.
    int insertions = 0;
    const QMetaObject::Connection counting = QObject::connect(
        memo.document(), &QTextDocument::contentsChange,
        [&insertions](int /*from*/, int /*removed*/, int added) { insertions += added > 0; });
    // However the device's bytes fall into polls, the notepad shows the same.
    for (const std::size_t pollSize : {std::size_t{0}, std::size_t{7}}) {
        for (const NotepadCase& notepad : NotepadCases()) {
            SCOPED_TRACE(std::string(notepad.what) + ", polls of " + std::to_string(pollSize));
            memo.setPlainText(notepad.before);
            QTextCursor caret(memo.document());
            caret.setPosition(notepad.anchor < 0 ? notepad.caret : notepad.anchor);
            caret.setPosition(notepad.caret, QTextCursor::KeepAnchor);
            memo.setTextCursor(caret);
            const QString selected = caret.selectedText();
            const Bytes sent(notepad.sent.begin(), notepad.sent.end());
            if (pollSize == 0) {
                insertions = 0;
                Receive(sent);
                EXPECT_EQ(insertions, 1);
            } else {
                for (std::size_t at = 0; at < sent.size(); at += pollSize) {
                    const auto end = sent.begin() + std::min(sent.size(), at + pollSize);
                    Receive(Bytes(sent.begin() + at, end));
                }
            }
            EXPECT_EQ(memo.toPlainText(), notepad.shown);
            EXPECT_EQ(memo.textCursor().selectedText(), selected);
        }
    }
    QObject::disconnect(counting);
}

TEST_F(TerminalTestWindowTest, TheRightButtonsPressOffersClearOnEveryPage) {
    link_->LastPortName = "ttyUSB0";
    Open(nullptr);
    ASSERT_TRUE(form_->Connected());
    const QString clear = SharedCaption(Shared::Clear);
    for (const auto page :
         {TfrmRS232Test::kDecPage, TfrmRS232Test::kHexPage, TfrmRS232Test::kNotepadPage}) {
        SCOPED_TRACE(page);
        Activate(*form_);  // this platform takes the activation away with the menu
        ShowPage(page);
        Receive({'O', 'K'});
        const bool notepad = page == TfrmRS232Test::kNotepadPage;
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
