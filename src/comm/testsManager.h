#pragma once

#include <string>

#include "comm/owning_list.h"

namespace zt {

class TDeviceInfo;

// A device test, offered in the main window's "Tests and diagnostic" menu and opened by a
// communication layer after an upload.
class TAbstractTestDialog {
  public:
    // caption: the menu entry's text, in the language of the run.
    explicit TAbstractTestDialog(std::string caption);
    virtual ~TAbstractTestDialog();
    TAbstractTestDialog(const TAbstractTestDialog&) = delete;
    TAbstractTestDialog& operator=(const TAbstractTestDialog&) = delete;

    const std::string Caption;

    // Runs the test modally with that device, or with none: the test then searches for a
    // device itself.
    virtual void Execute(const TDeviceInfo* device) = 0;
};

// The device tests in registration order (the order of the test menu); owns them.
class TTestDialogsManager final : public OwningList<TAbstractTestDialog> {};

}  // namespace zt
