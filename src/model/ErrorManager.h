#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "model/dataid.h"

namespace zt {

enum class MessageKind : std::uint8_t { Warning = 0, Error = 1, Hint = 2, Plain = 3 };

// One compile message: its kind, its text (UTF-8, in the current language) and the data item
// it concerns, by identity (none for messages about the project as a whole).
struct TErrorManagerItem {
    MessageKind Kind = MessageKind::Plain;
    std::string Text;
    DataId Data;
};

// Whoever shows a project's message list (the project's form controller).
class MessageListView {
public:
    virtual ~MessageListView() = default;
    virtual void ShowMessageList() = 0;
    virtual void HideMessages() = 0;
};

// The messages of a project's last compilation, in the order they were added. Errors
// block an upload, warnings make it ask first; hints and plain lines only inform.
class TErrorManager {
public:
    // The item stays where it is until the next Clear, however many messages follow.
    const TErrorManagerItem& AddMessage(MessageKind kind, std::string text, DataId data = {});
    void Clear() { items_.clear(); }

    std::size_t Count() const { return items_.size(); }
    const TErrorManagerItem& GetItem(std::size_t index) const { return items_.at(index); }
    int ErrorCount() const;
    int WarningCount() const;

    // The view that shows this list; none for a list that nobody shows (tests, tools).
    MessageListView* Owner = nullptr;
    // Shows the list when it holds messages and hides it when it is empty.
    void ShowMessages() const;

private:
    std::deque<TErrorManagerItem> items_;
};

}  // namespace zt
