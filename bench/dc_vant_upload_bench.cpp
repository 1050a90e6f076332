// The largest first-generation image uploaded with every step read back, through the
// program's own layers (the PS/2 link over the simulated keyboard port, or the RS232 link over
// a simulated serial port, the first-generation transport and protocol, the communication
// layer) to a simulated keyboard with 8 KiB of memory, the most any catalogued first-generation
// device has, on a virtual clock.
//
// Counters: image_bytes, the compiled image (the largest that fits below the descriptor);
// wire_bytes, the bytes that crossed the wire both ways; wire_s, the time they take there
// (PS/2: about 1 ms a byte either way, an 11-bit frame at the keyboard's 10-17 kHz clock;
// RS232: bytes x 10 bits / 9600); device_s, the virtual time the upload took: the keyboard's
// answer delays (1 ms each) and the program's waits, the simulated wire itself passing bytes
// at once; estimated_s = wire_s + device_s, what the upload takes on a real wire, and
// estimated_per_wire. Google Benchmark's CPU time is the program's own work for one upload.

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
#include "comm/deviceinfo.h"
#include "comm/frames/frame_layers.h"
#include "comm/gen1/dc_vantpyxqel.h"
#include "comm/gen1/vant_layers.h"
#include "comm/links/link_layers.h"
#include "comm/links/ll_ps2.h"
#include "comm/links/ll_rs232.h"
#include "comm/proj_info.h"
#include "comm/proj_registry.h"
#include "compilers/abstractcompiler.h"
#include "compilers/vantCompiler.h"
#include "compilers/vantImage.h"
#include "model/ErrorManager.h"
#include "model/projectDataSets.h"
#include "sim/counting_endpoint.h"
#include "sim/sim_hid_backend.h"
#include "sim/sim_kbd_driver.h"
#include "sim/sim_link_backends.h"
#include "sim/sim_serial_port.h"
#include "sim/vant_device.h"
#include "sim/vant_endpoints.h"
#include "support/data_set_row.h"
#include "support/fake_ui.h"

namespace zt {
namespace {

constexpr std::int32_t kBaudRate = 9600;
constexpr double kBitsPerSerialByte = 10;  // 8N1
constexpr double kPs2ByteSeconds = 0.001;
constexpr int kLayers = 4;
constexpr std::int32_t kMemory = 0x2000;
constexpr int kFirstLetter = 33;  // the key number of A
constexpr int kLetters = 26;

// One more element on a layer of a key: a key down on PS/2, a character on RS232, each one
// byte of the image. The first two elements tell the key's layers apart, so that no two
// records are alike and none is stored only once for several.
void AddElement(TKeyLayer& layer, std::size_t record, bool ps2) {
    const std::size_t count = layer.Down.Count();
    const std::size_t letter = count == 0   ? record % kLetters
                               : count == 1 ? record / kLetters % kLetters
                                            : count;
    const auto value = static_cast<std::int32_t>(letter % kLetters);
    if (ps2) {
        layer.Down.Add(ElementKind::KeyDown, kFirstLetter + value);
    } else {
        layer.Down.Add(ElementKind::Character, 'A' + value);
    }
}

std::size_t ImageSize(TAbstractVantCompiler& compiler, const TVANTProjectData& data) {
    TErrorManager messages;
    const std::size_t size = CompileVantImage(compiler, data, messages).size();
    return messages.ErrorCount() == 0 ? size : SIZE_MAX;
}

// The biggest keyboard of the interface on four layers with `count` elements on every layer
// of every key.
template <typename Data>
std::unique_ptr<Data> FilledProject(bool ps2, std::size_t count) {
    auto data = std::make_unique<Data>();
    (ps2 ? data->PS2()->LayerCount : data->RS232()->LayerCount) = kLayers;
    TKeyMatrixData& matrix = *data->KeyMatrix();
    for (std::size_t key = 0; key < matrix.KeyCount(); ++key) {
        for (int layer = 0; layer < kLayers; ++layer) {
            for (std::size_t i = 0; i < count; ++i) {
                AddElement(matrix.GetKey(key)->Layers[layer], key * kLayers + layer, ps2);
            }
        }
    }
    return data;
}

// That keyboard filled as far as the image still fits the memory below the descriptor: the
// same number of elements everywhere, then one more on as many layers as still fit.
template <typename Data>
std::unique_ptr<Data> LargestProject(TAbstractVantCompiler& compiler, bool ps2,
                                     std::size_t& imageSize) {
    const auto fits = [&compiler](const Data& data) {
        return vant::VantImageFits(ImageSize(compiler, data), kMemory);
    };
    std::size_t fitting = 0;
    std::size_t failing = kMemory;
    while (failing - fitting > 1) {
        const std::size_t middle = (fitting + failing) / 2;
        (fits(*FilledProject<Data>(ps2, middle)) ? fitting : failing) = middle;
    }
    std::unique_ptr<Data> data = FilledProject<Data>(ps2, fitting);
    TKeyMatrixData& matrix = *data->KeyMatrix();
    for (std::size_t key = 0; key < matrix.KeyCount(); ++key) {
        for (int layer = 0; layer < kLayers; ++layer) {
            TKeyLayer& content = matrix.GetKey(key)->Layers[layer];
            AddElement(content, key * kLayers + layer, ps2);
            if (!fits(*data)) {
                content.Down.Delete(content.Down.Count() - 1);
            }
        }
    }
    imageSize = ImageSize(compiler, *data);
    return data;
}

// A machine with the keyboard on its keyboard port or serial port and the program's layers
// above it.
struct Machine {
    explicit Machine(bool ps2) : ps2_(ps2) {
        sim::SimulatedLinkBackends backends(keyboardPort, hid, ports);
        const LinkLayers links =
            AddLinkLayers(manager.LinkLayers, LinkServices{clock, pump, ui, options}, backends);
        link = ps2 ? static_cast<TAbstractLinkLayer*>(&links.Ps2) : &links.Rs232;
        TVANT_PS2_TransportLayer& vantPs2 = AddVantPs2Transport(manager, links.Ps2, clock, pump);
        RegisterFrameLayers(manager, FrameLinksOf(links), clock, pump, [] { return false; });
        RegisterVantLayers(manager, vantPs2, links.Rs232, clock, pump, [] { return false; });
        if (!ps2) {
            ports.AddPort("ttyS1", &rs232Line);
        }
        layers = CreateVantCommunicationLayers(manager.ProtocolLayers, communication);
        options.ShowTestWindow = false;
        // Serial ports close 200 ms after they are let go, as the event loop would see to.
        TRS232_LinkLayer* rs232 = &links.Rs232;
        clock.AddListener([rs232](std::int64_t) { rs232->CloseIfDue(); });
    }

