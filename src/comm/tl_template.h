#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "comm/owning_list.h"

namespace zt {

class TAbstractDevicePlacement;
class TAbstractLinkLayer;

// The data of one command or answer: a transport frames at most this many bytes.
inline constexpr std::size_t kTransportBufferSize = 256;
using TransportBuffer = std::array<std::uint8_t, kTransportBufferSize>;

// Frames one command and its answer (prefix, length, checksum, time-outs) over one link.
class TAbstractTransportLayer {
  public:
    static constexpr int kAttempts = 3;

    // link: the link this transport speaks over (not owned; may be none).
    explicit TAbstractTransportLayer(TAbstractLinkLayer* link, std::string name = {});
    virtual ~TAbstractTransportLayer();
    TAbstractTransportLayer(const TAbstractTransportLayer&) = delete;
    TAbstractTransportLayer& operator=(const TAbstractTransportLayer&) = delete;

    const std::string Name;
    TAbstractLinkLayer* const LinkLayer;

    // Sends the command with the first `length` bytes of the buffer; on success the command
    // byte becomes the answer's command or status byte, the buffer holds the answer's data
    // and length their count. The base does not transact (2000).
    virtual int Transact(std::uint8_t& command, TransportBuffer& buffer, std::size_t& length);
    virtual int Initialize();
    // Open and close the link (2001 when none is bound).
    virtual int Open(const TAbstractDevicePlacement& placement);
    virtual int Close();

    // Transact with up to three attempts, each on fresh copies of the request. The caller's
    // command, buffer and length change only when an attempt succeeds; after three failures
    // the last attempt's result is returned.
    int TransactRetry(std::uint8_t& command, TransportBuffer& buffer, std::size_t& length);
};

class TTransportLayerList final : public OwningList<TAbstractTransportLayer> {};

}  // namespace zt
