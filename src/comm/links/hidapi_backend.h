#pragma once

#include <memory>
#include <optional>
#include <string>

#include "comm/links/hid_backend.h"
#include "comm/links/hid_report_descriptor.h"

struct hid_device_;

namespace zt {

// The machine's HID devices through hidapi on hidraw. hidapi tells neither the report
// lengths nor (on every system) the top-level usage, so both are read from the device's
// report descriptor, which the system publishes beside the hidraw node.
//
// A report write cannot be given a time-out here: hidraw writes block until the device has
// taken the report (the kernel bounds that wait).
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
    struct DeviceCloser {
        void operator()(hid_device_* device) const;
    };
    std::unique_ptr<hid_device_, DeviceCloser> device_;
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
