#pragma once

#include <cstddef>
#include <vector>

namespace zt {

class TAbstractGraphicalPrimitive;

// Gathers repaints while a batch is open (a drag preview clears and places many keys) so
// that each primitive is drawn once, in the order of its last request, when the batch ends.
class TRepaintQueue {
  public:
    // Opens a batch with an empty queue. Batches do not nest.
    void Begin();
    // Closes the batch, then repaints every queued primitive in queue order.
    void End();
    bool IsOpen() const { return open_; }
    // Moves the primitive to the end of the queue.
    void Request(TAbstractGraphicalPrimitive& primitive);
    // Drops a primitive that is being destroyed.
    void Forget(TAbstractGraphicalPrimitive& primitive);
    std::size_t Count() const { return queue_.size(); }

  private:
    std::vector<TAbstractGraphicalPrimitive*> queue_;
    // The queue being worked off by End.
    std::vector<TAbstractGraphicalPrimitive*> working_;
    bool open_ = false;
};

}  // namespace zt
