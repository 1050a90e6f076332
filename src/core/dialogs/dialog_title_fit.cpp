#include "dialog_title_fit.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QSpacerItem>
#include <algorithm>

namespace zt {
namespace {

// The title bar's icon and its three buttons, with the margins around the title.
constexpr int kTitleBarDecorations = 140;

bool IsColumn(const QBoxLayout& box) {
    return box.direction() == QBoxLayout::TopToBottom || box.direction() == QBoxLayout::BottomToTop;
}

// A layout of fixed size gives its dialog the size of its contents each time it lays them out
// again, over any minimum set on the dialog: such a layout is made to want the width itself,
// by a strut across all its columns. False for a layout that cannot be given one.
bool WidenFixedLayout(QDialog& dialog, QLayout& layout, int wanted) {
    const QMargins outer = dialog.contentsMargins() + layout.contentsMargins();
    const int inner = wanted - outer.left() - outer.right();
    if (auto* box = qobject_cast<QBoxLayout*>(&layout); box != nullptr && IsColumn(*box)) {
        box->addStrut(inner);
    } else if (auto* grid = qobject_cast<QGridLayout*>(&layout); grid != nullptr) {
        // A row that holds only a spacer takes no height and no spacing.
        grid->addItem(new QSpacerItem(inner, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, std::max(1, grid->columnCount()));
    } else {
        return false;
    }
    layout.activate();
    return true;
}

void FitTitle(QDialog& dialog) {
    const int wanted = TitleBarWidth(dialog);
    if (dialog.width() >= wanted) {
        return;
    }
    QLayout* layout = dialog.layout();
    if (layout != nullptr && layout->sizeConstraint() == QLayout::SetFixedSize &&
        WidenFixedLayout(dialog, *layout, wanted)) {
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
