#pragma once

#include <string>
#include <vector>

namespace zt {

// What the command line asks of the program.
struct CommandLine {
    enum class Action { None, InstallDriver, OpenFile };
    Action action = Action::None;
    std::string file;  // for OpenFile
};

// arguments excludes the program name. "/INSTDRV" (exactly, case-sensitive) installs the
// PS/2 driver; "/O" or "/o" followed by a file name opens it; anything else is ignored.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace zt
