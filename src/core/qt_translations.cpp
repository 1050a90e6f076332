/*
 * Loads and installs Qt's own Russian catalogue when the program runs in Russian; every other
 * language gets none.
 */
#include "qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

#include "base/languages.h"

namespace zt {

std::unique_ptr<QTranslator> InstallQtTranslations(int language) {
    if (language != StringTable::kRussian) {
        return nullptr;
    }
    auto translator = std::make_unique<QTranslator>();
    // The catalogue of Qt's base modules: widgets, dialogs, the platform's standard buttons.
    if (!translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator.get())) {
        // If either loading or installing fails, the result is null and the translator is
        // destroyed here, so Qt keeps its English texts.
        return nullptr;
    }
    return translator;
}

}  // namespace zt
