/*
 * Checks InstallPS2Driver against a fake serio tree, a fake UI and a scripted runner that executes
 * nothing and only records each argv it is given. The fixture creates an executable helper file
 * inside the tree's root, points pkexec at a real program and hooks onInstalled to a counter. Each
 * test calls Install, which expects exactly one message box and returns it. The test then checks
 * the recorded runs, the box's text, title and icon, and how often the installed callback fired.
 */
#include "diagnostics/PS2_Drv_Installer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../drivers/fake_serio_tree.h"
#include "base/sharedstrings.h"
#include "support/fake_ui.h"

namespace zt {
namespace {

// Runs nothing: answers with the exit code the test gives and records what it was asked.
class ScriptedRunner final : public InstallerRunner {
  public:
    // Success with exit code 0 by default, so the first test sees a good install without setting a
    // result.
    Result result{true, 0};
    // Every argv in call order; its size shows whether pkexec was run once or never.
    std::vector<std::vector<std::string>> runs;
    Result Run(const std::vector<std::string>& argv) override {
        runs.push_back(argv);
        return result;
    }
};

class PS2DriverInstallerTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        RegisterSharedStrings();
        RegisterPS2DriverInstallerTexts();
    }
    PS2DriverInstallerTest() {
        setup_.carriedHelper = tree_.Root() + "/zeptool-kbdport";
        // The helper must exist as a real file; deleting it is how the last precondition case is
        // produced.
        std::ofstream(setup_.carriedHelper) << "helper";
        ::chmod(setup_.carriedHelper.c_str(), 0755);
        setup_.pkexec = "/bin/sh";  // any root-owned program: the runner is scripted
        setup_.roots = tree_.Roots();
        // Only a successful install may call this, so the error tests expect the counter to stay
        // at zero.
        setup_.onInstalled = [this] { ++installedCalls_; };
    }
    // The one box the installer showed.
    testing::FakeUi::Message Install() {
        InstallPS2Driver(ui_, runner_, setup_);
        EXPECT_EQ(ui_.messages.size(), 1u);
        // A default box is returned when none was shown, so callers never read from an empty
        // vector.
        return ui_.messages.empty() ? testing::FakeUi::Message{} : ui_.messages.back();
    }

    testing::FakeSerioTree tree_;
    testing::FakeUi ui_;
    ScriptedRunner runner_;
    PS2DriverInstallerSetup setup_;
    int installedCalls_ = 0;
};

TEST_F(PS2DriverInstallerTest, OnePkexecRunInstallsTheCarriedHelperAndTheLinkOpensItsDriver) {
    const testing::FakeUi::Message box = Install();
    ASSERT_EQ(runner_.runs.size(), 1u);
    // The helper runs through pkexec with the single flag --install and nothing else.
    EXPECT_EQ(runner_.runs[0],
              (std::vector<std::string>{"/bin/sh", setup_.carriedHelper, "--install"}));
    EXPECT_EQ(box.text, "Driver is successfuly installed.");
    EXPECT_EQ(box.icon, MessageIcon::Information);
    EXPECT_EQ(installedCalls_, 1);
}

TEST_F(PS2DriverInstallerTest, EachOutcomeOfTheRunShowsItsOwnErrorBox) {
    struct Case {
        InstallerRunner::Result result;
        const char* text;
    };
    // Exit codes 3 and 4 have their own texts, and 126 and 127 share one. Every other code,
    // including -1, gets the generic error. A runner that could not start at all ({false, -1})
    // reports missing components rather than a failed run.
    const std::vector<Case> cases{
        {{true, 3}, "PS/2 device not found in system!"},
        {{true, 4}, "Required system components is not found in system (SetupApi)!"},
        {{true, 126}, "Not enought rights for driver instalation !"},
        {{true, 127}, "Not enought rights for driver instalation !"},
        {{true, 1}, "Error while installing driver!"},
        {{true, -1}, "Error while installing driver!"},
        {{false, -1}, "Required system components is not found in system (SetupApi)!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result.exitCode);
        // Messages are cleared each round so Install's one-box check holds in every case.
        ui_.messages.clear();
        runner_.result = c.result;
        const testing::FakeUi::Message box = Install();
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(box.title, "Error!");
        EXPECT_EQ(box.icon, MessageIcon::Error);
    }
    EXPECT_EQ(installedCalls_, 0);
}

TEST_F(PS2DriverInstallerTest, WhatIsMissingOnThisMachineIsToldBeforeAnyPasswordIsAsked) {
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* text;
    };
    // Each case takes one more thing away; what the installer needs first is told.
    const std::vector<Case> cases{
        {"no pkexec", [this] { setup_.pkexec = tree_.Root() + "/pkexec"; },
         "Required system components is not found in system (SetupApi)!"},
        {"no PS/2 keyboard port",
         [this] {
             // The port's description is replaced with an AUX port's, so the tree no longer shows
             // a keyboard port.
             testing::FakeSerioTree::Write(tree_.Port() + "/description", "i8042 AUX port\n");
         },
         "PS/2 device not found in system!"},
        {"no carried helper", [this] { std::filesystem::remove(setup_.carriedHelper); },
         "Could not unpack driver to temporial directory!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui_.messages.clear();
        // Changes are never undone, so the third case lacks all three things. The expected texts
        // show the helper is checked before the port, and the port before pkexec.
        c.make();
        EXPECT_EQ(Install().text, c.text);
    }
    // No precondition failure may reach the runner, so pkexec is never started.
    EXPECT_TRUE(runner_.runs.empty());
}

}  // namespace
}  // namespace zt
