#include "diagnostics/diagnosticsUnit.h"

#include <memory>

#include "catalogue/catalogue.h"
#include "comm/testsManager.h"
#include "core/program.h"
#include "diagnostics/vario8Texts.h"
#include "diagnostics/vario8tests.h"

namespace zt {

void RegisterDeviceTests(Program& program) {
    TTestDialogsManager& tests = program.TestDialogs();
    // Each device test adds itself here, in menu order, as it is built.
    RegisterVario8Texts();
    tests.Add("TVario8TestDialog", std::make_unique<TVario8TestDialog>(
                                       program.Ui(), program.CommManager(), program.Projects()));

    // The catalogue's rows were made with the core, before the tests: they find theirs now.
    TCatalogue::BindTests(program.Projects(), tests);
}

}  // namespace zt
