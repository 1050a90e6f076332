#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "comm/links/hid_report_fields.h"
#include "comm/links/msr_hid_report.h"

namespace zt {

class HidInputDevice;
class HidInputDevices;

// Finds a magnetic stripe reader in HID mode among the machine's HID interfaces and reads its
// swipes, one input report at a time, never waiting. Only interfaces with a reader's identity
// are opened; one whose report descriptor cannot be read or lacks the six usages is closed
// again and never becomes the reader.
class TMsrHidReader {
  public:
    explicit TMsrHidReader(HidInputDevices& devices);
    ~TMsrHidReader();
    TMsrHidReader(const TMsrHidReader&) = delete;
    TMsrHidReader& operator=(const TMsrHidReader&) = delete;

    bool Connected() const { return device_ != nullptr; }
    // Looks for a reader among the interfaces present; true when one is connected now.
    bool Look();
    // Takes the next report of the connected reader. The swipe it tells of; none when no
    // report has come or one could not be decoded. A read that fails (the reader was pulled
    // out) closes the reader.
    std::optional<SwipeReading> Read();
    void Close();

  private:
    HidInputDevices& devices_;
    std::unique_ptr<HidInputDevice> device_;
    HidInputLayout layout_;
    std::vector<std::uint8_t> report_;
};

}  // namespace zt
