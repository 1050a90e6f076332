#pragma once

#include <QString>

namespace zt {

// The user manual of the current language beside the program: the help file's name in the
// program's folder, as an HTML page, since the desktop has a viewer for HTML everywhere.
QString UserManualPath(const QString& programFolder);

}  // namespace zt
