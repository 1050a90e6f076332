#pragma once

#include <QString>
#include <QStringList>

namespace zt {

class TLoaderManager;

// The name filters of the project file dialogs, built from the registered formats in
// registration order. Each filter shows the format's own description and matches its
// extension in both letter cases: "Keyboard data file (*.kdf) (*.kdf *.KDF)". The dialogs
// hide the last parenthesised pattern list, so users read the description alone.
struct FileDialogFilters {
    QStringList open;       // formats offered for opening
    QStringList save;       // formats offered for saving
    QStringList import;     // all import formats together, then each one
    QString defaultSuffix;  // of the first registered format, without its dot
};

// allKnownTypes: the heading of the combined import filter, in the current language.
FileDialogFilters BuildFileDialogFilters(const TLoaderManager& loaders,
                                         const QString& allKnownTypes);

// "*.kdf *.KDF" for ".KDF".
QString BothCasePatterns(const QString& extension);

}  // namespace zt
