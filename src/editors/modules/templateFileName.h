#pragma once

#include <QString>

namespace zt {

// The file name the save dialog proposes for a user's template: the user's name with ".ft".
// A name is typed by anyone and must never turn into a path: '/', control characters and
// leading dots become '_', so the proposal is always a plain name in the dialog's folder.
// An empty name proposes nothing.
QString ProposedTemplateFileName(const QString& userName);

}  // namespace zt
