#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "comm/testsManager.h"

namespace zt {

class Clock;
class ProjectDialogs;
class Pump;
class TCommManager;
class TProjectRegistry;
class UiServices;

// What the customer display tests work with: the device search, the catalogue rows that tell
// a display, the device choice, the user and time.
struct TVFDTestDialogServices {
    TCommManager& comm;
    const TProjectRegistry& rows;
    ProjectDialogs& dialogs;
    UiServices& ui;
    Clock& clock;
    Pump& pump;
};

// A customer display test: searches its interface for displays of its model, lets the user
// choose one when several answer, and runs the test window on it. Every ending that is not a
// test (a failed search, no display, no choice: "Device not found!") is shown.
class TVFDTestDialog : public TAbstractTestDialog {
  public:
    void Execute(const TDeviceInfo* device) override;

  protected:
    // protocolName: the display protocol whose link is searched; model: the catalogue model
    // of the displays tested. The services must outlive the test.
    TVFDTestDialog(std::string caption, const TVFDTestDialogServices& services,
                   std::string_view protocolName, std::int32_t model);

    // Whether a device handed over (by an upload) is tested as it is, without a search.
    virtual bool TestsGivenDevice(const TDeviceInfo& /*device*/) const { return false; }

  private:
    int SearchAndTest();
    void RunWindow(const TDeviceInfo& device);

    TVFDTestDialogServices services_;
    std::string_view protocolName_;
    std::int32_t model_;
};

}  // namespace zt
