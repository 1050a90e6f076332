// The program's RS232 stack (serial port backend, link, frame transport and protocol) against
// zeptool-sim on a pseudo-terminal at 115200 baud. A 64 KiB write-and-verify, and the ZEPT
// communication layer's upload of its largest image: the time each takes against the wire
// time of the bytes exchanged, and the CPU time the program spends meanwhile, which is
// almost all waiting for the device. And a device that never answers: the CPU time of
// waiting alone.

#include <benchmark/benchmark.h>
#include <poll.h>
#include <sys/prctl.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/errorcodes.h"
#include "base/options.h"
#include "base/settings_store.h"
#include "comm/device_busy.h"
#include "comm/deviceinfo.h"
#include "comm/frames/pl_zept.h"
#include "comm/frames/tl_zept.h"
#include "comm/links/ll_rs232.h"
#include "comm/links/qt_serial_port.h"
#include "comm/placement.h"
#include "comm/proj_info.h"
#include "comm/zept/dc_zept.h"
#include "compilers/abstractcompiler.h"
#include "model/ErrorManager.h"
#include "model/zeptModules.h"
#include "serial_bench.h"
#include "sim/zeptool_sim_process.h"
#include "support/largest_zept_keyboard.h"

namespace zt {
namespace {

using bench::CountingSerialPort;
using bench::HeadlessUi;
using bench::Stretch;

constexpr std::int32_t kBaudRate = 115200;
constexpr int kBitsPerCharacter = 10;  // 8N1
constexpr std::size_t kImageSize = 64 * 1024;

std::vector<std::uint8_t> Image() {
    std::vector<std::uint8_t> image(kImageSize);
    std::uint32_t state = 0x12345678;
    for (std::uint8_t& byte : image) {
        state = state * 1103515245 + 12345;
        byte = static_cast<std::uint8_t>(state >> 16);
    }
    return image;
}

// The program's RS232 stack over one port: link, frame transport and protocol, on the real
// clock, with the placement of the simulator's port at the benchmark's rate.
struct Rs232Stack {
    Rs232Stack(std::unique_ptr<SerialPort> port, const sim::SimToolProcess& simulator)
        : link({clock, pump, ui, options}, std::move(port),
               std::make_unique<QtSerialPortLister>()) {
        placement.DevicePath = simulator.PortPath();
        placement.BaudRate = kBaudRate;
    }

