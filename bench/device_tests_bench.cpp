// The device tests' pages under a device that never stops sending: the RS232 terminal test's
// decimal page, already full, taking what 115200 baud brings in one poll interval (1,152 bytes
// in 100 ms), the oldest items making room. Goal: well under the 100 ms between polls, so that
// the terminal keeps up with the fastest rate it offers.
//
// The notepad page (of the terminal test, which inserts what a poll brought at the caret, and of
// the LED keyboard test, which appends it at the end) fed a few megabytes of lines, far past
// its bound. Goal: the memory the program holds stops growing once the text is at its bound;
// the counters give the growth of the process's resident memory over the whole feed and over
// its second half.
//
// The terminal test's notepad, already at its bound, taking one poll at 115200 baud of lines
// ended by CR LF, of lines ended by LF alone (which the notepad drops) and of bytes without any
// line break, with the caret after the newest text, inside a line or at the top. Goal: under
// 10 ms each, so that the window answers at once while a device talks, whatever it sends and
// wherever the user clicked.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>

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

enum class Feed { PollAtCaret, PollAtEnd };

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
            if (feed == Feed::PollAtCaret) {
                notepad.InsertDeviceText(poll);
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
    ->Arg(static_cast<int>(Feed::PollAtCaret))
    ->Arg(static_cast<int>(Feed::PollAtEnd))
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// The device's stream as the terminal test's notepad gets it (a carriage return is a line break,
// a line feed is dropped): lines ended by CR LF or by LF alone, or bytes with no line break at
// all, as a device at the wrong baud rate gives.
enum class LineEnds { CrLf, LfOnly, None };

class TerminalStream {
  public:
    explicit TerminalStream(LineEnds ends) : ends_(ends) {}

    // What the notepad gets of the device's next `count` bytes.
    std::string Next(std::size_t count) {
        std::string text;
        for (std::size_t sent = 0; sent < count; ++sent) {
            const char byte = NextByte();
            if (byte == '\r') {
                text += '\n';
            } else if (byte != '\n') {
                text += byte;
            }
        }
        return text;
    }

  private:
    char NextByte() {
        if (ends_ == LineEnds::None) {
            // Any byte but the two line ends, in no order a line would show.
            seed_ = seed_ * 1103515245u + 12345u;
            const auto byte = static_cast<char>(seed_ >> 24);
            return byte == '\r' || byte == '\n' ? ' ' : byte;
        }
        if (at_ == line_.size()) {
            line_ = "Line " + std::to_string(++number_) +
                    ": the quick brown fox jumps over the lazy dog 0123456789" +
                    (ends_ == LineEnds::CrLf ? "\r\n" : "\n");
            at_ = 0;
        }
        return line_[at_++];
    }

    LineEnds ends_;
    std::uint32_t seed_ = 1;
    int number_ = 0;
    std::string line_;
    std::size_t at_ = 0;
};

// Where the user left the notepad's caret: after the newest text, as the notepad keeps it, five
// characters into a line halfway down the text (a click into it), or at the top.
enum class Caret { AtTheEnd, InsideALine, AtTheTop };

void PutCaret(TTestMemo& notepad, Caret where) {
    QTextCursor caret(notepad.document());
    if (where == Caret::InsideALine) {
        const QTextBlock line =
            notepad.document()->findBlock(notepad.document()->characterCount() / 2);
        caret.setPosition(line.position() + std::min(5, line.length() - 1));
    } else if (where == Caret::AtTheEnd) {
        caret.movePosition(QTextCursor::End);
    }
    notepad.setTextCursor(caret);
}

void BM_NotepadTakesAPollAtItsBound(benchmark::State& state) {
    const auto ends = static_cast<LineEnds>(state.range(0));
    TTestMemo notepad;
    notepad.resize(400, 300);
    notepad.show();
    TerminalStream device(ends);
    // Already at its bound, as the device has filled it: the oldest text makes room at every poll.
    notepad.InsertDeviceText(device.Next(TTestMemo::kMaxCharacters * 11 / 10));
    PutCaret(notepad, static_cast<Caret>(state.range(1)));
    QApplication::processEvents();
    for (auto _ : state) {
        notepad.InsertDeviceText(device.Next(kBytesPerPoll));
        // The program's event loop runs between two polls: the notepad is drawn.
        QApplication::processEvents();
    }
    state.counters["characters"] = notepad.document()->characterCount();
    state.counters["lines"] = notepad.document()->blockCount();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kBytesPerPoll);
}
BENCHMARK(BM_NotepadTakesAPollAtItsBound)
    ->ArgNames({"line_ends", "caret"})
    ->ArgsProduct({{static_cast<int>(LineEnds::CrLf), static_cast<int>(LineEnds::LfOnly),
                    static_cast<int>(LineEnds::None)},
                   {static_cast<int>(Caret::AtTheEnd), static_cast<int>(Caret::InsideALine),
                    static_cast<int>(Caret::AtTheTop)}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zt
