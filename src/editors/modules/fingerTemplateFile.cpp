/*
 * Builds and checks fingerprint template files. EncodeTemplateFile writes the signature, the
 * template and a little-endian CRC. DecodeTemplateFile checks the size, the CRC and the signature,
 * in that order, before returning the template. ReadTemplateFile and WriteTemplateFile wrap these
 * around whole-file I/O and map its result codes onto TemplateFileResult.
 */
#include "fingerTemplateFile.h"

#include <algorithm>

#include "base/errorcodes.h"
#include "files/file_io.h"
#include "model/checksums.h"

namespace zt {
namespace {

constexpr std::uint32_t kCrcStart = 0xFFFFFFFF;

// Joins the four stored bytes least significant first, the order in which EncodeTemplateFile
// writes them; the span must hold at least four bytes.
std::uint32_t StoredCrc(std::span<const std::uint8_t> crc) {
    return static_cast<std::uint32_t>(crc[0]) | static_cast<std::uint32_t>(crc[1]) << 8 |
           static_cast<std::uint32_t>(crc[2]) << 16 | static_cast<std::uint32_t>(crc[3]) << 24;
}

}  // namespace

bool TemplateFitsFile(std::size_t templateSize) {
    return templateSize >= ft::kMinTemplateSize && templateSize <= ft::kMaxTemplateSize;
}

std::vector<std::uint8_t> EncodeTemplateFile(std::string_view fingerTemplate) {
    // Checking here keeps every returned file within the reader's bounds: the smallest template,
    // 19 bytes, gives 9 + 19 + 4 = 32.
    if (!TemplateFitsFile(fingerTemplate.size())) {
        return {};
    }
    std::vector<std::uint8_t> file;
    file.reserve(ft::kSignature.size() + fingerTemplate.size() + ft::kCrcSize);
    const std::span<const std::uint8_t> signature = AsBytes(ft::kSignature);
    const std::span<const std::uint8_t> body = AsBytes(fingerTemplate);
    file.insert(file.end(), signature.begin(), signature.end());
    file.insert(file.end(), body.begin(), body.end());
    // The CRC covers only the signature and the template, so it is taken before its own bytes are
    // appended.
    const std::uint32_t crc = Crc32Block(kCrcStart, file);
    for (int shift = 0; shift < 32; shift += 8) {
        file.push_back(static_cast<std::uint8_t>(crc >> shift));
    }
    return file;
}

std::optional<std::string> DecodeTemplateFile(std::span<const std::uint8_t> file) {
    // This bound also guarantees at least four CRC bytes for first and last, and a covered part
    // long enough to hold the whole signature.
    if (file.size() < ft::kMinFileSize || file.size() > ft::kMaxFileSize) {
        return std::nullopt;
    }
    const std::span<const std::uint8_t> covered = file.first(file.size() - ft::kCrcSize);
    if (Crc32Block(kCrcStart, covered) != StoredCrc(file.last(ft::kCrcSize))) {
        return std::nullopt;
    }
    const std::span<const std::uint8_t> signature = AsBytes(ft::kSignature);
    // Compared only after the CRC matched, against the first nine bytes of the covered part.
    if (!std::equal(signature.begin(), signature.end(), covered.begin())) {
        return std::nullopt;
    }
    const std::span<const std::uint8_t> body = covered.subspan(ft::kSignature.size());
    return std::string(body.begin(), body.end());
}

TemplateFileResult ReadTemplateFile(const std::string& fileName, std::string& fingerTemplate) {
    std::vector<std::uint8_t> bytes;
    // ReadWholeFile is given the size bounds, so a file outside them is refused before its body is
    // read.
    switch (ReadWholeFile(fileName, ft::kMinFileSize, ft::kMaxFileSize, bytes)) {
        case rc::kOk:
            break;
        // Only a file over the limit counts as corrupted here; every other failure code from
        // ReadWholeFile is reported as CannotOpen.
        case rc::kFileTooBig:
            return TemplateFileResult::Corrupted;
        default:
            return TemplateFileResult::CannotOpen;
    }
    std::optional<std::string> read = DecodeTemplateFile(bytes);
    if (!read) {
        return TemplateFileResult::Corrupted;
    }
    // The template is assigned only here, so on any other result it keeps its old value.
    fingerTemplate = std::move(*read);
    return TemplateFileResult::Ok;
}

TemplateFileResult WriteTemplateFile(const std::string& fileName,
                                     std::string_view fingerTemplate) {
    // Checked first, so an unfit template gives TemplateUnfit rather than writing the empty vector
    // that EncodeTemplateFile would return.
    if (!TemplateFitsFile(fingerTemplate.size())) {
        return TemplateFileResult::TemplateUnfit;
    }
    return WriteWholeFile(fileName, EncodeTemplateFile(fingerTemplate)) == rc::kOk
               ? TemplateFileResult::Ok
               : TemplateFileResult::SaveFailed;
}

}  // namespace zt
