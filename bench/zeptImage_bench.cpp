// The second-generation image of the largest ZEPT keyboard: eight 128-key matrices, four
// layers, every key holding a macro on every layer. Compiling and linking it is what an
// upload does before the first byte goes out; decompiling it is what a download does after
// the last byte came in.

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "compilers/abstractcompiler.h"
#include "compilers/vant2DeCompiler.h"
#include "compilers/zeptCompiler.h"
#include "compilers/zeptImageAssembly.h"
#include "model/ErrorManager.h"
#include "model/zeptProjectData.h"

namespace zt {
namespace {

constexpr std::int32_t kMatrix128 = 11;
constexpr std::array<std::uint8_t, 8> kDeviceModules = {11, 11, 11, 11, 11, 11, 11, 11};
constexpr int kLeftShift = 106;
constexpr int kFirstLetter = 33;  // A .. Z are keys 33 .. 58

enum class Interface { PS2, USB, RS232 };

template <typename DataSet>
std::unique_ptr<TZEPTAbstractProjectData> EmptyKeyboard() {
    auto data = std::make_unique<DataSet>();
    for (std::size_t i = 0; i < TZEPTAbstractProjectData::kMaxModules; ++i) {
        auto matrix = std::make_unique<TKeyMatrixData>(&data->ContentManager());
        matrix->SetSize(16, 8);
        matrix->ModuleType = kMatrix128;
        data->AddModule(std::move(matrix));
    }
    return data;
}

std::unique_ptr<TZEPTAbstractProjectData> EmptyKeyboard(Interface interface) {
    switch (interface) {
        case Interface::PS2:
            return EmptyKeyboard<TZEPT_PS2_ProjectData>();
        case Interface::USB:
            return EmptyKeyboard<TZEPT_USB_ProjectData>();
        case Interface::RS232:
            return EmptyKeyboard<TZEPT_RS232_ProjectData>();
    }
    return nullptr;
}

// A macro of eleven elements on the way down and two on the way up, different for every key
// and layer: what a point-of-sale keyboard programmed with article codes holds.
void FillLayer(TKeyLayer& layer, Interface interface, std::size_t seed) {
    const auto letter = [seed](std::size_t step) {
        return static_cast<std::int32_t>(kFirstLetter + (seed + step) % 26);
    };
    layer.AutoRepeat = seed % 2 == 0;
    layer.Click = static_cast<KeyClick>(seed % 4);
    if (interface == Interface::RS232) {
        for (std::size_t step = 0; step < 10; ++step) {
            layer.Down.Add(ElementKind::Character, 'A' + static_cast<std::int32_t>((seed + step) % 26));
        }
        layer.Down.Add(ElementKind::Pause, 3);
        layer.Up.Add(ElementKind::RawByte, 0x0D);
        layer.Up.Add(ElementKind::RawByte, 0x0A);
        return;
    }
    layer.CapsAction = LockAction::ForceOff;
    layer.Down.Add(ElementKind::KeyDown, kLeftShift);
    for (std::size_t step = 0; step < 4; ++step) {
        layer.Down.Add(ElementKind::Click, letter(step));
    }
    layer.Down.Add(ElementKind::KeyUp, kLeftShift);
    layer.Down.Add(ElementKind::Pause, 2);
    for (std::size_t step = 4; step < 8; ++step) {
        layer.Down.Add(ElementKind::Click, letter(step));
    }
    layer.Up.Add(ElementKind::Click, letter(8));
    layer.Up.Add(ElementKind::Pause, 1);
}

std::unique_ptr<TZEPTAbstractProjectData> LargestKeyboard(Interface interface) {
    auto data = EmptyKeyboard(interface);
    if (auto* ps2 = data->PS2()) {
        ps2->LayerCount = kLayerCount;
    }
    if (auto* usb = data->USB()) {
        usb->LayerCount = kLayerCount;
    }
    if (auto* rs232 = data->RS232()) {
        rs232->LayerCount = kLayerCount;
    }
    for (std::size_t m = 0; m < data->ModuleCount(); ++m) {
        auto& matrix = dynamic_cast<TKeyMatrixData&>(*data->GetModule(m));
        for (std::size_t k = 0; k < matrix.KeyCount(); ++k) {
            for (std::size_t layer = 0; layer < kLayerCount; ++layer) {
                FillLayer(matrix.GetKey(k)->Layers[layer], interface, m * 1000 + k * 4 + layer);
            }
        }
    }
    return data;
}

struct InterfaceTools {
    std::unique_ptr<TZEPT_Abstract_Compiler> compiler;
    const TAbstractVANT2Decompiler* decoder;
};

InterfaceTools ToolsFor(Interface interface) {
    switch (interface) {
        case Interface::PS2:
            return {std::make_unique<TZEPT_PS2_Compiler>(), &VANT2_PS_DeCompiler()};
        case Interface::USB:
            return {std::make_unique<TZEPT_USB_Compiler>(), &VANT2_USB_DeCompiler()};
        case Interface::RS232:
            return {std::make_unique<TZEPT_RS232_Compiler>(), &VANT2_RS232_DeCompiler()};
    }
    return {};
}

TBytes CompileOnce(TZEPT_Abstract_Compiler& compiler, const TZEPTAbstractProjectData& data,
                   TErrorManager& errors) {
    return CompileZeptImage(compiler, data, errors, 1);
}

void CompileAndLinkLargestZept(benchmark::State& state) {
    RegisterCompilerTexts();
    const auto interface = static_cast<Interface>(state.range(0));
    const auto data = LargestKeyboard(interface);
    InterfaceTools tools = ToolsFor(interface);
    std::size_t imageSize = 0;
    for (auto _ : state) {
        TErrorManager errors;
        const TBytes image = CompileOnce(*tools.compiler, *data, errors);
        if (image.empty() || errors.ErrorCount() != 0) {
            state.SkipWithError("the largest keyboard did not compile");
            return;
        }
        imageSize = image.size();
        benchmark::DoNotOptimize(image.data());
    }
    state.counters["image_bytes"] = static_cast<double>(imageSize);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * imageSize));
}

void DecompileLargestZept(benchmark::State& state) {
    RegisterCompilerTexts();
    const auto interface = static_cast<Interface>(state.range(0));
    InterfaceTools tools = ToolsFor(interface);
    TErrorManager errors;
    const TBytes image = CompileOnce(*tools.compiler, *LargestKeyboard(interface), errors);
    for (auto _ : state) {
        // A download reads into a new project made from the device's module list.
        state.PauseTiming();
        auto data = EmptyKeyboard(interface);
        state.ResumeTiming();
        if (DecompileZeptImage(*tools.decoder, image, *data, kDeviceModules) !=
            TImageResult::Decompiled) {
            state.SkipWithError("the image was refused");
            return;
        }
        benchmark::DoNotOptimize(data.get());
    }
    state.counters["image_bytes"] = static_cast<double>(image.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * image.size()));
}

BENCHMARK(CompileAndLinkLargestZept)
    ->ArgName("interface")
    ->Arg(static_cast<int>(Interface::PS2))
    ->Arg(static_cast<int>(Interface::USB))
    ->Arg(static_cast<int>(Interface::RS232))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(DecompileLargestZept)
    ->ArgName("interface")
    ->Arg(static_cast<int>(Interface::PS2))
    ->Arg(static_cast<int>(Interface::USB))
    ->Arg(static_cast<int>(Interface::RS232))
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zt
