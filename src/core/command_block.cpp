#include "core/command_block.h"

#include <QApplication>

namespace zt {
namespace {

bool IsWithin(const QWidget* widget, const QWidget* ancestor) {
    for (const QWidget* step = widget; step != nullptr; step = step->parentWidget()) {
        if (step == ancestor) {
            return true;
        }
    }
    return false;
}

}  // namespace

void CommandBlock::Block() {
    if (depth_++ > 0 || !window_) {
        return;
    }
    // Disabling a widget takes the keyboard focus from it, and the window's next activation
    // gives it to the window's first widget: in the main window that is the first project
    // window, which the MDI area then makes the active one (a window manager activates the
    // main window again as soon as the progress window goes). The focus is put back instead.
    windowFocus_ = window_->focusWidget();
    activeFocus_ = QApplication::focusWidget();
    window_->setEnabled(false);
}

void CommandBlock::Unblock() {
    if (depth_ == 0 || --depth_ > 0 || !window_) {
        return;
    }
    window_->setEnabled(true);
    // The active window's focus last, so that the keyboard ends up there.
    for (QWidget* focus : {windowFocus_.data(), activeFocus_.data()}) {
        if (focus != nullptr && IsWithin(focus, window_) && focus->isVisible()) {
            focus->setFocus(Qt::OtherFocusReason);
        }
    }
    windowFocus_.clear();
    activeFocus_.clear();
}

}  // namespace zt
