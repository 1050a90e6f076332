/*
 * Implements the first-generation command set over the PS/2 transport by building request data and
 * passing it through the base class's Command, which returns the answer's echoed command byte and
 * its data. Detect probes with a notebook read and then decodes the identify record; WriteMemory
 * and ReadMemory cut the transfer into aligned blocks with ForEachBlock. Each call asks
 * notebookMode_ once, then uses either the normal or the notebook commands and block sizes
 * throughout. Entering and leaving programming mode bypass the transport, writing a single byte
 * straight to the link layer.
 */
#include "comm/gen1/pl_vant.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "base/errorcodes.h"
#include "comm/deviceinfo.h"
#include "comm/gen1/pl_vant_identify.h"
#include "comm/gen1/tl_vant.h"
#include "comm/gen1/tl_vant_wire.h"
#include "comm/ll_template.h"

namespace zt {
namespace {

// The address as the notebook read carries it: four nibbles, the lowest first.
std::array<std::uint8_t, vant::kAddressNibbles> AddressNibbles(std::uint32_t address) {
    // Nibble i holds bits 4i to 4i+3 of the address: 0x1A2B gives {0xB, 0x2, 0xA, 0x1}, and higher
    // bits are dropped.
    std::array<std::uint8_t, vant::kAddressNibbles> nibbles{};
    for (std::size_t i = 0; i < nibbles.size(); ++i) {
        nibbles[i] = static_cast<std::uint8_t>((address >> (4 * i)) & 0x0F);
    }
    return nibbles;
}

}  // namespace

// notebookMode may be empty, in which case every call uses normal mode.
TVANT_PS2_ProtocolLayer::TVANT_PS2_ProtocolLayer(TVANT_PS2_TransportLayer& transport,
                                                 std::function<bool()> notebookMode)
    : TVantProtocolLayer(kName, transport), notebookMode_(std::move(notebookMode)) {}

int TVANT_PS2_ProtocolLayer::Detect(TDeviceInfoList& devices,
                                    const TAbstractDevicePlacement& placement) {
    TransportBuffer answer{};
    std::size_t length = 0;
    std::uint8_t command = vant::kPs2ReadNotebook;
    // The transport replaces command with the answer's first byte and length with its data length,
    // so the checks below compare the echo and the data size.
    const int probed = Command(command, AddressNibbles(0), answer, length, false);
    if (probed != rc::kOk) {
        return probed;
    }
    if (command != vant::kPs2ReadNotebook || length != vant::kPs2ReadData) {
        return rc::kDeviceError;
    }
    command = vant::kPs2Command;
    const std::array<std::uint8_t, vant::kPs2CommandOperands> identify{vant::kPs2CommandOperand,
                                                                       vant::kPs2IdentifyOperand};
    const int identified = Command(command, identify, answer, length);
    if (identified != rc::kOk) {
        return identified;
    }
    // Allocated before the record is checked; on failure it is destroyed and the list is left
    // untouched.
    auto device = std::make_unique<TDeviceInfo>();
    if (command != vant::kPs2Command || length != vant::kPs2CommandData ||
        !vant::ReadIdentifyRecord(std::span(answer).first(length), vant::kPs2IdentifyLayout,
                                  *device)) {
        return rc::kDeviceError;
    }
    ApplyMemorySizeOverride(*device);
    List(devices, std::move(device), placement);
    return rc::kOk;
}

int TVANT_PS2_ProtocolLayer::WriteMemory(std::uint32_t address,
                                         std::span<const std::uint8_t> data) {
    // Asked once per call, so a change of the option cannot switch modes in the middle of one
    // transfer; an empty callback means normal mode.
    const bool notebook = notebookMode_ && notebookMode_();
    const std::uint8_t writeCommand = notebook ? vant::kPs2WriteNotebook : vant::kPs2Write;
    const std::size_t blockSize = notebook ? vant::kPs2NotebookWriteStep : vant::kPs2WriteStep;
    // The request must be exactly the address bytes plus one whole block, because the transport
    // rejects a write request of any other size.
    return ForEachBlock(address, data.size(), blockSize, [&](const Block& block) {
        // Address, then the whole block; what the data does not fill stays 0.
        std::vector<std::uint8_t> request(vant::kAddressBytes + blockSize, 0);
        // block.address is already aligned and wrapped to 16 bits by ForEachBlock.
        const auto addressBytes = AddressBytes(block.address);
        std::copy(addressBytes.begin(), addressBytes.end(), request.begin());
        // Only block.count bytes are copied, so a short last block leaves the rest of the request
        // at 0.
        std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(block.offset), block.count,
                    request.begin() + vant::kAddressBytes);
        std::uint8_t command = writeCommand;
        TransportBuffer answer{};
        std::size_t length = 0;
        // The answer is discarded, and the transport does not check the sum and CRC of write
        // answers.
        return Command(command, request, answer, length);
    });
}

