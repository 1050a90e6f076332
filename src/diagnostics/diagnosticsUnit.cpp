#include "diagnostics/diagnosticsUnit.h"

#include "core/program.h"

namespace zt {

void RegisterDeviceTests(Program& program) {
    // Each device test adds itself here, in menu order, as it is built.
    static_cast<void>(program);
}

}  // namespace zt
