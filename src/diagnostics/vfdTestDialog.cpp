/*
 * Runs a customer display test for one protocol and catalogue model. A device handed over is
 * tested as it is when the subclass accepts it. Otherwise the protocol's link is searched for
 * displays of the model, the user picks one, and the modal test window runs on it. Failures on the
 * search path appear in the error box; the direct path shows none.
 */
#include "diagnostics/vfdTestDialog.h"

#include <array>

#include "base/errorbox.h"
#include "base/errorcodes.h"
#include "comm/comm_manager.h"
#include "comm/deviceinfo.h"
#include "comm/display/display_search.h"
#include "core/project/project_dialogs.h"
#include "diagnostics/vfdTestForm.h"

namespace zt {

TVFDTestDialog::TVFDTestDialog(std::string caption, const TVFDTestDialogServices& services,
                               std::string_view protocolName, std::int32_t model)
    : TAbstractTestDialog(std::move(caption)),
      services_(services),
      protocolName_(protocolName),
      model_(model) {}

void TVFDTestDialog::Execute(const TDeviceInfo* device) {
    if (device != nullptr && TestsGivenDevice(*device)) {
        RunWindow(*device);
        return;
    }
    ShowErrorMessage(services_.ui, SearchAndTest());
}

int TVFDTestDialog::SearchAndTest() {
    TAbstractLinkLayer* link = DisplayLinkOf(services_.comm, protocolName_);
    if (link == nullptr) {
        // No link for the protocol is reported the same way as no display found.
        return rc::kDeviceNotFound;
    }
    TDeviceInfoList displays;
    // FindDisplays takes a list of models; this test asks for its single one.
    const std::array<std::int32_t, 1> models{model_};
    const int searched = FindDisplays(services_.comm, services_.rows, *link, models, displays);
    if (searched != rc::kOk) {
        return searched;
    }
    const TDeviceInfo* chosen = SelectDevice(services_.dialogs, displays);
    if (chosen == nullptr) {
        return rc::kDeviceNotFound;
    }
    RunWindow(*chosen);
    return rc::kOk;
}

void TVFDTestDialog::RunWindow(const TDeviceInfo& device) {
    TfrmVFDTest form(
        TVFDTestServices{services_.comm.Busy(), services_.clock, services_.pump, services_.ui},
        QString::fromStdString(Caption));
    // Test copies the device and runs the window modally, so the chosen device only has to last
    // until this call returns.
    form.Test(device);
}

}  // namespace zt
