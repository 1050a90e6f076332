/*
 * Implements the first-generation command set over RS232: every memory transfer moves in 16-byte
 * blocks cut by ForEachBlock and sent through the base class's Command. Detect asks once for the
 * identify record and lists the device from its RS232 layout. Writes carry the two address bytes
 * and a whole block; reads send only the address and expect a full block back. Programming mode
 * needs no command to enter, and leaving it and setting the line speed are single commands.
 */
#include "comm/gen1/pl_vant_rs232.h"

#include <algorithm>
#include <array>
#include <memory>

#include "base/errorcodes.h"
#include "comm/deviceinfo.h"
#include "comm/gen1/pl_vant_identify.h"
#include "comm/gen1/tl_vant_rs232.h"
#include "comm/gen1/tl_vant_wire.h"

namespace zt {

TVANT_RS232_ProtocolLayer::TVANT_RS232_ProtocolLayer(TVANT_RS232_TransportLayer& transport)
    : TVantProtocolLayer(kName, transport) {}

int TVANT_RS232_ProtocolLayer::Detect(TDeviceInfoList& devices,
                                      const TAbstractDevicePlacement& placement) {
    TransportBuffer answer{};
    std::size_t length = 0;
    std::uint8_t command = vant::kRs232Identify;
    // The identify command carries no data.
    const int identified = Command(command, {}, answer, length, false);
    if (identified != rc::kOk) {
        return identified;
    }
    auto device = std::make_unique<TDeviceInfo>();
    // The answer must be exactly one record long; unlike PS/2, the echoed command byte is not
    // compared.
    if (length != vant::kIdentifyRecordSize ||
        !vant::ReadIdentifyRecord(std::span(answer).first(length), vant::kRs232IdentifyLayout,
                                  *device)) {
        return rc::kDeviceError;
    }
    // No memory-size override is applied here.
    List(devices, std::move(device), placement);
    return rc::kOk;
}

int TVANT_RS232_ProtocolLayer::WriteMemory(std::uint32_t address,
                                           std::span<const std::uint8_t> data) {
    return ForEachBlock(address, data.size(), vant::kRs232Step, [&](const Block& block) {
        // Address, then the whole block; what the data does not fill stays 0.
        std::array<std::uint8_t, vant::kAddressBytes + vant::kRs232Step> request{};
        const auto addressBytes = AddressBytes(block.address);
        std::copy(addressBytes.begin(), addressBytes.end(), request.begin());
        std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(block.offset), block.count,
                    request.begin() + vant::kAddressBytes);
        std::uint8_t command = vant::kRs232Write;
        TransportBuffer answer{};
        std::size_t length = 0;
        // The answer is discarded.
        return Command(command, request, answer, length);
    });
}

int TVANT_RS232_ProtocolLayer::ReadMemory(std::uint32_t address, std::span<std::uint8_t> data) {
    return ForEachBlock(address, data.size(), vant::kRs232Step, [&](const Block& block) {
        const auto request = AddressBytes(block.address);
        std::uint8_t command = vant::kRs232Read;
        TransportBuffer answer{};
        std::size_t length = 0;
        const int read = Command(command, request, answer, length);
        if (read != rc::kOk) {
            return read;
        }
        // Every answer must hold a full block, even for a short last block, of which only
        // block.count bytes are copied.
        if (length != vant::kRs232Step) {
            return rc::kDeviceError;
        }
        std::copy_n(answer.begin(), block.count,
                    data.begin() + static_cast<std::ptrdiff_t>(block.offset));
        return rc::kOk;
    });
}

int TVANT_RS232_ProtocolLayer::EnterProgramming() {
    return rc::kOk;
}

int TVANT_RS232_ProtocolLayer::LeaveProgramming() {
    // Command 5 with no data; its answer is not examined.
    std::uint8_t command = vant::kRs232Leave;
    TransportBuffer answer{};
    std::size_t length = 0;
    return Command(command, {}, answer, length);
}

int TVANT_RS232_ProtocolLayer::Control(int kind, std::span<std::uint8_t> argument) {
    if (kind != kSetBaudDivisor || argument.empty()) {
        return rc::kControlNotSupported;
    }
    std::uint8_t command = vant::kRs232SetBaud;
    TransportBuffer answer{};
    std::size_t length = 0;
    // first(1) sends exactly one byte, however long the argument is.
    return Command(command, argument.first(1), answer, length);
}

}  // namespace zt
