#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "comm/pl_template.h"

namespace zt {

// What the two first-generation protocol layers share: opening and closing through the
// transport, no raw pass-through (6), and memory moved in blocks from an address aligned
// down to 16, the address counted in 16 bits.
class TVantProtocolLayer : public TAbstractProtocolLayer {
  public:
    int Open(const TAbstractDevicePlacement& placement) override;
    int Close() override;
    // Not part of the first generation's command set: 6.
    int RawTransact(std::uint8_t& command, TransportBuffer& buffer, std::size_t& length) override;

  protected:
    TVantProtocolLayer(std::string name, TAbstractTransportLayer& transport);

    // One block of memory: its device address and, within the caller's data, where its
    // bytes go or come from (fewer than a whole block at the end).
    struct Block {
        std::uint32_t address;
        std::size_t offset;
        std::size_t count;
    };
    // Calls step for the blocks of `size` bytes from the aligned address on, in order, until
    // one fails; that failure, else 0.
    static int ForEachBlock(std::uint32_t address, std::size_t size, std::size_t blockSize,
                            const std::function<int(const Block& block)>& step);

    // A block address as the requests carry it: low byte first.
    static std::array<std::uint8_t, 2> AddressBytes(std::uint32_t address);

    // One command through TransactRetry with the given request data.
    int Command(std::uint8_t& command, std::span<const std::uint8_t> data, TransportBuffer& answer,
                std::size_t& length, bool retry = true);

    // Appends an identified device found at the placement.
    void List(TDeviceInfoList& devices, std::unique_ptr<TDeviceInfo> device,
              const TAbstractDevicePlacement& placement);
};

}  // namespace zt
