// A customer display uploaded over RS232 in real time: the program's serial port backend, RS232
// link, display frame transport and protocol and display communication layer against
// zeptool-sim serving a display on a pseudo-terminal, every character taking its wire time.
// The project selects all 224 user characters and loads a screen-saver picture.
//
// The time is set against what the Part makes it: the wire time of the bytes exchanged
// (wire_s, bytes x 10 bits / baud) plus the 200 ms the display is given after each of its
// commands (waits_s: one wait per character written or checked, the greeting, the screen saver,
// the picture's address, and one before the leave command). time_per_expected is the time over
// their sum; cpu_s and cpu_per_time the program's CPU time and its share of the time.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/errorbox.h"
#include "base/errorcodes.h"
#include "base/options.h"
#include "base/settings_store.h"
#include "base/sharedstrings.h"
#include "comm/device_busy.h"
#include "comm/deviceinfo.h"
#include "comm/display/dc_vant2_vfd.h"
#include "comm/frames/pl_zept.h"
#include "comm/frames/tl_zept.h"
#include "comm/links/ll_rs232.h"
#include "comm/links/qt_serial_port.h"
#include "comm/placement.h"
#include "comm/vant2/dc_vant2.h"
#include "model/ErrorManager.h"
#include "model/projectDataSets.h"
#include "serial_bench.h"
#include "sim/zeptool_sim_process.h"
#include "support/data_set_row.h"

namespace zt {
namespace {

using bench::CountingSerialPort;
using bench::HeadlessUi;
using bench::Stretch;

constexpr int kBitsPerCharacter = 10;  // 8N1
constexpr double kWaitSeconds = 0.2;
// Every character written (a fresh display) or checked (a display that holds them already),
// the greeting, the screen saver, the picture's address and the pause before leaving.
constexpr int kWaits = 224 + 4;

// All 224 user characters, a picture, a greeting and a screen saver; the RS232 part at the
// benchmark's rate, so that the display stays on it.
std::unique_ptr<TVANT2_RS232_Customer_Display_ProjectData> FullDisplay(std::int32_t baudRate) {
    auto data = std::make_unique<TVANT2_RS232_Customer_Display_ProjectData>();
    TFontMatrix& font = *data->Font();
    for (std::size_t index = 0; index < TFontMatrix::kGlyphCount; ++index) {
        font.Defined[index] = true;
        for (std::size_t row = 0; row < TFontMatrix::kDotRows; ++row) {
            font.Glyphs[index][row] = static_cast<std::uint8_t>((index * 3 + row * 5 + 1) & 0x1F);
        }
    }
    TGridMatrix& picture = *data->Grid();
    picture.Action = TGridMatrix::kActionLoad;
    for (std::size_t cell = 0; cell < TGridMatrix::kCells; ++cell) {
        picture.Dots[cell][cell % 2][cell % 5][cell % 7] = true;
        picture.Add1[cell][0] = 1;
    }
    data->VFD()->Line1 = "BENCHMARK";
    data->VFD()->Line2 = "224 CHARACTERS";
    data->RS232()->BaudRate = baudRate;
    return data;
}

// The program's RS232 display stack over one port, on the real clock, with the placement of
// the simulator's port.
struct DisplayStack {
    DisplayStack(std::unique_ptr<SerialPort> port, const sim::SimToolProcess& simulator,
                 std::int32_t baudRate)
        : link({clock, pump, ui, options}, std::move(port),
               std::make_unique<QtSerialPortLister>()) {
        placement.DevicePath = simulator.PortPath();
        placement.BaudRate = baudRate;
        options.ShowTestWindow = false;
    }

    // The display at the placement, as a search would find it; none when it did not answer.
    TDeviceInfo* Find() {
        if (protocol.Open(placement) != rc::kOk || protocol.Detect(found, placement) != rc::kOk) {
            return nullptr;
        }
        protocol.Close();
        return &found.GetItem(0);
    }

    int Upload(TDeviceInfo& device, TAbstractRootDataList& data) {
        TErrorManager messages;
        return layer.Upload(device, row, row.BoundProgress(), data, messages);
    }

    SystemClock clock;
    NullPump pump;
    HeadlessUi ui;
    NullSettingsStore store;
    TOptionsBatch options{store};
    DeviceBusy busy;
    TRS232_LinkLayer link;
    TZEPT_USBRS232VFD_TransportLayer transport{&link, clock, pump};
    TZEPT_RS232VFD_ProtocolLayer protocol{transport};
    CommunicationServices services{ui, clock, options, busy, {}};
    TVant2VFD_RS232_CommunicationLayer layer{&protocol, services, pump};
    testing::DataSetRow row{ui, pump,
                            &testing::MakeData<TVANT2_RS232_Customer_Display_ProjectData>};
    TRS232DevicePlacement placement;
    TDeviceInfoList found;
};

void RegisterTexts() {
    static const bool registered = [] {
        RegisterSharedStrings();
        RegisterErrorTexts();
        TRS232_LinkLayer::RegisterTexts();
        return true;
    }();
    (void)registered;
}

// range(0): the baud rate; range(1): 1 when the display already holds the project's
// characters (an upload before the measured one put them there), so that each is only read.
void BM_UploadDisplayWith224CharactersAndAPicture(benchmark::State& state) {
    RegisterTexts();
    const auto baudRate = static_cast<std::int32_t>(state.range(0));
    const bool unchanged = state.range(1) != 0;
    std::string error;
    const auto simulator =
        sim::SimToolProcess::Start(ZEPTOOL_SIM_TOOL, {"--device", "display", "--throttle"}, error);
    if (!simulator) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto counting = std::make_unique<CountingSerialPort>(std::make_unique<QtSerialPort>());
    CountingSerialPort& port = *counting;
    DisplayStack stack(std::move(counting), *simulator, baudRate);
    TDeviceInfo* device = stack.Find();
    if (device == nullptr) {
        state.SkipWithError("the simulated display did not answer");
        return;
    }
    const auto project = FullDisplay(baudRate);
    if (unchanged && stack.Upload(*device, *project) != rc::kOk) {
        state.SkipWithError("the first upload failed");
        return;
    }
    for (auto _ : state) {
        port.bytes = 0;
        Stretch stretch;
        const int result = stack.Upload(*device, *project);
        stretch.Stop();
        if (result != rc::kOk) {
            state.SkipWithError(("upload failed: " + std::to_string(result)).c_str());
            break;
        }
        stretch.Report(state);
        const double wire = static_cast<double>(port.bytes) * kBitsPerCharacter / baudRate;
        const double waits = kWaits * kWaitSeconds;
        state.counters["wire_bytes"] = static_cast<double>(port.bytes);
        state.counters["wire_s"] = wire;
        state.counters["waits_s"] = waits;
        state.counters["expected_s"] = wire + waits;
        state.counters["time_per_expected"] = stretch.seconds / (wire + waits);
    }
}

BENCHMARK(BM_UploadDisplayWith224CharactersAndAPicture)
    ->ArgNames({"baud", "unchanged"})
    ->Args({9600, 0})
    ->Args({115200, 0})
    ->Args({9600, 1})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace zt
