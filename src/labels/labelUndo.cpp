/*
 * Removes and returns the latest undo state, or nothing when the list is empty.
 */
#include "labels/labelUndo.h"

namespace zt {

std::optional<TUnDoItem> TUnDoList::TakeLast() {
    if (items_.empty()) {
        return std::nullopt;
    }
    TUnDoItem last = std::move(items_.back());
    items_.pop_back();
    return last;
}

}  // namespace zt
