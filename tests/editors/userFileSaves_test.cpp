#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/errorcodes.h"
#include "editors/display/fontText.h"
#include "editors/modules/fingerTemplateFile.h"
#include "files/loaderKDFabstract.h"
#include "files/loaderXML.h"
#include "model/dataVFD.h"
#include "model/projectDataSets.h"
#include "support/file_size_limit.h"

namespace zt {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every writer of a file the user chose, each with a small file: a few hundred bytes to a few
// kilobytes, well inside what a buffered writer keeps to itself until it is closed. Each
// answers a result code; 0 is success, `failed` the code of a write that failed.
struct Writer {
    const char* name;
    std::function<int(const std::string& path)> save;
    int failed;
};

std::unique_ptr<TAbstractRootDataList> SmallProject() {
    auto data = std::make_unique<TVANT2_PS2_KBD32ProjectData>();
    data->Family = 6;
    data->Model = 0x600;
    return data;
}

const std::vector<Writer>& Writers() {
    static const std::vector<Writer> writers = {
        {"KDF project",
         [](const std::string& path) { return TKDFSaveLoadObject().Save(path, *SmallProject()); },
         rc::kFileWrite},
        {"XML project",
         [](const std::string& path) { return TXMLSaveLoadObject().Save(path, *SmallProject()); },
         rc::kFileWrite},
        {"fingerprint template",
         [](const std::string& path) {
             return static_cast<int>(WriteTemplateFile(path, std::string(200, 'T')));
         },
         static_cast<int>(TemplateFileResult::SaveFailed)},
        {"font text", [](const std::string& path) { return WriteFontTextFile(path, TFontMatrix()); },
         rc::kFileWrite},
    };
    return writers;
}

// A disk that fills up before the new file is whole (nothing fits, or it fills part way):
// the save reports the write error, and the old file keeps its bytes, with nothing left
// beside it.
TEST(UserFileSaveTest, ASaveThatCannotBeWrittenWholeFailsAndLeavesTheOldFileAsItWas) {
    const Bytes old = {'o', 'l', 'd', '\r', '\n', 0x00, 0xFF};
    for (const Writer& writer : Writers()) {
        for (const rlim_t room : {rlim_t{0}, rlim_t{16}}) {
            SCOPED_TRACE(::testing::Message() << writer.name << ", room for " << room << " bytes");
            QTemporaryDir dir;
            const std::string path = dir.filePath(QStringLiteral("users.file")).toStdString();
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(old.data()),
                       static_cast<std::streamsize>(old.size()));

            EXPECT_EXIT(testing::ExitWithSaveUnderFileSizeLimit(
                            room, [&] { return writer.save(path); }),
                        ::testing::ExitedWithCode(writer.failed), "");
            EXPECT_EQ(Contents(path), old);
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                      QStringList{QStringLiteral("users.file")});

            // With room on the disk the same save replaces the file.
            EXPECT_EQ(writer.save(path), 0);
            EXPECT_NE(Contents(path), old);
        }
    }
}

}  // namespace
}  // namespace zt
