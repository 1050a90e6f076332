#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zt {

// One HID interface present on the machine, as the enumeration tells of it.
struct HidInterfaceInfo {
    std::string path;
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
};

// One HID interface opened to read its input reports, whatever their length. A device that
// goes away (unplugged) fails every read from then on.
class HidInputDevice {
  public:
    virtual ~HidInputDevice() = default;
    // The report descriptor the system holds for the device; nullopt when it cannot be read.
    virtual std::optional<std::vector<std::uint8_t>> ReportDescriptor() = 0;
    // Takes the next input report without waiting. received is its length (0: none has come),
    // with the report id byte first when the device numbers its reports; a longer report is cut
    // to the buffer. kTransferFailed when the device is gone or the read failed.
    virtual int ReadReport(std::span<std::uint8_t> buffer, std::size_t& received) = 0;
};

// The machine's HID interfaces, for a window that reads a device's input reports itself
// rather than through the USB link (which speaks the frame protocol in fixed-size reports).
class HidInputDevices {
  public:
    virtual ~HidInputDevices() = default;
    // 0, or kNoHidSupport when the system offers no HID access.
    virtual int Initialize() = 0;
    // Every interface present, in the system's order; kInterfaceInUse when the enumeration
    // itself fails.
    virtual int Enumerate(std::vector<HidInterfaceInfo>& interfaces) = 0;
    // Opens one interface for reading; none when it cannot be opened.
    virtual std::unique_ptr<HidInputDevice> Open(const std::string& path) = 0;
};

}  // namespace zt
