/*
 * Lists hidapi's HID interfaces by path, vendor and product, and opens one as a HidInputDevice
 * that owns the hidapi handle, reads input reports without waiting, and gives its report
 * descriptor from sysfs through ReadHidrawDescriptor.
 */
#include "comm/links/hidapi_input_devices.h"

#include <hidapi/hidapi.h>

#include <utility>

#include "base/errorcodes.h"
#include "comm/links/hidapi_backend.h"

namespace zt {
namespace {

class HidapiInputDevice final : public HidInputDevice {
  public:
    HidapiInputDevice(hid_device* device, std::string path)
        : device_(device), path_(std::move(path)) {}
    // Copying is deleted so the handle is closed once, by the one owner.
    ~HidapiInputDevice() override { hid_close(device_); }
    HidapiInputDevice(const HidapiInputDevice&) = delete;
    HidapiInputDevice& operator=(const HidapiInputDevice&) = delete;

    // Read afresh from sysfs on each call, from the path the device was opened with.
    std::optional<std::vector<std::uint8_t>> ReportDescriptor() override {
        return ReadHidrawDescriptor(path_);
    }

    int ReadReport(std::span<std::uint8_t> buffer, std::size_t& received) override {
        received = 0;
        // hidraw hands over the report as the device sent it, its id byte first when the
        // device numbers its reports.
        const int got = hid_read_timeout(device_, buffer.data(), buffer.size(), 0);
        if (got < 0) {
            return rc::kTransferFailed;
        }
        received = static_cast<std::size_t>(got);
        return rc::kOk;
    }

  private:
    hid_device* device_;
    std::string path_;
};

}  // namespace

int HidapiInputDevices::Initialize() {
    return hid_init() == 0 ? rc::kOk : rc::kNoHidSupport;
}

int HidapiInputDevices::Enumerate(std::vector<HidInterfaceInfo>& interfaces) {
    interfaces.clear();
    // Every device: a vendor id of 0 would mean "any vendor" to hidapi anyway.
    hid_device_info* const list = hid_enumerate(0, 0);
    for (const hid_device_info* entry = list; entry != nullptr; entry = entry->next) {
        interfaces.push_back({entry->path != nullptr ? entry->path : "", entry->vendor_id,
                              entry->product_id});
    }
    hid_free_enumeration(list);
    return rc::kOk;
}

std::unique_ptr<HidInputDevice> HidapiInputDevices::Open(const std::string& path) {
    hid_device* device = hid_open_path(path.c_str());
    if (device == nullptr) {
        // A failed open gives no device and no error code.
        return nullptr;
    }
    return std::make_unique<HidapiInputDevice>(device, path);
}

}  // namespace zt
