#include "drivers/kovnt5/record_ring.h"

namespace zt::kovnt5 {

void RecordRing::Append(const kernel::KeyboardInputRecord& record) {
    records_[writeIndex_] = record;
    writeIndex_ = (writeIndex_ + 1) % kSlots;
    if (count_ < kSlots) {
        ++count_;
    }
}

std::optional<kernel::KeyboardInputRecord> RecordRing::TakeOldest() {
    if (count_ == 0) {
        return std::nullopt;
    }
    const std::size_t oldest = (writeIndex_ + kSlots - count_) % kSlots;
    --count_;
    return records_[oldest];
}

void RecordRing::Clear() {
    writeIndex_ = 0;
    count_ = 0;
}

}  // namespace zt::kovnt5
