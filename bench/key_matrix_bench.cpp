// The largest device picture built from the real key matrix models: a ZEPT keyboard of eight
// 128-key modules, seven keys in eight with a caption; drawing it, and the pointer over the
// edges of a selected key, where every move asks whether the merge there may be made.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <array>
#include <string>
#include <vector>

#include "model/dataAbstractKey.h"
#include "model/dataKeyMatrix.h"
#include "picture/contrKeyMatrixes.h"
#include "picture/picture_fixture.h"

namespace {

using namespace zt;
using namespace zt::testing;

constexpr int kModules = 8;

const std::array<const char*, 8> kCaptions{"F1",   "Enter", "7",   "Total",
                                           "Void", "Cash",  "PLU", "Sub total"};

// A caption of `bytes` bytes for the key at `index` of the keyboard: its number, then the
// ordinary captions in turn; 0 bytes: the ordinary caption alone.
std::string CaptionOf(std::size_t index, std::size_t bytes) {
    if (bytes == 0) {
        return kCaptions[index % 8];
    }
    std::string caption = std::to_string(index);
    for (std::size_t next = index; caption.size() < bytes; ++next) {
        caption += ' ';
        caption += kCaptions[next % 8];
    }
    caption.resize(bytes);
    return caption;
}

struct RealKeyboard {
    explicit RealKeyboard(std::size_t captionBytes = 0) {
        const TKeyMatrixModel& model = *FindKeyMatrixModel("TVZEPT128_KeyMatrix");
        std::size_t keyNumber = 0;
        for (auto& data : matrices) {
            data.SetSize(model.Columns, model.Rows);
            for (std::size_t index = 0; index < data.KeyCount(); ++index, ++keyNumber) {
                if (index % 8 != 7) {
                    data.GetKey(index)->Caption = CaptionOf(keyNumber, captionBytes);
                    data.GetKey(index)->KeyType = kKeyTypeStepUp;
                }
            }
            modules.push_back(&AddKeyMatrixController(project, nullptr, &data, model));
        }
        project.Controllers().UpdateAll();
        project.Relayout();
        services.active.active = &project;
    }

    PictureServices services;
    std::array<TKeyMatrixData, kModules> matrices;
    TestProject project{services.context};
    std::vector<TKeyMatrixModelController*> modules;
};

// Drawing ends when the bitmaps are read, as the window does.
void ReadBitmaps(RealKeyboard& keyboard) {
    for (TAbstractGraphicalPrimitive* module : keyboard.project.Primitives()) {
        benchmark::DoNotOptimize(module->Bitmap()->Image().constBits());
    }
}

void RepaintAtZoom(benchmark::State& state, std::size_t captionBytes) {
    RealKeyboard keyboard(captionBytes);
    keyboard.project.SetScale(static_cast<double>(state.range(0)) / 100.0);
    for (auto _ : state) {
        keyboard.project.Primitives().PaintAll();
        ReadBitmaps(keyboard);
    }
    state.counters["keys"] = kModules * 128;
}

void BM_RepaintRealKeys(benchmark::State& state) {
    RepaintAtZoom(state, 0);
}
BENCHMARK(BM_RepaintRealKeys)->Arg(50)->Arg(100)->Arg(150)->Unit(benchmark::kMillisecond);

// Every key's caption of the given length: 64 bytes fill a key at every zoom, 65,533 are as
// many as a project file may give; what a key shows of both is the same.
void BM_RepaintLongCaptions(benchmark::State& state) {
    RepaintAtZoom(state, static_cast<std::size_t>(state.range(1)));
}
BENCHMARK(BM_RepaintLongCaptions)
    ->ArgNames({"zoom", "bytes"})
    ->ArgsProduct({{50, 100, 150}, {64, 65533}})
    ->Unit(benchmark::kMillisecond);

// A change of zoom between 100 % and 150 % with every caption of the given length (0: the
// ordinary captions): new bitmaps, every caption laid out and drawn anew, the layout of the
// picture done again.
void BM_ZoomLongCaptions(benchmark::State& state) {
    RealKeyboard keyboard(static_cast<std::size_t>(state.range(0)));
    const std::array<double, 2> scales{1.0, 1.5};
    std::size_t next = 0;
    for (auto _ : state) {
        keyboard.project.SetScale(scales[next]);
        next = 1 - next;
        ReadBitmaps(keyboard);
    }
}
BENCHMARK(BM_ZoomLongCaptions)
    ->ArgNames({"bytes"})
    ->Arg(0)
    ->Arg(64)
    ->Arg(65533)
    ->Unit(benchmark::kMillisecond);

// The pointer moves along the right edge of a selected key in the last module: each move
// finds the zone, asks whether the merge may be made and sets the pointer shape.
void BM_EdgeHover(benchmark::State& state) {
    RealKeyboard keyboard;
    TPictureInput input(keyboard.project);
    auto& key =
        *static_cast<TAbstractKeyPrimitive*>(keyboard.modules.back()->FindPrimitiveAtCell(14, 6));
    key.Key()->Caption = "Key";
    key.Key()->KeyType = kKeyTypeStepUp;
    keyboard.services.context.Selection().SelectOnly(key);
    const TPoint top = PointIn(key, 0.97, 0.4);
    const TPoint bottom = PointIn(key, 0.97, 0.6);
    bool down = false;
    for (auto _ : state) {
        input.Move({}, down ? bottom : top);
        down = !down;
        keyboard.services.cursors.cursors.clear();
    }
}
BENCHMARK(BM_EdgeHover)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
