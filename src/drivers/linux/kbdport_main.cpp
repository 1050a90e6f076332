// zeptool-kbdport: the privileged helper that gives the program the PS/2 keyboard port.
// Started by the program through pkexec with a socket on its standard input; takes no
// paths and no driver names from its caller. --install and --uninstall put it in place or
// remove it (the copy the program carries, never the installed one started through pkexec);
// --restore gives back a port that a helper left on serio_raw.
//
// The test build (ZEPTOOL_KBDPORT_TEST_BUILD, never installed) takes a fake sysfs and /dev
// tree and a shorter lease from the environment, and installs nothing.

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

#include "drivers/linux/kbdport_install.h"
#include "drivers/linux/kbdport_limits.h"
#include "drivers/linux/kbdport_protocol.h"
#include "drivers/linux/kbdport_server.h"
#include "drivers/linux/kbdport_session.h"

namespace {

using namespace zt::kbdport;

constexpr int kUsage = 2;

#ifndef ZEPTOOL_KBDPORT_TEST_BUILD
// Where this copy of the helper runs from; empty when the kernel does not tell.
std::string OwnExecutable() {
    char path[4096];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string();
}

// The kernel should pick any other process before the one that gives the keyboard back.
void ProtectFromOutOfMemoryKiller() {
    const int fd = ::open("/proc/self/oom_score_adj", O_WRONLY | O_CLOEXEC);
    if (fd >= 0) {
        const char value[] = "-1000";
        [[maybe_unused]] const ssize_t n = ::write(fd, value, sizeof value - 1);
        ::close(fd);
    }
}
#endif

}  // namespace

int main(int argc, char** argv) {
    // First of all, before anything can fail for a limit the caller set.
    SetOwnResourceLimits();
    Roots roots;
    int leaseMs = kLeaseMs;
    std::function<bool()> loadRawDriver = LoadRawDriverModule;
#ifdef ZEPTOOL_KBDPORT_TEST_BUILD
    if (const char* root = std::getenv("ZEPTOOL_KBDPORT_TEST_ROOT")) {
        roots = Roots{std::string(root) + "/sys", std::string(root) + "/dev",
                      std::string(root) + "/run", true};
    }
    if (const char* lease = std::getenv("ZEPTOOL_KBDPORT_TEST_LEASE_MS")) {
        leaseMs = std::atoi(lease);
    }
    loadRawDriver = nullptr;
#endif
    const std::string_view command = argc == 2 ? std::string_view(argv[1]) : std::string_view();
    if (argc > 2 || (argc == 2 && command != kInstallSwitch && command != kUninstallSwitch &&
                     command != kRestoreSwitch)) {
        return kUsage;
    }
#ifndef ZEPTOOL_KBDPORT_TEST_BUILD
    if ((command == kInstallSwitch || command == kUninstallSwitch) &&
        !MayChangeInstallation(OwnExecutable(), std::getenv("PKEXEC_UID") != nullptr)) {
        return kInstallFailed;
    }
    if (command == kInstallSwitch) {
        return InstallHelper();
    }
    if (command == kUninstallSwitch) {
        return UninstallHelper();
    }
#else
    if (command == kInstallSwitch || command == kUninstallSwitch) {
        return kInstallFailed;
    }
#endif
    KbdPortSession session(roots, leaseMs, loadRawDriver);
    if (command == kRestoreSwitch) {
        session.RepairStaleBinding();
        return 0;
    }
    if (!IsPacketChannel(STDIN_FILENO)) {
        return kUsage;
    }
#ifndef ZEPTOOL_KBDPORT_TEST_BUILD
    ProtectFromOutOfMemoryKiller();
#endif
    session.RepairStaleBinding();
    return ServeProgram(STDIN_FILENO, session);
}
