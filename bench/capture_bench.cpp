// The key and character captures under a flood: decoding a poll's worth of set-1 bytes, and
// filling a macro edit from empty to the capture limit, as a keyboard or a terminal that never
// stops sending would. Goal: one poll (at most 256 bytes every 100 ms) is decoded and shown in
// well under the poll interval, so the edit stays responsive until the capture stops.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "capture_texts_once.h"
#include "editors/capture/editAsciiCapture.h"
#include "editors/capture/editCapture.h"
#include "editors/capture/editKeyCapture.h"
#include "editors/capture/set1Decoder.h"
#include "model/KeyConsts.h"

namespace zt {
namespace {

constexpr int kKeyLetterA = 33;

// A typist's stream: letters, an extended key and Shift held around a letter.
std::vector<std::uint8_t> TypingStream(std::size_t size) {
    const std::uint8_t pattern[] = {0x1E, 0x9E, 0x30, 0xB0, 0xE0, 0x4B, 0xE0,
                                    0xCB, 0x2A, 0x2E, 0xAE, 0xAA, 0x39, 0xB9};
    std::vector<std::uint8_t> stream;
    while (stream.size() < size) {
        stream.insert(stream.end(), std::begin(pattern), std::end(pattern));
    }
    stream.resize(size);
    return stream;
}

// One poll's bytes through the set-1 decoder.
void BM_DecodeOnePoll(benchmark::State& state) {
    const std::vector<std::uint8_t> poll = TypingStream(256);
    Set1StreamDecoder decoder;
    for (auto _ : state) {
        decoder.Feed(poll);
        Set1Event event;
        int events = 0;
        while (decoder.Next(event)) {
            ++events;
        }
        benchmark::DoNotOptimize(events);
        decoder.Reset();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * poll.size()));
}
BENCHMARK(BM_DecodeOnePoll)->Unit(benchmark::kMicrosecond);

// A key macro edit filled with clicks from empty to the capture limit, each key reported as
// the capture reports it (each one re-marks the whole macro).
void BM_FillKeyEditToTheLimit(benchmark::State& state) {
    bench::RegisterCaptureTextsOnce();
    for (auto _ : state) {
        TKeyCaptureEdit edit(nullptr, nullptr);
        for (int i = 0; i < TCaptureEdit::kCaptureLimit; ++i) {
            edit.KeyCaptured(kKeyLetterA + i % 26, true);
        }
        benchmark::DoNotOptimize(edit.GetElementCount());
    }
}
BENCHMARK(BM_FillKeyEditToTheLimit)->Unit(benchmark::kMillisecond);

// A character macro edit filled from empty to the capture limit, byte by byte.
void BM_FillCharacterEditToTheLimit(benchmark::State& state) {
    bench::RegisterCaptureTextsOnce();
    for (auto _ : state) {
        TAsciiCaptureEdit edit;
        for (int i = 0; i < TCaptureEdit::kCaptureLimit; ++i) {
            edit.AddCapturedByte(static_cast<std::uint8_t>(0x20 + i % 0xE0));
        }
        benchmark::DoNotOptimize(edit.GetElementCount());
    }
}
BENCHMARK(BM_FillCharacterEditToTheLimit)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zt
