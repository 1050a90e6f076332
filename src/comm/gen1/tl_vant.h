#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "comm/tl_template.h"

namespace zt {

class Clock;
class Pump;

// The first generation's commands on the PS/2 keyboard port: the command byte and its data
// go to the keyboard controller (0xE2, 0xE4 and 0xE5 followed by a sum and a CRC, 0xE5 in
// nibbles), and the device answers with as many bytes as the command implies, each as two
// nibble scan bytes, low nibble first. The sum and CRC that close the answers to 0xE2, 0xE3
// and 0xE6 are checked and removed. A scan byte that cannot carry a nibble, a wrong checksum,
// and an answer that is late, stops or never comes all give 2003; a command outside the set,
// or with the wrong number of data bytes, 2002.
class TVANT_PS2_TransportLayer final : public TAbstractTransportLayer {
  public:
    static constexpr const char* kName = "[TR]VANT PS/2";

    TVANT_PS2_TransportLayer(TAbstractLinkLayer* link, Clock& clock, Pump& pump);

    int Transact(std::uint8_t& command, TransportBuffer& buffer, std::size_t& length) override;

  private:
    Clock& clock_;
    Pump& pump_;
};

}  // namespace zt
