// The helper's own installation, in what it can show without root: the folders it installs
// into, whether a copy may change the installation, and the polkit action it writes.
#include "drivers/linux/kbdport_install.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "drivers/linux/kbdport_protocol.h"

namespace zt {
namespace {

namespace fs = std::filesystem;

class InstallFoldersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/zeptool-install-XXXXXX";
        root_ = ::mkdtemp(pattern);
        ::chmod(root_.c_str(), 0755);
        umask_ = ::umask(027);  // a caller who keeps everything from others
    }
    void TearDown() override {
        ::umask(umask_);
        fs::remove_all(root_);
    }
    static mode_t ModeOf(const std::string& path) {
        struct stat info {};
        ::lstat(path.c_str(), &info);
        return info.st_mode & 07777;
    }

    std::string root_;
    mode_t umask_ = 0;
};

TEST_F(InstallFoldersTest, MissingFoldersAreMadeReadableByEveryoneWhateverTheUmask) {
    const std::vector<std::string> folders{root_ + "/libexec", root_ + "/libexec/zeptool"};
    ASSERT_TRUE(kbdport::PrepareInstallFolders(folders, ::getuid()));
    for (const std::string& folder : folders) {
        EXPECT_EQ(ModeOf(folder), 0755u) << folder;
    }
    // Found as they were made, they pass again and keep their mode.
    ASSERT_TRUE(kbdport::PrepareInstallFolders(folders, ::getuid()));
    EXPECT_EQ(ModeOf(folders[1]), 0755u);
}

// An earlier install under this umask left its folders 0750; run again, the install opens
// them to everyone, so that the program (not root) may start the helper inside.
TEST_F(InstallFoldersTest, FoldersAnEarlierInstallLeftClosedAreOpenedToEveryone) {
    const std::vector<std::string> folders{root_ + "/libexec", root_ + "/libexec/zeptool"};
    for (const std::string& folder : folders) {
        ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
        ASSERT_EQ(ModeOf(folder), 0750u);
    }
    ASSERT_TRUE(kbdport::PrepareInstallFolders(folders, ::getuid()));
    for (const std::string& folder : folders) {
        EXPECT_EQ(ModeOf(folder), 0755u) << folder;
    }
}

TEST_F(InstallFoldersTest, AnExistingFolderOthersCouldWriteOrDoNotOwnIsRefused) {
    struct Case {
        const char* what;
        mode_t mode;
        uid_t owner;  // whom the install expects to own the folder
        bool link;
        bool accepted;
    };
    const uid_t me = ::getuid();
    const std::vector<Case> cases{
        {"owned and kept from others", 0755, me, false, true},
        {"owned and closed to everyone but its owner", 0700, me, false, true},
        {"written by everyone", 0777, me, false, false},
        {"written by everyone, sticky", 01777, me, false, false},
        {"written by a group", 0775, me, false, ::getegid() == 0},
        {"owned by someone else", 0755, me + 1, false, false},
        {"a link to a sound folder", 0755, me, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string target = root_ + "/target";
        const std::string folder = root_ + "/folder";
        fs::remove_all(target);
        fs::remove_all(folder);
        ASSERT_EQ(::mkdir(target.c_str(), 0700), 0);
        ASSERT_EQ(::chmod(target.c_str(), c.mode), 0);
        if (c.link) {
            fs::create_directory_symlink(target, folder);
        } else {
            fs::rename(target, folder);
        }
        const std::string inside = folder + "/zeptool";
        const std::vector<std::string> folders{folder, inside};
        EXPECT_EQ(kbdport::PrepareInstallFolders(folders, c.owner), c.accepted);
        // Nothing is made inside a folder that was refused.
        EXPECT_EQ(fs::exists(inside), c.accepted);
        // A refused folder is left as it was found; an accepted one is opened to everyone.
        if (!c.link) {
            EXPECT_EQ(ModeOf(folder), c.accepted ? 0755u : c.mode);
        }
    }
}

TEST(KbdPortInstallTest, OnlyTheInstalledCopyStartedThroughPkexecMayNotChangeTheInstallation) {
    const std::string installed(kbdport::kHelperPath);
    const std::string carried = "/home/user/zeptool/build/default/src/app/zeptool-kbdport";
    EXPECT_FALSE(kbdport::MayChangeInstallation(installed, true));
    EXPECT_TRUE(kbdport::MayChangeInstallation(installed, false));  // root by other means
    EXPECT_TRUE(kbdport::MayChangeInstallation(carried, true));     // the program's installer
    EXPECT_TRUE(kbdport::MayChangeInstallation(carried, false));
}

TEST(KbdPortInstallTest, ThePolicyFollowsPolkitsDocumentTypeDefinition) {
    const std::string policy = kbdport::PolicyText();
    const std::size_t begin = policy.find("<action ");
    const std::size_t end = policy.find("</action>");
    ASSERT_NE(begin, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    // The elements directly inside the action, in order (those inside <defaults> left out).
    std::string children;
    const std::string action = policy.substr(begin + 1, end - begin - 1);
    const std::regex tag("<(/?)([a-z_]+)");
    int depth = 0;
    for (auto it = std::sregex_iterator(action.begin(), action.end(), tag);
         it != std::sregex_iterator(); ++it) {
        const std::string name = (*it)[2];
        if ((*it)[1] == "/") {
            --depth;
            continue;
        }
        if (depth == 0) {
            children += name + " ";
        }
        const std::size_t close = action.find('>', static_cast<std::size_t>(it->position()));
        if (action[close - 1] != '/') {
            ++depth;
        }
    }
    // policyconfig-1.dtd: <!ELEMENT action (vendor?, vendor_url?, description+, message+,
    // icon_name?, defaults, annotate*)>
    const std::regex model(
        "(vendor )?(vendor_url )?(description )+(message )+(icon_name )?defaults (annotate )*");
    EXPECT_TRUE(std::regex_match(children, model)) << children;
    EXPECT_NE(policy.find("<description xml:lang=\"ru\">"), std::string::npos);
    EXPECT_NE(policy.find("<message xml:lang=\"ru\">"), std::string::npos);
    EXPECT_NE(policy.find(std::string(kbdport::kHelperPath) + "</annotate>"), std::string::npos);
}

}  // namespace
}  // namespace zt