    SystemClock clock;
    NullPump pump;
    HeadlessUi ui;
    NullSettingsStore store;
    TOptionsBatch options{store};
    TRS232_LinkLayer link;
    TZEPT_USBRS232_TransportLayer transport{&link, clock, pump};
    TZEPT_RS232_ProtocolLayer protocol{transport};
    TRS232DevicePlacement placement;
};

// zeptool-sim started with these arguments, and the program's stack on its port counting the
// bytes both ways; none, with the benchmark skipped, when the tool does not start.
struct CountedLine {
    std::unique_ptr<sim::SimToolProcess> simulator;
    CountingSerialPort* port = nullptr;
    std::unique_ptr<Rs232Stack> stack;
};

std::optional<CountedLine> StartCountedLine(benchmark::State& state,
                                            const std::vector<std::string>& arguments) {
    std::string error;
    CountedLine line;
    line.simulator = sim::SimToolProcess::Start(ZEPTOOL_SIM_TOOL, arguments, error);
    if (!line.simulator) {
        state.SkipWithError(error.c_str());
        return std::nullopt;
    }
    auto counting = std::make_unique<CountingSerialPort>(std::make_unique<QtSerialPort>());
    line.port = counting.get();
    line.stack = std::make_unique<Rs232Stack>(std::move(counting), *line.simulator);
    return line;
}

// The stretch as the iteration's time, against the wire time of the bytes exchanged.
void ReportAgainstWire(benchmark::State& state, const Stretch& stretch, std::uint64_t bytes) {
    stretch.Report(state);
    const double wire = static_cast<double>(bytes) * kBitsPerCharacter / kBaudRate;
    state.counters["wire_bytes"] = static_cast<double>(bytes);
    state.counters["wire_s"] = wire;
    state.counters["time_per_wire"] = stretch.seconds / wire;
}

// range(0): 1 when every character takes its wire time; range(1): the interval in
// microseconds at which the device's bytes reach the program in bursts (0: byte by byte).
void BM_WriteAndVerify64KiB(benchmark::State& state) {
    std::vector<std::string> arguments{"--baud",     std::to_string(kBaudRate),
                                       "--memory",   "64K",
                                       "--burst-us", std::to_string(state.range(1))};
    if (state.range(0) != 0) {
        arguments.push_back("--throttle");
    }
    std::optional<CountedLine> line = StartCountedLine(state, arguments);
    if (!line) {
        return;
    }
    CountingSerialPort& port = *line->port;
    TZEPT_RS232_ProtocolLayer& protocol = line->stack->protocol;
    const TRS232DevicePlacement& placement = line->stack->placement;
    TDeviceInfoList devices;
    if (protocol.Open(placement) != rc::kOk || protocol.Detect(devices, placement) != rc::kOk) {
        state.SkipWithError("the simulator did not answer");
        return;
    }
    const std::vector<std::uint8_t> image = Image();
    std::vector<std::uint8_t> back(image.size());
    for (auto _ : state) {
        port.bytes = 0;
        Stretch stretch;
        const bool done =
            protocol.EnterProgramming() == rc::kOk && protocol.WriteMemory(0, image) == rc::kOk &&
            protocol.ReadMemory(0, back) == rc::kOk && protocol.LeaveProgramming() == rc::kOk;
        stretch.Stop();
        if (!done || back != image) {
            state.SkipWithError("the image did not come back as written");
            break;
        }
        ReportAgainstWire(state, stretch, port.bytes);
    }
    protocol.Close();
}

// What a ZEPT upload needs besides its protocol: a row that makes the RS232 keyboard's data
// set, the device held, no provider, no progress window.
class ZeptRs232Row final : public TProjectInfo {
  public:
    using TProjectInfo::TProjectInfo;
    TAbstractProject* CreateNewProject() override { return nullptr; }
    TAbstractProject* CreateProjectFromData(const TAbstractRootDataList&) override {
        return nullptr;
    }
    std::unique_ptr<TAbstractRootDataList> CreateProjectData() override {
        return std::make_unique<TZEPT_RS232_ProjectData>();
    }
};

// The ZEPT communication layer's whole upload of the largest RS232 image (eight 128-key
// modules, four layers; compile, write in 16-byte steps, read every step back, settings
// block, reader modules, leave programming mode) to zeptool-sim's modular keyboard, every
// character taking its wire time; range(0): the interval in microseconds at which the
// device's bytes reach the program in bursts (0: byte by byte).
void BM_UploadLargestZeptImageWithVerify(benchmark::State& state) {
    static const bool registered = [] {
        RegisterCompilerTexts();
        RegisterZeptCommunicationTexts();
        RegisterZEPTModules();
        return true;
    }();
    (void)registered;
    std::optional<CountedLine> line =
        StartCountedLine(state, {"--device", "zept", "--modules", "11,11,11,11,11,11,11,11",
                                 "--memory", "256K", "--baud", std::to_string(kBaudRate),
                                 "--throttle", "--burst-us", std::to_string(state.range(0))});
    if (!line) {
        return;
    }
    CountingSerialPort& port = *line->port;
    Rs232Stack& stack = *line->stack;
    TDeviceInfoList devices;
    if (stack.protocol.Open(stack.placement) != rc::kOk ||
        stack.protocol.Detect(devices, stack.placement) != rc::kOk) {
        state.SkipWithError("the simulator did not answer");
        return;
    }
    stack.protocol.Close();
    DeviceBusy busy;
    const CommunicationServices services{stack.ui, stack.clock, stack.options, busy, {}};
    TZEPT_RS232_CommunicationLayer layer(&stack.protocol, services);
    ZeptRs232Row row(stack.ui, stack.pump);
    const auto project = testing::LargestZeptKeyboard(testing::LargestZeptInterface::RS232);
    project->RS232()->BaudRate = kBaudRate;
    for (auto _ : state) {
        port.bytes = 0;
        TErrorManager messages;
        Stretch stretch;
        const int result = layer.Upload(devices.GetItem(0), row, {}, *project, messages);
        stretch.Stop();
        if (result != rc::kOk) {
            state.SkipWithError(("upload failed: " + std::to_string(result)).c_str());
            break;
        }
        ReportAgainstWire(state, stretch, port.bytes);
    }
}

// Two identify probes that a silent device leaves unanswered: 3 s of nothing but waiting.
void BM_WaitForASilentDevice(benchmark::State& state) {
    std::string error;
    const auto simulator = sim::SimToolProcess::Start(
        ZEPTOOL_SIM_TOOL, {"--baud", std::to_string(kBaudRate), "--silent"}, error);
    if (!simulator) {
        state.SkipWithError(error.c_str());
        return;
    }
    Rs232Stack stack(std::make_unique<QtSerialPort>(), *simulator);
    TZEPT_RS232_ProtocolLayer& protocol = stack.protocol;
    const TRS232DevicePlacement& placement = stack.placement;
    if (protocol.Open(placement) != rc::kOk) {
        state.SkipWithError("the port did not open");
        return;
    }
    for (auto _ : state) {
        Stretch stretch;
        TDeviceInfoList devices;
        const bool silent = protocol.Detect(devices, placement) == rc::kNoAnswer &&
                            protocol.Detect(devices, placement) == rc::kNoAnswer;
        stretch.Stop();
        if (!silent) {
            state.SkipWithError("the device answered");
            break;
        }
        stretch.Report(state);
    }
    protocol.Close();
}

// How late a timed wake-up comes on this machine: the simulator sleeps until each of its
// characters is due, with a timer slack of 1 ns, so two such wake-ups (the request's last
// character crossed, the answer's last character due) stretch every exchange by their
// lateness. Reported in microseconds, so that the transfers' remainder over the wire time can
// be told apart from the program's own time.
void BM_TimedWakeLateness(benchmark::State& state) {
    constexpr auto kCharacterTime = std::chrono::nanoseconds(1000000000LL * 10 / kBaudRate);
    constexpr std::size_t kWakes = 2000;
    ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    std::vector<double> lateUs;
    lateUs.reserve(kWakes);
    for (auto _ : state) {
        lateUs.clear();
        for (std::size_t i = 0; i < kWakes; ++i) {
            const auto due = std::chrono::steady_clock::now() + kCharacterTime;
            const timespec wait{0, static_cast<long>(kCharacterTime.count())};
            ::ppoll(nullptr, 0, &wait, nullptr);
            lateUs.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - due)
                    .count());
        }
    }
    std::sort(lateUs.begin(), lateUs.end());
    state.counters["late_us_median"] = lateUs[lateUs.size() / 2];
    state.counters["late_us_p90"] = lateUs[lateUs.size() * 9 / 10];
}

BENCHMARK(BM_TimedWakeLateness)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_UploadLargestZeptImageWithVerify)
    ->ArgName("burst_us")
    ->Arg(0)
    ->Arg(1000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

BENCHMARK(BM_WaitForASilentDevice)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

BENCHMARK(BM_WriteAndVerify64KiB)
    ->ArgNames({"throttled", "burst_us"})
    ->Args({1, 0})
    ->Args({1, 1000})
    ->Args({0, 0})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace zt
