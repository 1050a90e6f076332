#pragma once

// What the benchmarks that drive the program's serial stack in real time share: a port that
// counts the bytes crossing it, a user interface that shows nothing, and the wall time, CPU
// time and sleeps of a measured stretch.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/errorcodes.h"
#include "base/ui_services.h"
#include "comm/links/serial_port.h"

namespace zt::bench {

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
inline double Sleeps() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_nvcsw);
}

inline double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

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

}  // namespace zt::bench
