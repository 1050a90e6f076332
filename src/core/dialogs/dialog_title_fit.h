#pragma once

#include <QObject>

class QDialog;

namespace zt {

// The width a dialog needs so that the window manager shows its whole title: the title in the
// bold face title bars use, and room for the bar's icon and buttons.
int TitleBarWidth(const QDialog& dialog);

// Widens every dialog of the program, when it is shown, to the width its title needs: a title
// bar cuts a title that is wider than the window, and a dialog's layout knows nothing of its
// title ("Select COM port and parameters" over two short lists). Installed in the application
// at start-up for the whole run.
class TDialogTitleFit final : public QObject {
    Q_OBJECT
  public:
    explicit TDialogTitleFit(QObject* parent = nullptr) : QObject(parent) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace zt
