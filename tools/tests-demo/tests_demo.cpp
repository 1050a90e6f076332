// zeptool-tests-demo: the whole program, started as its entry point starts it, on a simulated
// machine in real time, for using the device tests as a technician does and taking screenshots
// (under Xvfb): a VANT-II USB keyboard (type 0x672) on the USB link, an RS485 keyboard with 129
// LEDs (0x650, bus address 5) behind a converter on ttyUSB0, and a magnetic stripe reader in
// USB HID mode that reads a card every four seconds (every other one with a bad track 3).
// Settings (and so the language) come from ZEPTOOL_SETTINGS. Uploading a new project of either
// keyboard opens its test; the tests are in Device ▸ Tests and diagnostic.

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <memory>

#include "base/clock.h"
#include "base/virtual_clock.h"
#include "catalogue/catalogue.h"
#include "core/program.h"
#include "core/window/mainwindow.h"
#include "diagnostics/diagnosticsUnit.h"
#include "editors/editorsUnit.h"
#include "editors/interfaces/interfaceDialogs.h"
#include "editors/keys/contentEditorsUnit.h"
#include "picture/editorContext.h"
#include "projects/projectClassesUnit.h"
#include "sim/card_reader.h"
#include "sim/frame_endpoints.h"
#include "sim/led_keyboard.h"
#include "sim/sim_hid_input.h"
#include "sim/sim_link_backends.h"
#include "sim/vant2_device.h"

namespace {

using namespace zt;

// Virtual time that passes as fast as real time while the program waits, with the windows'
// events processed meanwhile; a simulated device that answers at once moves it on itself.
class RealTimeClock final : public Clock {
  public:
    explicit RealTimeClock(VirtualClock& time) : time_(time) {}
    std::int64_t NowMs() override { return time_.NowMs(); }
    void SleepMs(int ms) override {
        QElapsedTimer elapsed;
        elapsed.start();
        while (elapsed.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(1);
        }
        time_.Advance(ms);
    }

  private:
    VirtualClock& time_;
};

constexpr std::uint16_t kUsbKeyboard = 0x672;
constexpr int kSwipeEveryMs = 4000;

sim::FrameIdentity UsbKeyboard() {
    sim::FrameIdentity identity;
    identity.deviceTypeId = kUsbKeyboard;
    return identity;
}

// A card read every few seconds; every other one the reader cannot read track 3.
void SwipeCards(sim::SimulatedHidInterface& reader, QObject& owner) {
    auto* timer = new QTimer(&owner);
    auto swipes = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [&reader, swipes] {
        const bool bad = ++*swipes % 2 == 0;
        reader.Send(sim::SwipeReport(
            {{{0, "%B4000001234567899^KOVRA/TEST^2512101000000000000?"},
              {0, ";4000001234567899=25121010000000000000?"},
              {bad ? sim::card_reader::kReadError : std::uint8_t{0}, bad ? "" : ";0123456789?"}}}));
    });
    timer->start(kSwipeEveryMs);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Kovra"));
    QApplication::setApplicationName(QStringLiteral("ZEPTOOL2"));

    VirtualClock time;
    RealTimeClock clock(time);
    sim::Vant2Device usbKeyboard(UsbKeyboard());
    sim::UsbFrameEndpoint usbWire(usbKeyboard);
    sim::LedKeyboard ledKeyboard(0x650, 0x0105);
    ledKeyboard.Type("Kovra\r");
    sim::Rs485FrameBus bus;
    bus.Attach(ledKeyboard);
    sim::SimulatedKeyboardPort keyboardPort(time, nullptr);
    sim::SimulatedHidDevices hid(time);
    hid.AddDevice(0x0121, "", &usbWire);
    sim::SimulatedSerialPorts serial(time);
    serial.AddPort("ttyUSB0", &bus);
    sim::SimulatedLinkBackends backends(keyboardPort, hid, serial);
    auto readers = std::make_unique<sim::SimulatedHidInputDevices>();
    sim::SimulatedHidInterface& reader = readers->Add(
        sim::card_reader::kVendorId, sim::card_reader::kProductId, sim::CardReaderDescriptor());

    Program::Config config{qEnvironmentVariable("ZEPTOOL_SETTINGS"), &backends};
    config.clock = &clock;
    Program program(config);
    const TEditorsUnit editors(program.Ui(), program.CommManager());
    const TContentEditorsUnit contentEditors(program);
    RegisterInterfaceDialogs(program.Editor().Dialogs());
    RegisterDeviceTestsOn(program, std::move(readers));
    RegisterProjectClasses(program.Catalogue().ProjectClasses(), program.ProjectEnvironment());

    TfrmMainWindow window(program);
    window.show();
    SwipeCards(reader, window);
    return QApplication::exec();
}
