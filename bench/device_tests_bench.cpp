// The device tests' pages under a device that never stops sending: the RS232 terminal test's
// decimal page, already full, taking what 115200 baud brings in one poll interval (1,152 bytes
// in 100 ms), the oldest items making room. Goal: well under the 100 ms between polls, so that
// the terminal keeps up with the fastest rate it offers.

#include <benchmark/benchmark.h>

#include <cstdint>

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

}  // namespace
}  // namespace zt
