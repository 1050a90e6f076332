#pragma once

#include <cstdint>
#include <vector>

namespace zt {

class TAbstractRootDataList;

// The content of a data set as the project file would hold it, to tell whether an editor that
// cannot say so itself changed anything. Empty when the data set cannot be written (then two
// snapshots never count as equal).
std::vector<std::uint8_t> DataSnapshot(const TAbstractRootDataList& data);
bool SameSnapshot(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after);

}  // namespace zt
