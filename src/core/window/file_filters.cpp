/*
 * Turns the registered loaders into file dialog filters. One pass in registration order puts each
 * loader into the open, save and import lists by its flags. Afterwards the import list gets a
 * combined entry in front, and the default suffix comes from the first loader.
 */
#include "file_filters.h"

#include "files/loadmanager.h"

namespace zt {
namespace {

QString FilterOf(const QString& text, const QString& patterns) {
    return text + QStringLiteral(" (") + patterns + QLatin1Char(')');
}

QString FilterOf(const TAbstractLoader& loader) {
    return FilterOf(QString::fromStdString(loader.Description),
                    BothCasePatterns(QString::fromStdString(loader.Extension)));
}

}  // namespace

QString BothCasePatterns(const QString& extension) {
    const QString lower = QLatin1Char('*') + extension.toLower();
    const QString upper = QLatin1Char('*') + extension.toUpper();
    // An extension with no letters, such as ".123", gives the single pattern "*.123" rather than
    // the same one twice.
    return lower == upper ? lower : lower + QLatin1Char(' ') + upper;
}

FileDialogFilters BuildFileDialogFilters(const TLoaderManager& loaders,
                                         const QString& allKnownTypes) {
    FileDialogFilters filters;
    QStringList importShown;     // "*.ZKJ", as the heading names them
    QStringList importPatterns;  // both cases, for matching
    for (std::size_t i = 0; i < loaders.Count(); ++i) {
        const TAbstractLoader& loader = loaders.GetItem(i);
        if (loader.HasFlag(TAbstractLoader::kOpen)) {
            filters.open << FilterOf(loader);
        }
        if (loader.HasFlag(TAbstractLoader::kSave)) {
            filters.save << FilterOf(loader);
        }
        if (loader.HasFlag(TAbstractLoader::kImport)) {
            filters.import << FilterOf(loader);
            importShown << QLatin1Char('*') + QString::fromStdString(loader.Extension);
            importPatterns << BothCasePatterns(QString::fromStdString(loader.Extension));
        }
    }
    if (!importShown.isEmpty()) {
        const QString heading = FilterOf(allKnownTypes, importShown.join(QLatin1Char(';')));
        // With ".kdf" and ".ZKJ" registered for import, the entry is "All known file's types
        // (*.kdf;*.ZKJ) (*.kdf *.KDF *.zkj *.ZKJ)"; the dialog hides the last list, so users see
        // the heading with the extensions as registered.
        filters.import.prepend(FilterOf(heading, importPatterns.join(QLatin1Char(' '))));
    }
    if (loaders.Count() > 0) {
        filters.defaultSuffix = QString::fromStdString(loaders.GetItem(0).Extension).toLower();
        // ".KDF" becomes "kdf"; the dialog adds the dot itself when it appends the suffix.
        if (filters.defaultSuffix.startsWith(QLatin1Char('.'))) {
            filters.defaultSuffix.remove(0, 1);
        }
    }
    return filters;
}

}  // namespace zt
