/*
 * Simulates the touch-memory reader: TouchKeyAt schedules one key, Status derives no key, busy or
 * waiting from the clock, and Handle answers the three commands from that status.
 */
#include "sim/touch_reader.h"

namespace zt::sim {
namespace {

enum Command : std::uint8_t {
    kSwitch = 0x16,
    kReadKey = 0x17,
    kStatus = 0x18,
};

}  // namespace

// A new touch replaces any key still waiting or being read.
void TouchReader::TouchKeyAt(std::int64_t at, const Key& key, int busyMs) {
    touch_ = Touch{at, key, busyMs};
}

// With a key touched at 1000 and busyMs 30 the status is busy until 1029 and waiting from 1030;
// switching off hides the key without forgetting it.
std::uint8_t TouchReader::Status() const {
    if (faults.stuckBusy) {
        return kBusy;
    }
    if (!on_ || !touch_ || clock_.NowMs() < touch_->at) {
        return kNoKey;
    }
    return clock_.NowMs() < touch_->at + touch_->busyMs ? kBusy : kKeyWaiting;
}

std::optional<FrameAnswer> TouchReader::Handle(std::uint8_t command,
                                               std::span<const std::uint8_t> data) {
    switch (command) {
        case kSwitch:
            if (data.size() != 1) {
                return FrameAnswer{kRefused, {}};
            }
            on_ = data[0] != 0;
            // Every switch command is counted, even one that leaves the state unchanged.
            ++(on_ ? switchedOn_ : switchedOff_);
            return FrameAnswer{};
        case kStatus:
            statusPolls_.push_back(clock_.NowMs());
            // The status byte is repeated statusAnswerSize times; 0 gives an empty answer.
            return FrameAnswer{0, std::vector<std::uint8_t>(faults.statusAnswerSize, Status())};
        case kReadKey: {
            if (Status() != kKeyWaiting) {
                return FrameAnswer{kRefused, {}};
            }
            std::vector<std::uint8_t> key(touch_->key.begin(), touch_->key.end());
            // The key is cut or padded to keyAnswerSize, then forgotten either way.
            key.resize(faults.keyAnswerSize, 0xEE);
            touch_.reset();
            return FrameAnswer{0, std::move(key)};
        }
        default:
            return std::nullopt;
    }
}

}  // namespace zt::sim
