#include "drivers/kernel/keyboard_records.h"

namespace zt::kernel {

ScanBytes::ScanBytes(const KeyboardInputRecord& record) {
    if ((record.flags & KeyboardInputRecord::kE0) != 0) {
        bytes_[count_++] = kE0Prefix;
    } else if ((record.flags & KeyboardInputRecord::kE1) != 0) {
        bytes_[count_++] = kE1Prefix;
    }
    const bool isBreak = (record.flags & KeyboardInputRecord::kBreak) != 0;
    bytes_[count_++] = static_cast<std::uint8_t>(record.makeCode | (isBreak ? kBreakBit : 0));
}

}  // namespace zt::kernel
