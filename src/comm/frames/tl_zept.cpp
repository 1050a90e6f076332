/*
 * Implements the frame transports. Transact does the common steps: it checks the link and the
 * request size, has the subclass build the frame, sends it, and hands the answer to the subclass's
 * receiver. Each subclass chooses the frame prefix and the answer form. The transports whose
 * answers carry a length byte share one receiver, configured by a LengthAnswerForm, while the PS/2
 * port reads nibble answers instead. Frame building and the exchanges come from the zept helpers.
 */
#include "comm/frames/tl_zept.h"

#include <utility>

#include "base/errorcodes.h"
#include "comm/frames/tl_zept_frames.h"

namespace zt {

namespace {

// Keyboard and display answers use the same prefix as their requests, whereas the bus pairs a
// separate answer prefix with its request prefix.
constexpr zept::LengthAnswerForm kKeyboardAnswer{zept::kFramePrefix, zept::kFramePrefix, 2};
constexpr zept::LengthAnswerForm kDisplayAnswer{zept::kDisplayPrefix, zept::kDisplayPrefix, 2};
constexpr zept::LengthAnswerForm kBusAnswer{zept::kBusAnswerPrefix, zept::kBusRequestPrefix, 3};

}  // namespace

TZeptFrameTransportLayer::TZeptFrameTransportLayer(TAbstractLinkLayer* link, Clock& clock,
                                                   Pump& pump, std::size_t maxRequestData,
                                                   std::string name)
    : TAbstractTransportLayer(link, std::move(name)),
      clock_(clock),
      pump_(pump),
      maxRequestData_(maxRequestData) {}

int TZeptFrameTransportLayer::Transact(std::uint8_t& command, TransportBuffer& buffer,
                                       std::size_t& length) {
    if (LinkLayer == nullptr) {
        return rc::kNoLinkLayer;
    }
    // This is checked before anything is built or sent, so an oversized request never touches the
    // link. RS485 uses its own limit, kMaxBusRequestData.
    if (length > maxRequestData_) {
        return rc::kCommandNotHandled;
    }
    // Here length is the request data size. ReceiveAnswer later overwrites length, command and
    // buffer with the answer.
    const std::vector<std::uint8_t> request = BuildFrame(command, std::span(buffer).first(length));
    // One Exchange carries the link, clock and pump into both the send and the receive, so both
    // wait and pump events the same way.
    const zept::Exchange exchange{*LinkLayer, clock_, pump_};
    // After a failed send, no answer is awaited.
    const int sent = SendRequest(exchange, request);
    if (sent != rc::kOk) {
        return sent;
    }
    return ReceiveAnswer(exchange, command, buffer, length);
}

TZeptLengthFrameTransportLayer::TZeptLengthFrameTransportLayer(TAbstractLinkLayer* link,
                                                               Clock& clock, Pump& pump,
                                                               std::size_t maxRequestData,
                                                               zept::LengthAnswerForm answerForm)
    : TZeptFrameTransportLayer(link, clock, pump, maxRequestData), answerForm_(answerForm) {}

int TZeptLengthFrameTransportLayer::ReceiveAnswer(const zept::Exchange& exchange,
                                                  std::uint8_t& command, TransportBuffer& buffer,
                                                  std::size_t& length) {
    return zept::ReceiveLengthAnswer(exchange, answerForm_, command, buffer, length);
}

TZEPT_PS2_TransportLayer::TZEPT_PS2_TransportLayer(TAbstractLinkLayer* link, Clock& clock,
                                                   Pump& pump, std::function<bool()> notebookMode)
    : TZeptFrameTransportLayer(link, clock, pump, zept::kMaxRequestData, kName),
      notebookMode_(std::move(notebookMode)) {}

std::vector<std::uint8_t> TZEPT_PS2_TransportLayer::BuildFrame(std::uint8_t command,
                                                               std::span<const std::uint8_t> data) {
    std::vector<std::uint8_t> request = zept::BuildRequest(zept::kFramePrefix, command, data);
    // An empty notebookMode counts as off. Because the option is asked on every request, a change
    // takes effect at the next exchange.
    if (notebookMode_ && notebookMode_()) {
        // Only the request changes form; the answer is still read as nibbles.
        request = zept::ToNotebookForm(request);
    }
    return request;
}

int TZEPT_PS2_TransportLayer::ReceiveAnswer(const zept::Exchange& exchange, std::uint8_t& command,
                                            TransportBuffer& buffer, std::size_t& length) {
    return zept::ReceiveNibbleAnswer(exchange, command, buffer, length);
}

// The same class serves both the USB and the RS232 link, since only the link differs.
TZEPT_USBRS232_TransportLayer::TZEPT_USBRS232_TransportLayer(TAbstractLinkLayer* link, Clock& clock,
                                                             Pump& pump)
    : TZeptLengthFrameTransportLayer(link, clock, pump, zept::kMaxRequestData, kKeyboardAnswer) {}

std::vector<std::uint8_t> TZEPT_USBRS232_TransportLayer::BuildFrame(
    std::uint8_t command, std::span<const std::uint8_t> data) {
    return zept::BuildRequest(zept::kFramePrefix, command, data);
}

TZEPT_USBRS232VFD_TransportLayer::TZEPT_USBRS232VFD_TransportLayer(TAbstractLinkLayer* link,
                                                                   Clock& clock, Pump& pump)
    : TZeptLengthFrameTransportLayer(link, clock, pump, zept::kMaxRequestData, kDisplayAnswer) {}

std::vector<std::uint8_t> TZEPT_USBRS232VFD_TransportLayer::BuildFrame(
    std::uint8_t command, std::span<const std::uint8_t> data) {
    return zept::BuildRequest(zept::kDisplayPrefix, command, data);
}

TZEPT_RS485_TransportLayer::TZEPT_RS485_TransportLayer(TAbstractLinkLayer* link, Clock& clock,
                                                       Pump& pump,
                                                       std::function<std::uint8_t()> busAddress)
    : TZeptLengthFrameTransportLayer(link, clock, pump, zept::kMaxBusRequestData, kBusAnswer),
      busAddress_(std::move(busAddress)) {}

std::vector<std::uint8_t> TZEPT_RS485_TransportLayer::BuildFrame(
    std::uint8_t command, std::span<const std::uint8_t> data) {
    // Without an address source, requests go to address 0. Otherwise the address is asked for at
    // every request, so it follows the link's current setting.
    const std::uint8_t address = busAddress_ ? busAddress_() : 0;
    return zept::BuildBusRequest(address, command, data);
}

}  // namespace zt
