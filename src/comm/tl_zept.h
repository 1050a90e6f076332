#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "comm/tl_template.h"

namespace zt {

class Clock;
class Pump;

// The frame transports of the second device generation: each puts a command into a frame
// with a length byte and a CRC-8, sends it over its link and collects and checks the
// answer frame. Every wait goes through the clock and lets events through the pump. Requests
// with more data than a frame can carry are refused with 2002.

// The keyboard port: requests as frames (or in the notebook form when the option
// NoteBookMode is on), answers as nibble scan bytes between two marks.
class TZEPT_PS2_TransportLayer final : public TAbstractTransportLayer {
  public:
    static constexpr const char* kName = "[TR]ZEPT PS/2";

    // notebookMode answers the option NoteBookMode; it is asked at every exchange.
    TZEPT_PS2_TransportLayer(TAbstractLinkLayer* link, Clock& clock, Pump& pump,
                             std::function<bool()> notebookMode);

    int Transact(std::uint8_t& command, TransportBuffer& buffer, std::size_t& length) override;

  private:
    Clock& clock_;
    Pump& pump_;
    std::function<bool()> notebookMode_;
};

// USB and RS232 keyboards and readers: frames that open with 0xE2 both ways.
class TZEPT_USBRS232_TransportLayer final : public TAbstractTransportLayer {
  public:
    TZEPT_USBRS232_TransportLayer(TAbstractLinkLayer* link, Clock& clock, Pump& pump);

    int Transact(std::uint8_t& command, TransportBuffer& buffer, std::size_t& length) override;

  private:
    Clock& clock_;
    Pump& pump_;
};

// Customer displays on USB and RS232: the same frames opening with 0x05.
class TZEPT_USBRS232VFD_TransportLayer final : public TAbstractTransportLayer {
  public:
    TZEPT_USBRS232VFD_TransportLayer(TAbstractLinkLayer* link, Clock& clock, Pump& pump);

    int Transact(std::uint8_t& command, TransportBuffer& buffer, std::size_t& length) override;

  private:
    Clock& clock_;
    Pump& pump_;
};

// The RS485 bus: every request carries the bus address that the link was opened for.
class TZEPT_RS485_TransportLayer final : public TAbstractTransportLayer {
  public:
    // busAddress answers the RS485 link's current bus address.
    TZEPT_RS485_TransportLayer(TAbstractLinkLayer* link, Clock& clock, Pump& pump,
                               std::function<std::uint8_t()> busAddress);

    int Transact(std::uint8_t& command, TransportBuffer& buffer, std::size_t& length) override;

  private:
    Clock& clock_;
    Pump& pump_;
    std::function<std::uint8_t()> busAddress_;
};

}  // namespace zt
