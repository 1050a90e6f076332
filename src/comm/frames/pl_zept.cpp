/*
 * Carries out the second-generation command set over one frame transport. Each operation fills a
 * TransportBuffer, runs one or more transactions and then reads the device's status from the
 * command byte, where 0 means accepted. Detect sends the identify probe and then asks for the
 * module list. Memory moves are cut into steps of at most kMemoryStep bytes, and each step carries
 * its own five-byte address and count header. The six concrete layers differ only in their name
 * and in the transport they bind.
 */
#include "comm/frames/pl_zept.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "base/errorcodes.h"
#include "comm/deviceinfo.h"
#include "comm/frames/pl_zept_identify.h"
#include "comm/placement.h"
#include "comm/frames/tl_zept.h"

namespace zt {

namespace {

// Request data of the memory commands: address (little-endian), byte count.
constexpr std::size_t kMemoryHeaderSize = 5;

// The address goes low byte first, then the count in a single byte, which fits because callers
// pass at most kMemoryStep. For example, address 0x00012345 with count 16 gives 45 23 01 00 10.
std::size_t PutMemoryHeader(TransportBuffer& buffer, std::uint32_t address, std::size_t count) {
    for (std::size_t i = 0; i < 4; ++i) {
        buffer[i] = static_cast<std::uint8_t>(address >> (8 * i));
    }
    buffer[4] = static_cast<std::uint8_t>(count);
    return kMemoryHeaderSize;
}

}  // namespace

TZEPT_ProtocolLayer::TZEPT_ProtocolLayer(std::string name, TAbstractTransportLayer* transport)
    : TAbstractProtocolLayer(std::move(name), transport,
                             transport != nullptr ? transport->LinkLayer : nullptr) {}

int TZEPT_ProtocolLayer::Detect(TDeviceInfoList& devices,
                                const TAbstractDevicePlacement& placement) {
    if (TransportLayer == nullptr) {
        return rc::kNoTransport;
    }
    std::uint8_t command = kIdentify;
    TransportBuffer buffer{};
    std::size_t length = 0;
    // On return, the transport has put the answer's status into command and the answer's data
    // length into length.
    const int identified = TransportLayer->Transact(command, buffer, length);
    if (identified != rc::kOk) {
        return identified;
    }
    auto device = std::make_unique<TDeviceInfo>();
    // Length is clamped to the buffer, so the span cannot reach past it. The device is built aside
    // in a unique_ptr and is only added once every check has passed.
    if (command != 0 ||
        !ReadIdentifyRecord(std::span(buffer).first(std::min(length, buffer.size())), *device)) {
        return rc::kDeviceError;
    }
    // This runs after the record has been read, so an override replaces the memory size the device
    // reported.
    ApplyMemorySizeOverride(*device);
    device->ProtocolLayer = this;
    device->Placement = placement.Clone();
    const int listed = ReadModuleCodes(*device);
    if (listed != rc::kOk) {
        return listed;
    }
    devices.Add(std::move(device));
    return rc::kOk;
}

int TZEPT_ProtocolLayer::ReadModuleCodes(TDeviceInfo& device) {
    std::uint8_t command = kListModules;
    TransportBuffer buffer{};
    std::size_t length = 0;
    const int listed = TransportLayer->TransactRetry(command, buffer, length);
    if (listed != rc::kOk) {
        return listed;
    }
    // Whatever the status, the data are the module codes in the device's order.
    device.ModuleCodes.fill(0);
    // Codes past the end of the answer stay 0 from the fill. An answer longer than the array is
    // cut to the array's size.
    std::copy_n(buffer.begin(), std::min(length, device.ModuleCodes.size()),
                device.ModuleCodes.begin());
    return rc::kOk;
}

int TZEPT_ProtocolLayer::Open(const TAbstractDevicePlacement& placement) {
    return TransportLayer != nullptr ? TransportLayer->Open(placement) : rc::kNoTransport;
}

int TZEPT_ProtocolLayer::Close() {
    return TransportLayer != nullptr ? TransportLayer->Close() : rc::kNoTransport;
}

int TZEPT_ProtocolLayer::WriteMemory(std::uint32_t address, std::span<const std::uint8_t> data) {
    if (TransportLayer == nullptr) {
        return rc::kNoTransport;
    }
    // An empty span sends nothing and returns kOk. For 40 bytes at address A, the steps are 16
    // bytes at A, 16 at A+16 and 8 at A+32.
    while (!data.empty()) {
        const std::size_t count = std::min(data.size(), kMemoryStep);
        std::uint8_t command = kWriteMemory;
        TransportBuffer buffer{};
        const std::size_t header = PutMemoryHeader(buffer, address, count);
        std::copy_n(data.begin(), count, buffer.begin() + header);
        // The request size is the header plus the step, so at most 21 bytes.
        std::size_t length = header + count;
        const int written = TransportLayer->TransactRetry(command, buffer, length);
        if (written != rc::kOk) {
            return written;
        }
        address += static_cast<std::uint32_t>(count);
        data = data.subspan(count);
    }
    return rc::kOk;
}

int TZEPT_ProtocolLayer::ReadMemory(std::uint32_t address, std::span<std::uint8_t> data) {
    if (TransportLayer == nullptr) {
        return rc::kNoTransport;
    }
    while (!data.empty()) {
        const std::size_t count = std::min(data.size(), kMemoryStep);
        std::uint8_t command = kReadMemory;
        TransportBuffer buffer{};
        std::size_t length = PutMemoryHeader(buffer, address, count);
        const int read = TransportLayer->TransactRetry(command, buffer, length);
        if (read != rc::kOk) {
            return read;
        }
        // A refused or short step ends the read at once. Bytes from earlier steps are already in
        // data.
        if (command != 0 || length != count) {
            return rc::kDeviceError;
        }
        std::copy_n(buffer.begin(), count, data.begin());
        address += static_cast<std::uint32_t>(count);
        data = data.subspan(count);
    }
    return rc::kOk;
}

int TZEPT_ProtocolLayer::EnterProgramming() {
    return StatusCommand(kEnterProgramming);
}

int TZEPT_ProtocolLayer::LeaveProgramming() {
    return StatusCommand(kLeaveProgramming);
}

// Serves both entering and leaving programming mode. It sends no request data, and any status
// other than 0 becomes kDeviceError.
int TZEPT_ProtocolLayer::StatusCommand(std::uint8_t command) {
    if (TransportLayer == nullptr) {
        return rc::kNoTransport;
    }
    TransportBuffer buffer{};
    std::size_t length = 0;
    const int result = TransportLayer->TransactRetry(command, buffer, length);
    if (result != rc::kOk) {
        return result;
    }
    return command == 0 ? rc::kOk : rc::kDeviceError;
}

int TZEPT_ProtocolLayer::Control(int kind, std::span<std::uint8_t> argument) {
    if (TransportLayer == nullptr) {
        return rc::kNoTransport;
    }
    // Both checks run before any traffic, so an unknown kind or a short argument sends nothing.
    if ((kind != kWriteSettings && kind != kReadSettings) || argument.size() < kSettingsSize) {
        return rc::kControlNotSupported;
    }
    TransportBuffer buffer{};
    std::size_t length = 0;
    std::uint8_t command = kReadSettingsBlock;
    if (kind == kWriteSettings) {
        command = kWriteSettingsBlock;
        std::copy_n(argument.begin(), kSettingsSize, buffer.begin());
        length = kSettingsSize;
        // The device's answer to a settings write carries nothing to check.
        return TransportLayer->TransactRetry(command, buffer, length);
    }
    // The read request carries no data. The argument is only filled when the answer holds exactly
    // kSettingsSize bytes, and bytes past the block are left as they were.
    const int read = TransportLayer->TransactRetry(command, buffer, length);
    if (read != rc::kOk) {
        return read;
    }
    if (length != kSettingsSize) {
        return rc::kDeviceError;
    }
    std::copy_n(buffer.begin(), kSettingsSize, argument.begin());
    return rc::kOk;
}

// Passes command, buffer and length straight through, so the caller sees the status and answer
// length exactly as the transport returns them.
int TZEPT_ProtocolLayer::RawTransact(std::uint8_t& command, TransportBuffer& buffer,
                                     std::size_t& length) {
    return TransportLayer != nullptr ? TransportLayer->TransactRetry(command, buffer, length)
                                     : rc::kNoTransport;
}

// Each constructor passes its class's kName, which is the name other code uses to find the layer,
// as the fingerprint provider does with "[PR]ZEPT PS/2".
TZEPT_PS2_ProtocolLayer::TZEPT_PS2_ProtocolLayer(TZEPT_PS2_TransportLayer& transport)
    : TZEPT_ProtocolLayer(kName, &transport) {}

TZEPT_USB_ProtocolLayer::TZEPT_USB_ProtocolLayer(TZEPT_USBRS232_TransportLayer& transport)
    : TZEPT_ProtocolLayer(kName, &transport) {}

TZEPT_RS232_ProtocolLayer::TZEPT_RS232_ProtocolLayer(TZEPT_USBRS232_TransportLayer& transport)
    : TZEPT_ProtocolLayer(kName, &transport) {}

TZEPT_RS232VFD_ProtocolLayer::TZEPT_RS232VFD_ProtocolLayer(
    TZEPT_USBRS232VFD_TransportLayer& transport)
    : TZEPT_ProtocolLayer(kName, &transport) {}

TZEPT_USB_VFD_ProtocolLayer::TZEPT_USB_VFD_ProtocolLayer(
    TZEPT_USBRS232VFD_TransportLayer& transport)
    : TZEPT_ProtocolLayer(kName, &transport) {}

TZEPT_RS485_ProtocolLayer::TZEPT_RS485_ProtocolLayer(TZEPT_RS485_TransportLayer& transport)
    : TZEPT_ProtocolLayer(kName, &transport) {}

}  // namespace zt
