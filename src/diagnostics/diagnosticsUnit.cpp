/*
 * Registers the device tests with the program's test-dialog manager. Each test first registers its
 * texts. It is then added only when what it needs exists: the PS/2 capture, the RS232 capture and
 * its link, an RS485 link layer, or a HID back end that initialises. The Vario8 test and the three
 * display tests are always added. The catalogue then binds its rows to the registered tests.
 */
#include "diagnostics/diagnosticsUnit.h"

#include <memory>

#include "base/errorcodes.h"
#include "catalogue/catalogue.h"
#include "comm/comm_manager.h"
#include "comm/links/hidapi_input_devices.h"
#include "comm/links/ll_RS485.h"
#include "comm/testsManager.h"
#include "core/program.h"
#include "diagnostics/AsciiTest.h"
#include "diagnostics/keystest.h"
#include "diagnostics/msrusbhidtest.h"
#include "diagnostics/rs485ledstests.h"
#include "diagnostics/testVFD.h"
#include "diagnostics/testVFDUSB.h"
#include "diagnostics/vario8Texts.h"
#include "diagnostics/vario8tests.h"
#include "diagnostics/vfdTestTexts.h"
#include "editors/editorsUnit.h"

namespace zt {
namespace {

// Returns the first RS485 link layer found among the manager's links, or null when there is none.
TRS485_LinkLayer* Rs485Link(const TCommManager& comm) {
    for (std::size_t i = 0; i < comm.LinkLayers.Count(); ++i) {
        if (auto* link = dynamic_cast<TRS485_LinkLayer*>(&comm.LinkLayers.GetItem(i))) {
            return link;
        }
    }
    return nullptr;
}

}  // namespace

void RegisterDeviceTests(Program& program) {
    // A null HID back end makes RegisterDeviceTestsOn use hidapi.
    RegisterDeviceTestsOn(program, nullptr);
}

void RegisterDeviceTestsOn(Program& program, std::unique_ptr<HidInputDevices> hid) {
    TTestDialogsManager& tests = program.TestDialogs();
    // Each device test adds itself here, in menu order.
    TKeyTestDialog::RegisterTexts();
    if (TPS2_Capture* capture = PS2Capture()) {
        tests.Add("TKeyTestDialog", std::make_unique<TKeyTestDialog>(*capture));
    }
    TAsciiTestDialog::RegisterTexts();
    // Both the capture and its link must exist; the link is looked up again for the constructor.
    if (TRS232_Capture* capture = RS232Capture(); capture != nullptr && RS232CaptureLink()) {
        tests.Add("TAsciiTestDialog",
                  std::make_unique<TAsciiTestDialog>(*capture, *RS232CaptureLink()));
    }
    TRS485LedsTestDialog::RegisterTexts();
    if (TRS485_LinkLayer* rs485 = Rs485Link(program.CommManager())) {
        tests.Add("TRS485LedsTestDialog", std::make_unique<TRS485LedsTestDialog>(LedTestServices{
                                              program.CommManager(), *rs485, program.Projects(),
                                              program.Dialogs(), program.Ui()}));
    }
    RegisterVario8Texts();
    tests.Add("TVario8TestDialog", std::make_unique<TVario8TestDialog>(
                                       program.Ui(), program.CommManager(), program.Projects()));
    // The card reader test reads HID devices itself: offered where the system gives HID access.
    TMSRHidTestDialog::RegisterTexts();
    if (hid == nullptr) {
        // The simulated back end, when one is given, replaces hidapi.
        hid = std::make_unique<HidapiInputDevices>();
    }
    // Only on success is the back end moved into the dialog; otherwise it is destroyed when the
    // function returns.
    if (hid->Initialize() == rc::kOk) {
        tests.Add("TMSRHidTestDialog",
                  std::make_unique<TMSRHidTestDialog>(std::move(hid), program.CommManager().Busy(),
                                                      program.Ui()));
    }

    // The customer displays' tests. Their texts include the automatic display test's caption,
    // which has no dialog of its own.
    RegisterVFDTestTexts();
    // One set of services is shared by the three display dialogs below.
    const TVFDTestDialogServices display{program.CommManager(), program.Projects(),
                                         program.Dialogs(),     program.Ui(),
                                         program.GetClock(),    program.GetPump()};
    tests.Add("TRS232VFDTestDialog", std::make_unique<TRS232VFDTestDialog>(display));
    tests.Add("TUSBVFDTestDialog", std::make_unique<TUSBVFDTestDialog>(display));
    tests.Add("TUSBVFDTestDialog2", std::make_unique<TUSBVFDTestDialog2>(display));

    // The catalogue's rows were made with the core, before the tests: they find theirs now.
    TCatalogue::BindTests(program.Projects(), tests);
}

}  // namespace zt
