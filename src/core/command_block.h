#pragma once

#include <QPointer>
#include <QWidget>

namespace zt {

// While a device operation runs, the program takes no other command: the main window is
// disabled, with its project windows and the windows it owns that are open (the dialog an
// operation was started from among them). A window that opens meanwhile belongs to the
// operation (a question, a device test) and takes input, as Qt leaves a new window enabled
// under a disabled owner; the progress windows have no owner and always do. Blocks nest: the
// program takes commands again when the last one ends, with the keyboard focus back where it
// was.
class CommandBlock {
  public:
    // The window whose commands are blocked; none: nothing is disabled.
    void SetMainWindow(QWidget* window) { window_ = window; }

    void Block();
    void Unblock();
    bool Blocked() const { return depth_ > 0; }

  private:
    QPointer<QWidget> window_;
    // Where the keyboard was when the block began: in the main window, and in the window that
    // was active.
    QPointer<QWidget> windowFocus_;
    QPointer<QWidget> activeFocus_;
    int depth_ = 0;
};

}  // namespace zt
