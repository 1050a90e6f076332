#pragma once

#include "diagnostics/vfdTestDialog.h"

namespace zt {

// The test of the RS232 customer display. After an upload it tests the display where the
// upload left it (at the line settings the project has just given it); from the menu it
// searches the RS232 ports.
class TRS232VFDTestDialog final : public TVFDTestDialog {
  public:
    explicit TRS232VFDTestDialog(const TVFDTestDialogServices& services);

  protected:
    bool TestsGivenDevice(const TDeviceInfo& device) const override;
};

}  // namespace zt
