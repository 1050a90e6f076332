#pragma once

#include <string>

// The helper's own installation, run as root through pkexec from the copy the program
// carries: it copies itself and writes its polkit action, both to fixed places.
namespace zt::kbdport {

// The polkit action that lets the program start the installed helper: an administrator's
// password, kept for the session, so that one program run asks once.
std::string PolicyText();

// Each answers one of the --install exit codes (kbdport_protocol.h).
int InstallHelper();
int UninstallHelper();

// Loads serio_raw with the system's modprobe; true when it ran and succeeded.
bool LoadRawDriverModule();

}  // namespace zt::kbdport
