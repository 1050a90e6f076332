#include "core/qt_project_dialogs.h"

#include <QApplication>
#include <QScopeGuard>

#include "core/dialogs/SelectProjectForm.h"
#include "core/dialogs/infoex.h"
#include "core/dialogs/selectdevice.h"
#include "core/qt_ui_services.h"

namespace zt {

TProjectInfo* QtProjectDialogs::SelectProjectInfo(int keyCount, const ContentManagerFilter& filter) {
    ui_.CloseSplash();
    // An import asks for its model while its file is read under the wait cursor; the user
    // chooses with the ordinary pointer.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    TfrmSelectProject dialog(BuildProjectTree(registry_, keyCount, filter), ui_.OwnerWindow());
    return dialog.exec() == QDialog::Accepted ? dialog.SelectedRow() : nullptr;
}

TDeviceInfo* QtProjectDialogs::ChooseDevice(const TDeviceInfoList& devices) {
    ui_.CloseSplash();
    TfrmSelectDevice dialog(registry_, devices, ui_.OwnerWindow());
    return dialog.exec() == QDialog::Accepted ? dialog.SelectedDevice() : nullptr;
}

void QtProjectDialogs::ShowDeviceInfo(const TValueStringList& lines) {
    ui_.CloseSplash();
    TfrmInfoEx dialog(lines, ui_.OwnerWindow());
    dialog.exec();
}

}  // namespace zt
