#pragma once

#include "files/loaderKDF2.h"

namespace zt {

// Whether every key of the parts' key matrices holds no more than a version-2 KDF file can
// store: a caption and a label of at most kdf2::kMaxStringLength bytes, and on every layer a
// down and an up sequence of at most kdf2::kMaxSequenceLength elements. No editor makes more,
// and more would cost the picture time and memory out of all proportion and could not be
// saved again, so every project-file loader refuses a file whose keys hold more (101) before
// the parts reach a project, whatever the file's format. Reader tracks, module users and
// display lines are not keys and are not looked at.
bool KeysFitVersion2File(const TRootDataParts& parts);

}  // namespace zt
