#include "set1Decoder.h"

#include <algorithm>

#include "model/KeyConsts.h"

namespace zt {
namespace {

constexpr std::uint8_t kExtendedPrefix = 0xE0;
constexpr std::uint8_t kPausePrefix = 0xE1;

bool StartsWith(std::span<const std::uint8_t> buffer, std::span<const std::uint8_t> code) {
    return buffer.size() >= code.size() && std::equal(code.begin(), code.end(), buffer.begin());
}

// The buffer is a proper beginning of the code: more bytes may still complete it.
bool BeginsCode(std::span<const std::uint8_t> buffer, std::span<const std::uint8_t> code) {
    return buffer.size() < code.size() && std::equal(buffer.begin(), buffer.end(), code.begin());
}

}  // namespace

std::size_t Set1StreamDecoder::Feed(std::span<const std::uint8_t> bytes) {
    const std::size_t stored = std::min(bytes.size(), kBufferSize - buffer_.size());
    buffer_.insert(buffer_.end(), bytes.begin(),
                   bytes.begin() + static_cast<std::ptrdiff_t>(stored));
    return stored;
}

bool Set1StreamDecoder::Next(Set1Event& event) {
    if (ready_.empty() && !DecodeStep()) {
        return false;
    }
    event = ready_.front();
    ready_.pop_front();
    return true;
}

void Set1StreamDecoder::Reset() {
    buffer_.clear();
    ready_.clear();
    leftShiftDown_ = false;
}

void Set1StreamDecoder::Take(std::size_t count) {
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(count));
}

bool Set1StreamDecoder::DecodeStep() {
    if (buffer_.empty()) {
        return false;
    }
    const std::span<const std::uint8_t> buffer(buffer_);
    bool incomplete = false;
    for (int key = 1; key <= kKeyCount; ++key) {
        const TKeyRecord& record = *KeyRecordOf(key);
        for (const bool isMake : {true, false}) {
            const TScanCode& code = isMake ? record.Set1Make : record.Set1Break;
            if (!code.IsCode()) {
                continue;
            }
            // AA goes up the left Shift key only when it is down; else it is the keyboard's
            // self-test answer.
            if (!isMake && key == kKeyLeftShift && !leftShiftDown_) {
                continue;
            }
            if (StartsWith(buffer, code.View())) {
                ready_.push_back({isMake ? Set1Event::Kind::KeyDown : Set1Event::Kind::KeyUp, key});
                if (key == kKeyLeftShift) {
                    leftShiftDown_ = isMake;
                }
                if (isMake && !record.Set1Break.IsCode()) {
                    ready_.push_back({Set1Event::Kind::KeyUp, key});
                }
                Take(code.Length);
                return true;
            }
            incomplete = incomplete || BeginsCode(buffer, code.View());
        }
    }
    if (incomplete) {
        return false;  // the next read may complete the code
    }
    const std::uint8_t first = buffer_.front();
    ready_.push_back({Set1Event::Kind::UnknownByte, 0, first});
    // A prefix goes with the byte it prefixes, so that byte is not read as a code of its own.
    if ((first == kExtendedPrefix || first == kPausePrefix) && buffer_.size() >= 2) {
        ready_.push_back({Set1Event::Kind::UnknownByte, 0, buffer_[1]});
        Take(2);
    } else {
        Take(1);
    }
    return true;
}

}  // namespace zt
