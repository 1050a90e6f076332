// Opening and saving XML project files. The largest XML file a project makes comes from long
// macros on every key of a modular keyboard; the benchmark grows the macros until the file
// is 4 MiB, the size of the largest KDF file, and opens it as the project operations do.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <fstream>
#include <memory>

#include "base/errorcodes.h"
#include "files/loaderXML.h"
#include "model/zeptProjectData.h"

namespace zt {
namespace {

constexpr std::int32_t kMatrix128 = 11;
constexpr int kFirstLetter = 33;  // A .. Z are keys 33 .. 58
constexpr int kLeftShift = 106;
constexpr std::size_t kFileSize = 4 * 1024 * 1024;

// Eight 128-key modules whose every key has a caption, a label and, on each of its four
// layers, a down macro of downLength elements and an up macro of two.
std::unique_ptr<TZEPTAbstractProjectData> ModularKeyboard(std::size_t downLength) {
    auto data = std::make_unique<TZEPT_PS2_ProjectData>();
    data->PS2()->LayerCount = kLayerCount;
    data->Family = 3;
    data->Model = 0x101;
    for (std::size_t m = 0; m < TZEPTAbstractProjectData::kMaxModules; ++m) {
        auto matrix = std::make_unique<TKeyMatrixData>(&data->ContentManager());
        matrix->SetSize(16, 8);
        matrix->ModuleType = kMatrix128;
        for (std::size_t k = 0; k < matrix->KeyCount(); ++k) {
            TContainerAbstractKey& key = *matrix->GetKey(k);
            key.Used = true;
            key.Caption = "Article " + std::to_string(m * 1000 + k);
            key.Label = std::string("\x00\x01", 2) + key.Caption;
            for (TKeyLayer& layer : key.Layers) {
                layer.Click = KeyClick::Short;
                layer.Down.Add(ElementKind::KeyDown, kLeftShift);
                for (std::size_t step = 2; step < downLength; ++step) {
                    layer.Down.Add(ElementKind::Click,
                                   kFirstLetter + static_cast<int>((k + step) % 26));
                }
                layer.Down.Add(ElementKind::KeyUp, kLeftShift);
                layer.Up.Add(ElementKind::Click, kFirstLetter);
                layer.Up.Add(ElementKind::Pause, 1);
            }
        }
        data->AddModule(std::move(matrix));
    }
    return data;
}

std::vector<std::uint8_t> Saved(const TAbstractRootDataList& data) {
    std::vector<std::uint8_t> file;
    TXMLSaveLoadObject().SaveToBytes(data, file);
    return file;
}

// The keyboard's file of 4 MiB, give or take one element per key and layer.
std::vector<std::uint8_t> FileOfFourMiB(std::size_t& downLength) {
    const std::size_t perElement = Saved(*ModularKeyboard(12)).size() - Saved(*ModularKeyboard(11)).size();
    const std::size_t base = Saved(*ModularKeyboard(2)).size();
    downLength = 2 + (kFileSize - base) / perElement;
    return Saved(*ModularKeyboard(downLength));
}

// Load from the file, as File > Open does; then the project's data set takes the parts, as
// the catalogue row does when it builds the project.
void OpenFourMiBXml(benchmark::State& state) {
    std::size_t downLength = 0;
    const std::vector<std::uint8_t> file = FileOfFourMiB(downLength);
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("project.xml")).toStdString();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    TXMLSaveLoadObject loader;
    for (auto _ : state) {
        TAbstractRootDataList data;
        if (loader.Load(path, data) != rc::kOk) {
            state.SkipWithError("the file was refused");
            return;
        }
        TZEPT_PS2_ProjectData project;
        project.AssignFrom(data);
        benchmark::DoNotOptimize(project.ModuleCount());
    }
    state.counters["file_bytes"] = static_cast<double>(file.size());
    state.counters["down_macro"] = static_cast<double>(downLength);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}

// The same keyboard saved: the document written and encoded, through QSaveFile.
void SaveFourMiBXml(benchmark::State& state) {
    std::size_t downLength = 0;
    FileOfFourMiB(downLength);
    const auto data = ModularKeyboard(downLength);
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("project.xml")).toStdString();
    TXMLSaveLoadObject loader;
    for (auto _ : state) {
        if (loader.Save(path, *data) != rc::kOk) {
            state.SkipWithError("the project was not saved");
            return;
        }
    }
    state.counters["file_bytes"] = static_cast<double>(Saved(*data).size());
}

BENCHMARK(OpenFourMiBXml)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveFourMiBXml)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zt
