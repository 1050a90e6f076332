/*
 * Builds the request frames of the second-generation protocol and checks the CRC of answers.
 * BuildRequest and BuildBusRequest both go through BuildFrame and differ only in the header bytes
 * placed between length and command. ToNotebookForm reworks a finished frame for PS/2 by splitting
 * each byte after its prefix into two nibble bytes.
 */
#include "comm/frames/tl_zept_frames.h"

#include "model/checksums.h"

namespace zt::zept {

namespace {

// prefix, length, the header bytes, command, data, CRC over length..data. The length byte counts
// itself, the header, the command, the data and the CRC.
std::vector<std::uint8_t> BuildFrame(std::uint8_t prefix, std::span<const std::uint8_t> header,
                                     std::uint8_t command, std::span<const std::uint8_t> data) {
    std::vector<std::uint8_t> frame;
    // Prefix, length, command and CRC are the four bytes beyond header and data, so the vector
    // does not reallocate.
    frame.reserve(header.size() + data.size() + 4);
    frame.push_back(prefix);
    // The prefix is not counted. For example, a bus request with 2 data bytes gets 1 + 2 + 3 = 6.
    frame.push_back(static_cast<std::uint8_t>(header.size() + data.size() + 3));
    frame.insert(frame.end(), header.begin(), header.end());
    frame.push_back(command);
    frame.insert(frame.end(), data.begin(), data.end());
    // The CRC covers length through data but not the prefix.
    frame.push_back(Crc8(kCrcStart, std::span(frame).subspan(1)));
    return frame;
}

}  // namespace

std::vector<std::uint8_t> BuildRequest(std::uint8_t prefix, std::uint8_t command,
                                       std::span<const std::uint8_t> data) {
    return BuildFrame(prefix, {}, command, data);
}

std::vector<std::uint8_t> BuildBusRequest(std::uint8_t address, std::uint8_t command,
                                          std::span<const std::uint8_t> data) {
    return BuildFrame(kBusRequestPrefix, std::span(&address, 1), command, data);
}

std::vector<std::uint8_t> ToNotebookForm(std::span<const std::uint8_t> frame) {
    std::vector<std::uint8_t> notebook;
    notebook.reserve(frame.size() * 2);
    notebook.push_back(kNotebookPrefix);
    // An empty frame gives just kNotebookPrefix; otherwise the frame's own prefix is dropped and
    // replaced.
    for (const std::uint8_t byte : frame.subspan(frame.empty() ? 0 : 1)) {
        notebook.push_back(static_cast<std::uint8_t>(byte & 0x0F));
        notebook.push_back(static_cast<std::uint8_t>(byte >> 4));
    }
    return notebook;
}

bool CrcIsGood(std::span<const std::uint8_t> bytesWithCrc) {
    return !bytesWithCrc.empty() && Crc8(kCrcStart, bytesWithCrc) == 0;
}

}  // namespace zt::zept
