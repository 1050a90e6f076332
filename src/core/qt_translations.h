#pragma once

#include <QTranslator>
#include <memory>

namespace zt {

// Qt's own texts (the buttons of questions, the file dialogs) in the program's language, from
// the Qt translations installed with the system (Debian's package qt6-translations-l10n),
// installed in the application for as long as the returned translator lives. English needs
// none; without the system's catalogue Qt's texts stay English and nothing else changes.
std::unique_ptr<QTranslator> InstallQtTranslations(int language);

}  // namespace zt
