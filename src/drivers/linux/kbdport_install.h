#pragma once

#include <sys/types.h>

#include <span>
#include <string>
#include <string_view>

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

// Makes each folder of the list that is missing (in order, so parents first) and checks every
// one, made or found: a folder, not a link, owned by owner, that nobody else may write (a
// group may only when it is root's). A root helper and the action that names it may only be
// placed where nobody else can replace them. Every folder that passes gets mode 0755 whatever
// the umask it was made under, so that everyone may reach the helper; one that fails is left
// as it is. False when a folder fails the check or cannot be made.
bool PrepareInstallFolders(std::span<const std::string> folders, uid_t owner);

// Whether this copy of the helper may install or uninstall. The installed copy started
// through pkexec (which the port's polkit action, or a rule for a group, may allow without
// an administrator's password) may not: installing and removing go through the program's
// installer, which runs the copy the program carries with pkexec's own administrator check.
bool MayChangeInstallation(std::string_view ownExecutable, bool startedThroughPkexec);

}  // namespace zt::kbdport
