// Opening and saving XML project files. The largest XML file a project makes comes from long
// macros on every key of a modular keyboard; the benchmark grows the macros until the file
// is 4 MiB, the size of the largest KDF file, and opens it as the project operations do.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "base/errorcodes.h"
#include "files/loaderXML.h"
#include "model/zeptProjectData.h"
#include "project_file_bench.h"

namespace zt {
namespace {

constexpr std::size_t kFileSize = 4 * 1024 * 1024;

std::vector<std::uint8_t> SavedAsXml(const TAbstractRootDataList& data) {
    std::vector<std::uint8_t> file;
    TXMLSaveLoadObject().SaveToBytes(data, file);
    return file;
}

// The keyboard's file of 4 MiB, give or take one element per key and layer.
std::vector<std::uint8_t> FileOfFourMiB(std::size_t& downLength) {
    const std::size_t perElement =
        SavedAsXml(*bench::ModularKeyboard(12)).size() - SavedAsXml(*bench::ModularKeyboard(11)).size();
    const std::size_t base = SavedAsXml(*bench::ModularKeyboard(2)).size();
    downLength = 2 + (kFileSize - base) / perElement;
    return SavedAsXml(*bench::ModularKeyboard(downLength));
}

// Load from the file, as File > Open does; then the project's data set takes the parts, as
// the catalogue row does when it builds the project.
void OpenFourMiBXml(benchmark::State& state) {
    std::size_t downLength = 0;
    const std::vector<std::uint8_t> file = FileOfFourMiB(downLength);
    QTemporaryDir dir;
    const std::string path = bench::WrittenFile(dir, QStringLiteral("project.xml"), file);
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
    const auto data = bench::ModularKeyboard(downLength);
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("project.xml")).toStdString();
    TXMLSaveLoadObject loader;
    for (auto _ : state) {
        if (loader.Save(path, *data) != rc::kOk) {
            state.SkipWithError("the project was not saved");
            return;
        }
    }
    state.counters["file_bytes"] = static_cast<double>(SavedAsXml(*data).size());
}

BENCHMARK(OpenFourMiBXml)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveFourMiBXml)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zt
