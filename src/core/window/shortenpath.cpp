#include "shortenpath.h"

#include <QDir>

namespace zt {

QString ShortenPath(const QString& path) {
    constexpr int kMaxLength = 40;
    if (path.size() <= kMaxLength) {
        return path;
    }
    const QChar separator = QDir::separator();
    const int split = path.lastIndexOf(separator) + 1;
    QString folder = path.left(split);
    const QString name = path.mid(split);
    // The root ("/", or "C:\\" on Windows) is never removed.
#ifdef Q_OS_WIN
    constexpr int kRootLength = 3;
#else
    constexpr int kRootLength = 1;
#endif
    while (folder.size() + name.size() >= kMaxLength - 2 && folder.size() > kRootLength) {
        folder.chop(1);  // the trailing separator: one whole folder level goes
        while (folder.size() > kRootLength && !folder.endsWith(separator)) {
            folder.chop(1);
        }
    }
    QString result = folder + QStringLiteral("..") + separator + name;
    if (result.size() > kMaxLength) {
        result = result.left(kMaxLength - 3) + QStringLiteral("...");
    }
    return result;
}

}  // namespace zt
