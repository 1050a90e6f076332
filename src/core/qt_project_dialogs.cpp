#include "core/qt_project_dialogs.h"

#include "core/SelectProjectForm.h"
#include "core/infoex.h"
#include "core/qt_ui_services.h"
#include "core/selectdevice.h"

namespace zt {

TProjectInfo* QtProjectDialogs::SelectProjectInfo(int keyCount, const ContentManagerFilter& filter) {
    ui_.CloseSplash();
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
