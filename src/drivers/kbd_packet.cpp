#include "drivers/kbd_packet.h"

#include <algorithm>

namespace zt::kbd {

void PacketAssembler::Feed(std::uint8_t byte) {
    if (complete_) {
        return;
    }
    if (length_ == 0) {
        if (byte == kPacketMark) {
            Start();
        }
        return;
    }
    if (length_ == kMaxPacketBytes) {
        // This byte would be the 256th: the packet is lost.
        length_ = 0;
        if (byte == kPacketMark) {
            Start();
        }
        return;
    }
    stored_[length_++] = byte;
    if (byte != kPacketMark) {
        return;
    }
    const std::size_t payload = length_ - 2;
    if (payload < kMinPacketPayload) {
        Start();  // too short: this closing mark opens the next packet
    } else {
        complete_ = true;
    }
}

std::span<const std::uint8_t> PacketAssembler::Payload() const {
    if (!complete_) {
        return {};
    }
    return std::span<const std::uint8_t>(stored_).subspan(1, length_ - 2);
}

PacketAssembler::ReadResult PacketAssembler::Read(std::span<std::uint8_t> out,
                                                  std::size_t& returned) {
    returned = 0;
    if (!complete_) {
        return ReadResult::Ok;
    }
    const std::span<const std::uint8_t> payload = Payload();
    if (out.size() < payload.size()) {
        return ReadResult::BufferTooSmall;
    }
    std::copy(payload.begin(), payload.end(), out.begin());
    returned = payload.size();
    Clear();
    return ReadResult::Ok;
}

void PacketAssembler::Clear() {
    length_ = 0;
    complete_ = false;
}

void PacketAssembler::Start() {
    stored_[0] = kPacketMark;
    length_ = 1;
}

}  // namespace zt::kbd
