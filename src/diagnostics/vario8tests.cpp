/*
 * Runs the power-module keyboard test. Execute uses a given device if it sits on a serial port;
 * otherwise it searches the RS232 link and takes the first device whose catalogue row is the
 * power-module keyboard. RunOn holds the communication busy flag, opens the protocol at the
 * device's placement, shows the form modally on a session of that protocol and closes the protocol
 * afterwards. The returned code goes to the error box.
 */
#include "diagnostics/vario8tests.h"

#include <QApplication>

#include "base/errorbox.h"
#include "base/errorcodes.h"
#include "base/sharedstrings.h"
#include "base/ui_services.h"
#include "comm/comm_manager.h"
#include "comm/deviceinfo.h"
#include "comm/frames/pl_zept.h"
#include "comm/placement.h"
#include "comm/proj_registry.h"
#include "diagnostics/vario8Channels.h"
#include "diagnostics/vario8Session.h"
#include "diagnostics/vario8TestForm.h"
#include "diagnostics/vario8Texts.h"

namespace zt {
namespace {

bool OnSerialPort(const TDeviceInfo& device) {
    // A device without a placement gives a null pointer here, and dynamic_cast of a null pointer
    // is null, so such a device counts as not on a serial port.
    return dynamic_cast<const TRS232DevicePlacement*>(device.Placement.get()) != nullptr;
}

}  // namespace

TVario8TestDialog::TVario8TestDialog(UiServices& ui, TCommManager& comm,
                                     const TProjectRegistry& rows)
    : TAbstractTestDialog(Vario8TextOf(Vario8Text::Caption)), ui_(ui), comm_(comm), rows_(rows) {}

void TVario8TestDialog::Execute(const TDeviceInfo* device) {
    ShowErrorMessage(ui_, Run(device));
}

int TVario8TestDialog::Run(const TDeviceInfo* device) {
    // A null device, or one placed elsewhere, falls through to the search.
    if (device != nullptr && OnSerialPort(*device)) {
        return RunOn(*device);
    }
    return SearchAndRun();
}

int TVario8TestDialog::SearchAndRun() {
    TAbstractProtocolLayer* protocol =
        comm_.ProtocolLayers.FindByName(TZEPT_RS232_ProtocolLayer::kName);
    if (protocol == nullptr || protocol->LinkLayer == nullptr) {
        // Both the protocol and its link are needed before anything can be searched.
        return rc::kNoLinkLayer;
    }
    // The list owns the device the test runs on: it lives until the test ends.
    TDeviceInfoList devices;
    const int searched = comm_.SearchDevices(*protocol->LinkLayer, devices);
    if (searched != rc::kOk) {
        return searched;
    }
    for (std::size_t i = 0; i < devices.Count(); ++i) {
        const TDeviceInfo& device = devices.GetItem(i);
        if (OnSerialPort(device) && IsPowerModuleKeyboard(device)) {
            return RunOn(device);
        }
    }
    // Finding nothing is reported here and answered with kOk, so the caller shows no second error.
    ui_.ShowMessage(SharedText(Shared::WarningTitle), Vario8TextOf(Vario8Text::NotDetected),
                    MessageIcon::Error, MessageButtons::Ok);
    return rc::kOk;
}

bool TVario8TestDialog::IsPowerModuleKeyboard(const TDeviceInfo& device) const {
    // The lookup follows alias rows, so older firmware's type id finds the model's row.
    const TProjectInfo* row = rows_.FindByProtocol(device.ProtocolLayer, device.DeviceTypeId);
    // A device with no catalogue row is never taken.
    return row != nullptr && row->Family == kFamily && row->Model == kModel;
}

int TVario8TestDialog::RunOn(const TDeviceInfo& device) {
    TAbstractProtocolLayer* protocol = device.ProtocolLayer;
    // A device without its own protocol layer uses the ZEPT RS232 one.
    if (protocol == nullptr) {
        protocol = comm_.ProtocolLayers.FindByName(TZEPT_RS232_ProtocolLayer::kName);
    }
    if (protocol == nullptr) {
        return rc::kNoTransport;
    }
    // Held for the whole test, the modal form included; when it cannot be taken the test does not
    // start.
    const BusyGuard guard(comm_.Busy());
    if (!guard.Acquired()) {
        return rc::kInterfaceInUse;
    }
    const int opened = protocol->Open(*device.Placement);
    if (opened != rc::kOk) {
        return opened;
    }
    const int result = ShowForm(device, *protocol);
    // The close's result is not returned; the form's result is.
    protocol->Close();
    return result;
}

int TVario8TestDialog::ShowForm(const TDeviceInfo& device, TAbstractProtocolLayer& protocol) {
    // The channel count comes from the device's module codes; the session and the form live on
    // this stack frame and end with the test.
    TVario8Session session(protocol, vario8::ChannelCount(device.ModuleCodes));
    TfrmVario8Test form(session, QApplication::activeWindow());
    form.exec();
    // 0 after a normal close, or the link result stored when the link failed.
    return form.Result();
}

}  // namespace zt
