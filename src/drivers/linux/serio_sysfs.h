#pragma once

#include <optional>
#include <string>

// The kernel's serio bus as sysfs shows it, for finding the i8042 keyboard port and moving
// it between drivers. Only standard C++ and libc: the privileged helper is built from it,
// and the program uses the read-only part to see whether the machine has the port.
namespace zt::kbdport {

// Where the helper finds sysfs, the device nodes and its lock file. The installed helper
// always uses the system's own; only the test build of the helper takes others.
struct Roots {
    std::string sys = "/sys";
    std::string dev = "/dev";
    std::string run = "/run";
    // Test build only: the fake device node is a FIFO instead of a character device.
    bool fakeNodes = false;
};

// The i8042 keyboard port.
struct SerioPort {
    std::string path;      // its sysfs folder
    std::string type;      // "06": the controller translates to set 1; "01": raw
    std::string bindMode;  // "auto" or "manual"
    std::string driver;    // bound driver's name, empty when none
};

inline constexpr const char* kKeyboardPortDescription = "i8042 KBD port";
inline constexpr const char* kTranslatedType = "06";
inline constexpr const char* kRawDriver = "serio_raw";
// The port's bind_mode when the kernel binds it by itself; "manual" when an administrator
// chose to bind it by hand.
inline constexpr const char* kAutomaticBinding = "auto";
// What makes the kernel bind the port to the driver that matches it of its own accord.
inline constexpr const char* kRescan = "rescan";

// The first port (in name order) that i8042 describes as its keyboard port.
std::optional<SerioPort> FindKeyboardPort(const Roots& roots);

// serio_raw is known to the kernel (built in or loaded).
bool RawDriverAvailable(const Roots& roots);

// Writes a driver name (or "rescan") to the port's drvctl: the kernel rebinds at once.
bool WriteDriverControl(const SerioPort& port, const std::string& value);

// The device node serio_raw created for the port ("serio_raw<N>"), when bound.
std::optional<std::string> RawNodeName(const SerioPort& port);

// Opens the node for reading and writing, non-blocking, after checking that it is the
// device serio_raw registered; -1 on failure.
int OpenRawNode(const Roots& roots, const SerioPort& port, const std::string& nodeName);

// A driver name as the kernel spells one: letters, digits, '_' and '-'.
bool IsDriverName(const std::string& name);

}  // namespace zt::kbdport
