#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "drivers/linux/kbdport_protocol.h"
#include "drivers/linux/serio_sysfs.h"

namespace zt {

class Pump;
class UiServices;

// Runs a program and waits for it to end; the production runner lets the user interface
// breathe meanwhile (pkexec's password dialog is up).
class InstallerRunner {
  public:
    struct Result {
        bool started = false;
        int exitCode = -1;  // -1 when it did not end normally
    };
    virtual ~InstallerRunner() = default;
    virtual Result Run(const std::vector<std::string>& argv) = 0;
};

std::unique_ptr<InstallerRunner> MakePkexecRunner(Pump& pump);

// Where the installer finds what it needs.
struct PS2DriverInstallerSetup {
    // The helper the program carries (beside the program).
    std::string carriedHelper;
    std::string pkexec = std::string(kbdport::kPkexecPath);
    kbdport::Roots roots;
    // Runs once the helper is in place: the PS/2 link opens its driver again.
    std::function<void()> onInstalled;
};

// Registers the installer's message texts in both languages (at start-up).
void RegisterPS2DriverInstallerTexts();

// InstallPS2Driver: puts the keyboard-port helper and its polkit action in place through
// pkexec (one administrator's password) and reports the outcome in exactly one message box:
// success, no PS/2 keyboard port, missing system components (pkexec or serio_raw), missing
// carried helper, no rights (the dialog was dismissed or refused), or a failed installation.
void InstallPS2Driver(UiServices& ui, InstallerRunner& runner,
                      const PS2DriverInstallerSetup& setup);

}  // namespace zt
