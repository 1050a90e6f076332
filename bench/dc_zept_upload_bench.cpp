// The largest ZEPT USB image uploaded with every step read back, through the program's own
// layers (USB link over a simulated HID device, frame transport and protocol, ZEPT
// communication layer) to a simulated modular keyboard with eight 128-key modules, on a
// virtual clock. The device sits on a full-speed interrupt pipe: one 8-byte report per
// millisecond each way, and it answers as soon as a request has arrived, so every
// millisecond of the upload beyond the reports' own is the program's.
//
// Counters: image_bytes; reports, both ways; wire_s, the reports' time (one millisecond
// each); upload_s, the virtual time of the upload; time_per_wire. Google Benchmark's CPU time
// is the work of one upload (the program's and the simulated device's).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <utility>

#include "base/errorbox.h"
#include "base/errorcodes.h"
#include "base/options.h"
#include "base/settings_store.h"
#include "base/sharedstrings.h"
#include "base/virtual_clock.h"
#include "comm/comm_manager.h"
#include "comm/deviceinfo.h"
#include "comm/frames/frame_layers.h"
#include "comm/links/link_layers.h"
#include "comm/links/ll_RS485.h"
#include "comm/links/ll_ps2.h"
#include "comm/links/ll_rs232.h"
#include "comm/links/ll_usb.h"
#include "comm/zept/dc_zept.h"
#include "compilers/abstractcompiler.h"
#include "compilers/zeptCompiler.h"
#include "compilers/zeptImageAssembly.h"
#include "model/ErrorManager.h"
#include "model/zeptModules.h"
#include "sim/frame_endpoints.h"
#include "sim/sim_hid_backend.h"
#include "sim/sim_kbd_driver.h"
#include "sim/sim_link_backends.h"
#include "sim/sim_serial_port.h"
#include "sim/zept_device.h"
#include "support/data_set_row.h"
#include "support/fake_ui.h"
#include "support/largest_zept_keyboard.h"

namespace zt {
namespace {

using testing::kLargestZeptModules;
using testing::LargestZeptInterface;
using testing::LargestZeptKeyboard;

constexpr int kReportIntervalMs = 1;

// A HID device on an interrupt pipe: the program's reports reach the device one interval
// after another, and the device's own leave one interval apart (its endpoint's timing).
// Counts the reports both ways.
class PacedReportEndpoint final : public sim::ReportEndpoint {
  public:
    using Payload = std::array<std::uint8_t, kPayloadSize>;

    explicit PacedReportEndpoint(sim::ReportEndpoint& device) : device_(device) {}

    std::uint64_t reports = 0;

    void HostWroteReport(std::span<const std::uint8_t, kPayloadSize> payload,
                         std::int64_t nowMs) override {
        ++reports;
        arrivesAt_ = std::max(arrivesAt_, nowMs) + kReportIntervalMs;
        Payload copy{};
        std::copy(payload.begin(), payload.end(), copy.begin());
        onTheWay_.emplace_back(arrivesAt_, copy);
    }
    bool DeviceSentReport(std::span<std::uint8_t, kPayloadSize> payload,
                          std::int64_t nowMs) override {
        Deliver(nowMs);
        if (!device_.DeviceSentReport(payload, nowMs)) {
            return false;
        }
        ++reports;
        return true;
    }
    std::int64_t NextReportAt() const override {
        return onTheWay_.empty() ? device_.NextReportAt() : onTheWay_.front().first;
    }

  private:
    void Deliver(std::int64_t nowMs) {
        while (!onTheWay_.empty() && onTheWay_.front().first <= nowMs) {
            device_.HostWroteReport(onTheWay_.front().second, onTheWay_.front().first);
            onTheWay_.pop_front();
        }
    }

