#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zt {

// Report id byte plus eight payload bytes: the only report the maker's devices use.
inline constexpr std::size_t kHidReportSize = 9;
using HidReport = std::span<std::uint8_t, kHidReportSize>;
using ConstHidReport = std::span<const std::uint8_t, kHidReportSize>;

// One HID interface as the enumeration sees it. Report lengths count the report id byte,
// so a device with 8-byte reports and no report ids has lengths of 9; 0 means the device
// has no such report (or its description could not be read).
struct HidDeviceInfo {
    std::string path;
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    std::uint16_t usage = 0;  // usage of the top-level collection
    std::size_t inputReportLength = 0;
    std::size_t outputReportLength = 0;
    std::string manufacturer;  // UTF-8
};

// The machine's HID devices and one open device. Every call answers a result code.
class HidBackend {
  public:
    virtual ~HidBackend() = default;

    // 0, or kNoHidSupport when the system offers no HID access.
    virtual int Initialize() = 0;
    // Every HID interface present, in the system's order; kInterfaceInUse when the
    // enumeration itself fails.
    virtual int Enumerate(std::vector<HidDeviceInfo>& devices) = 0;
    // Opens one device for reading and writing; kInterfaceInUse when it cannot be opened.
    virtual int Open(const std::string& path) = 0;
    // Closes the open device, if any.
    virtual void Close() = 0;
    // Writes one output report; kTransferFailed when it fails or has not completed within
    // timeoutMs.
    virtual int WriteReport(ConstHidReport report, int timeoutMs) = 0;
    // Waits up to timeoutMs for one input report. received tells whether one came (byte 0
    // is then the report id); a time-out is not a failure.
    virtual int ReadReport(HidReport report, int timeoutMs, bool& received) = 0;
    // Discards the input reports that the system holds for the open device.
    virtual int Purge() = 0;
};

}  // namespace zt
