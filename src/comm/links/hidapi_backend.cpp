/*
 * Gives the link hidapi's devices with their report lengths and top-level usage read from the
 * sysfs report descriptor, and reads, writes and purges reports on the one device open. Open and
 * Close manage a device shared with TimedWriter's write thread: WriteReport copies the report and
 * device handle into the task, and ReadReport and Purge refuse while a timed-out write is still
 * running. Reports in and out use a report id byte of 0 in front of kHidReportSize - 1 data bytes.
 */
#include "comm/links/hidapi_backend.h"

#include <hidapi/hidapi.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>

#include "base/errorcodes.h"

namespace zt {
namespace {

constexpr char kHidrawPrefix[] = "/dev/";
// Input reports the system may hold for a device; Purge reads at most this many.
constexpr int kMaxQueuedReports = 256;

void AppendUtf8(std::string& out, char32_t code) {
    // Surrogate halves and values beyond U+10FFFF are not code points and become U+FFFD.
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        code = 0xFFFD;
    }
    // Encoded in one to four bytes by size. Example: U+00E9 gives 0xC0 | 3 = 0xC3, then 0x80 |
    // 0x29 = 0xA9.
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

std::string WideToUtf8(const wchar_t* text) {
    std::string out;
    if (text == nullptr) {
        return out;
    }
    for (const wchar_t* at = text; *at != L'\0'; ++at) {
        AppendUtf8(out, static_cast<char32_t>(*at));
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> ReadHidrawDescriptor(const std::string& devicePath) {
    const std::string prefix = kHidrawPrefix;
    // Only a "/dev/" path with no further '/' is taken, so the node name is a single component of
    // the sysfs path built below.
    if (devicePath.rfind(prefix, 0) != 0 ||
        devicePath.find('/', prefix.size()) != std::string::npos) {
        return std::nullopt;
    }
    const std::string node = devicePath.substr(prefix.size());
    std::ifstream file("/sys/class/hidraw/" + node + "/device/report_descriptor", std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    char byte = 0;
    // Reads up to one byte past the limit, so a descriptor of exactly kMaxHidDescriptorSize bytes
    // is kept while one longer is refused.
    while (bytes.size() <= kMaxHidDescriptorSize && file.get(byte)) {
        bytes.push_back(static_cast<std::uint8_t>(byte));
    }
    if (bytes.size() > kMaxHidDescriptorSize) {
        return std::nullopt;
    }
    return bytes;
}

std::optional<HidCollectionCaps> PickCollection(const std::vector<HidCollectionCaps>& collections,
                                                std::uint16_t usagePage, std::uint16_t usage) {
    if (collections.empty()) {
        return std::nullopt;
    }
    // Both 0 means the entry names no usage, so the first collection is taken without a search; a
    // usage with no matching collection also falls back to the first.
    if (usagePage != 0 || usage != 0) {
        for (const HidCollectionCaps& caps : collections) {
            if (caps.usagePage == usagePage && caps.usage == usage) {
                return caps;
            }
        }
    }
    return collections.front();
}

HidapiBackend::HidapiBackend() = default;

HidapiBackend::~HidapiBackend() = default;

int HidapiBackend::Initialize() {
    return hid_init() == 0 ? rc::kOk : rc::kNoHidSupport;
}

int HidapiBackend::Enumerate(std::vector<HidDeviceInfo>& devices) {
    devices.clear();
    // Every device: a vendor id of 0 would mean "any vendor" to hidapi, so the link
    // compares ids itself.
    hid_device_info* const list = hid_enumerate(0, 0);
    // A device whose descriptor cannot be read or parsed is still listed, with hidapi's usage and
    // the report lengths left as HidDeviceInfo has them.
    for (const hid_device_info* entry = list; entry != nullptr; entry = entry->next) {
        HidDeviceInfo device;
        device.path = entry->path != nullptr ? entry->path : "";
        device.vendorId = entry->vendor_id;
        device.productId = entry->product_id;
        device.manufacturer = WideToUtf8(entry->manufacturer_string);
        device.usage = entry->usage;
        if (const auto descriptor = ReadHidrawDescriptor(device.path)) {
            if (const auto collections = ReadHidCollections(*descriptor)) {
                if (const auto caps =
                        PickCollection(*collections, entry->usage_page, entry->usage)) {
                    device.usage = caps->usage;
                    device.inputReportLength = caps->inputReportLength;
                    device.outputReportLength = caps->outputReportLength;
                }
            }
        }
        devices.push_back(std::move(device));
    }
    // The strings were copied into each HidDeviceInfo above, so the list can be freed.
    hid_free_enumeration(list);
    return rc::kOk;
}

int HidapiBackend::Open(const std::string& path) {
    // Drops any device open before, so one backend holds at most one.
    Close();
    if (hid_device_* device = hid_open_path(path.c_str())) {
        // hid_close runs when the last owner lets go, which may be a write thread after Close.
        device_ = std::shared_ptr<hid_device_>(device, hid_close);
        return rc::kOk;
    }
    // Any failure to open is reported as an interface in use.
    return rc::kInterfaceInUse;
}

void HidapiBackend::Close() {
    // Only the link's share goes; a write still running keeps its own until it ends.
    device_.reset();
    writer_.Forget();
}

int HidapiBackend::WriteReport(ConstHidReport report, int timeoutMs) {
    if (!device_) {
        return rc::kTransferFailed;
    }
    // The task gets its own copy and its own share of the device, so it can go on after
    // WriteReport has returned on a time-out.
    std::array<std::uint8_t, kHidReportSize> copy{};
    std::copy(report.begin(), report.end(), copy.begin());
    const auto outcome = writer_.Run(
        [device = device_, copy] {
            // hidapi takes the first byte as the report id; the write counts only when every byte
            // was taken.
            return hid_write(device.get(), copy.data(), copy.size()) ==
                   static_cast<int>(copy.size());
        },
        timeoutMs);
    return outcome == TimedWriter::Outcome::Written ? rc::kOk : rc::kTransferFailed;
}

int HidapiBackend::ReadReport(HidReport report, int timeoutMs, bool& received) {
    received = false;
    // While a timed-out write still runs, reads fail, as the class comment says.
    if (!device_ || writer_.Busy()) {
        return rc::kTransferFailed;
    }
    // hidraw hands over a report of a device without report ids without an id byte.
    std::array<std::uint8_t, kHidReportSize - 1> payload{};
    const int got = hid_read_timeout(device_.get(), payload.data(), payload.size(), timeoutMs);
    if (got < 0) {
        return rc::kTransferFailed;
    }
    if (got > 0) {
        // The data is put after an id byte of 0, the form WriteReport sends.
        report[0] = 0;
        std::copy(payload.begin(), payload.end(), report.begin() + 1);
        received = true;
    }
    return rc::kOk;
}

int HidapiBackend::Purge() {
    if (!device_) {
        return rc::kOk;
    }
    if (writer_.Busy()) {
        return rc::kTransferFailed;
    }
    std::array<std::uint8_t, kHidReportSize> scratch{};
    // Reads with no wait until nothing is queued, and stops after kMaxQueuedReports even if the
    // device keeps sending.
    for (int i = 0; i < kMaxQueuedReports; ++i) {
        const int got = hid_read_timeout(device_.get(), scratch.data(), scratch.size(), 0);
        if (got < 0) {
            return rc::kTransferFailed;
        }
        if (got == 0) {
            break;
        }
    }
    return rc::kOk;
}

}  // namespace zt
