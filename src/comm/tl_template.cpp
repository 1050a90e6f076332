/*
 * Implements the base transport's defaults and its retry wrapper. The base refuses to transact and
 * succeeds on Initialize. It passes Open and Close to the bound link, or reports rc::kNoLinkLayer
 * without one. TransactRetry calls the virtual Transact, so a subclass's framing gets the retries.
 */
#include "comm/tl_template.h"

#include <algorithm>
#include <utility>

#include "base/errorcodes.h"
#include "comm/ll_template.h"

namespace zt {

TAbstractTransportLayer::TAbstractTransportLayer(TAbstractLinkLayer* link, std::string name)
    : Name(std::move(name)), LinkLayer(link) {}

TAbstractTransportLayer::~TAbstractTransportLayer() = default;

int TAbstractTransportLayer::Transact(std::uint8_t& /*command*/, TransportBuffer& /*buffer*/,
                                      std::size_t& /*length*/) {
    return rc::kTransactNotSupported;
}

int TAbstractTransportLayer::Initialize() {
    return rc::kOk;
}

int TAbstractTransportLayer::Open(const TAbstractDevicePlacement& placement) {
    return LinkLayer != nullptr ? LinkLayer->Open(placement) : rc::kNoLinkLayer;
}

int TAbstractTransportLayer::Close() {
    return LinkLayer != nullptr ? LinkLayer->Close() : rc::kNoLinkLayer;
}

int TAbstractTransportLayer::TransactRetry(std::uint8_t& command, TransportBuffer& buffer,
                                           std::size_t& length) {
    // Checked before copying so that copy_n never reads past the request buffer.
    if (length > buffer.size()) {
        return rc::kCommandNotHandled;
    }
    int result = rc::kOk;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::uint8_t commandCopy = command;
        std::size_t lengthCopy = length;
        // Each attempt starts from the untouched request, because a failed Transact may already
        // have overwritten command, length or buffer.
        TransportBuffer bufferCopy{};
        std::copy_n(buffer.begin(), length, bufferCopy.begin());
        result = Transact(commandCopy, bufferCopy, lengthCopy);
        if (result == rc::kOk && lengthCopy > bufferCopy.size()) {
            // An answer longer than the buffer cannot be real.
            result = rc::kBadAnswer;
        }
        // The answer is copied back only here, so a failed attempt leaves the caller's values
        // exactly as they were passed in.
        if (result == rc::kOk) {
            command = commandCopy;
            length = lengthCopy;
            std::copy_n(bufferCopy.begin(), lengthCopy, buffer.begin());
            return rc::kOk;
        }
    }
    return result;
}

}  // namespace zt