    sim::ReportEndpoint& device_;
    std::deque<std::pair<std::int64_t, Payload>> onTheWay_;
    std::int64_t arrivesAt_ = 0;
};

sim::FrameIdentity BigKeyboard() {
    sim::FrameIdentity identity;
    identity.deviceTypeId = sim::ZeptTypeId(sim::ZeptModel::Usb);
    identity.memoryUnits = 0;  // size code 2: 256 KiB
    identity.flags = 0x21;
    return identity;
}

// A machine with the keyboard on a USB port and the program's layers above it.
struct Machine {
    Machine() {
        endpoint.timing = {kReportIntervalMs, kReportIntervalMs};
        sim::SimulatedLinkBackends backends(keyboardPort, hid, ports);
        const LinkLayers links =
            AddLinkLayers(manager.LinkLayers, LinkServices{clock, pump, ui, options}, backends);
        usb = &links.Usb;
        RegisterFrameLayers(manager, FrameLinksOf(links), clock, pump, [] { return false; });
        hid.AddDevice(0x0121, options.UsbManufacturer, &line);
        layers = CreateZeptCommunicationLayers(manager.ProtocolLayers, communication);
        row.CommunicationLayer = layers->USB.get();
        options.ShowTestWindow = false;
    }

    TDeviceInfo* Find() {
        found.Clear();
        device.recordRequests = false;
        if (manager.SearchDevices(*usb, found) != rc::kOk || found.Count() != 1) {
            return nullptr;
        }
        return &found.GetItem(0);
    }

    VirtualClock clock;
    testing::FakeUi ui;
    NullPump pump;
    NullSettingsStore store;
    TOptionsBatch options{store};
    sim::ZeptDevice device{sim::ZeptModel::Usb, BigKeyboard(), kLargestZeptModules};
    sim::UsbFrameEndpoint endpoint{device};
    PacedReportEndpoint line{endpoint};
    sim::SimulatedKeyboardPort keyboardPort{clock, nullptr};
    sim::SimulatedHidDevices hid{clock};
    sim::SimulatedSerialPorts ports{clock};
    TCommManager manager{ui, pump, "search_jpg"};
    TUSB_LinkLayer* usb = nullptr;
    CommunicationServices communication{ui, clock, options, manager.Busy(), {}};
    std::unique_ptr<TZeptCommunicationLayers> layers;
    testing::DataSetRow row{ui, pump, &testing::MakeData<TZEPT_USB_ProjectData>};
    TDeviceInfoList found;
};

void RegisterTexts() {
    static const bool registered = [] {
        RegisterSharedStrings();
        RegisterErrorTexts();
        RegisterCompilerTexts();
        TRS232_LinkLayer::RegisterTexts();
        RegisterZeptCommunicationTexts();
        RegisterZEPTModules();
        return true;
    }();
    (void)registered;
}

void UploadLargestZeptImageOverUsbWithVerify(benchmark::State& state) {
    RegisterTexts();
    const auto project = LargestZeptKeyboard(LargestZeptInterface::USB);
    TErrorManager compiled;
    const std::size_t imageSize =
        CompileZeptImage(ZEPT_USB_Compiler(), *project, compiled, 3).size();
    Machine machine;
    std::uint64_t reports = 0;
    std::int64_t uploadMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TDeviceInfo* device = machine.Find();
        if (device == nullptr) {
            state.SkipWithError("the keyboard was not found");
            break;
        }
        machine.line.reports = 0;
        const std::int64_t start = machine.clock.NowMs();
        TErrorManager messages;
        state.ResumeTiming();
        const int result =
            machine.layers->USB->Upload(*device, machine.row, {}, *project, messages);
        state.PauseTiming();
        if (result != rc::kOk) {
            state.SkipWithError(("upload failed: " + std::to_string(result)).c_str());
            break;
        }
        reports = machine.line.reports;
        uploadMs = machine.clock.NowMs() - start;
        state.ResumeTiming();
    }
    const double wireSeconds = static_cast<double>(reports) * kReportIntervalMs / 1000.0;
    const double uploadSeconds = static_cast<double>(uploadMs) / 1000.0;
    state.counters["image_bytes"] = static_cast<double>(imageSize);
    state.counters["reports"] = static_cast<double>(reports);
    state.counters["wire_s"] = wireSeconds;
    state.counters["upload_s"] = uploadSeconds;
    state.counters["time_per_wire"] = wireSeconds > 0 ? uploadSeconds / wireSeconds : 0;
}

BENCHMARK(UploadLargestZeptImageOverUsbWithVerify)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zt
