/*
 * Adds a slash after the folder when it is missing, then swaps the help file's last extension for
 * .html: "manual.chm" in "/opt/zt" gives "/opt/zt/manual.html".
 */
#include "help_file.h"

#include <QFileInfo>

#include "base/sharedstrings.h"

namespace zt {

QString UserManualPath(const QString& programFolder) {
    QString folder = programFolder;
    if (!folder.endsWith(QLatin1Char('/'))) {
        folder += QLatin1Char('/');
    }
    const QString helpFile = QString::fromStdString(SharedText(Shared::HelpFile));
    return folder + QFileInfo(helpFile).completeBaseName() + QStringLiteral(".html");
}

}  // namespace zt
