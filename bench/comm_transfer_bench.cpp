// The program's RS232 stack (serial port backend, link, frame transport and protocol) against
// zeptool-sim on a pseudo-terminal at 115200 baud. A 64 KiB write-and-verify: the time it
// takes against the wire time of the bytes exchanged, and the CPU time the program spends
// meanwhile, which is almost all waiting for the device. And a device that never answers:
// the CPU time of waiting alone.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <QCoreApplication>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/errorcodes.h"
#include "base/options.h"
#include "base/settings_store.h"
#include "base/ui_services.h"
#include "comm/deviceinfo.h"
#include "comm/links/ll_rs232.h"
#include "comm/frames/pl_zept.h"
#include "comm/placement.h"
#include "comm/links/qt_serial_port.h"
#include "comm/frames/tl_zept.h"
#include "sim/zeptool_sim_process.h"

namespace zt {
namespace {

constexpr std::int32_t kBaudRate = 115200;
constexpr int kBitsPerCharacter = 10;  // 8N1
constexpr std::size_t kImageSize = 64 * 1024;

// Counts the bytes that cross the port both ways.
class CountingSerialPort final : public SerialPort {
  public:
    explicit CountingSerialPort(std::unique_ptr<SerialPort> port) : port_(std::move(port)) {}

    std::uint64_t bytes = 0;

    int Open(const std::string& devicePath) override { return port_->Open(devicePath); }
    void Close() override { port_->Close(); }
    bool IsOpen() const override { return port_->IsOpen(); }
    int Configure(std::int32_t baudRate, SerialParity parity) override {
        return port_->Configure(baudRate, parity);
    }
    int SetControlLines(bool dtr, RtsControl rts) override {
        return port_->SetControlLines(dtr, rts);
    }
    int Write(std::span<const std::uint8_t> data) override {
        const int result = port_->Write(data);
        if (result == rc::kOk) {
            bytes += data.size();
        }
        return result;
    }
    int Read(std::span<std::uint8_t> buffer, std::size_t& delivered) override {
        const int result = port_->Read(buffer, delivered);
        bytes += delivered;
        return result;
    }
    int WaitForInput(int maxMs) override { return port_->WaitForInput(maxMs); }
    int Purge() override { return port_->Purge(); }

  private:
    std::unique_ptr<SerialPort> port_;
};

// Nobody to ask: the benchmark opens its placement directly and shows nothing.
class HeadlessUi final : public UiServices {
  public:
    MessageAnswer ShowMessage(const std::string&, const std::string&, MessageIcon,
                              MessageButtons) override {
        return MessageAnswer::Cancel;
    }
    void RunDriverInstaller() override {}
    void ShowProgressForm() override {}
    void HideProgressForm() override {}
    void SetProgressPercent(int) override {}
    bool ProgressCancelled() override { return false; }
    void ShowSearchProgress() override {}
    void HideSearchProgress() override {}
    bool SearchProgressVisible() override { return false; }
    void SetSearchPicture(const std::string&) override {}
    void SetSearchComment(const std::string&) override {}
    void SetSearchProgress(int, int) override {}
    bool SearchCancelled() override { return false; }
    void SetSearchCaption(const std::string&) override {}
    void ShowTouchProgress() override {}
    void HideTouchProgress() override {}
    void SetTouchPicture(const std::string&) override {}
    void SetTouchComment(const std::string&) override {}
    void SetTouchProgress(int, int) override {}
    bool TouchCancelled() override { return false; }
    bool SelectCommPort(SerialPortChoice&, bool, const std::vector<PortListEntry>&) override {
        return false;
    }
    bool SelectCommPort485(int&, const std::vector<PortListEntry>&) override { return false; }
};

// How often the process has gone to sleep (waited) so far: on a virtual machine every wake
// costs a context switch whose price varies with the host's load, so the count is the
// steadier measure of what waiting costs.
double Sleeps() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_nvcsw);
}

double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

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

// The wall time, CPU time and sleeps of one measured stretch, from construction to Stop.
class Stretch {
  public:
    Stretch()
        : cpuStart_(ProcessCpuSeconds()),
          sleepsStart_(Sleeps()),
          start_(std::chrono::steady_clock::now()) {}

    void Stop() {
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        cpu = ProcessCpuSeconds() - cpuStart_;
        sleeps = Sleeps() - sleepsStart_;
    }

    // The stretch as the iteration's time, with its CPU counters.
    void Report(benchmark::State& state) const {
        state.SetIterationTime(seconds);
        state.counters["cpu_s"] = cpu;
        state.counters["cpu_per_time"] = cpu / seconds;
        state.counters["sleeps"] = sleeps;
    }

    double seconds = 0;
    double cpu = 0;
    double sleeps = 0;

  private:
    double cpuStart_;
    double sleepsStart_;
    std::chrono::steady_clock::time_point start_;
};

// range(0): 1 when every character takes its wire time; range(1): the interval in
// microseconds at which the device's bytes reach the program in bursts (0: byte by byte).
void BM_WriteAndVerify64KiB(benchmark::State& state) {
    std::vector<std::string> arguments{"--baud",     std::to_string(kBaudRate),
                                       "--memory",   "64K",
                                       "--burst-us", std::to_string(state.range(1))};
    if (state.range(0) != 0) {
        arguments.push_back("--throttle");
    }
    std::string error;
    const auto simulator = sim::SimToolProcess::Start(ZEPTOOL_SIM_TOOL, arguments, error);
    if (!simulator) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto counting = std::make_unique<CountingSerialPort>(std::make_unique<QtSerialPort>());
    CountingSerialPort& port = *counting;
    Rs232Stack stack(std::move(counting), *simulator);
    TZEPT_RS232_ProtocolLayer& protocol = stack.protocol;
    const TRS232DevicePlacement& placement = stack.placement;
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
        stretch.Report(state);
        const double wire = static_cast<double>(port.bytes) * kBitsPerCharacter / kBaudRate;
        state.counters["wire_bytes"] = static_cast<double>(port.bytes);
        state.counters["wire_s"] = wire;
        state.counters["time_per_wire"] = stretch.seconds / wire;
    }
    protocol.Close();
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

int main(int argc, char** argv) {
    // The serial port backend's timers need an application object (no event loop runs).
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
