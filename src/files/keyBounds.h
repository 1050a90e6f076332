#pragma once

#include "files/loaderKDF2.h"

namespace zt {

class TAbstractRootDataList;

// What a key may hold in a project file of any format: what one node of a version-2 KDF file
// carries. The editors take no more than this, the saves write no key that holds more, and
// every loader refuses a file whose keys hold more.
// A caption or a label, in the bytes the file stores (Windows-1251 text, label commands).
inline constexpr std::size_t kMaxKeyStringBytes = kdf2::kMaxStringLength;
// Each down and up sequence of every layer, in elements.
inline constexpr std::size_t kMaxKeySequenceLength = kdf2::kMaxSequenceLength;

// Whether every key of the parts' key matrices holds no more than a version-2 KDF file can
// store: a caption and a label of at most kMaxKeyStringBytes bytes, and on every layer a down
// and an up sequence of at most kMaxKeySequenceLength elements. More would cost the picture
// time and memory out of all proportion and could not be saved again, so every project-file
// loader refuses a file whose keys hold more (101) before the parts reach a project, whatever
// the file's format, and no project whose keys hold more is saved. Reader tracks, module users
// and display lines are not keys and are not looked at.
bool KeysFitVersion2File(const TRootDataParts& parts);
bool KeysFitVersion2File(const TAbstractRootDataList& data);

}  // namespace zt
