// The whole program against simulated VANT-II keyboards: a project made from the catalogue,
// uploaded over RS232 and USB and read back, also when the user cancels or the cable is
// pulled half-way.

#include <gtest/gtest.h>

#include "core/program_fixture.h"

namespace zt::testing {
namespace {

using ProjectRoundTripTest = ProgramFixture;

TEST_F(ProjectRoundTripTest, AProjectUploadedAndDownloadedKeepsItsKeys) {
    const struct {
        std::int32_t typeId;
        const char* protocol;
        const char* link;
        bool characters;
    } interfaces[] = {{kRs232_32, "[PR]ZEPT RS232", "RS232", true},
                      {kUsb64, "[PR]ZEPT USB", "USB", false}};
    for (const auto& via : interfaces) {
        SCOPED_TRACE(via.link);
        ui.messages.clear();
        TAbstractProject& project = NewProject(Row(via.typeId, via.protocol));
        ChangeKeys(project, via.characters);
        const std::string keys = KeysOf(project);

        Upload();
        EXPECT_TRUE(ui.messages.empty()) << ui.messages[0].text;
        TAbstractProject* downloaded = Download(via.link);
        ASSERT_NE(downloaded, nullptr);
        EXPECT_NE(downloaded, &project);
        EXPECT_EQ(KeysOf(*downloaded), keys);
        EXPECT_TRUE(downloaded->FileName().empty());
        EXPECT_TRUE(ui.messages.empty());
    }
}

TEST_F(ProjectRoundTripTest, CancelHalfWayOrAPulledCableLeavesTheProjectAndTheLinkUsable) {
    TAbstractProject& project = NewProject(Row(kRs232_32, "[PR]ZEPT RS232"));
    ChangeKeys(project, true);
    const std::string keys = KeysOf(project);
    // A whole upload, to know how long one takes on the wire.
    std::int64_t started = clock.NowMs();
    Upload();
    const std::int64_t uploadMs = clock.NowMs() - started;
    const std::size_t uploadBytes = serialLine->written.size();
    ASSERT_TRUE(ui.messages.empty());

    // Cancel in the progress window after a few steps: nothing shown, the rest not sent.
    ui.cancelProgressAfterChecks = 3;
    Upload();
    ui.cancelProgressAfterChecks = -1;
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_LT(serialLine->written.size() - uploadBytes, uploadBytes);
    EXPECT_EQ(KeysOf(project), keys);
    EXPECT_TRUE(project.Modified());
    EXPECT_FALSE(ui.progressVisible);

    // The cable pulled in the middle of the transfer: a message, nothing lost.
    started = clock.NowMs();
    serialLine->pulledAt = started + uploadMs / 2;
    Upload();
    EXPECT_GT(clock.NowMs(), serialLine->pulledAt);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, "Error!");
    EXPECT_EQ(KeysOf(project), keys);
    EXPECT_FALSE(ui.progressVisible);

    // Plugged in again, the same link uploads and reads back the whole project.
    serialLine->pulledAt = -1;
    ui.messages.clear();
    Upload();
    EXPECT_TRUE(ui.messages.empty()) << ui.messages[0].text;
    TAbstractProject* downloaded = Download("RS232");
    ASSERT_NE(downloaded, nullptr);
    EXPECT_EQ(KeysOf(*downloaded), keys);

    // A download cancelled half-way opens no project.
    ui.cancelProgressAfterChecks = 2;
    EXPECT_EQ(Download("RS232"), nullptr);
    EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace zt::testing
