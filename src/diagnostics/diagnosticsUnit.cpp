#include "diagnostics/diagnosticsUnit.h"

#include <memory>

#include "catalogue/catalogue.h"
#include "comm/testsManager.h"
#include "core/program.h"
#include "diagnostics/AsciiTest.h"
#include "diagnostics/keystest.h"
#include "editors/editorsUnit.h"

namespace zt {

void RegisterDeviceTests(Program& program) {
    TTestDialogsManager& tests = program.TestDialogs();

    TKeyTestDialog::RegisterTexts();
    if (TPS2_Capture* capture = PS2Capture()) {
        tests.Add("TKeyTestDialog", std::make_unique<TKeyTestDialog>(*capture));
    }
    TAsciiTestDialog::RegisterTexts();
    if (TRS232_Capture* capture = RS232Capture(); capture != nullptr && RS232CaptureLink()) {
        tests.Add("TAsciiTestDialog",
                  std::make_unique<TAsciiTestDialog>(*capture, *RS232CaptureLink()));
    }

    // The rows were made before the tests existed: now they find theirs.
    TCatalogue::AttachTests(program.Projects(), tests);
}

}  // namespace zt
