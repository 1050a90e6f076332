#include "drivers/kernel/i8042_keyboard_port.h"

#include <vector>

namespace zt::kernel {

void I8042KeyboardPort::BytesArrived(std::span<const std::uint8_t> bytes) {
    std::vector<KeyboardInputRecord> batch;
    for (const std::uint8_t byte : bytes) {
        if (byte == kAcknowledge || byte == kResend) {
            continue;
        }
        if (byte == ScanBytes::kE0Prefix) {
            prefixFlags_ = KeyboardInputRecord::kE0;
            continue;
        }
        if (byte == ScanBytes::kE1Prefix) {
            prefixFlags_ = KeyboardInputRecord::kE1;
            continue;
        }
        KeyboardInputRecord record;
        record.makeCode = static_cast<std::uint16_t>(byte & ~ScanBytes::kBreakBit);
        record.flags = static_cast<std::uint16_t>(
            prefixFlags_ | ((byte & ScanBytes::kBreakBit) != 0 ? KeyboardInputRecord::kBreak : 0));
        prefixFlags_ = 0;
        batch.push_back(record);
    }
    if (!batch.empty() && service_) {
        service_(batch);
    }
}

}  // namespace zt::kernel
