#pragma once

#include <optional>
#include <string>
#include <string_view>

// One packet each way on the sequenced-packet socket between the program and its helper, with
// a descriptor riding along where there is one.
namespace zt::kbdport {

// Sends text, and fd with it when fd >= 0; false when the other end is gone.
bool SendPacket(int channel, std::string_view text, int fd = -1);

// Takes the next packet (up to kMaxPacket bytes); a descriptor that came with it goes to *fd
// (or is closed when fd is null). Nothing when the other end is gone.
std::optional<std::string> ReceivePacket(int channel, int* fd);

}  // namespace zt::kbdport
