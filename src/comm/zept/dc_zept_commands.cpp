/*
 * Both commands copy the request into a fresh transport buffer and pass it to the protocol's raw
 * transaction, which returns the answer in that same buffer and its data length in the length
 * variable. SendZeptCommand returns only the transport's result. ReadZeptAnswer also requires the
 * answer to have exactly the expected length.
 */
#include "comm/zept/dc_zept_commands.h"

#include <algorithm>

#include "base/errorcodes.h"
#include "comm/pl_template.h"

namespace zt {
namespace {

// Sends the command; on success command holds the answer's status, buffer its data.
int Exchange(TAbstractProtocolLayer& protocol, std::uint8_t& command,
             std::span<const std::uint8_t> request, TransportBuffer& buffer, std::size_t& length) {
    // A request longer than the transport buffer is refused with the device error, and nothing is
    // sent.
    if (request.size() > buffer.size()) {
        return rc::kDeviceError;
    }
    std::copy(request.begin(), request.end(), buffer.begin());
    length = request.size();
    return protocol.RawTransact(command, buffer, length);
}

}  // namespace

int SendZeptCommand(TAbstractProtocolLayer& protocol, std::uint8_t command,
                    std::span<const std::uint8_t> request) {
    TransportBuffer buffer{};
    std::size_t length = 0;
    // The answer's status left in the command variable is dropped here.
    return Exchange(protocol, command, request, buffer, length);
}

int ReadZeptAnswer(TAbstractProtocolLayer& protocol, std::uint8_t command,
                   std::span<const std::uint8_t> request, std::span<std::uint8_t> answer) {
    TransportBuffer buffer{};
    std::size_t length = 0;
    const int result = Exchange(protocol, command, request, buffer, length);
    if (result != rc::kOk) {
        return result;
    }
    // Any other length fails, for example a refusal with no data when two flag bytes were asked
    // for. The copy comes after this check, so a failed read never touches the caller's answer.
    if (length != answer.size()) {
        return rc::kDeviceError;
    }
    std::copy_n(buffer.begin(), length, answer.begin());
    return rc::kOk;
}

}  // namespace zt
