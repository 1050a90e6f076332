// The largest VANT2 image uploaded over RS232 at 115200 baud, every step read back, through
// the program's own layers (RS232 link over a simulated serial port, frame transport and
// protocol, VANT2 communication layer) to a simulated keyboard on a virtual clock.
//
// Counters: image_bytes; wire_bytes, the bytes that crossed the line both ways; wire_s, the
// time they take on the line (bytes x 10 bits / 115200); device_s, the virtual time the
// exchange took: the device's answer delays (1 ms each) and the program's waits, the
// simulated line itself passing bytes at once; estimated_s = wire_s + device_s, what the
// upload takes with a real line, and estimated_per_wire. Google Benchmark's CPU time is the
// program's own work for one upload.

#include <benchmark/benchmark.h>

#include <memory>
#include <span>
#include <string>

#include "base/errorbox.h"
#include "base/errorcodes.h"
#include "base/options.h"
#include "base/settings_store.h"
#include "base/sharedstrings.h"
#include "base/virtual_clock.h"
#include "comm/comm_manager.h"
#include "comm/vant2/dc_vant2.h"
#include "comm/device_busy.h"
#include "comm/deviceinfo.h"
#include "comm/frames/frame_layers.h"
#include "comm/links/link_layers.h"
#include "comm/links/ll_RS485.h"
#include "comm/links/ll_ps2.h"
#include "comm/links/ll_rs232.h"
#include "comm/links/ll_usb.h"
#include "comm/proj_info.h"
#include "compilers/abstractcompiler.h"
#include "compilers/zeptCompiler.h"
#include "compilers/zeptImageAssembly.h"
#include "model/ErrorManager.h"
#include "model/projectDataSets.h"
#include "sim/frame_endpoints.h"
#include "sim/counting_endpoint.h"
#include "sim/sim_hid_backend.h"
#include "sim/sim_kbd_driver.h"
#include "sim/sim_link_backends.h"
#include "sim/sim_serial_port.h"
#include "sim/vant2_device.h"
#include "support/data_set_row.h"
#include "support/fake_ui.h"

namespace zt {
namespace {

constexpr std::int32_t kBaudRate = 115200;
constexpr double kBitsPerByte = 10;  // 8N1
constexpr int kLayers = 4;

// The biggest RS232 keyboard with every key on every layer sending as much as its record
// holds, with all sequences equally long.
std::unique_ptr<TVANT2_RS232_KBD128ProjectData> KeyboardSending(std::size_t characters) {
    auto data = std::make_unique<TVANT2_RS232_KBD128ProjectData>();
    data->RS232()->LayerCount = kLayers;
    data->RS232()->BaudRate = kBaudRate;
    TKeyMatrixData& matrix = *data->KeyMatrix();
    for (std::size_t key = 0; key < matrix.KeyCount(); ++key) {
        for (int layer = 0; layer < kLayers; ++layer) {
            TKeyLayer& content = matrix.GetKey(key)->Layers[layer];
            for (std::size_t i = 0; i < characters; ++i) {
                const auto c = static_cast<std::int32_t>('A' + (key + i) % 26);
                content.Down.Add(ElementKind::Character, c);
                content.Up.Add(ElementKind::Character, c);
            }
        }
    }
    return data;
}

// The largest image the compiler accepts for that keyboard.
std::unique_ptr<TVANT2_RS232_KBD128ProjectData> LargestProject(std::size_t& imageSize) {
    std::size_t fits = 1;
    std::size_t fails = 256;
    while (fails - fits > 1) {
        const std::size_t middle = (fits + fails) / 2;
        TErrorManager messages;
        CompileVant2Image(ZEPT_RS232_Compiler(), *KeyboardSending(middle), messages);
        (messages.ErrorCount() == 0 ? fits : fails) = middle;
    }
    auto project = KeyboardSending(fits);
    TErrorManager messages;
    imageSize = CompileVant2Image(ZEPT_RS232_Compiler(), *project, messages).size();
    return project;
}

sim::FrameIdentity BigKeyboard() {
    sim::FrameIdentity identity;
    identity.deviceTypeId = 0x640;
    identity.memoryUnits = 0;  // size code 2: 256 KiB
    identity.flags = 0x21;
    return identity;
}

// A machine with the keyboard on its serial port and the program's layers above it.
struct Machine {
    Machine() {
        sim::SimulatedLinkBackends backends(keyboardPort, hid, ports);
        const LinkLayers links =
            AddLinkLayers(manager.LinkLayers, LinkServices{clock, pump, ui, options}, backends);
        rs232 = &links.Rs232;
        RegisterFrameLayers(manager, FrameLinksOf(links), clock, pump, [] { return false; });
        ports.AddPort("ttyS1", &line);
        layers = CreateVant2CommunicationLayers(manager.ProtocolLayers, communication);
        row.CommunicationLayer = layers->RS232.get();
        options.ShowTestWindow = false;
    }

