// The device tests' pages under a device that never stops sending: the RS232 terminal test's
// decimal page, already full, taking what 115200 baud brings in one poll interval (1,152 bytes
// in 100 ms), the oldest items making room. Goal: well under the 100 ms between polls, so that
// the terminal keeps up with the fastest rate it offers.
//
// The notepad page (of the terminal test, which inserts each byte at the caret, and of the LED
// keyboard test, which appends what a poll brought) fed a few megabytes of lines, far past
// its bound. Goal: the memory the program holds stops growing once the text is at its bound;
// the counters give the growth of the process's resident memory over the whole feed and over
// its second half.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTextDocument>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include "capture_texts_once.h"
#include "diagnostics/testEdits.h"

namespace zt {
namespace {

// 115200 baud at 10 bits a character, over one 100 ms poll interval.
constexpr int kBytesPerPoll = 1152;

void BM_TerminalPageTakesAPollAtFullSpeed(benchmark::State& state) {
    bench::RegisterCaptureTextsOnce();
    TTestAsciiEdit page(TTestAsciiEdit::Form::Decimal);
    for (int i = 0; i < TCaptureEdit::kCaptureLimit; ++i) {
        page.AddByte(static_cast<std::uint8_t>(i));
    }
    std::uint8_t byte = 0;
    for (auto _ : state) {
        for (int i = 0; i < kBytesPerPoll; ++i) {
            page.AddByte(byte++);
        }
        benchmark::DoNotOptimize(page.GetElementCount());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kBytesPerPoll);
}
BENCHMARK(BM_TerminalPageTakesAPollAtFullSpeed)->Unit(benchmark::kMillisecond);

// The resident memory of this process, in KiB.
double ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string field;
    while (status >> field) {
        if (field == "VmRSS:") {
            double kib = 0;
            status >> kib;
            return kib;
        }
    }
    return 0;
}

// What the terminal device of zeptool-sim sends, as the notepad gets it (a carriage return is
// a line break, the line feed is dropped), in Windows-1251.
std::string DeviceLine(int number) {
    return "Line " + std::to_string(number) + ": Kovra 0123456789 \xC6\xE6\n";
}

constexpr std::size_t kFedBytes = 4u << 20;

enum class Feed { ByteAtCaret, PollAtEnd };

// The device's lines, a poll's worth at a time.
class DeviceStream {
  public:
    std::string NextPoll() {
        while (pending_.size() < static_cast<std::size_t>(kBytesPerPoll)) {
            pending_ += DeviceLine(++line_);
        }
        std::string poll = pending_.substr(0, kBytesPerPoll);
        pending_.erase(0, kBytesPerPoll);
        return poll;
    }

  private:
    int line_ = 0;
    std::string pending_;
};

void BM_NotepadTakesMegabytesOfLines(benchmark::State& state) {
    const auto feed = static_cast<Feed>(state.range(0));
    for (auto _ : state) {
        TTestMemo notepad;
        notepad.resize(400, 300);
        notepad.show();
        QApplication::processEvents();
        DeviceStream device;
        const double before = ResidentKiB();
        double halfway = 0;
        std::size_t fed = 0;
        while (fed < kFedBytes) {
            const std::string poll = device.NextPoll();
            if (feed == Feed::ByteAtCaret) {
                for (const char byte : poll) {
                    notepad.InsertDeviceText(std::string_view(&byte, 1));
                }
            } else {
                notepad.AppendDeviceText(poll);
            }
            // The program's event loop runs between two polls.
            QApplication::processEvents();
            fed += poll.size();
            if (halfway == 0 && fed >= kFedBytes / 2) {
                halfway = ResidentKiB();
            }
        }
        const double after = ResidentKiB();
        state.counters["rss_growth_MB"] = (after - before) / 1024;
        state.counters["second_half_growth_MB"] = (after - halfway) / 1024;
        state.counters["characters"] = notepad.document()->characterCount();
        state.counters["undo_steps"] = notepad.document()->availableUndoSteps();
        state.SetBytesProcessed(static_cast<std::int64_t>(fed));
    }
}
BENCHMARK(BM_NotepadTakesMegabytesOfLines)
    ->ArgName("at_end")
    ->Arg(static_cast<int>(Feed::ByteAtCaret))
    ->Arg(static_cast<int>(Feed::PollAtEnd))
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace zt
