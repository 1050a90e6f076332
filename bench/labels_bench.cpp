// The label sheet of the largest ZEPT key module (16 columns of 8 keys, ordinary or protected),
// every key with a formatted label in Latin and Cyrillic: building the sheet (every label laid
// out and drawn), opening its window, and repainting the whole view at true size.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>
#include <memory>
#include <string>

#include "base/languages.h"
#include "base/sharedstrings.h"
#include "labels/LabelsKeyView.h"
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

std::unique_ptr<TKeyMatrixData> LargestMatrix(bool isProtected) {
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
        key.Label = LabelText(static_cast<int>(index));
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
    explicit SheetWorld(bool isProtected) : matrix(LargestMatrix(isProtected)) {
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

}  // namespace
