#include "dialog_title_fit.h"

#include <QApplication>
#include <algorithm>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>

namespace zt {
namespace {

// The title bar's icon and its three buttons, with the margins around the title.
constexpr int kTitleBarDecorations = 140;

void FitTitle(QDialog& dialog) {
    const int wanted = TitleBarWidth(dialog);
    if (dialog.width() >= wanted) {
        return;
    }
    // A dialog of fixed size keeps its height and grows only as wide as the title needs.
    dialog.setMaximumWidth(std::max(dialog.maximumWidth(), wanted));
    dialog.setMinimumWidth(wanted);
    dialog.resize(wanted, dialog.height());
}

}  // namespace

int TitleBarWidth(const QDialog& dialog) {
    QFont title = QApplication::font("QMdiSubWindowTitleBar");
    title.setBold(true);
    return QFontMetrics(title).horizontalAdvance(dialog.windowTitle()) + kTitleBarDecorations;
}

bool TDialogTitleFit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog != nullptr && dialog->isWindow()) {
            FitTitle(*dialog);
        }
    }
    return false;
}

}  // namespace zt
