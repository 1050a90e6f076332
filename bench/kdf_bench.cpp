// Opening and saving project files. A KDF file may be up to 4 MiB long; the largest one a
// project makes comes from long macros on every key of a modular keyboard. Saving writes the
// whole file anew each time: the largest ZEPT keyboard is the largest project a user saves.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "base/errorcodes.h"
#include "files/loaderKDF2.h"
#include "files/loaderKDFabstract.h"
#include "model/bytes.h"
#include "model/checksums.h"
#include "model/zeptProjectData.h"
#include "project_file_bench.h"

namespace zt {
namespace {

std::vector<std::uint8_t> SavedAsKdf(const TAbstractRootDataList& data) {
    std::vector<std::uint8_t> file;
    TKDFSaveLoadObject::SaveToBytes(data, file);
    return file;
}

// The largest file of that keyboard that the format still opens: macros as long as fit.
std::vector<std::uint8_t> LargestFile(std::size_t& downLength) {
    for (downLength = 340;; downLength -= 4) {
        std::vector<std::uint8_t> file = SavedAsKdf(*bench::ModularKeyboard(downLength));
        if (!file.empty()) {
            return file;
        }
    }
}

// A file of the same size that holds nothing but empty nodes of a newer format: the most
// nodes a file of 4 MiB can hold, all parsed and skipped.
std::vector<std::uint8_t> WidestFile() {
    TKDF2SaveLoadObject root;
    const std::size_t nodes = (kdf::kMaxFileSize - 64) / TKDF2SaveLoadObject::kHeaderSize;
    for (std::size_t i = 0; i < nodes / 0x8000; ++i) {
        TKDF2SaveLoadObject& group = root.AddChild(0x7777);
        group.Children.resize(0x8000 - 1, TKDF2SaveLoadObject(0x7778));
    }
    ByteWriter out;
    out.Bytes(kdf::kSignature);
    out.U16(kdf::kHeaderLength);
    out.U8(kdf::kFormatVersion);
    out.U16(0);
    out.U16(3);
    out.U16(0x101);
    static_cast<void>(root.WriteNode(out));
    const auto covered =
        std::span<const std::uint8_t>(out.Data()).subspan(kdf::kHeaderLengthOffset);
    out.U32(Crc32Block(kdf::kChecksumStart, covered));
    return out.Take();
}

void Open(benchmark::State& state, const std::vector<std::uint8_t>& file) {
    QTemporaryDir dir;
    const std::string path = bench::WrittenFile(dir, QStringLiteral("project.kdf"), file);
    TKDFSaveLoadObject loader;
    for (auto _ : state) {
        TAbstractRootDataList data;
        if (loader.Load(path, data) != rc::kOk) {
            state.SkipWithError("the file was refused");
            return;
        }
        benchmark::DoNotOptimize(data.Count());
    }
    state.counters["file_bytes"] = static_cast<double>(file.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}

void OpenLargestKdf(benchmark::State& state) {
    std::size_t downLength = 0;
    Open(state, LargestFile(downLength));
    state.counters["down_macro"] = static_cast<double>(downLength);
}

void OpenWidestKdf(benchmark::State& state) {
    const std::vector<std::uint8_t> file = WidestFile();
    Open(state, file);
    state.counters["nodes"] = static_cast<double>((file.size() - kdf::kRootOffset - 4) /
                                                  TKDF2SaveLoadObject::kHeaderSize);
}

// The largest ZEPT keyboard as the compiler's benchmark holds it: a macro of eleven elements
// down and two up on every key and layer, and every key captioned and labelled.
void SaveLargestZeptProject(benchmark::State& state) {
    const auto data = bench::ModularKeyboard(11);
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("project.kdf")).toStdString();
    TKDFSaveLoadObject loader;
    for (auto _ : state) {
        if (loader.Save(path, *data) != rc::kOk) {
            state.SkipWithError("the project was not saved");
            return;
        }
    }
    state.counters["file_bytes"] = static_cast<double>(SavedAsKdf(*data).size());
}

// The same without the file: building and serialising the tree alone.
void SerialiseLargestZeptProject(benchmark::State& state) {
    const auto data = bench::ModularKeyboard(11);
    std::size_t size = 0;
    for (auto _ : state) {
        std::vector<std::uint8_t> file;
        TKDFSaveLoadObject::SaveToBytes(*data, file);
        size = file.size();
        benchmark::DoNotOptimize(file.data());
    }
    state.counters["file_bytes"] = static_cast<double>(size);
}

BENCHMARK(OpenLargestKdf)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenWidestKdf)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveLargestZeptProject)->Unit(benchmark::kMillisecond);
BENCHMARK(SerialiseLargestZeptProject)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zt
