/*
 * Provides the behaviour shared by the PS/2 and RS232 protocol layers. Open and Close go straight
 * to the transport, and RawTransact always refuses. ForEachBlock walks a transfer in fixed blocks
 * from an aligned 16-bit address. Command copies the request data into the answer buffer, which
 * serves as both request and reply, and hands it to the transport. List attaches a detected device
 * to this layer and to a copy of its placement.
 */
#include "comm/gen1/pl_vant_base.h"

#include <algorithm>
#include <utility>

#include "base/errorcodes.h"
#include "comm/deviceinfo.h"
#include "comm/gen1/tl_vant_wire.h"
#include "comm/placement.h"

namespace zt {

TVantProtocolLayer::TVantProtocolLayer(std::string name, TAbstractTransportLayer& transport)
    : TAbstractProtocolLayer(std::move(name), &transport, transport.LinkLayer) {}

int TVantProtocolLayer::Open(const TAbstractDevicePlacement& placement) {
    return TransportLayer->Open(placement);
}

int TVantProtocolLayer::Close() {
    return TransportLayer->Close();
}

int TVantProtocolLayer::RawTransact(std::uint8_t& /*command*/, TransportBuffer& /*buffer*/,
                                    std::size_t& /*length*/) {
    return rc::kNotSupported;
}

int TVantProtocolLayer::ForEachBlock(std::uint32_t address, std::size_t size, std::size_t blockSize,
                                     const std::function<int(const Block& block)>& step) {
    // Offsets still count from the start of the caller's data, so with an unaligned address such
    // as 0x13, data[0] maps to 0x10.
    std::uint32_t blockAddress = vant::AlignedAddress(address);
    for (std::size_t offset = 0; offset < size; offset += blockSize) {
        // With size 20 and blockSize 16, step gets (a, 0, 16) and then (a + 16, 16, 4); with size
        // 0 it is never called and kOk is returned.
        const int result = step(Block{blockAddress, offset, std::min(blockSize, size - offset)});
        if (result != rc::kOk) {
            return result;
        }
        // The mask wraps the address in 16 bits, so 0xFFF0 plus 16 gives 0x0000.
        blockAddress = (blockAddress + static_cast<std::uint32_t>(blockSize)) & vant::kAddressMask;
    }
    return rc::kOk;
}

std::array<std::uint8_t, 2> TVantProtocolLayer::AddressBytes(std::uint32_t address) {
    // Bits above the lowest 16 are dropped.
    return {static_cast<std::uint8_t>(address), static_cast<std::uint8_t>(address >> 8)};
}

int TVantProtocolLayer::Command(std::uint8_t& command, std::span<const std::uint8_t> data,
                                TransportBuffer& answer, std::size_t& length, bool retry) {
    // The request data must fit in the TransportBuffer, and length tells the transport how much of
    // it is request.
    std::copy(data.begin(), data.end(), answer.begin());
    length = data.size();
    // TransactRetry is the default; Detect passes false so that a silent placement is tried only
    // once.
    return retry ? TransportLayer->TransactRetry(command, answer, length)
                 : TransportLayer->Transact(command, answer, length);
}

void TVantProtocolLayer::List(TDeviceInfoList& devices, std::unique_ptr<TDeviceInfo> device,
                              const TAbstractDevicePlacement& placement) {
    // The device keeps a plain pointer to this layer, so the layer must outlive the device's entry
    // in the list.
    device->ProtocolLayer = this;
    // The device gets its own copy of the placement, independent of the caller's object.
    device->Placement = placement.Clone();
    devices.Add(std::move(device));
}

}  // namespace zt
