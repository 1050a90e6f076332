/*
 * Reads a Tivorex project from disk and imports it. The bytes are read with a size cap, and the
 * file name's extension decides whether they are decoded as ZKJ. ImportTivorexProject checks the
 * size bounds, parses the bytes into parts and checks the keys. It then asks the chooser for a
 * model, and only after that fills the data list. Both loaders share one path, differing only in
 * the extension and description they register.
 */
#include "files/loaderZPJZKJ.h"

#include "base/ascii.h"
#include "base/errorcodes.h"
#include "files/file_io.h"
#include "files/keyBounds.h"
#include "model/datatemplate.h"

namespace zt {
namespace {

constexpr std::string_view kZKJExtension = ".ZKJ";

// Compares the name's last four characters without regard to case, so "a.zkj" matches; a name
// shorter than the extension gives false.
bool HasZKJExtension(std::string_view fileName) {
    return fileName.size() >= kZKJExtension.size() &&
           EqualIgnoringAsciiCase(fileName.substr(fileName.size() - kZKJExtension.size()),
                                  kZKJExtension);
}

int LoadTivorexFile(const std::string& fileName, TImportModelChooser& chooser,
                    TAbstractRootDataList& data) {
    std::vector<std::uint8_t> file;
    // Only the upper bound here: a file too short to be a project is damaged, not too big, and
    // the import says so.
    const int result = ReadWholeFile(fileName, 0, zpj::kMaxFileSize, file);
    if (result != rc::kOk) {
        return result;
    }
    // The decoding follows the name, not the loader, so a .ZKJ file opened through the ZPJ loader
    // is still read as RS232.
    return ImportTivorexProject(file, HasZKJExtension(fileName), chooser, data);
}

}  // namespace

int ImportTivorexProject(std::span<const std::uint8_t> file, bool isZKJ,
                         TImportModelChooser& chooser, TAbstractRootDataList& data) {
    if (file.size() > zpj::kMaxFileSize) {
        return rc::kFileTooBig;
    }
    if (file.size() < zpj::kMinFileSize) {
        return rc::kFileCorrupt;
    }
    TRootDataParts parts;
    int keyCount = 0;
    if (const int parsed = TZPJZKJ_SaveLoadObject(file, isZKJ).Parse(parts, keyCount);
        parsed != rc::kOk) {
        return parsed;
    }
    if (!KeysFitVersion2File(parts)) {
        return rc::kFileCorrupt;
    }
    // Asked only after parsing and the key check pass, so a damaged file never prompts the user.
    const std::optional<TCatalogueIdentity> model = chooser.ChooseModel(
        keyCount, isZKJ ? TImportContent::Characters : TImportContent::KeyCodes);
    if (!model) {
        return rc::kCancelled;
    }
    // Every earlier return leaves data untouched.
    for (auto& part : parts) {
        data.Add(std::move(part));
    }
    data.Family = model->Family;
    data.Model = model->Model;
    data.Validate();
    return rc::kOk;
}

TZKJ_Loader::TZKJ_Loader(TImportModelChooser& chooser)
    : TAbstractLoader(kImport, ".ZKJ", "Tivorex RS232 project (*.zkj)"), chooser_(chooser) {}

int TZKJ_Loader::Load(const std::string& fileName, TAbstractRootDataList& data) {
    return LoadTivorexFile(fileName, chooser_, data);
}

TZPJ_Loader::TZPJ_Loader(TImportModelChooser& chooser)
    : TAbstractLoader(kImport, ".ZPJ", "Tivorex PS/2 project (*.zpj)"), chooser_(chooser) {}

int TZPJ_Loader::Load(const std::string& fileName, TAbstractRootDataList& data) {
    return LoadTivorexFile(fileName, chooser_, data);
}

}  // namespace zt
