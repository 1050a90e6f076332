#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/dataid.h"

namespace zt {

class TAbstractContentManager;

// One part of a device configuration: a key matrix, the reader tracks, interface settings,
// display settings, the users of a module, the power module's settings.
class TAbstractRootData {
public:
    // Every part is created with the content manager of its data set, which it hands on to
    // the key sequences it creates.
    explicit TAbstractRootData(const TAbstractContentManager* contentManager = nullptr)
        : contentManager_(contentManager) {}
    virtual ~TAbstractRootData() = default;
    TAbstractRootData(const TAbstractRootData&) = delete;
    TAbstractRootData& operator=(const TAbstractRootData&) = delete;

    DataId Id() const { return id_; }
    const TAbstractContentManager* ContentManager() const { return contentManager_; }

    // The ZEPT module kind this part describes, 0 for parts that are not modules.
    std::int32_t ModuleType = 0;
    // The part this one was last assigned from (set by the parts whose messages name it).
    DataId Source;

    // Copies the settings of another part; does nothing unless the source is of this
    // part's class (or derived from it).
    virtual void Assign(const TAbstractRootData& /*source*/) {}

    // Brings every value that other code indexes by back into its range (after a load);
    // returns how many values it changed.
    virtual std::size_t Validate() { return 0; }

private:
    const DataId id_ = DataId::New();
    const TAbstractContentManager* contentManager_;
};

// The source of an Assign as the target's class: nothing when the source is of another class
// (and not derived from the target's) or is the target itself.
template <typename Part>
const Part* AssignableFrom(const TAbstractRootData& source, const Part& target) {
    const auto* part = dynamic_cast<const Part*>(&source);
    return part == &target ? nullptr : part;
}

// The class of a part, as a catalogue row or a module kind names it: creates a new part of
// that class with the content manager of its data set.
using RootDataClass = std::unique_ptr<TAbstractRootData> (*)(const TAbstractContentManager*);

template <typename Part>
std::unique_ptr<TAbstractRootData> CreateRootData(const TAbstractContentManager* manager) {
    return std::make_unique<Part>(manager);
}

// The owning, ordered list of parts that forms one project's configuration.
class TAbstractRootDataList {
public:
    TAbstractRootDataList() = default;
    virtual ~TAbstractRootDataList() = default;
    TAbstractRootDataList(const TAbstractRootDataList&) = delete;
    TAbstractRootDataList& operator=(const TAbstractRootDataList&) = delete;

    // The catalogue row the data belongs to: written before a save and after a load.
    std::int32_t Family = 0;
    std::int32_t Model = 0;

    // Copies the settings of another data set into this one; the base copies nothing.
    virtual void AssignFrom(const TAbstractRootDataList& /*source*/) {}

    // Takes ownership of a part and returns it; nothing when this data set refuses the part
    // (the part is then freed).
    TAbstractRootData* Add(std::unique_ptr<TAbstractRootData> part);
    std::size_t Count() const { return parts_.size(); }
    TAbstractRootData& GetItem(std::size_t index) const { return *parts_.at(index); }
    // Frees a part of this list; a part that is not in the list is ignored.
    void Remove(const TAbstractRootData& part);
    // Frees every part.
    virtual void Clear();

    // Brings every value of every part that other code indexes by back into its range (after
    // a load); returns how many values it changed. Data sets add their own structure.
    virtual std::size_t Validate();

    // The first part of a class, or nothing.
    template <typename Part>
    Part* FindPart() const {
        for (const auto& part : parts_) {
            if (auto* found = dynamic_cast<Part*>(part.get())) {
                return found;
            }
        }
        return nullptr;
    }

protected:
    // Whether Add takes a part; the base takes every part.
    virtual bool Accepts(const TAbstractRootData& /*part*/) const { return true; }
    // Called after every change of the list's parts (added, removed, swapped, cleared), so
    // that data sets can keep links between their parts in step.
    virtual void PartsChanged() {}

    // Exchanges the places of two parts.
    void Swap(std::size_t first, std::size_t second);

private:
    std::vector<std::unique_ptr<TAbstractRootData>> parts_;
};

// The class of a data set, as a catalogue row names it: creates a new data set of that
// class, which builds its own parts.
using RootDataListClass = std::unique_ptr<TAbstractRootDataList> (*)();

template <typename DataSet>
std::unique_ptr<TAbstractRootDataList> CreateRootDataList() {
    return std::make_unique<DataSet>();
}

}  // namespace zt
