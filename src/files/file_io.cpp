#include "files/file_io.h"

#include <QSaveFile>
#include <QString>
#include <filesystem>
#include <fstream>

#include "base/errorcodes.h"

namespace zt {

int ReadWholeFile(const std::string& fileName, std::size_t minSize, std::size_t maxSize,
                  std::vector<std::uint8_t>& bytes) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(fileName, error)) {
        return rc::kFileOpen;
    }
    std::ifstream in(fileName, std::ios::binary);
    if (!in) {
        return rc::kFileOpen;
    }
    const std::uintmax_t size = std::filesystem::file_size(fileName, error);
    if (error) {
        return rc::kFileOpen;
    }
    if (size < minSize || size > maxSize) {
        return rc::kFileTooBig;
    }
    std::vector<std::uint8_t> contents(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(contents.data()), static_cast<std::streamsize>(size));
    if (static_cast<std::uintmax_t>(in.gcount()) != size) {
        return rc::kFileRead;
    }
    bytes = std::move(contents);
    return rc::kOk;
}

namespace {

// Writes every byte, taking short writes in turn; false on the first failure.
bool WriteAll(QSaveFile& file, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const qint64 written = file.write(reinterpret_cast<const char*>(bytes.data()),
                                          static_cast<qint64>(bytes.size()));
        if (written <= 0) {
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

int WriteWholeFile(const std::string& fileName, std::span<const std::uint8_t> bytes) {
    QSaveFile file(QString::fromStdString(fileName));
    // Unbuffered, so that each write reaches the file system here and its failure is seen
    // before the old file is touched: a buffered save file flushes only inside commit(), and
    // Qt 6.4 then renames the new file over the old one even when that flush failed (a full
    // disk left an empty file and reported success).
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return rc::kFileCreate;
    }
    if (!WriteAll(file, bytes)) {
        file.cancelWriting();
        return rc::kFileWrite;
    }
    // The old file is replaced only here, once the new one is complete on disk.
    return file.commit() ? rc::kOk : rc::kFileWrite;
}

}  // namespace zt
