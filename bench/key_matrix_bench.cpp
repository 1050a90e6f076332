// The largest device picture built from the real key matrix models: a ZEPT keyboard of eight
// 128-key modules, seven keys in eight with a caption; drawing it, and the pointer over the
// edges of a selected key, where every move asks whether the merge there may be made.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <array>
#include <vector>

#include "model/dataAbstractKey.h"
#include "model/dataKeyMatrix.h"
#include "picture/contrKeyMatrixes.h"
#include "picture/picture_fixture.h"

namespace {

using namespace zt;
using namespace zt::testing;

constexpr int kModules = 8;

struct RealKeyboard {
    RealKeyboard() {
        static const std::array<const char*, 8> captions{"F1",   "Enter", "7",   "Total",
                                                         "Void", "Cash",  "PLU", "Sub total"};
        const TKeyMatrixModel& model = *FindKeyMatrixModel("TVZEPT128_KeyMatrix");
        for (auto& data : matrices) {
            data.SetSize(model.Columns, model.Rows);
            for (std::size_t index = 0; index < data.KeyCount(); ++index) {
                if (index % 8 != 7) {
                    data.GetKey(index)->Caption = captions[index % 8];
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

void BM_RepaintRealKeys(benchmark::State& state) {
    RealKeyboard keyboard;
    keyboard.project.SetScale(static_cast<double>(state.range(0)) / 100.0);
    for (auto _ : state) {
        keyboard.project.Primitives().PaintAll();
        for (TAbstractGraphicalPrimitive* module : keyboard.project.Primitives()) {
            benchmark::DoNotOptimize(module->Bitmap()->Image().constBits());
        }
    }
    state.counters["keys"] = kModules * 128;
}
BENCHMARK(BM_RepaintRealKeys)->Arg(50)->Arg(100)->Arg(150)->Unit(benchmark::kMillisecond);

// The pointer moves along the right edge of a selected key in the last module: each move
// finds the zone, asks whether the merge may be made and sets the pointer shape.
void BM_EdgeHover(benchmark::State& state) {
    RealKeyboard keyboard;
    TPictureInput input(keyboard.project);
    auto& key = *static_cast<TAbstractKeyPrimitive*>(
        keyboard.modules.back()->FindPrimitiveAtCell(14, 6));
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
