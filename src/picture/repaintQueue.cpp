/*
 * Collects repaint requests while a batch is open and replays them at End, once per primitive and
 * in order of last request. Forget keeps a destroyed primitive out of both the pending list and
 * the list End is working through.
 */
#include "picture/repaintQueue.h"

#include <algorithm>

#include "picture/primTemplate.h"

namespace zt {

void TRepaintQueue::Begin() {
    open_ = true;
    queue_.clear();
}

void TRepaintQueue::End() {
    open_ = false;
    working_ = std::move(queue_);
    // A moved-from vector is only left valid, not guaranteed empty, so it is cleared. A repaint
    // that requests again lands here, not in the list being walked.
    queue_.clear();
    // Forget clears entries of primitives destroyed while the queue is worked off.
    for (std::size_t i = 0; i < working_.size(); ++i) {
        if (TAbstractGraphicalPrimitive* primitive = working_[i]) {
            primitive->Repaint();
        }
    }
    working_.clear();
}

void TRepaintQueue::Request(TAbstractGraphicalPrimitive& primitive) {
    // Erasing first keeps one entry per primitive: requests A, B, A leave the queue as B, A.
    std::erase(queue_, &primitive);
    queue_.push_back(&primitive);
}

void TRepaintQueue::Forget(TAbstractGraphicalPrimitive& primitive) {
    std::erase(queue_, &primitive);
    std::replace(working_.begin(), working_.end(), &primitive,
                 static_cast<TAbstractGraphicalPrimitive*>(nullptr));
}

}  // namespace zt
