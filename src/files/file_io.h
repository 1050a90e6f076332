#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zt {

// Reading and writing whole project and firmware files, with the result codes the error box
// shows for them.

// Reads a whole file. 0 on success; 100 when it cannot be opened (missing, a folder, no
// permission); 103 when its size lies outside [minSize, maxSize], before any byte is read;
// 104 when it cannot be read to its end. The bytes change only on success.
int ReadWholeFile(const std::string& fileName, std::size_t minSize, std::size_t maxSize,
                  std::vector<std::uint8_t>& bytes);

// Writes a whole file atomically: the bytes go to a new file beside it, which replaces the
// old one only once everything has been written. A failure, or the process ending half way,
// leaves the old file as it was. 0 on success; 106 when the file cannot be created; 105 when
// writing or replacing fails.
int WriteWholeFile(const std::string& fileName, std::span<const std::uint8_t> bytes);

}  // namespace zt
