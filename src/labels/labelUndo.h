#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zt {

// One state of the label being edited: the whole label string, where the caret stood and how
// much was selected.
struct TUnDoItem {
    std::string Label;
    int Caret = 0;
    int SelLength = 0;
};

// The states the key-label editor can go back to, the latest last.
class TUnDoList {
  public:
    void Add(TUnDoItem item) { items_.push_back(std::move(item)); }
    // Takes the latest state off the list; none when the list is empty.
    std::optional<TUnDoItem> TakeLast();
    void Clear() { items_.clear(); }
    std::size_t Count() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }

  private:
    std::vector<TUnDoItem> items_;
};

}  // namespace zt
