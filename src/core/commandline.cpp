/*
 * Reads only the first two arguments; later ones are never examined. "/O" with no second argument,
 * or an empty one, leaves the action None and the file empty.
 */
#include "core/commandline.h"

namespace zt {

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine result;
    if (arguments.empty()) {
        return result;
    }
    if (arguments[0] == "/INSTDRV") {
        result.action = CommandLine::Action::InstallDriver;
    } else if ((arguments[0] == "/O" || arguments[0] == "/o") && arguments.size() >= 2 &&
               !arguments[1].empty()) {
        result.action = CommandLine::Action::OpenFile;
        result.file = arguments[1];
    }
    return result;
}

}  // namespace zt
