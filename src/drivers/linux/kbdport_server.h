#pragma once

#include "drivers/linux/kbdport_session.h"

namespace zt::kbdport {

// Serves the program on the other end of channel (a sequenced-packet socket) until it goes
// away or the helper is told to stop (SIGTERM), and gives the port back then. Answers each
// request with one packet; the raw device goes with the answer to ACQUIRE. Returns the
// helper's exit code.
int ServeProgram(int channel, KbdPortSession& session);

// True when fd is a sequenced-packet socket: the helper serves nothing else.
bool IsPacketChannel(int fd);

// Milliseconds on the monotonic clock.
std::int64_t MonotonicMs();

}  // namespace zt::kbdport
