// Fingerprint template files (.ft) as the user dialog reads them: any bytes at all. A file is
// taken or refused; a taken one holds a template of 19 to 1011 bytes, exactly the bytes between
// the signature and the checksum, and writing that template again gives the file back.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "editors/modules/fingerTemplateFile.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    const std::optional<std::string> read = zt::DecodeTemplateFile(file);
    if (!read) {
        return 0;
    }
    Require(zt::TemplateFitsFile(read->size()));
    Require(read->size() + zt::ft::kSignature.size() + zt::ft::kCrcSize == size);
    const std::vector<std::uint8_t> written = zt::EncodeTemplateFile(*read);
    Require(std::equal(written.begin(), written.end(), file.begin(), file.end()));
    return 0;
}