    // The search at 115200 baud, as the user picks it in the port dialog.
    TDeviceInfo* Find() {
        found.Clear();
        device.ClearRequests();
        ui.commPortAnswers.push_back(SerialPortChoice{0, kBaudRate, 0, false});
        if (manager.SearchDevices(*rs232, found) != rc::kOk || found.Count() != 1) {
            return nullptr;
        }
        return &found.GetItem(0);
    }

    VirtualClock clock;
    testing::FakeUi ui;
    NullPump pump;
    NullSettingsStore store;
    TOptionsBatch options{store};
    sim::Vant2Device device{BigKeyboard()};
    sim::SerialFrameEndpoint endpoint{device};
    sim::CountingEndpoint line{endpoint};
    sim::SimulatedKeyboardPort keyboardPort{clock, nullptr};
    sim::SimulatedHidDevices hid{clock};
    sim::SimulatedSerialPorts ports{clock};
    TCommManager manager{ui, pump, "search_jpg"};
    TRS232_LinkLayer* rs232 = nullptr;
    CommunicationServices communication{ui, clock, options, manager.Busy(), {}};
    std::unique_ptr<TVant2CommunicationLayers> layers;
    testing::DataSetRow row{ui, pump, &testing::MakeData<TVANT2_RS232_KBD128ProjectData>};
    TDeviceInfoList found;
};

void RegisterTexts() {
    static const bool registered = [] {
        RegisterSharedStrings();
        RegisterErrorTexts();
        RegisterCompilerTexts();
        TRS232_LinkLayer::RegisterTexts();
        RegisterVant2CommunicationTexts();
        return true;
    }();
    (void)registered;
}

void UploadLargestVant2ImageOverRs232WithVerify(benchmark::State& state) {
    RegisterTexts();
    std::size_t imageSize = 0;
    auto project = LargestProject(imageSize);
    Machine machine;
    std::uint64_t wireBytes = 0;
    std::int64_t deviceMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TDeviceInfo* device = machine.Find();
        if (device == nullptr) {
            state.SkipWithError("the keyboard was not found");
            break;
        }
        machine.line.bytes = 0;
        const std::int64_t start = machine.clock.NowMs();
        TErrorManager messages;
        state.ResumeTiming();
        const int result = machine.layers->RS232->Upload(
            *device, machine.row, machine.row.BoundProgress(), *project, messages);
        state.PauseTiming();
        if (result != rc::kOk) {
            state.SkipWithError(("upload failed: " + std::to_string(result)).c_str());
            break;
        }
        wireBytes = machine.line.bytes;
        deviceMs = machine.clock.NowMs() - start;
        state.ResumeTiming();
    }
    const double wireSeconds = static_cast<double>(wireBytes) * kBitsPerByte / kBaudRate;
    const double deviceSeconds = static_cast<double>(deviceMs) / 1000.0;
    state.counters["image_bytes"] = static_cast<double>(imageSize);
    state.counters["wire_bytes"] = static_cast<double>(wireBytes);
    state.counters["wire_s"] = wireSeconds;
    state.counters["device_s"] = deviceSeconds;
    state.counters["estimated_s"] = wireSeconds + deviceSeconds;
    state.counters["estimated_per_wire"] =
        wireSeconds > 0 ? (wireSeconds + deviceSeconds) / wireSeconds : 0;
}

BENCHMARK(UploadLargestVant2ImageOverRs232WithVerify)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zt
