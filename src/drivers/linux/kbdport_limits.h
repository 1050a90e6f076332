#pragma once

// The helper's own resource limits. Started through pkexec, it inherits the limits of the
// program's user (ulimit -t, -v, -n, -f). A helper killed for its CPU time, or unable to open
// its lock or the port, would leave the keyboard bound until its next start; so at start it
// sets its own: no limit on CPU time, address space and file size, and enough descriptors.
namespace zt::kbdport {

// The descriptors the helper may hold: its channel, the signal descriptor, the lock, the
// record, the port's attributes and the raw device, with room to spare.
inline constexpr unsigned kOpenFilesLimit = 64;

// Sets the limits. Where a hard limit cannot be raised (a helper not run as root), the soft
// limit is raised to it.
void SetOwnResourceLimits();

}  // namespace zt::kbdport