int TVANT_PS2_ProtocolLayer::ReadMemory(std::uint32_t address, std::span<std::uint8_t> data) {
    const bool notebook = notebookMode_ && notebookMode_();
    // Reads use the same step in both modes; only the command and the form of the address differ.
    return ForEachBlock(address, data.size(), vant::kPs2ReadStep, [&](const Block& block) {
        return ReadBlock(block.address, notebook, data.subspan(block.offset, block.count));
    });
}

int TVANT_PS2_ProtocolLayer::ReadBlock(std::uint32_t address, bool notebook,
                                       std::span<std::uint8_t> memory) {
    TransportBuffer answer{};
    std::size_t length = 0;
    std::uint8_t command = notebook ? vant::kPs2ReadNotebook : vant::kPs2Read;
    // Kept because Command overwrites command with the answer's echo.
    const std::uint8_t sent = command;
    // The notebook read carries the address as four nibbles, the normal read as two bytes; the
    // transport turns away any other size.
    const int read = notebook ? Command(command, AddressNibbles(address), answer, length)
                              : Command(command, AddressBytes(address), answer, length);
    if (read != rc::kOk) {
        return read;
    }
    if (command != sent || length != vant::kPs2ReadData) {
        return rc::kDeviceError;
    }
    // The memory bytes start at kPs2ReadMemoryAt within the answer's data; a short last block
    // copies only the bytes it needs.
    std::copy_n(answer.begin() + vant::kPs2ReadMemoryAt, memory.size(), memory.begin());
    return rc::kOk;
}

int TVANT_PS2_ProtocolLayer::EnterProgramming() {
    return WriteBareByte(vant::kPs2EnterProgramming);
}

int TVANT_PS2_ProtocolLayer::LeaveProgramming() {
    return WriteBareByte(vant::kPs2LeaveProgramming);
}

// These bytes get no framing and no answer is awaited, so their failure shows only in the link
// layer's result.
int TVANT_PS2_ProtocolLayer::WriteBareByte(std::uint8_t byte) {
    if (LinkLayer == nullptr) {
        return rc::kNoLinkLayer;
    }
    const std::array<std::uint8_t, 1> bytes{byte};
    return LinkLayer->Write(bytes);
}

// Only the argument's first byte is sent, after kPs2CommandOperand, in the same generic command
// that Detect uses to ask for the identify record.
int TVANT_PS2_ProtocolLayer::Control(int kind, std::span<std::uint8_t> argument) {
    if (kind != kSetDelay || argument.empty()) {
        return rc::kControlNotSupported;
    }
    std::uint8_t command = vant::kPs2Command;
    const std::array<std::uint8_t, vant::kPs2CommandOperands> operands{vant::kPs2CommandOperand,
                                                                       argument[0]};
    TransportBuffer answer{};
    std::size_t length = 0;
    return Command(command, operands, answer, length);
}

}  // namespace zt
