// The device tests in the whole program on a simulated machine: the test menu in its order,
// and the test of the device's model opening after an upload, on the device the upload used.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "base/options.h"
#include "comm/testsManager.h"
#include "core/program_fixture.h"
#include "diagnostics/AsciiTest.h"
#include "diagnostics/diagnosticsUnit.h"
#include "diagnostics/keystest.h"
#include "editors/editorsUnit.h"
#include "editors/capture/ps2Capture.h"
#include "editors/capture/rs232Capture.h"

namespace zt::testing {
namespace {

// The program as main() starts it: the editors and their captures, then the device tests,
// then the main window.
class DeviceTestsProgramTest : public ProgramFixture {
  protected:
    DeviceTestsProgramTest() {
        editors_ = std::make_unique<TEditorsUnit>(program->Ui(), program->CommManager());
        RegisterDeviceTests(*program);
        // The main window builds its test menu when it is made: made again, after the tests.
        window.reset();
        window = std::make_unique<TfrmMainWindow>(*program);
    }
    ~DeviceTestsProgramTest() override {
        window.reset();
        editors_.reset();
    }

    // Runs what opens a modal window and looks at that window from inside its loop (made
    // active first, as the user's click would); the window is closed afterwards. The operation
    // pumps events while it talks to the device, so the window is watched for until it shows.
    static bool WithModalWindow(const std::function<void()>& open,
                                const std::function<void(QWidget&)>& look) {
        bool seen = false;
        QTimer watch;
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr || seen) {
                return;
            }
            seen = true;
            watch.stop();
            modal->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(modal));
            QApplication::processEvents();
            look(*modal);
            modal->close();
        });
        watch.start();
        open();
        return seen;
    }

    std::unique_ptr<TEditorsUnit> editors_;
};

TEST_F(DeviceTestsProgramTest, TheTestMenuOffersTheTestsInTheirOrder) {
    const QList<QAction*> entries = window->DiagnosticMenu()->actions();
    ASSERT_GE(entries.size(), 2);
    EXPECT_EQ(entries[0]->text(), QStringLiteral("PS/2 and USB devices testing"));
    EXPECT_EQ(entries[1]->text(), QStringLiteral("RS232 devices testing"));
    // From the menu the keyboard test opens without a device.
    EXPECT_TRUE(WithModalWindow([&] { entries[0]->trigger(); }, [](QWidget& modal) {
        auto* form = dynamic_cast<TfrmKeysTest*>(&modal);
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(form->Capturing());
    }));
    EXPECT_FALSE(PS2Capture()->Capturing());
}

TEST_F(DeviceTestsProgramTest, AnUploadOpensTheTestOfTheDevicesModelOnTheDevice) {
    program->Options().ShowTestWindow = true;

    NewProject(Row(kUsb64, "[PR]ZEPT USB"));
    EXPECT_TRUE(WithModalWindow([&] { Upload(); }, [](QWidget& modal) {
        auto* form = dynamic_cast<TfrmKeysTest*>(&modal);
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(form->Capturing());
    }));
    EXPECT_TRUE(ui.messages.empty());

    NewProject(Row(kRs232_32, "[PR]ZEPT RS232"));
    EXPECT_TRUE(WithModalWindow([&] { Upload(); }, [&](QWidget& modal) {
        auto* form = dynamic_cast<TfrmRS232Test*>(&modal);
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(form->PortList().currentText().startsWith(QStringLiteral("ttyS0")));
        EXPECT_TRUE(form->Connected());
        EXPECT_EQ(form->BaudList().currentData().toInt(), serialLine->baudRate);
    }));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_FALSE(RS232Capture()->Running());

    // Without the option the upload ends without a test.
    program->Options().ShowTestWindow = false;
    EXPECT_FALSE(WithModalWindow([&] { Upload(); }, [](QWidget&) {}));
}

}  // namespace
}  // namespace zt::testing
