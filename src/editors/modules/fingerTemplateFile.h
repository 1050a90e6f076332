#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

// A fingerprint template file (.ft), little-endian:
//   "KOVRA_FNG" (9 bytes, no terminator), the template (N bytes), then the uint32 Crc32Block
//   started at 0xFFFFFFFF over the signature and the template.
// The reader takes files of 32 to 1024 bytes only, so a file holds a template of 19 to 1011
// bytes; a template of another length is never written, since no reader could open the file.
namespace ft {
inline constexpr std::string_view kSignature = "KOVRA_FNG";
inline constexpr std::size_t kCrcSize = 4;
inline constexpr std::size_t kMinFileSize = 32;
inline constexpr std::size_t kMaxFileSize = 1024;
inline constexpr std::size_t kMinTemplateSize = kMinFileSize - kSignature.size() - kCrcSize;
inline constexpr std::size_t kMaxTemplateSize = kMaxFileSize - kSignature.size() - kCrcSize;
}  // namespace ft

// What reading or writing a template file came to.
enum class TemplateFileResult {
    Ok,
    CannotOpen,    // missing, not a file, unreadable
    Corrupted,     // wrong size, checksum or signature
    TemplateUnfit, // the template is too short or too long for a file
    SaveFailed,    // the file could not be created or written; an old one is left as it was
};

// Whether a template of this length fits a file that the reader accepts.
bool TemplateFitsFile(std::size_t templateSize);

// The bytes of the file holding the template; empty when it does not fit.
std::vector<std::uint8_t> EncodeTemplateFile(std::string_view fingerTemplate);

// The template a file's bytes hold; none when the size, the checksum or the signature is not
// that of a template file.
std::optional<std::string> DecodeTemplateFile(std::span<const std::uint8_t> file);

// Reads the template of a file; the template changes only on Ok. The size is checked before
// anything is read.
TemplateFileResult ReadTemplateFile(const std::string& fileName, std::string& fingerTemplate);

// Writes the template into a file, replacing it atomically.
TemplateFileResult WriteTemplateFile(const std::string& fileName, std::string_view fingerTemplate);

}  // namespace zt
