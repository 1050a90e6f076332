#include "diagnostics/diagnosticsUnit.h"

#include <memory>

#include "catalogue/catalogue.h"
#include "comm/testsManager.h"
#include "core/program.h"
#include "diagnostics/testVFD.h"
#include "diagnostics/testVFDUSB.h"
#include "diagnostics/vario8Texts.h"
#include "diagnostics/vario8tests.h"
#include "diagnostics/vfdTestTexts.h"

namespace zt {

void RegisterDeviceTests(Program& program) {
    TTestDialogsManager& tests = program.TestDialogs();
    // Each device test adds itself here, in menu order, as it is built.
    RegisterVario8Texts();
    tests.Add("TVario8TestDialog", std::make_unique<TVario8TestDialog>(
                                       program.Ui(), program.CommManager(), program.Projects()));

    // The customer displays' tests. Their texts include the automatic display test's caption,
    // which has no dialog of its own.
    RegisterVFDTestTexts();
    const TVFDTestDialogServices display{program.CommManager(), program.Projects(),
                                         program.DeviceDialogs(), program.Ui(),
                                         program.GetClock(), program.GetPump()};
    tests.Add("TRS232VFDTestDialog", std::make_unique<TRS232VFDTestDialog>(display));
    tests.Add("TUSBVFDTestDialog", std::make_unique<TUSBVFDTestDialog>(display));
    tests.Add("TUSBVFDTestDialog2", std::make_unique<TUSBVFDTestDialog2>(display));

    // The catalogue's rows were made with the core, before the tests: they find theirs now.
    TCatalogue::BindTests(program.Projects(), tests);
}

}  // namespace zt