    TAbstractVant_CommunicationLayer* Layer() {
        return ps2_ ? static_cast<TAbstractVant_CommunicationLayer*>(layers->PS2.get())
                    : layers->RS232.get();
    }
    std::uint64_t& WireBytes() { return ps2_ ? ps2Line.bytes : rs232Line.bytes; }

    TDeviceInfo* Find() {
        found.Clear();
        ui.commPortAnswers.push_back(SerialPortChoice{0, kBaudRate, 0, false});
        if (manager.SearchDevices(*link, found) != rc::kOk || found.Count() != 1) {
            return nullptr;
        }
        return &found.GetItem(0);
    }

    bool ps2_;
    VirtualClock clock;
    testing::FakeUi ui;
    NullPump pump;
    NullSettingsStore store;
    TOptionsBatch options{store};
    sim::VantDevice device;
    sim::VantPs2Endpoint ps2Endpoint{device};
    sim::VantRs232Endpoint rs232Endpoint{device};
    sim::CountingEndpoint ps2Line{ps2Endpoint};
    sim::CountingEndpoint rs232Line{rs232Endpoint};
    sim::SimulatedKeyboardPort keyboardPort{clock, ps2_ ? &ps2Line : nullptr};
    sim::SimulatedHidDevices hid{clock};
    sim::SimulatedSerialPorts ports{clock};
    TCommManager manager{ui, pump, "search_jpg"};
    TAbstractLinkLayer* link = nullptr;
    CommunicationServices communication{ui, clock, options, manager.Busy(), {}};
    std::unique_ptr<TVantCommunicationLayers> layers;
    TDeviceInfoList found;
};

void RegisterTexts() {
    static const bool registered = [] {
        RegisterSharedStrings();
        RegisterErrorTexts();
        RegisterCompilerTexts();
        TRS232_LinkLayer::RegisterTexts();
        return true;
    }();
    (void)registered;
}

template <typename Data>
void UploadLargestImage(benchmark::State& state, bool ps2) {
    RegisterTexts();
    TAbstractVantCompiler& compiler =
        ps2 ? static_cast<TAbstractVantCompiler&>(VANT_PS_Compiler()) : VANT_RS232_Compiler();
    // Made once: every run of the benchmark uploads the same project.
    static std::size_t imageSize = 0;
    static const std::unique_ptr<Data> project = LargestProject<Data>(compiler, ps2, imageSize);
    Machine machine(ps2);
    testing::DataSetRow row(machine.ui, machine.pump, &testing::MakeData<Data>);
    std::uint64_t wireBytes = 0;
    std::int64_t deviceMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TDeviceInfo* device = machine.Find();
        if (device == nullptr) {
            state.SkipWithError("the keyboard was not found");
            break;
        }
        machine.WireBytes() = 0;
        const std::int64_t start = machine.clock.NowMs();
        TErrorManager messages;
        state.ResumeTiming();
        const int result =
            machine.Layer()->Upload(*device, row, row.BoundProgress(), *project, messages);
        state.PauseTiming();
        if (result != rc::kOk) {
            state.SkipWithError(("upload failed: " + std::to_string(result)).c_str());
            break;
        }
        wireBytes = machine.WireBytes();
        deviceMs = machine.clock.NowMs() - start;
        state.ResumeTiming();
    }
    const double wireSeconds =
        ps2 ? static_cast<double>(wireBytes) * kPs2ByteSeconds
            : static_cast<double>(wireBytes) * kBitsPerSerialByte / kBaudRate;
    const double deviceSeconds = static_cast<double>(deviceMs) / 1000.0;
    state.counters["image_bytes"] = static_cast<double>(imageSize);
    state.counters["wire_bytes"] = static_cast<double>(wireBytes);
    state.counters["wire_s"] = wireSeconds;
    state.counters["device_s"] = deviceSeconds;
    state.counters["estimated_s"] = wireSeconds + deviceSeconds;
    state.counters["estimated_per_wire"] =
        wireSeconds > 0 ? (wireSeconds + deviceSeconds) / wireSeconds : 0;
}

void UploadLargestImageOverPs2WithVerify(benchmark::State& state) {
    UploadLargestImage<TVANTKBD128ProjectData>(state, true);
}

void UploadLargestImageOverRs232WithVerify(benchmark::State& state) {
    UploadLargestImage<TVANT_RS232_KBD96ProjectData>(state, false);
}

BENCHMARK(UploadLargestImageOverPs2WithVerify)->Unit(benchmark::kMillisecond);
BENCHMARK(UploadLargestImageOverRs232WithVerify)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zt
