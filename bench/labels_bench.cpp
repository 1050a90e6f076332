// The label sheet of the largest ZEPT key module (16 columns of 8 keys, ordinary or protected),
// every key with a formatted label in Latin and Cyrillic: building the sheet (every label laid
// out and drawn), opening its window, and repainting the whole view at true size. Then labels
// as long as a key holds: one loaded into the label edit, a sheet of them opened, a sheet of
// labels in one-character lines built, and a label of line breaks cleared.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>
#include <memory>
#include <string>

#include "base/languages.h"
#include "base/sharedstrings.h"
#include "labels/LabelsKeyView.h"
#include "labels/editLabels.h"
#include "labels/labelSheet.h"
#include "labels/labelSheetBox.h"
#include "labels/labelTexts.h"
#include "model/dataKeyMatrix.h"
#include "picture/picture_fixture.h"

namespace {

using namespace zt;
using namespace zt::testing;

constexpr int kColumns = 16;
constexpr int kRows = 8;
constexpr double kScreenDpi = 96;
constexpr double kPitch = 1.905;
// The longest label a key holds, and the labels of a 4 MiB project file of 128 keys.
constexpr std::size_t kLongestLabel = 65533;
constexpr std::size_t kLongSheetLabel = 32000;
// The labels of 128 keys in one-character lines.
constexpr std::size_t kShortLinesLabel = 20000;

// A label as a technician makes them: two paragraphs, a bold first line in another font and
// size, a coloured Cyrillic second line.
std::string LabelText(int index) {
    std::string label(
        "\x00\x04\x05"
        "Arial"
        "\x00\x06\x01"
        "F",
        10);
    label += std::to_string(index % 24 + 1);
    label += std::string("\r\x00\x06\x00\x00\x0A\x08\x00\x03\x00\x00\xC0\x00", 14);
    label += "\xCA\xEE\xE4 ";  // "Код "
    label += std::to_string(index);
    return label;
}

// A label pasted from a price list: words with a bold run, a colour, another font or size now
// and then, a paragraph end every 32 KiB; exactly the given number of bytes.
std::string LongLabel(std::size_t bytes) {
    static const std::string kBoldOn("\x00\x06\x01", 3);
    static const std::string kBoldOff("\x00\x06\x00", 3);
    static const std::string kRed("\x00\x03\xC0\x00\x00\x00", 6);
    static const std::string kBlack("\x00\x03\x00\x00\x00\x00", 6);
    static const std::string kArial(
        "\x00\x04\x05"
        "Arial",
        8);
    static const std::string kCourier(
        "\x00\x04\x0B"
        "Courier New",
        14);
    static const std::string kLarger("\x00\x0A\x0C", 3);
    static const std::string kSmaller("\x00\x0A\x0A", 3);
    constexpr std::size_t kParagraphBytes = 32768;
    std::string label;
    std::size_t paragraphStart = 0;
    for (int word = 0; label.size() < bytes; ++word) {
        std::string next = word % 10 == 0 ? kBoldOn : word % 10 == 3 ? kBoldOff : std::string();
        next += word % 14 == 0 ? kRed : word % 14 == 5 ? kBlack : std::string();
        next += word % 22 == 0 ? kArial : word % 22 == 11 ? kCourier : std::string();
        next += word % 26 == 0 ? kLarger : word % 26 == 13 ? kSmaller : std::string();
        next += word % 3 == 0 ? "\xD6\xE5\xED\xE0" : "Item";  // "Цена"
        next += std::to_string(word);
        if (label.size() - paragraphStart >= kParagraphBytes) {
            paragraphStart = label.size();
            label += '\r';
        } else if (!label.empty()) {
            label += ' ';
        }
        label += next;
    }
    // An escape cut at the end is read as nothing.
    label.resize(bytes);
    return label;
}

// A column of single characters: a paragraph for every other byte, exactly the given number of
// bytes.
std::string OneCharacterLines(std::size_t bytes) {
    std::string label;
    label.reserve(bytes);
    for (std::size_t line = 0; label.size() < bytes; ++line) {
        label += static_cast<char>('A' + line % 26);
        label += '\r';
    }
    label.resize(bytes);
    return label;
}

// Every key holds the given label; without one, a formatted label of its own.
std::unique_ptr<TKeyMatrixData> LargestMatrix(bool isProtected, const std::string& label) {
    auto matrix = std::make_unique<TKeyMatrixData>();
    matrix->SetSize(kColumns, kRows);
    matrix->Protected = isProtected;
    for (std::size_t index = 0; index < matrix->KeyCount(); ++index) {
        TContainerAbstractKey& key = *matrix->GetKey(index);
        key.LabelLeft = key.Col * kPitch;
        key.LabelTop = key.Row * kPitch;
        key.LabelWidth = key.LabelHeight = isProtected ? kPitch : 1.3;
        key.LabelWidthWide = key.LabelHeightTall = isProtected ? 2 * kPitch : 3.205;
        key.Used = true;
        key.Label = label.empty() ? LabelText(static_cast<int>(index)) : label;
    }
    return matrix;
}

struct Texts {
    Texts() {
        RegisterSharedStrings();
        RegisterLabelTexts();
    }
};

struct SheetWorld {
    explicit SheetWorld(bool isProtected, const std::string& label = {})
        : matrix(LargestMatrix(isProtected, label)) {
        static const Texts texts;
    }

