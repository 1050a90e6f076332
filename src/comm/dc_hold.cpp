/*
 * Runs each device operation under a BusyGuard so that only one holds the device at a time, and
 * decides which failures reach the error box.
 */
#include "comm/dc_hold.h"

#include "base/errorbox.h"
#include "base/errorcodes.h"
#include "base/options.h"
#include "comm/device_busy.h"
#include "comm/proj_info.h"
#include "comm/testsManager.h"

namespace zt {

int HoldForUpload(const CommunicationServices& services, TDeviceInfo& device, TProjectInfo& row,
                  const std::function<int()>& upload) {
    int result = rc::kOk;
    {
        const BusyGuard guard(services.busy);
        if (!guard.Acquired()) {
            ShowErrorMessage(services.ui, rc::kInterfaceInUse);
            return rc::kInterfaceInUse;
        }
        result = upload();
    }
    if (result == rc::kOk && services.options.ShowTestWindow && row.TestDialog != nullptr) {
        row.TestDialog->Execute(&device);
    }
    return result;
}

int HoldForDownload(const CommunicationServices& services, bool familyData,
                    const std::function<int()>& download) {
    constexpr int kOtherFamily = -1;
    const BusyGuard guard(services.busy);
    // A busy device answers 4 before the family check is made; the download runs only when both
    // checks pass.
    const int result = !guard.Acquired() ? rc::kInterfaceInUse
                       : !familyData     ? kOtherFamily
                                         : download();
    // Every code but rc::kOk is shown, -1 included.
    if (result != rc::kOk) {
        ShowErrorMessage(services.ui, result);
    }
    return result;
}

int HoldQuietly(const CommunicationServices& services, const std::function<int()>& operation) {
    const BusyGuard guard(services.busy);
    return guard.Acquired() ? operation() : rc::kInterfaceInUse;
}

}  // namespace zt
