/*
 * Checks ParseCommandLine against argument lists, each with the action and file it must yield. Any
 * list whose first argument is not a recognised switch, with what that switch needs, gives
 * Action::None with an empty file.
 */
#include "core/commandline.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

TEST(CommandLineTest, RecognisesOnlyTheExactSwitches) {
    using Action = CommandLine::Action;
    struct Row {
        std::vector<std::string> arguments;
        Action action;
        std::string file;
    };
    // /INSTDRV matches only in capitals and ignores what follows it, while /O is accepted as /o
    // too. A switch counts only as the first argument, and /O needs a non-empty file name after
    // it.
    const Row rows[] = {
        {{}, Action::None, ""},
        {{"/INSTDRV"}, Action::InstallDriver, ""},
        {{"/INSTDRV", "extra"}, Action::InstallDriver, ""},
        {{"/instdrv"}, Action::None, ""},
        {{"/O", "project.kdf"}, Action::OpenFile, "project.kdf"},
        {{"/o", "/home/user/my project.kdf"}, Action::OpenFile, "/home/user/my project.kdf"},
        {{"/O"}, Action::None, ""},
        {{"/O", ""}, Action::None, ""},
        {{"project.kdf"}, Action::None, ""},
        {{"x", "/O", "f.kdf"}, Action::None, ""},
    };
    for (const Row& row : rows) {
        const CommandLine parsed = ParseCommandLine(row.arguments);
        EXPECT_EQ(parsed.action, row.action);
        EXPECT_EQ(parsed.file, row.file);
    }
}

}  // namespace
}  // namespace zt
