#pragma once

#include <cstddef>
#include <cstdint>

#include "comm/tl_template.h"

namespace zt {

class Clock;
class Pump;

// The first generation's frames on RS232: 0xA4, the command, its data and, for the commands
// 7, 8 and 13, a CRC over command and data. The answer opens with 0xA4 and has the length
// its command fixes; bytes before the 0xA4 are not the device's answer and are passed over.
// The CRC that closes a read answer is checked and removed; the answer's command byte is 0
// and its data are the bytes after the 0xA4. A wrong CRC, and an answer that is late, stops
// or never comes, give 2003; a command outside the set, 2002.
class TVANT_RS232_TransportLayer final : public TAbstractTransportLayer {
  public:
    static constexpr const char* kName = "[TR]VANT RS232";

    TVANT_RS232_TransportLayer(TAbstractLinkLayer* link, Clock& clock, Pump& pump);

    int Transact(std::uint8_t& command, TransportBuffer& buffer, std::size_t& length) override;

  private:
    Clock& clock_;
    Pump& pump_;
};

}  // namespace zt