    PictureServices services;
    TestProject project{services.context};
    std::unique_ptr<TKeyMatrixData> matrix;
};

// Every label laid out and drawn into the sheet's bitmap.
void BM_BuildSheet(benchmark::State& state) {
    SheetWorld world(state.range(0) != 0);
    TLabelSheet sheet(*world.matrix, world.project, kScreenDpi, {});
    for (auto _ : state) {
        sheet.Build();
        benchmark::DoNotOptimize(sheet.Image().constBits());
    }
    state.counters["labels"] = static_cast<double>(sheet.Labels().size());
}
BENCHMARK(BM_BuildSheet)->ArgName("protected")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The sheet's window made, shown and painted once, then closed.
void BM_OpenSheetWindow(benchmark::State& state) {
    SheetWorld world(state.range(0) != 0);
    for (auto _ : state) {
        TfrmLabelsKeyView view(*world.matrix, world.project, kScreenDpi, {}, {});
        view.show();
        view.Box().viewport()->repaint();
        view.close();
    }
}
BENCHMARK(BM_OpenSheetWindow)->ArgName("protected")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The whole view painted again, large enough to show the whole sheet at true size.
void BM_RepaintWholeSheet(benchmark::State& state) {
    SheetWorld world(state.range(0) != 0);
    TfrmLabelsKeyView view(*world.matrix, world.project, kScreenDpi, {}, {});
    const TSize size = view.Sheet().Size();
    view.resize(size.Width + 40, size.Height + 80);
    view.show();
    QApplication::processEvents();
    for (auto _ : state) {
        view.Box().viewport()->repaint();
    }
    state.counters["pixels"] =
        static_cast<double>(view.Box().viewport()->width()) * view.Box().viewport()->height();
    state.counters["goal_ms"] = 16;
}
BENCHMARK(BM_RepaintWholeSheet)
    ->ArgName("protected")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// The longest label a key holds loaded into a shown label edit, as the key-label editor
// opens it and takes a step back.
void BM_LoadLongestLabelIntoEdit(benchmark::State& state) {
    static const Texts texts;
    const std::string label = LongLabel(kLongestLabel);
    TLabelEdit edit(kScreenDpi);
    edit.resize(400, 300);
    edit.SetPageWidth(196);
    edit.show();
    for (auto _ : state) {
        edit.LoadLabel(label);
    }
    state.counters["elements"] = edit.GetElementCount();
    state.counters["goal_ms"] = 100;
}
BENCHMARK(BM_LoadLongestLabelIntoEdit)->Unit(benchmark::kMillisecond);

// The sheet's window opened on 128 keys whose labels fill a 4 MiB project file: every label
// loaded, laid out and drawn.
void BM_OpenSheetOfLongLabels(benchmark::State& state) {
    SheetWorld world(state.range(0) != 0, LongLabel(kLongSheetLabel));
    for (auto _ : state) {
        TfrmLabelsKeyView view(*world.matrix, world.project, kScreenDpi, {}, {});
        view.show();
        view.Box().viewport()->repaint();
        view.close();
    }
    state.counters["label_bytes"] = static_cast<double>(kLongSheetLabel);
    state.counters["goal_ms"] = 2000;
}
BENCHMARK(BM_OpenSheetOfLongLabels)
    ->ArgName("protected")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// The sheet built on 128 keys whose labels are columns of single characters: each label read
// into the renderer clears the one before it, thousands of paragraphs at a time.
void BM_BuildSheetOfOneCharacterLines(benchmark::State& state) {
    SheetWorld world(state.range(0) != 0, OneCharacterLines(kShortLinesLabel));
    TLabelSheet sheet(*world.matrix, world.project, kScreenDpi, {});
    for (auto _ : state) {
        sheet.Build();
        benchmark::DoNotOptimize(sheet.Image().constBits());
    }
    state.counters["label_bytes"] = static_cast<double>(kShortLinesLabel);
    state.counters["goal_ms"] = 2000;
}
BENCHMARK(BM_BuildSheetOfOneCharacterLines)
    ->ArgName("protected")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// A shown label edit holding the longest label a key holds, all line breaks, cleared as the
// key-label editor clears it; loading the label is not timed.
void BM_ClearLabelOfLineBreaks(benchmark::State& state) {
    static const Texts texts;
    const std::string label(kLongestLabel, '\r');
    TLabelEdit edit(kScreenDpi);
    edit.resize(400, 300);
    edit.SetPageWidth(196);
    edit.show();
    for (auto _ : state) {
        state.PauseTiming();
        edit.LoadLabel(label);
        state.ResumeTiming();
        edit.Clear();
    }
    state.counters["paragraphs"] = static_cast<double>(kLongestLabel + 1);
}
BENCHMARK(BM_ClearLabelOfLineBreaks)->Unit(benchmark::kMillisecond);

}  // namespace
