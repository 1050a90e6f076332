/*
 * Implements the message list. AddMessage appends to a deque, so earlier items keep their
 * addresses. The two counters scan every item by kind, and ShowMessages passes the list's state on
 * to its view.
 */
#include "model/ErrorManager.h"

#include <algorithm>

namespace zt {

const TErrorManagerItem& TErrorManager::AddMessage(MessageKind kind, std::string text,
                                                   DataId data) {
    items_.push_back({kind, std::move(text), data});
    return items_.back();
}

int TErrorManager::ErrorCount() const {
    return static_cast<int>(std::count_if(items_.begin(), items_.end(), [](const auto& item) {
        return item.Kind == MessageKind::Error;
    }));
}

int TErrorManager::WarningCount() const {
    return static_cast<int>(std::count_if(items_.begin(), items_.end(), [](const auto& item) {
        return item.Kind == MessageKind::Warning;
    }));
}

void TErrorManager::ShowMessages() const {
    // With no view attached, showing does nothing at all.
    if (Owner == nullptr) {
        return;
    }
    if (items_.empty()) {
        Owner->HideMessages();
    } else {
        Owner->ShowMessageList();
    }
}

}  // namespace zt
