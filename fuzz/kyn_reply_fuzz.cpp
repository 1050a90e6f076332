// What the KYN fingerprint module sends, as the program takes it apart: any bytes at all, as
// records of a length byte and that many bytes, each one packet read from the module. Every
// packet is parsed, its data packets gathered into messages, and each whole message checked as
// a reply to every request and read as an event, a template and a user handle. Whatever
// arrives, the result is 0 or 5001 and nothing is read outside what arrived.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "base/errorcodes.h"
#include "comm/fingerprint/fp_messages.h"
#include "comm/fingerprint/fp_packets.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool Known(int result) {
    return result == zt::rc::kOk || result == zt::rc::kFingerprintFailed;
}

void ReadMessage(std::span<const std::uint8_t> message) {
    namespace kyn = zt::kyn;
    const std::uint32_t requests[] = {kyn::kSetupCode, kyn::kCaptureCode, kyn::kClearUsersCode,
                                      kyn::kAddUserCode, kyn::kAddUserDataCode};
    for (const std::uint32_t request : requests) {
        Require(Known(kyn::CheckReply(message, request, kyn::kReplyMinSize)));
    }
    std::uint32_t guidance = 0;
    (void)kyn::IsEvent(message, guidance);
    std::string finger;
    const int taken = kyn::CaptureTemplate(message, finger);
    Require(Known(taken));
    Require(finger.size() <= message.size());
    if (kyn::CheckReply(message, kyn::kAddUserCode, kyn::kAddUserReplyMinSize) == zt::rc::kOk) {
        (void)kyn::UserHandle(message);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace kyn = zt::kyn;
    const std::span<const std::uint8_t> input(data, size);
    kyn::MessageAssembler assembler;
    std::size_t at = 0;
    while (at < input.size()) {
        const std::size_t length = std::min<std::size_t>(input[at], input.size() - at - 1);
        const auto bytes = input.subspan(at + 1, length);
        at += 1 + length;

        kyn::ReceivedPacket packet;
        const int parsed = kyn::ParseReceivedPacket(bytes, packet);
        Require(Known(parsed));
        if (parsed != zt::rc::kOk) {
            continue;
        }
        if (packet.control) {
            ReadMessage(packet.bytes);
            continue;
        }
        Require(packet.payload.size() <= kyn::kMaxPayload);
        const int added = assembler.Add(packet);
        Require(Known(added));
        if (added != zt::rc::kOk) {
            assembler = kyn::MessageAssembler();
        } else if (assembler.Complete()) {
            ReadMessage(assembler.Take());
        }
    }
    return 0;
}
