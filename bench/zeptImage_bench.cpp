// The second-generation image of the largest ZEPT keyboard: eight 128-key matrices, four
// layers, every key holding a macro on every layer. Compiling and linking it is what an
// upload does before the first byte goes out; decompiling it is what a download does after
// the last byte came in.

#include <benchmark/benchmark.h>

#include <memory>

#include "compilers/abstractcompiler.h"
#include "compilers/vant2DeCompiler.h"
#include "compilers/zeptCompiler.h"
#include "compilers/zeptImageAssembly.h"
#include "model/ErrorManager.h"
#include "model/zeptProjectData.h"
#include "support/largest_zept_keyboard.h"

namespace zt {
namespace {

using Interface = testing::LargestZeptInterface;
using testing::EmptyLargestZeptKeyboard;
using testing::kLargestZeptModules;
using testing::LargestZeptKeyboard;

// Compiling and linking, and decompiling, each take under a millisecond on every interface.
constexpr double kGoalMs = 1.0;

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
    const auto data = LargestZeptKeyboard(interface);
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
    state.counters["goal_ms"] = kGoalMs;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * imageSize));
}

void DecompileLargestZept(benchmark::State& state) {
    RegisterCompilerTexts();
    const auto interface = static_cast<Interface>(state.range(0));
    InterfaceTools tools = ToolsFor(interface);
    TErrorManager errors;
    const TBytes image = CompileOnce(*tools.compiler, *LargestZeptKeyboard(interface), errors);
    std::unique_ptr<TZEPTAbstractProjectData> data;
    for (auto _ : state) {
        // A download reads into a new project made from the device's module list; making it
        // and dropping the one before are not timed.
        state.PauseTiming();
        data = EmptyLargestZeptKeyboard(interface);
        state.ResumeTiming();
        if (DecompileZeptImage(*tools.decoder, image, *data, kLargestZeptModules) !=
            TImageResult::Decompiled) {
            state.SkipWithError("the image was refused");
            return;
        }
        benchmark::DoNotOptimize(data.get());
    }
    state.counters["image_bytes"] = static_cast<double>(image.size());
    state.counters["goal_ms"] = kGoalMs;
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
