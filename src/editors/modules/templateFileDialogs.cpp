/*
 * Runs Qt file dialogs for template files. Both kinds go through Run, which sets the filter and
 * the default suffix, executes the dialog and stores the chosen file's folder in folder_, so that
 * the next dialog of either kind starts there.
 */
#include "templateFileDialogs.h"

#include <QFileDialog>
#include <QFileInfo>

#include "userModuleTexts.h"

namespace zt {
namespace {

QString Filter() {
    return UserModuleTextOf(UserModuleText::TemplateFilter) + QStringLiteral(" (*.ft *.FT)");
}

std::optional<QString> Run(QFileDialog& dialog, QString& folder) {
    dialog.setNameFilter(Filter());
    dialog.setDefaultSuffix(QStringLiteral("ft"));
    // Cancel or an empty selection returns none and leaves folder_ as it was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    const QString chosen = dialog.selectedFiles().constFirst();
    folder = QFileInfo(chosen).absolutePath();
    return chosen;
}

}  // namespace

std::optional<QString> TQtTemplateFileDialogs::AskOpenFileName(QWidget* parent) {
    QFileDialog dialog(parent, QString(), folder_);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return Run(dialog, folder_);
}

std::optional<QString> TQtTemplateFileDialogs::AskSaveFileName(QWidget* parent,
                                                               const QString& proposed) {
    QFileDialog dialog(parent, QString(), folder_);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // With no proposal, the dialog's file name stays empty.
    if (!proposed.isEmpty()) {
        dialog.selectFile(proposed);
    }
    return Run(dialog, folder_);
}

}  // namespace zt
