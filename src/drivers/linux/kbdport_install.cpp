#include "drivers/linux/kbdport_install.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "drivers/linux/kbdport_protocol.h"
#include "drivers/linux/serio_sysfs.h"

namespace zt::kbdport {
namespace {

bool Exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Writes a root-owned file with the given mode beside its final place and renames it there,
// so that a failure never leaves a half-written helper or action behind.
bool PlaceFile(const std::string& path, const std::string& content, mode_t mode) {
    const std::string temporary = path + ".new";
    ::unlink(temporary.c_str());
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        return false;
    }
    const bool written = WriteAll(fd, content.data(), content.size()) && ::fchown(fd, 0, 0) == 0 &&
                         ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    ::close(fd);
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool ReadOwnExecutable(std::string& content) {
    const int fd = ::open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    char buffer[65536];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) {
        content.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return n == 0 && !content.empty();
}

// Makes the folder when it is missing and checks it. A sound folder, made or found, gets mode
// 0755: mkdir's mode passes through the umask, and an earlier install under a umask such as
// 027 left folders that keep the program from the helper.
bool PrepareFolder(const std::string& path, uid_t owner) {
    const bool made = ::mkdir(path.c_str(), 0755) == 0;
    if (!made && errno != EEXIST) {
        return false;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return false;  // not a folder, or a link to one
    }
    struct stat info {};
    bool safe = ::fstat(fd, &info) == 0;
    const bool othersMayWrite = (info.st_mode & S_IWOTH) != 0 ||
                                ((info.st_mode & S_IWGRP) != 0 && info.st_gid != 0);
    safe = safe && S_ISDIR(info.st_mode) && info.st_uid == owner && !othersMayWrite;
    if (safe && (info.st_mode & 07777) != 0755) {
        safe = ::fchmod(fd, 0755) == 0;
    }
    ::close(fd);
    return safe;
}

// serio_raw is in the kernel, or its module is installed for the running kernel.
bool RawDriverInstalled() {
    if (RawDriverAvailable(Roots{})) {
        return true;
    }
    utsname system{};
    if (::uname(&system) != 0) {
        return false;
    }
    const std::string modules = std::string("/lib/modules/") + system.release;
    const std::string module = modules + "/kernel/drivers/input/serio/serio_raw.ko";
    for (const char* suffix : {"", ".xz", ".zst", ".gz"}) {
        if (Exists(module + suffix)) {
            return true;
        }
    }
    return false;
}

}  // namespace

// polkit's DTD wants every description before the first message.
std::string PolicyText() {
    return std::string(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE policyconfig PUBLIC "-//freedesktop//DTD PolicyKit Policy Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/PolicyKit/1/policyconfig.dtd">
<policyconfig>
  <vendor>Kovra</vendor>
  <action id=")") +
           std::string(kActionId) + R"(">
    <description>Let zeptool use the PS/2 keyboard port</description>
    <description xml:lang="ru">Разрешить zeptool работать с портом клавиатуры PS/2</description>
    <message>zeptool needs the PS/2 keyboard port to reach the device plugged into it. While a device operation runs, the PS/2 keyboard does not type.</message>
    <message xml:lang="ru">zeptool нужен порт клавиатуры PS/2, чтобы обратиться к подключённому устройству. Пока идёт операция с устройством, клавиатура PS/2 не печатает.</message>
    <defaults>
      <allow_any>auth_admin</allow_any>
      <allow_inactive>auth_admin</allow_inactive>
      <allow_active>auth_admin_keep</allow_active>
    </defaults>
    <annotate key="org.freedesktop.policykit.exec.path">)" +
           std::string(kHelperPath) + R"(</annotate>
  </action>
</policyconfig>
)";
}

bool PrepareInstallFolders(std::span<const std::string> folders, uid_t owner) {
    for (const std::string& folder : folders) {
        if (!PrepareFolder(folder, owner)) {
            return false;
        }
    }
    return true;
}

bool MayChangeInstallation(std::string_view ownExecutable, bool startedThroughPkexec) {
    return !(startedThroughPkexec && ownExecutable == kHelperPath);
}

int InstallHelper() {
    if (::geteuid() != 0) {
        return kInstallFailed;
    }
    if (!FindKeyboardPort(Roots{})) {
        return kInstallNoPort;
    }
    if (!RawDriverInstalled() || !Exists(std::string(kPkexecPath))) {
        return kInstallNoComponents;
    }
    std::string helper;
    const std::string folders[] = {"/usr/local/libexec", std::string(kInstallDirectory),
                                   std::string(kPolicyDirectory)};
    if (!ReadOwnExecutable(helper) || !PrepareInstallFolders(folders, 0)) {
        return kInstallFailed;
    }
    if (!PlaceFile(std::string(kHelperPath), helper, 0755) ||
        !PlaceFile(std::string(kPolicyPath), PolicyText(), 0644)) {
        return kInstallFailed;
    }
    return kInstalled;
}

int UninstallHelper() {
    if (::geteuid() != 0) {
        return kInstallFailed;
    }
    const bool policyGone = ::unlink(std::string(kPolicyPath).c_str()) == 0 || errno == ENOENT;
    const bool helperGone = ::unlink(std::string(kHelperPath).c_str()) == 0 || errno == ENOENT;
    return policyGone && helperGone ? kInstalled : kInstallFailed;
}

bool LoadRawDriverModule() {
    const char* const argv[] = {"/sbin/modprobe", "-q", "serio_raw", nullptr};
    const char* const environment[] = {"PATH=/usr/sbin:/usr/bin:/sbin:/bin", nullptr};
    pid_t child = 0;
    if (::posix_spawn(&child, argv[0], nullptr, nullptr, const_cast<char* const*>(argv),
                      const_cast<char* const*>(environment)) != 0) {
        return false;
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && RawDriverAvailable(Roots{});
}

}  // namespace zt::kbdport
