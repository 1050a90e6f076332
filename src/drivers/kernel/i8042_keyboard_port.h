#pragma once

#include <cstdint>
#include <span>

#include "drivers/kernel/keyboard_records.h"

// The NT keyboard port driver's part of the keyboard path: it takes the controller's
// translated set-1 bytes, keeps the keyboard's answers to commands to itself, and hands the
// key events up the stack as input records in one batch per interrupt burst.
namespace zt::kernel {

class I8042KeyboardPort {
  public:
    // The keyboard's answers to a command byte.
    static constexpr std::uint8_t kAcknowledge = 0xFA;
    static constexpr std::uint8_t kResend = 0xFE;

    // The top of the stack above the port: a filter's service callback, or the class
    // driver's when no filter is installed.
    void Connect(KeyboardServiceCallback service) { service_ = std::move(service); }

    // Bytes the controller received; the records they complete go up as one batch.
    void BytesArrived(std::span<const std::uint8_t> bytes);

  private:
    KeyboardServiceCallback service_;
    std::uint16_t prefixFlags_ = 0;
};

}  // namespace zt::kernel
