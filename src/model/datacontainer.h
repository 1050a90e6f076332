#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/dataid.h"

namespace zt {

// The base of the data items that the user copies, cuts, pastes, drags and clears one by
// one in the project window (the keys of a key matrix).
class TAbstractDataContainer {
public:
    TAbstractDataContainer() = default;
    virtual ~TAbstractDataContainer() = default;
    // Copying goes through Assign and Clone, which keep identities apart.
    TAbstractDataContainer(const TAbstractDataContainer&) = delete;
    TAbstractDataContainer& operator=(const TAbstractDataContainer&) = delete;

    DataId Id() const { return id_; }

    // The item this one was last assigned from (none when it never was).
    DataId Source;
    // The cell in its matrix; in the drag buffer and the clipboard, the offset in cells
    // from the anchor cell of the copy.
    std::int32_t Col = 0;
    std::int32_t Row = 0;

    virtual bool IsEmpty() const { return true; }
    virtual bool CanAssign(const TAbstractDataContainer& /*source*/) const { return false; }
    // Copies the content of another container; Col and Row are never copied.
    virtual void Assign(const TAbstractDataContainer& /*source*/) {}
    virtual void Clear() {}
    // A new container of the same class with this one's content (a key also copies its
    // Col and Row).
    virtual std::unique_ptr<TAbstractDataContainer> Clone() const = 0;

private:
    const DataId id_ = DataId::New();
};

// An ordered list that owns its containers: the drag-and-copy buffer of the project window
// is one of these.
class TCustomDataContainerList {
public:
    void Add(std::unique_ptr<TAbstractDataContainer> item) { items_.push_back(std::move(item)); }
    void Clear() { items_.clear(); }
    std::size_t Count() const { return items_.size(); }
    TAbstractDataContainer& GetItem(std::size_t index) const { return *items_.at(index); }

private:
    std::vector<std::unique_ptr<TAbstractDataContainer>> items_;
};

// The process-wide drag-and-copy buffer of the project windows; its users clear it before
// filling it.
TCustomDataContainerList& DataContainerBuffer();

}  // namespace zt
