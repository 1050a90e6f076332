#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "comm/tl_template.h"
#include "comm/frames/tl_zept_exchange.h"

namespace zt {

class Clock;
class Pump;

// The frame transports of the second device generation: each puts a command into a frame
// with a length byte and a CRC-8, sends it over its link and collects and checks the
// answer frame. Every wait goes through the clock and lets events through the pump. Requests
// with more data than a frame can carry are refused with 2002.
class TZeptFrameTransportLayer : public TAbstractTransportLayer {
  public:
    int Transact(std::uint8_t& command, TransportBuffer& buffer, std::size_t& length) final;

  protected:
    // maxRequestData: the most data one request frame of this transport can carry.
    TZeptFrameTransportLayer(TAbstractLinkLayer* link, Clock& clock, Pump& pump,
                             std::size_t maxRequestData, std::string name = {});

    // The whole request frame for the command and its data (at most maxRequestData bytes).
    virtual std::vector<std::uint8_t> BuildFrame(std::uint8_t command,
                                                 std::span<const std::uint8_t> data) = 0;
    // Collects and checks the answer, as the exchanges of tl_zept_exchange.
    virtual int ReceiveAnswer(const zept::Exchange& exchange, std::uint8_t& command,
                              TransportBuffer& buffer, std::size_t& length) = 0;

  private:
    Clock& clock_;
    Pump& pump_;
    const std::size_t maxRequestData_;
};

// The transports whose answers carry a length byte, in the given form.
class TZeptLengthFrameTransportLayer : public TZeptFrameTransportLayer {
  protected:
    TZeptLengthFrameTransportLayer(TAbstractLinkLayer* link, Clock& clock, Pump& pump,
                                   std::size_t maxRequestData, zept::LengthAnswerForm answerForm);

    int ReceiveAnswer(const zept::Exchange& exchange, std::uint8_t& command,
                      TransportBuffer& buffer, std::size_t& length) final;

  private:
    const zept::LengthAnswerForm answerForm_;
};

// The keyboard port: requests as frames (or in the notebook form when the option
// NoteBookMode is on), answers as nibble scan bytes between two marks.
class TZEPT_PS2_TransportLayer final : public TZeptFrameTransportLayer {
  public:
    static constexpr const char* kName = "[TR]ZEPT PS/2";

    // notebookMode answers the option NoteBookMode; it is asked at every exchange.
    TZEPT_PS2_TransportLayer(TAbstractLinkLayer* link, Clock& clock, Pump& pump,
                             std::function<bool()> notebookMode);

  private:
    std::vector<std::uint8_t> BuildFrame(std::uint8_t command,
                                         std::span<const std::uint8_t> data) override;
    int ReceiveAnswer(const zept::Exchange& exchange, std::uint8_t& command,
                      TransportBuffer& buffer, std::size_t& length) override;

    std::function<bool()> notebookMode_;
};

// USB and RS232 keyboards and readers: frames that open with 0xE2 both ways.
class TZEPT_USBRS232_TransportLayer final : public TZeptLengthFrameTransportLayer {
  public:
    TZEPT_USBRS232_TransportLayer(TAbstractLinkLayer* link, Clock& clock, Pump& pump);

  private:
    std::vector<std::uint8_t> BuildFrame(std::uint8_t command,
                                         std::span<const std::uint8_t> data) override;
};

// Customer displays on USB and RS232: the same frames opening with 0x05.
class TZEPT_USBRS232VFD_TransportLayer final : public TZeptLengthFrameTransportLayer {
  public:
    TZEPT_USBRS232VFD_TransportLayer(TAbstractLinkLayer* link, Clock& clock, Pump& pump);

  private:
    std::vector<std::uint8_t> BuildFrame(std::uint8_t command,
                                         std::span<const std::uint8_t> data) override;
};

// The RS485 bus: every request carries the bus address that the link was opened for.
class TZEPT_RS485_TransportLayer final : public TZeptLengthFrameTransportLayer {
  public:
    // busAddress answers the RS485 link's current bus address.
    TZEPT_RS485_TransportLayer(TAbstractLinkLayer* link, Clock& clock, Pump& pump,
                               std::function<std::uint8_t()> busAddress);

  private:
    std::vector<std::uint8_t> BuildFrame(std::uint8_t command,
                                         std::span<const std::uint8_t> data) override;

    std::function<std::uint8_t()> busAddress_;
};

}  // namespace zt
