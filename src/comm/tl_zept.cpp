/*
 * Implements the four frame transports on top of shared exchange helpers. Each Transact first
 * checks for a bound link and the data limit. It then builds a request frame from the command and
 * the first length bytes, sends it after purging the link, and collects the answer. On success the
 * answer overwrites command, buffer and length. The PS/2 transport decodes nibble answers; the
 * other three read length-byte answers and differ only in prefix, header size and request builder.
 * Each call builds a fresh Exchange from the link, clock and pump.
 */
#include "comm/tl_zept.h"

#include <span>
#include <utility>
#include <vector>

#include "base/errorcodes.h"
#include "comm/tl_zept_exchange.h"
#include "comm/tl_zept_frames.h"

namespace zt {

namespace {

// Keyboard and display answers accept only their own prefix, and the command byte sits at index 2,
// after the prefix and the length byte. Bus answers accept either the answer or the request prefix
// and have one more header byte before the command.
constexpr zept::LengthAnswerForm kKeyboardAnswer{zept::kFramePrefix, zept::kFramePrefix, 2};
constexpr zept::LengthAnswerForm kDisplayAnswer{zept::kDisplayPrefix, zept::kDisplayPrefix, 2};
constexpr zept::LengthAnswerForm kBusAnswer{zept::kBusAnswerPrefix, zept::kBusRequestPrefix, 3};

// Callers check length against the frame limit before calling this, so first(length) stays within
// the buffer.
std::span<const std::uint8_t> RequestData(const TransportBuffer& buffer, std::size_t length) {
    return std::span(buffer).first(length);
}

// The exchange shared by the transports whose answers carry a length byte.
int TransactLengthFrame(const zept::Exchange& exchange, std::span<const std::uint8_t> request,
                        const zept::LengthAnswerForm& form, std::uint8_t& command,
                        TransportBuffer& buffer, std::size_t& length) {
    // A failed purge or write is returned as is, and no answer is read for it.
    const int sent = zept::SendRequestFrame(exchange, request);
    if (sent != rc::kOk) {
        return sent;
    }
    return zept::ReceiveLengthAnswer(exchange, form, command, buffer, length);
}

}  // namespace

TZEPT_PS2_TransportLayer::TZEPT_PS2_TransportLayer(TAbstractLinkLayer* link, Clock& clock,
                                                   Pump& pump, std::function<bool()> notebookMode)
    : TAbstractTransportLayer(link, kName),
      clock_(clock),
      pump_(pump),
      notebookMode_(std::move(notebookMode)) {}

int TZEPT_PS2_TransportLayer::Transact(std::uint8_t& command, TransportBuffer& buffer,
                                       std::size_t& length) {
    if (LinkLayer == nullptr) {
        return rc::kNoLinkLayer;
    }
    // Refused before building, so an oversized request never reaches the link and the caller's
    // values stay unchanged.
    if (length > zept::kMaxRequestData) {
        return rc::kCommandNotHandled;
    }
    std::vector<std::uint8_t> request =
        zept::BuildRequest(zept::kFramePrefix, command, RequestData(buffer, length));
    // The option is asked on every exchange, so toggling it affects the next command without
    // recreating the transport. An empty function means plain frames.
    if (notebookMode_ && notebookMode_()) {
        request = zept::ToNotebookForm(request);
    }
    // PS/2 answers come back as nibble scan bytes between marks, not as a length frame, so this
    // transport cannot use TransactLengthFrame.
    const zept::Exchange exchange{*LinkLayer, clock_, pump_};
    const int sent = zept::SendRequestFrame(exchange, request);
    if (sent != rc::kOk) {
        return sent;
    }
    return zept::ReceiveNibbleAnswer(exchange, command, buffer, length);
}

TZEPT_USBRS232_TransportLayer::TZEPT_USBRS232_TransportLayer(TAbstractLinkLayer* link, Clock& clock,
                                                             Pump& pump)
    : TAbstractTransportLayer(link), clock_(clock), pump_(pump) {}

int TZEPT_USBRS232_TransportLayer::Transact(std::uint8_t& command, TransportBuffer& buffer,
                                            std::size_t& length) {
    if (LinkLayer == nullptr) {
        return rc::kNoLinkLayer;
    }
    if (length > zept::kMaxRequestData) {
        return rc::kCommandNotHandled;
    }
    const std::vector<std::uint8_t> request =
        zept::BuildRequest(zept::kFramePrefix, command, RequestData(buffer, length));
    return TransactLengthFrame({*LinkLayer, clock_, pump_}, request, kKeyboardAnswer, command,
                               buffer, length);
}

TZEPT_USBRS232VFD_TransportLayer::TZEPT_USBRS232VFD_TransportLayer(TAbstractLinkLayer* link,
                                                                   Clock& clock, Pump& pump)
    : TAbstractTransportLayer(link), clock_(clock), pump_(pump) {}

int TZEPT_USBRS232VFD_TransportLayer::Transact(std::uint8_t& command, TransportBuffer& buffer,
                                               std::size_t& length) {
    if (LinkLayer == nullptr) {
        return rc::kNoLinkLayer;
    }
    if (length > zept::kMaxRequestData) {
        return rc::kCommandNotHandled;
    }
    const std::vector<std::uint8_t> request =
        zept::BuildRequest(zept::kDisplayPrefix, command, RequestData(buffer, length));
    return TransactLengthFrame({*LinkLayer, clock_, pump_}, request, kDisplayAnswer, command,
                               buffer, length);
}

TZEPT_RS485_TransportLayer::TZEPT_RS485_TransportLayer(TAbstractLinkLayer* link, Clock& clock,
                                                       Pump& pump,
                                                       std::function<std::uint8_t()> busAddress)
    : TAbstractTransportLayer(link),
      clock_(clock),
      pump_(pump),
      busAddress_(std::move(busAddress)) {}

int TZEPT_RS485_TransportLayer::Transact(std::uint8_t& command, TransportBuffer& buffer,
                                         std::size_t& length) {
    if (LinkLayer == nullptr) {
        return rc::kNoLinkLayer;
    }
    // Bus requests are checked against their own limit, kMaxBusRequestData, rather than the
    // keyboard frame limit.
    if (length > zept::kMaxBusRequestData) {
        return rc::kCommandNotHandled;
    }
    // Asked on every call so the frame carries the link's current address; with no function bound,
    // address 0 is sent.
    const std::uint8_t address = busAddress_ ? busAddress_() : 0;
    const std::vector<std::uint8_t> request =
        zept::BuildBusRequest(address, command, RequestData(buffer, length));
    return TransactLengthFrame({*LinkLayer, clock_, pump_}, request, kBusAnswer, command, buffer,
                               length);
}

}  // namespace zt
