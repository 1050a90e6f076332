#pragma once

#include <memory>
#include <optional>
#include <string>

#include "comm/links/hid_backend.h"
#include "comm/links/hid_report_descriptor.h"
#include "comm/links/timed_write.h"

struct hid_device_;

namespace zt {

// The machine's HID devices through hidapi on hidraw. hidapi tells neither the report
// lengths nor (on every system) the top-level usage, so both are read from the device's
// report descriptor, which the system publishes beside the hidraw node.
//
// A hidraw write blocks until the device has taken the report, however long that is (the
// kernel bounds it only by seconds), so reports are written on a thread of their own and the
// link waits no longer than its time-out (TimedWriter). While a write that timed out is still
// running, the device answers every request with a failure, until it is closed.
class HidapiBackend final : public HidBackend {
  public:
    HidapiBackend();
    ~HidapiBackend() override;

    int Initialize() override;
    int Enumerate(std::vector<HidDeviceInfo>& devices) override;
    int Open(const std::string& path) override;
    void Close() override;
    int WriteReport(ConstHidReport report, int timeoutMs) override;
    int ReadReport(HidReport report, int timeoutMs, bool& received) override;
    int Purge() override;

  private:
    // Shared with a write still running on its own thread, which closes the device when it
    // ends after the link has let it go.
    std::shared_ptr<hid_device_> device_;
    TimedWriter writer_;
};

// The report descriptor of a hidraw node ("/dev/hidrawN"), read from
// /sys/class/hidraw/hidrawN/device/report_descriptor; nullopt when it cannot be read.
std::optional<std::vector<std::uint8_t>> ReadHidrawDescriptor(const std::string& devicePath);

// The collection an enumeration entry stands for: the one with the entry's usage page and
// usage when it names one, else the first.
std::optional<HidCollectionCaps> PickCollection(const std::vector<HidCollectionCaps>& collections,
                                                std::uint16_t usagePage, std::uint16_t usage);

// A wide string from hidapi as UTF-8 (invalid code points become U+FFFD).
std::string WideToUtf8(const wchar_t* text);

}  // namespace zt
