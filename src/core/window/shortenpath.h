#pragma once

#include <QString>

namespace zt {

// A path of at most 40 characters for the recent-files menu: whole folder levels are
// dropped from the end of the folder part and replaced by "../" until it fits; a result
// that is still too long is cut to 37 characters followed by "...".
QString ShortenPath(const QString& path);

}  // namespace zt
