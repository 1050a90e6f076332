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

// Holds the editors' unit, which starts inside the program fixture's start-up and must end
// before the program does.
struct EditorsHolder {
    std::unique_ptr<TEditorsUnit> editors;
};

// The program as main() starts it: the editors and their captures, then the device tests,
// then the main window.
class DeviceTestsProgramTest : protected EditorsHolder, public ProgramFixture {
  protected:
    DeviceTestsProgramTest()
        : ProgramFixture([this](Program& started) {
              editors = std::make_unique<TEditorsUnit>(started.Ui(), started.CommManager());
              RegisterDeviceTests(started);
          }) {}
    ~DeviceTestsProgramTest() override {
        window.reset();
        editors.reset();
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
