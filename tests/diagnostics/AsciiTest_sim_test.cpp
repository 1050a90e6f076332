// The RS232 terminal test in real time on this machine's serial port backend, against
// zeptool-sim's talking device on a pseudo-terminal: silent at the wrong rate, its lines on
// every page once the user picks the rate the device speaks.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "base/errorbox.h"
#include "base/sharedstrings.h"
#include "comm/device_busy.h"
#include "comm/sim_tool_fixture.h"
#include "diagnostics/AsciiTest.h"
#include "diagnostics/testEdits.h"
#include "editors/capture/asciiCaptureItem.h"
#include "editors/capture/captureTexts.h"
#include "editors/capture/rs232Capture.h"

namespace zt::testing {
namespace {

class TerminalAgainstSimulatorTest : public SimToolFixture {
  protected:
    // The texts are registered once for the whole suite, before any test builds the window or the
    // capture.
    static void SetUpTestSuite() {
        RegisterSharedStrings();
        RegisterCaptureTexts();
        RegisterErrorTexts();
        TRS232_LinkLayer::RegisterTexts();
        TAsciiTestDialog::RegisterTexts();
    }
};

TEST_F(TerminalAgainstSimulatorTest, TheDevicesLinesArriveOnceTheRateIsTheOneItSpeaks) {
    ASSERT_NO_FATAL_FAILURE(StartSimulator({"--device", "terminal", "--baud", "19200", "--line",
                                            "hello %n\\r\\n", "--every", "40",
                                            "--stop-with-parent"}));
    DeviceBusy busy;
    TRS232_Capture capture(*link_, busy, ui_);
    TRS232DevicePlacement device;
    device.DevicePath = simulator_->PortPath();
    // The window starts at 9600 while the simulated device speaks 19200.
    device.BaudRate = 9600;
    TfrmRS232Test form(capture, *link_, &device);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.Connected(); }));

    form.Pages().setCurrentIndex(TfrmRS232Test::kNotepadPage);
    // During this wait only bytes at the wrong rate arrive, and the notepad must stay empty.
    QTest::qWait(300);
    EXPECT_TRUE(form.Memo().toPlainText().isEmpty());  // at 9600 nothing gets through

    // Changing the rate reconnects at once, so Connected holds right after the change.
    form.BaudList().setCurrentIndex(form.BaudList().findText(QStringLiteral("19200")));
    ASSERT_TRUE(form.Connected());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return form.Memo().toPlainText().count(QStringLiteral("hello ")) >= 3; }, 5000));
    // Every line whole, each on its own line.
    const QStringList lines = form.Memo().toPlainText().split('\n', Qt::SkipEmptyParts);
    // The last line is skipped because it may still be arriving. Each earlier line starts with
    // "hello 0" and is 10 characters long once its line end has become a break.
    for (int i = 0; i + 1 < lines.size(); ++i) {
        EXPECT_TRUE(lines[i].startsWith(QStringLiteral("hello 0"))) << lines[i].toStdString();
        EXPECT_EQ(lines[i].size(), 10) << lines[i].toStdString();
    }

    form.Pages().setCurrentIndex(TfrmRS232Test::kHexPage);
    TTestAsciiEdit& hex = form.Edit(TfrmRS232Test::kHexPage);
    // More than 12 bytes are awaited so a CR LF pair can appear. The element count includes one
    // extra element, which the loop leaves out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return hex.GetElementCount() > 12; }, 5000));
    bool sawLineEnd = false;
    for (int i = 0; i + 1 < hex.GetElementCount() - 1; ++i) {
        sawLineEnd |= hex.GetItem(i)->Text() == QStringLiteral("0x0D") &&
                      hex.GetItem(i + 1)->Text() == QStringLiteral("0x0A");
    }
    EXPECT_TRUE(sawLineEnd);
    // No message is expected at any point, not even while the rate was wrong.
    EXPECT_TRUE(ui_.messages.empty());
    form.close();
    // Closing the window stops the capture.
    EXPECT_FALSE(capture.Running());
}

}  // namespace
}  // namespace zt::testing
