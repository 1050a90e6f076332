#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "compilers/zeptCompilerDefs.h"

namespace zt {

class TAbstractCompiler;

// One compiled block and where it belongs in the device image.
struct TZEPTDataEntry {
    std::uint8_t ModuleType = 0;
    std::uint8_t ModuleNumber = 0;
    std::uint8_t BlockIndex = 0;  // the layer of a key-matrix block, else 0
    std::uint8_t BlockFlag = 0;   // always 0
    TBytes Data;
};

// The blocks of one configuration, in the order they were compiled, and the linker that lays
// them out as the device image: a header, a table of modules and, per module, its block table
// followed by the data of its blocks.
class TZEPTDataBatch {
public:
    void Add(std::unique_ptr<TZEPTDataEntry> entry) { entries_.push_back(std::move(entry)); }
    void Add(std::uint8_t moduleType, std::uint8_t moduleNumber, std::uint8_t blockIndex,
             TBytes data);
    std::size_t Count() const { return entries_.size(); }
    const TZEPTDataEntry& GetItem(std::size_t index) const { return *entries_.at(index); }
    void Clear() { entries_.clear(); }

    // The image. Modules are the distinct (type, number) pairs in order of first appearance;
    // a module's blocks keep their batch order. An image that would pass the linker's limit
    // (or a block too long for its length field) gives one error message in the compile run's
    // list and an empty result.
    TBytes Link(TAbstractCompiler& compiler) const;

private:
    std::vector<std::unique_ptr<TZEPTDataEntry>> entries_;
};

}  // namespace zt
