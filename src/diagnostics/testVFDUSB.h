#pragma once

#include "diagnostics/vfdTestDialog.h"

namespace zt {

// The tests of the USB customer displays, HID and virtual COM port: each searches the USB
// devices for its model, also after an upload (a USB display may have left the bus and come
// back since).
class TUSBVFDTestDialog final : public TVFDTestDialog {
  public:
    explicit TUSBVFDTestDialog(const TVFDTestDialogServices& services);
};

class TUSBVFDTestDialog2 final : public TVFDTestDialog {
  public:
    explicit TUSBVFDTestDialog2(const TVFDTestDialogServices& services);
};

}  // namespace zt
