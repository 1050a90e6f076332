/*
 * Reads the serio bus under sysfs to find the i8042 keyboard port and what it is bound to, and
 * moves the port between drivers through its drvctl attribute. FindKeyboardPort scans the bus's
 * devices in sorted order and fills a SerioPort from the first keyboard port's attributes and
 * driver link. WriteDriverControl then rebinds that port, RawNodeName finds the node serio_raw
 * made in the port's misc folder, and OpenRawNode opens that node under the dev root only after
 * matching it to the port. Every path is built from the Roots given, so a test build can point
 * them at its own folders.
 */
#include "drivers/linux/serio_sysfs.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace zt::kbdport {
namespace {

// A sysfs attribute's first line; empty when it cannot be read.
std::string ReadAttribute(const std::string& path) {
    // O_NOFOLLOW makes the open fail when the last path component is a symbolic link; a single
    // read of at most 255 bytes is taken, so anything longer is cut there.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        return {};
    }
    char buffer[256];
    const ssize_t n = ::read(fd, buffer, sizeof buffer - 1);
    ::close(fd);
    if (n <= 0) {
        return {};
    }
    std::string text(buffer, static_cast<std::size_t>(n));
    const std::size_t end = text.find('\n');
    // Only the first line is kept, so a file holding "auto\n" compares equal to "auto".
    return end == std::string::npos ? text : text.substr(0, end);
}

// Entries other than "." and ".." are sorted by name so that the first match in FindKeyboardPort
// does not depend on the order readdir returns them; the list is empty when the folder cannot be
// opened.
std::vector<std::string> ListDirectory(const std::string& path) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(path.c_str());
    if (dir == nullptr) {
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

std::string BoundDriver(const std::string& portPath) {
    char target[512];
    // readlink does not terminate the text, so n sets its length; the link's last component is
    // taken as the driver's name, and no link (no driver bound) gives an empty name.
    const ssize_t n = ::readlink((portPath + "/driver").c_str(), target, sizeof target - 1);
    if (n <= 0) {
        return {};
    }
    const std::string link(target, static_cast<std::size_t>(n));
    const std::size_t slash = link.rfind('/');
    return slash == std::string::npos ? link : link.substr(slash + 1);
}

bool IsRawNodeName(const std::string& name) {
    const std::string prefix = kRawDriver;
    // Only the prefix followed by one or more digits passes: "serio_raw0" does, "serio_raw" and
    // "serio_raw0/x" do not, so the name joins the dev root as a single entry.
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::optional<SerioPort> FindKeyboardPort(const Roots& roots) {
    const std::string devices = roots.sys + "/bus/serio/devices";
    for (const std::string& name : ListDirectory(devices)) {
        const std::string path = devices + "/" + name;
        // The description must match exactly; the other attributes are read as they are and stay
        // empty when unreadable.
        if (ReadAttribute(path + "/description") != kKeyboardPortDescription) {
            continue;
        }
        SerioPort port;
        port.path = path;
        port.type = ReadAttribute(path + "/id/type");
        port.bindMode = ReadAttribute(path + "/bind_mode");
        port.driver = BoundDriver(path);
        return port;
    }
    return std::nullopt;
}

bool RawDriverAvailable(const Roots& roots) {
    struct stat info {};
    return ::stat((roots.sys + "/bus/serio/drivers/" + kRawDriver).c_str(), &info) == 0 &&
           S_ISDIR(info.st_mode);
}

bool WriteDriverControl(const SerioPort& port, const std::string& value) {
    // No newline: the kernel compares the whole written text with the driver names.
    const int fd =
        ::open((port.path + "/drvctl").c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        return false;
    }
    const ssize_t n = ::write(fd, value.data(), value.size());
    ::close(fd);
    // A short write counts as a failure.
    return n == static_cast<ssize_t>(value.size());
}

std::optional<std::string> RawNodeName(const SerioPort& port) {
    for (const std::string& name : ListDirectory(port.path + "/misc")) {
        if (IsRawNodeName(name)) {
            return name;
        }
    }
    return std::nullopt;
}

int OpenRawNode(const Roots& roots, const SerioPort& port, const std::string& nodeName) {
    // The name is checked again here because it comes from the caller.
    if (!IsRawNodeName(nodeName)) {
        return -1;
    }
    const int fd = ::open((roots.dev + "/" + nodeName).c_str(),
                          O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY);
    if (fd < 0) {
        return -1;
    }
    struct stat info {};
    bool expected = false;
    // fstat looks at the object the descriptor refers to, not at whatever the path names
    // afterwards.
    if (::fstat(fd, &info) == 0) {
        if (S_ISCHR(info.st_mode)) {
            // The node must be the device serio_raw registered for this port ("major:minor").
            unsigned major = 0;
            unsigned minor = 0;
            const std::string dev = ReadAttribute(port.path + "/misc/" + nodeName + "/dev");
            expected = std::sscanf(dev.c_str(), "%u:%u", &major, &minor) == 2 &&
                       ::major(info.st_rdev) == major && ::minor(info.st_rdev) == minor;
        } else {
            // Only test roots accept a FIFO; otherwise anything that is not a character device is
            // refused.
            expected = roots.fakeNodes && S_ISFIFO(info.st_mode);
        }
    }
    if (!expected) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool IsDriverName(const std::string& name) {
    // Accepts 1 to 63 characters.
    return !name.empty() && name.size() < 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    });
}

}  // namespace zt::kbdport
