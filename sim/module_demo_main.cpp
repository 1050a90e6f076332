// zeptool-module-demo: the fingerprint and touch-memory providers at work in their real
// progress windows, against the simulated modules inside a simulated keyboard on the PS/2 port,
// in real time. It shows what the windows look like at each stage (for screenshots and for
// trying the Cancel button), without the user dialogs that open them in the program.
//
//   zeptool-module-demo [--language 0|1] [--guidance N] [--upload] [--touch]
//     (default)     a finger capture that stops at the module's guidance N (default 2)
//     --upload      the users' upload of a keyboard upload (30 users, slowly)
//     --touch       a touch-memory read waiting for a key
// Exits when the operation ends (Cancel, or the time-outs of the providers) with its result.

#include <QApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QThread>
#include <cstdio>

#include "base/clock.h"
#include "base/errorbox.h"
#include "base/languages.h"
#include "base/options.h"
#include "base/settings_store.h"
#include "base/sharedstrings.h"
#include "base/virtual_clock.h"
#include "catalogue/catalogue.h"
#include "comm/comm_manager.h"
#include "comm/dc_list.h"
#include "comm/fingerprint/fp_ps2_provider.h"
#include "comm/frames/frame_layers.h"
#include "comm/link_services.h"
#include "comm/links/link_layers.h"
#include "comm/links/ll_rs232.h"
#include "comm/proj_registry.h"
#include "comm/testsManager.h"
#include "comm/touch/touch_ps2_provider.h"
#include "core/dialogs/fp_progress.h"
#include "core/dialogs/touch_progress.h"
#include "core/qt_ui_services.h"
#include "core/window/img_manager.h"
#include "model/dataKYN.h"
#include "sim/frame_endpoints.h"
#include "sim/kyn_module.h"
#include "sim/module_keyboard.h"
#include "sim/sim_hid_backend.h"
#include "sim/sim_kbd_driver.h"
#include "sim/sim_link_backends.h"
#include "sim/sim_serial_port.h"
#include "sim/touch_reader.h"
#include "sim/vant2_device.h"

namespace {

using namespace zt;

// Virtual time that passes as fast as real time, with the window's events processed while it
// passes, so that the simulated devices keep their timing and the windows stay alive.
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

struct Choice {
    int language = StringTable::kEnglish;
    int guidance = 2;
    bool upload = false;
    bool touch = false;
};

Choice ParseArguments(const QStringList& arguments) {
    Choice choice;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const QString next = i + 1 < arguments.size() ? arguments[i + 1] : QString();
        if (argument == QStringLiteral("--language")) {
            choice.language = next.toInt();
            ++i;
        } else if (argument == QStringLiteral("--guidance")) {
            choice.guidance = next.toInt();
            ++i;
        } else if (argument == QStringLiteral("--upload")) {
            choice.upload = true;
        } else if (argument == QStringLiteral("--touch")) {
            choice.touch = true;
        }
    }
    return choice;
}

void RegisterTexts(int language) {
    RegisterSharedStrings();
    RegisterErrorTexts();
    TRS232_LinkLayer::RegisterTexts();
    TfrmFPProgress::RegisterTexts();
    TfrmTouchProgress::RegisterTexts();
    TFPProgressNotifier::RegisterTexts();
    TKovra_Touch_Provider::RegisterTexts();
    Strings().SetLanguage(language);
}

// The type id of a keyboard with the module the demonstration needs.
sim::FrameIdentity KeyboardIdentity(bool touch) {
    sim::FrameIdentity identity;
    identity.deviceTypeId = touch ? 0x800 : 0x600;
    return identity;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const Choice choice = ParseArguments(QApplication::arguments());
    RegisterTexts(choice.language);

    VirtualClock time;
    RealTimeClock clock(time);
    QtPump pump;
    TImageManager images;
    QtUiServices ui(images);
    NullSettingsStore store;
    TOptionsBatch options(store);

    // The keyboard with both modules on the PS/2 port.
    sim::Vant2Device keyboard(KeyboardIdentity(choice.touch));
    sim::KynModule fingerprintModule(time);
    fingerprintModule.captureSteps = {{600, 12}, {900, static_cast<std::uint32_t>(choice.guidance)},
                                      {600000, 15}};
    // Data transfer: the module takes its time over each user, so that the bar can be watched.
    fingerprintModule.answerBusyMs = choice.upload ? 250 : 20;
    sim::TouchReader reader(time);
    // A key that takes the reader very long to read: the window waits with "Touch Key".
    reader.TouchKeyAt(1500, {1, 2, 3, 4, 5, 6, 7, 8}, 600000);
    sim::ModuleKeyboard device(time, keyboard, &fingerprintModule, &reader);
    sim::Ps2FrameEndpoint endpoint(device);
    sim::SimulatedKeyboardPort port(time, &endpoint);
    sim::SimulatedHidDevices hid(time);
    sim::SimulatedSerialPorts serial(time);
    sim::SimulatedLinkBackends backends(port, hid, serial);

    TCommManager manager(ui, pump, "search_jpg");
    const LinkLayers links =
        AddLinkLayers(manager.LinkLayers, LinkServices{clock, pump, ui, options}, backends);
    RegisterFrameLayers(manager, FrameLinksOf(links), clock, pump, [] { return false; });
    TCommunicationLayerList communicationLayers;
    TTestDialogsManager tests;
    TCatalogue catalogue(ui, pump);
    TProjectRegistry rows;
    catalogue.RegisterRows(rows, TCatalogueSingletons{manager, communicationLayers, tests});
    const ModuleProviderServices services{manager, rows, ui, pump, clock};

    int result = 0;
    if (choice.touch) {
        TKovra_Touch_Provider provider(services);
        std::string key;
        result = provider.ReadKey(key);
    } else if (choice.upload) {
        TKovra_FP_Provider provider(services);
        // The keyboard's upload holds the protocol open while the users go in.
        manager.ProtocolLayers.FindByName("[PR]ZEPT PS/2")->Open(TPS2DevicePlacement());
        TKYNData users;
        for (int i = 0; i < 30; ++i) {
            users.Users.AddNew().Template = std::string(300, static_cast<char>(i));
        }
        result = provider.UploadUsers(users);
    } else {
        TKovra_FP_Provider provider(services);
        std::string finger;
        result = provider.Capture(finger);
    }
    std::printf("result %d\n", result);
    return 0;
}
