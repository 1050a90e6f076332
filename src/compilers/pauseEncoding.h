#pragma once

#include <cstdint>
#include <vector>

namespace zt {

// How a device generation writes a pause into an encoded part: the command prefix, then the
// pause command plus the pause in tenths of a second, at most MaxTenths in one command.
struct TPauseForm {
    std::uint8_t Prefix = 0;
    std::uint8_t Command = 0;
    std::int32_t MaxTenths = 0;
};

// Appends a pause as pause commands. A pause longer than one command holds becomes several
// pause commands, never another command; a negative one sends nothing. The split stops once
// the commands alone are longer than any part may be (the compiler then reports the part as
// too long), so that a damaged value cannot make the encoder write without end.
void AppendPause(std::vector<std::uint8_t>& out, std::int32_t tenths, const TPauseForm& form);

}  // namespace zt
