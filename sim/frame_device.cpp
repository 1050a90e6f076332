/*
 * Decides whether the wire faults spoil one answer, spending one from a positive budget.
 */
#include "sim/frame_device.h"

namespace zt::sim {

bool WireFaults::TakeFor(std::uint8_t command) {
    if ((onlyCommand && *onlyCommand != command) || remaining == 0) {
        return false;
    }
    if (remaining > 0) {
        --remaining;
    }
    return true;
}

}  // namespace zt::sim
