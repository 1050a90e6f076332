#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "base/progress.h"

namespace zt {

class TAbstractProtocolLayer;

// Writes data into the device's memory from address on, one 16-byte memory step at a time
// (the last step padded with zeros), over the open protocol in programming mode. With verify
// each step is read back and compared: 9 when it differs. After each step the progress
// callback gets position progressBase + bytes done of progressTotal; 1 when it answers
// false. The protocol's codes otherwise. bytesDone tells how many bytes were written (and,
// with verify, read back intact) when it stopped.
int WriteMemoryInSteps(TAbstractProtocolLayer& protocol, std::uint32_t address,
                       std::span<const std::uint8_t> data, bool verify, int progressBase,
                       int progressTotal, const ProgressCallback& progress, std::size_t& bytesDone);

}  // namespace zt
