// Painting and hit-testing the largest device picture: a ZEPT keyboard of an interface
// module and eight 128-key modules (16 columns of 8 keys), every key with a caption.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <array>
#include <string>

#include "picture/picturePainter.h"
#include "picture/picture_fixture.h"

namespace {

using namespace zt;
using namespace zt::testing;

constexpr int kModules = 8;
constexpr int kColumns = 16;
constexpr int kRows = 8;

struct LargestKeyboard {
    LargestKeyboard() {
        project.AddMaster();
        static const std::array<const char*, 8> captions{"F1",   "Enter", "7",   "Total",
                                                         "Void", "Cash",  "PLU", "Sub total"};
        for (int module = 0; module < kModules; ++module) {
            TestMatrixController& matrix = project.AddMatrix(kColumns, kRows);
            for (int column = 0; column < kColumns; ++column) {
                for (int row = 0; row < kRows; ++row) {
                    // One cell in eight stays an empty position.
                    if ((column + row) % 8 != 7) {
                        matrix.PlaceKey(column, row, captions[(column * kRows + row) % 8]);
                    }
                }
            }
        }
        project.Relayout();
        project.SetScale(1.0);
    }

    TestMatrixController& Module(int index) {
        return static_cast<TestMatrixController&>(
            *project.Controllers().GetItem(static_cast<std::size_t>(index) + 1));
    }

    PictureServices services;
    TestProject project{services.context};
};

// Every module draws its picture anew into its bitmap (what a zoom or a reload costs, less
// making the bitmaps).
void BM_RepaintAllModules(benchmark::State& state) {
    LargestKeyboard keyboard;
    const double scale = static_cast<double>(state.range(0)) / 100.0;
    keyboard.project.SetScale(scale);
    for (auto _ : state) {
        keyboard.project.Primitives().PaintAll();
        // Drawing ends when the bitmaps are read, as the window does.
        for (TAbstractGraphicalPrimitive* module : keyboard.project.Primitives()) {
            benchmark::DoNotOptimize(module->Bitmap()->Image().constBits());
        }
    }
    state.counters["keys"] = kModules * kColumns * kRows;
    state.counters["content_px"] =
        static_cast<double>(keyboard.project.ContentWidth()) * keyboard.project.ContentHeight();
}
BENCHMARK(BM_RepaintAllModules)
    ->Arg(50)
    ->Arg(75)
    ->Arg(100)
    ->Arg(150)
    ->Unit(benchmark::kMillisecond);

// A zoom: new bitmaps for every module, every module drawn, the layout done again.
void BM_Zoom(benchmark::State& state) {
    LargestKeyboard keyboard;
    const std::array<double, 2> scales{1.0, 1.5};
    std::size_t next = 0;
    for (auto _ : state) {
        keyboard.project.SetScale(scales[next]);
        next = 1 - next;
        for (TAbstractGraphicalPrimitive* module : keyboard.project.Primitives()) {
            benchmark::DoNotOptimize(module->Bitmap()->Image().constBits());
        }
    }
}
BENCHMARK(BM_Zoom)->Unit(benchmark::kMillisecond);

// The window's paint: a full-screen window of the picture copied from the module bitmaps.
void BM_PaintWindow(benchmark::State& state) {
    LargestKeyboard keyboard;
    QImage window(1920, 1080, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&window);
        PaintPicture(painter, keyboard.project, {0, 0, 1920, 1080}, {2000, 0}, Qt::gray);
    }
}
BENCHMARK(BM_PaintWindow)->Unit(benchmark::kMillisecond);

// The pointer moves inside one key of the last module: the hit tests down the tree and the
// routing of the move, with no change of hover.
void BM_HoverHitTest(benchmark::State& state) {
    LargestKeyboard keyboard;
    const TPoint point = CentreOf(*keyboard.Module(kModules - 1).KeyAt(kColumns - 1, kRows - 1));
    TAbstractGraphicalPrimitiveList& top = keyboard.project.Primitives();
    top.MouseMove({}, point.X, point.Y);
    int wobble = 0;
    for (auto _ : state) {
        wobble ^= 1;
        benchmark::DoNotOptimize(top.MouseMove({}, point.X + wobble, point.Y));
    }
}
BENCHMARK(BM_HoverHitTest)->Unit(benchmark::kMicrosecond);

// The pointer moves from key to key: the hover leaves one key and enters the next, both
// drawn again.
void BM_HoverToNextKey(benchmark::State& state) {
    LargestKeyboard keyboard;
    TestMatrixController& last = keyboard.Module(kModules - 1);
    const std::array<TPoint, 2> points{CentreOf(*last.KeyAt(kColumns - 2, kRows - 2)),
                                       CentreOf(*last.KeyAt(kColumns - 1, kRows - 2))};
    TAbstractGraphicalPrimitiveList& top = keyboard.project.Primitives();
    std::size_t next = 0;
    for (auto _ : state) {
        top.MouseMove({}, points[next].X, points[next].Y);
        next = 1 - next;
    }
}
BENCHMARK(BM_HoverToNextKey)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Fonts need the application object; no window is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
