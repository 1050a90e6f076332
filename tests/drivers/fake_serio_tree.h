#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "drivers/linux/serio_sysfs.h"

namespace zt::testing {

// A machine's serio bus and device nodes in a temporary folder, as the kernel shows them
// with the i8042 keyboard port on atkbd: serio0 the keyboard port (translated, automatic
// binding), serio1 the mouse port, serio_raw known to the kernel, and the node serio_raw
// creates for the keyboard port (a FIFO, which loops written bytes back). The kernel's part
// of a rebind is not played: drvctl keeps the last value written to it.
class FakeSerioTree {
  public:
    FakeSerioTree() {
        char pattern[] = "/tmp/zeptool-serio-XXXXXX";
        root_ = ::mkdtemp(pattern);
        namespace fs = std::filesystem;
        fs::create_directories(Port() + "/id");
        fs::create_directories(Port() + "/misc/serio_raw0");
        fs::create_directories(Sys() + "/bus/serio/devices/serio1");
        fs::create_directories(Sys() + "/bus/serio/drivers/atkbd");
        fs::create_directories(Sys() + "/bus/serio/drivers/serio_raw");
        fs::create_directories(root_ + "/dev");
        fs::create_directories(root_ + "/run");
        Write(Sys() + "/bus/serio/devices/serio1/description", "i8042 AUX port\n");
        Write(Port() + "/description", "i8042 KBD port\n");
        Write(Port() + "/id/type", "06\n");
        Write(Port() + "/bind_mode", "auto\n");
        Write(Port() + "/misc/serio_raw0/dev", "10:59\n");
        Write(Port() + "/drvctl", "");
        BindTo("atkbd");
        ::mkfifo(Node().c_str(), 0600);
    }
    ~FakeSerioTree() { std::filesystem::remove_all(root_); }
    FakeSerioTree(const FakeSerioTree&) = delete;
    FakeSerioTree& operator=(const FakeSerioTree&) = delete;

    const std::string& Root() const { return root_; }
    std::string Sys() const { return root_ + "/sys"; }
    std::string Port() const { return Sys() + "/bus/serio/devices/serio0"; }
    std::string Node() const { return root_ + "/dev/serio_raw0"; }
    kbdport::Roots Roots() const {
        return kbdport::Roots{Sys(), root_ + "/dev", root_ + "/run", true};
    }

    // What the helper last wrote to the keyboard port's drvctl.
    std::string DriverControl() const { return Read(Port() + "/drvctl"); }
    void BindTo(const std::string& driver) const {
        std::filesystem::remove(Port() + "/driver");
        std::filesystem::create_directory_symlink("../../drivers/" + driver, Port() + "/driver");
    }

    static void Write(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::trunc) << text;
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

  private:
    std::string root_;
};

}  // namespace zt::testing
