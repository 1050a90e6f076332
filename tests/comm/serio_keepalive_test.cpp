// The Linux keyboard port as the program runs it, with the test build of the privileged
// helper on a fake sysfs tree and a short lease: the program's own timer keeps a held port
// through a pause in which nothing is asked of it.
#include "comm/links/serio_keepalive.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QEventLoop>
#include <QTimer>
#include <memory>

#include "../drivers/fake_serio_tree.h"
#include "base/clock.h"
#include "drivers/kbd_interface.h"
#include "drivers/linux/pkexec_port_helper.h"
#include "drivers/linux/serio_port_driver.h"

namespace zt {
namespace {

using testing::FakeSerioTree;

// The helper gives the port back after this long without a word from the program; the
// program's driver says a word this often while it holds the port.
constexpr int kLeaseMs = 1000;
constexpr int kKeepAliveMs = 100;
// A pause well beyond the lease, with nothing asked of the driver.
constexpr int kPauseMs = 2000;

// Runs the event loop for ms milliseconds of real time.
void ProcessEventsFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

class SerioKeepAliveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ::setenv("ZEPTOOL_KBDPORT_TEST_ROOT", tree_.Root().c_str(), 1);
        ::setenv("ZEPTOOL_KBDPORT_TEST_LEASE_MS", std::to_string(kLeaseMs).c_str(), 1);
    }
    void TearDown() override { ::unsetenv("ZEPTOOL_KBDPORT_TEST_LEASE_MS"); }

    // The driver over the test build of the helper, started as pkexec would start it.
    std::unique_ptr<SerioKeyboardPortDriver> MakeDriver() {
        kbdport::PkexecPortHelper::Setup setup;
        setup.pkexec = "/usr/bin/env";
        setup.helper = ZEPTOOL_KBDPORT_TESTROOT;
        setup.roots = tree_.Roots();
        setup.checkInstallation = false;
        SerioKeyboardPortDriver::Settings settings;
        settings.keepAliveMs = kKeepAliveMs;
        return std::make_unique<SerioKeyboardPortDriver>(
            clock_, std::make_unique<kbdport::PkexecPortHelper>(setup, nullptr), settings);
    }
    static void Capture(KeyboardPortDriver& driver, std::uint8_t mode) {
        const std::uint8_t input[4] = {mode, 0, 0, 0};
        std::size_t returned = 0;
        ASSERT_EQ(driver.Control(kbd::IOCTL_KBD_SET_MODE, input, {}, returned), DriverStatus::Ok);
    }

    FakeSerioTree tree_;
    SystemClock clock_;
};

TEST_F(SerioKeepAliveTest, AHeldPortIsKeptThroughALongPauseBetweenRequests) {
    KeepAliveKeyboardPortDriver driver(MakeDriver(), kKeepAliveMs);
    ASSERT_TRUE(driver.Open(kbd::kNtDevicePath));
    Capture(driver, 1);
    EXPECT_EQ(tree_.DriverControl(), "serio_raw");
    ProcessEventsFor(kPauseMs);
    EXPECT_EQ(tree_.DriverControl(), "serio_raw");
    Capture(driver, 1);  // the port is still the program's
    driver.Close();
    EXPECT_EQ(tree_.DriverControl(), "atkbd");
}

TEST_F(SerioKeepAliveTest, WithoutTheTimerTheLeaseLapsesInTheSamePause) {
    // What a program whose user interface hangs gets: the keyboard goes back to the system.
    std::unique_ptr<SerioKeyboardPortDriver> driver = MakeDriver();
    ASSERT_TRUE(driver->Open(kbd::kNtDevicePath));
    Capture(*driver, 1);
    EXPECT_EQ(tree_.DriverControl(), "serio_raw");
    ProcessEventsFor(kPauseMs);
    EXPECT_EQ(tree_.DriverControl(), "atkbd");
    driver->Close();
}

}  // namespace
}  // namespace zt
