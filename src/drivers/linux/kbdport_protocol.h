#pragma once

#include <string_view>

// What the program and its privileged keyboard-port helper say to each other, and where
// the helper and its polkit action are installed. The helper reads requests from a
// sequenced-packet socket on its standard input (one request a packet) and answers each
// with one packet; the answer to ACQUIRE carries the open raw port device.
namespace zt::kbdport {

inline constexpr std::string_view kAcquire = "ACQUIRE";
inline constexpr std::string_view kKeepAlive = "KEEPALIVE";
inline constexpr std::string_view kRelease = "RELEASE";

inline constexpr std::string_view kOk = "OK";
// Refusals: "ERR " and one of these.
inline constexpr std::string_view kErrorPrefix = "ERR ";
inline constexpr std::string_view kNoPort = "noport";              // no i8042 keyboard port
inline constexpr std::string_view kUntranslated = "untranslated";  // the port is not in set 1
inline constexpr std::string_view kInUse = "inuse";                // another holder has it
inline constexpr std::string_view kNoRawDriver = "noserioraw";     // serio_raw cannot be loaded
inline constexpr std::string_view kBindFailed = "bind";
inline constexpr std::string_view kOpenFailed = "open";
inline constexpr std::string_view kNotHeld = "notheld";
inline constexpr std::string_view kBadRequest = "request";

// Requests and answers are short; a longer packet is refused.
inline constexpr int kMaxPacket = 64;

// How long the helper keeps the port without hearing from the program, and how often the
// program says it is still there.
inline constexpr int kLeaseMs = 30000;
inline constexpr int kKeepAliveMs = 5000;

// The installed helper and its polkit action.
inline constexpr std::string_view kInstallDirectory = "/usr/local/libexec/zeptool";
inline constexpr std::string_view kHelperPath = "/usr/local/libexec/zeptool/zeptool-kbdport";
inline constexpr std::string_view kPolicyDirectory = "/usr/share/polkit-1/actions";
inline constexpr std::string_view kPolicyPath =
    "/usr/share/polkit-1/actions/com.kovra.zeptool.kbdport.policy";
inline constexpr std::string_view kActionId = "com.kovra.zeptool.kbdport";
inline constexpr std::string_view kPkexecPath = "/usr/bin/pkexec";

// The helper's command-line switches (it takes no other arguments).
inline constexpr std::string_view kInstallSwitch = "--install";
inline constexpr std::string_view kUninstallSwitch = "--uninstall";
inline constexpr std::string_view kRestoreSwitch = "--restore";

// Exit codes of --install; pkexec itself exits 126 (dialog dismissed) and 127 (not
// authorised, or the program could not be run).
inline constexpr int kInstalled = 0;
inline constexpr int kInstallFailed = 1;
inline constexpr int kInstallNoPort = 3;
inline constexpr int kInstallNoComponents = 4;

}  // namespace zt::kbdport
