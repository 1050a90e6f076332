/*
 * Adds LED-mode and key-poll commands to a VANT-II device; AnswerModelCommand routes three command
 * bytes to handlers and returns nullopt for all others. modes_ holds one mode per LED, which
 * ReadModes packs two to a byte and WriteModes unpacks. Typed characters queue in typed_, and
 * PollKeys hands them out in batches under a sequence byte that the program echoes back to confirm
 * delivery.
 */
#include "sim/led_keyboard.h"

#include <algorithm>

namespace zt::sim {
namespace {

FrameAnswer Ok(std::vector<std::uint8_t> data = {}) {
    return FrameAnswer{0, std::move(data)};
}

FrameAnswer Refused() {
    return FrameAnswer{Vant2Device::kRefused, {}};
}

FrameIdentity LedIdentity(std::uint16_t typeId, std::uint16_t deviceCode) {
    FrameIdentity identity;
    identity.deviceTypeId = typeId;
    identity.deviceCode = deviceCode;
    identity.modelLetters = {'K', 'L'};
    return identity;
}

// A chunk's first LED and count, when they fit the keyboard.
bool ValidChunk(std::span<const std::uint8_t> data) {
    // The count must be 1 to 32 and the run must end within 129 LEDs: first 120 with count 9 fits,
    // count 10 does not.
    return data.size() >= 2 && data[1] >= 1 && data[1] <= LedKeyboard::kMaxChunk &&
           data[0] + std::size_t{data[1]} <= LedKeyboard::kLeds;
}

}  // namespace

LedKeyboard::LedKeyboard(std::uint16_t typeId, std::uint16_t deviceCode)
    : Vant2Device(LedIdentity(typeId, deviceCode)) {}

void LedKeyboard::Type(const std::string& characters) {
    typed_.insert(typed_.end(), characters.begin(), characters.end());
}

std::optional<FrameAnswer> LedKeyboard::AnswerModelCommand(std::uint8_t command,
                                                           std::span<const std::uint8_t> data) {
    switch (command) {
        case kReadModes:
            return ReadModes(data);
        case kWriteModes:
            return WriteModes(data);
        case kPollKeys:
            return PollKeys(data);
        default:
            return std::nullopt;
    }
}

FrameAnswer LedKeyboard::ReadModes(std::span<const std::uint8_t> data) const {
    if (data.size() != 2 || !ValidChunk(data)) {
        return Refused();
    }
    const std::size_t first = data[0];
    const std::size_t count = data[1];
    // Even positions go to the low nibble and odd ones to the high nibble, so count 3 packs into 2
    // bytes, with the third LED in the low nibble of the second.
    std::vector<std::uint8_t> packed((count + 1) / 2, 0);
    for (std::size_t k = 0; k < count; ++k) {
        const std::uint8_t mode = modes_[first + k] & 0x0F;
        packed[k / 2] |= static_cast<std::uint8_t>(k % 2 == 0 ? mode : mode << 4);
    }
    return Ok(std::move(packed));
}

FrameAnswer LedKeyboard::WriteModes(std::span<const std::uint8_t> data) {
    if (!ValidChunk(data)) {
        return Refused();
    }
    const std::size_t first = data[0];
    const std::size_t count = data[1];
    const std::size_t bytes = std::max<std::size_t>(count / 2, 1);
    if (data.size() != 2 + bytes) {
        return Refused();
    }
    // The packed bytes hold count / 2 pairs: an odd count's last LED rides in the low nibble
    // of one more byte only when the chunk is a single LED.
    const std::size_t carried = std::min(count, bytes * 2);
    for (std::size_t k = 0; k < carried; ++k) {
        const std::uint8_t pair = data[2 + k / 2];
        modes_[first + k] = k % 2 == 0 ? pair & 0x0F : pair >> 4;
    }
    ++modeWrites_;
    return Ok();
}

FrameAnswer LedKeyboard::PollKeys(std::span<const std::uint8_t> data) {
    if (data.size() != 1) {
        return Refused();
    }
    // The batch is dropped only when the poll echoes the current sequence byte; otherwise the same
    // batch is sent again.
    if (!batch_.empty() && data[0] == sequence_) {
        batch_.clear();  // the program has it
    }
    // A new batch of up to 16 characters starts only once the previous one is gone.
    if (batch_.empty() && !typed_.empty()) {
        const std::size_t count = std::min(typed_.size(), kMaxBatch);
        batch_.assign(typed_.begin(), typed_.begin() + static_cast<std::ptrdiff_t>(count));
        typed_.erase(typed_.begin(), typed_.begin() + static_cast<std::ptrdiff_t>(count));
        // After 0xFF the sequence goes to 1, so 0 appears only before the first batch.
        sequence_ = static_cast<std::uint8_t>(sequence_ == 0xFF ? 1 : sequence_ + 1);
    }
    // With nothing typed, the answer is just the sequence byte.
    std::vector<std::uint8_t> answer{sequence_};
    answer.insert(answer.end(), batch_.begin(), batch_.end());
    return Ok(std::move(answer));
}

}  // namespace zt::sim
