// Opening and saving XML project files. The largest XML file a project makes comes from long
// macros on every key of a modular keyboard; the benchmark grows the macros until the file
// is 4 MiB, the size of the largest KDF file, and opens it as the project operations do.
// Files made to cost the parser as much as their size allows are opened or refused too, each
// just under the 16 MiB a file may have, with the memory the opening takes at its peak.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <string>

#include "base/errorcodes.h"
#include "files/loaderXML.h"
#include "model/zeptProjectData.h"
#include "project_file_bench.h"

namespace zt {
namespace {

constexpr std::size_t kFileSize = 4 * 1024 * 1024;
// Room left below the size limit for the project element around a crafted body.
constexpr std::size_t kProjectElementRoom = 256;

std::vector<std::uint8_t> SavedAsXml(const TAbstractRootDataList& data) {
    std::vector<std::uint8_t> file;
    TXMLSaveLoadObject().SaveToBytes(data, file);
    return file;
}

// The keyboard's file of at most size bytes, short of it by less than one element per key and
// layer.
std::vector<std::uint8_t> FileOfSize(std::size_t size, std::size_t& downLength) {
    const std::size_t perElement = SavedAsXml(*bench::ModularKeyboard(12)).size() -
                                   SavedAsXml(*bench::ModularKeyboard(11)).size();
    const std::size_t base = SavedAsXml(*bench::ModularKeyboard(2)).size();
    downLength = 2 + (size - base) / perElement;
    return SavedAsXml(*bench::ModularKeyboard(downLength));
}

std::vector<std::uint8_t> FileOfFourMiB(std::size_t& downLength) {
    return FileOfSize(kFileSize, downLength);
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

// The kilobytes of one of the process's lines in /proc/self/status.
long StatusKiB(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(key + ":")) {
            return std::stol(line.substr(key.size() + 1));
        }
    }
    return 0;
}

// The most memory a call takes above what the process held before it: freed memory is given
// back first, then the kernel's high-water mark of resident memory is set to the present.
template <typename Call>
double PeakMiBOf(Call call) {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = StatusKiB("VmRSS");
    call();
    return static_cast<double>(StatusKiB("VmHWM") - before) / 1024.0;
}

// The largest file the keyboard makes under the size limit, opened as OpenFourMiBXml does.
void OpenLargestXml(benchmark::State& state) {
    std::size_t downLength = 0;
    const std::vector<std::uint8_t> file = FileOfSize(xmlfile::kMaxFileSize - 1, downLength);
    QTemporaryDir dir;
    const std::string path = bench::WrittenFile(dir, QStringLiteral("project.xml"), file);
    TXMLSaveLoadObject loader;
    int result = rc::kOk;
    const auto open = [&] {
        TAbstractRootDataList data;
        result = loader.Load(path, data);
        TZEPT_PS2_ProjectData project;
        project.AssignFrom(data);
        benchmark::DoNotOptimize(project.ModuleCount());
    };
    state.counters["peak_mib"] = PeakMiBOf(open);
    for (auto _ : state) {
        open();
    }
    state.counters["result"] = result;
    state.counters["file_bytes"] = static_cast<double>(file.size());
    state.counters["down_macro"] = static_cast<double>(downLength);
}

// A project element of the keyboard VANT-II PS/2 64 around body.
std::string ProjectAround(const std::string& body, const std::string& attributes = {}) {
    return R"(<KOVRA_DATAOBJECT PROJ_CLASS="6" PROJ_MODEL="612")" + attributes + ">" + body +
           "</KOVRA_DATAOBJECT>";
}

// The saver picture's element with the given number of dot attributes, all named apart.
std::string PictureOfManyAttributes(std::size_t attributes) {
    std::string body = "<GRIDMATRIX";
    char attribute[64];
    for (std::size_t i = 0; i < attributes; ++i) {
        std::snprintf(attribute, sizeof attribute, R"( GRIDMATRIXDRAWELEMENT%06zu="1")", i);
        body += attribute;
    }
    return ProjectAround(body + "/>");
}

std::string PictureOfHalfAMillionAttributes() {
    return PictureOfManyAttributes(500'000);
}

std::string PictureOfEightyThousandAttributes() {
    return PictureOfManyAttributes(80'000);
}

// Unknown elements nested as deep as the size limit lets them.
std::string DeepestNesting() {
    const std::size_t depth =
        (xmlfile::kMaxFileSize - kProjectElementRoom) / (std::string("<X></X>").size());
    std::string body;
    body.reserve(depth * 7);
    for (std::size_t i = 0; i < depth; ++i) {
        body += "<X>";
    }
    for (std::size_t i = 0; i < depth; ++i) {
        body += "</X>";
    }
    return ProjectAround(body);
}

// Unknown elements of the given number of attributes each, whose names share a prefix of
// the given length, as many as the size limit holds.
std::string ElementsOfManyAttributes(std::size_t attributes, std::size_t prefixLength) {
    const std::string prefix(prefixLength, 'n');
    std::string element = "<X";
    for (std::size_t i = 0; i < attributes; ++i) {
        element += " " + prefix + "a" + std::to_string(i) + "=\"1\"";
    }
    element += "/>";
    std::string body;
    while (body.size() + element.size() < xmlfile::kMaxFileSize - kProjectElementRoom) {
        body += element;
    }
    return ProjectAround(body);
}

std::string ElementsOfTwoThousandAttributes() {
    return ElementsOfManyAttributes(2048, 0);
}

std::string ElementsOfTwoThousandLongNames() {
    return ElementsOfManyAttributes(2048, 1000);
}

// A file that keeps every bound the reader sets, as costly as they let it be: eight elements
// of 2048 attributes with names of some 32 bytes, the most pairs and name bytes the parser may
// compare; then unknown elements nested as deep as allowed, again and again up to the limit.
std::string ElementsAtTheBounds() {
    std::string body;
    for (int element = 0; element < 8; ++element) {
        body += "<X";
        for (std::size_t i = 0; i < 2048; ++i) {
            body += " " + std::string(28, 'n') + std::to_string(i) + "=\"1\"";
        }
        body += "/>";
    }
    std::string nested;
    for (int level = 0; level < 30; ++level) {
        nested = "<X>" + nested + "</X>";
    }
    while (body.size() + nested.size() < xmlfile::kMaxFileSize - kProjectElementRoom) {
        body += nested;
    }
    return ProjectAround(body);
}

// Namespaces declared eight deep, two thousand on each element, around small elements of
// the first namespace: a parser that resolves names looks every one of them up.
std::string ElementsAmongManyNamespaces() {
    constexpr std::size_t kLevels = 8;
    constexpr std::size_t kPerLevel = 2000;
    std::string open;
    std::string close;
    for (std::size_t level = 0; level < kLevels; ++level) {
        open += "<X";
        for (std::size_t i = 0; i < kPerLevel; ++i) {
            open += " xmlns:p" + std::to_string(level * kPerLevel + i) + "=\"u\"";
        }
        open += ">";
        close += "</X>";
    }
    std::string body = open;
    while (body.size() + close.size() < xmlfile::kMaxFileSize - kProjectElementRoom) {
        body += "<p0:Y/>";
    }
    return ProjectAround(body + close);
}

// One key whose caption fills the file up to the size limit.
std::string CaptionFillingTheFile() {
    const std::string before =
        R"(<KEYMATRIX MTX_WIDTH="1" MTX_HEIGHT="1"><KEY POSX="0" POSY="0" CAPTION=")";
    const std::string after = R"("/></KEYMATRIX>)";
    const std::size_t length =
        xmlfile::kMaxFileSize - kProjectElementRoom - before.size() - after.size();
    return ProjectAround(before + std::string(length, 'W') + after);
}

// One key whose down macro of characters fills the file up to the size limit.
std::string MacroFillingTheFile() {
    const std::string before =
        R"(<KEYMATRIX MTX_WIDTH="1" MTX_HEIGHT="1"><KEY POSX="0" POSY="0"><LAYER0><ONDOWN>)";
    const std::string after = "</ONDOWN></LAYER0></KEY></KEYMATRIX>";
    const std::string element = R"(<A V="87"/>)";
    std::string body = before;
    while (body.size() + element.size() + after.size() <
           xmlfile::kMaxFileSize - kProjectElementRoom) {
        body += element;
    }
    return ProjectAround(body + after);
}

// A document type that declares attribute after attribute.
std::string DocumentTypeOfManyDeclarations() {
    std::string declarations = "<!DOCTYPE KOVRA_DATAOBJECT [";
    const std::string project = ProjectAround("");
    for (std::size_t i = 0;
         declarations.size() + project.size() < xmlfile::kMaxFileSize - kProjectElementRoom; ++i) {
        declarations += "<!ATTLIST KOVRA_DATAOBJECT a" + std::to_string(i) + " CDATA 'x'>";
    }
    return declarations + "]>" + project;
}

// A crafted file opened from memory: the result (0 opened, 101 or 104 refused), its size and
// the peak of memory the opening took.
void OpenCraftedXml(benchmark::State& state, std::string (*make)()) {
    const std::string text = make();
    const std::vector<std::uint8_t> file(text.begin(), text.end());
    int result = rc::kOk;
    const auto open = [&] {
        TAbstractRootDataList data;
        result = TXMLSaveLoadObject::LoadFromBytes(file, data);
        benchmark::DoNotOptimize(data.Count());
    };
    state.counters["peak_mib"] = PeakMiBOf(open);
    for (auto _ : state) {
        open();
    }
    state.counters["result"] = result;
    state.counters["file_bytes"] = static_cast<double>(file.size());
}

BENCHMARK(OpenFourMiBXml)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveFourMiBXml)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenLargestXml)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenCraftedXml, attributes_500000, PictureOfHalfAMillionAttributes)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenCraftedXml, attributes_80000, PictureOfEightyThousandAttributes)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenCraftedXml, nesting, DeepestNesting)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenCraftedXml, elements_of_2048_attributes, ElementsOfTwoThousandAttributes)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenCraftedXml, elements_of_2048_long_names, ElementsOfTwoThousandLongNames)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenCraftedXml, at_the_bounds, ElementsAtTheBounds)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenCraftedXml, namespaces, ElementsAmongManyNamespaces)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenCraftedXml, document_type, DocumentTypeOfManyDeclarations)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenCraftedXml, caption_filling_the_file, CaptionFillingTheFile)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenCraftedXml, macro_filling_the_file, MacroFillingTheFile)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zt
