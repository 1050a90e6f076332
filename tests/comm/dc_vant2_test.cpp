// The VANT2 communication layers against a simulated VANT2 keyboard, reached through the
// program's link layers over simulated ports, in virtual time.

#include "comm/vant2/dc_vant2.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/errorbox.h"
#include "base/sharedstrings.h"
#include "compilers/abstractcompiler.h"
#include "dc_vant2_projects.h"
#include "dc_expectations.h"
#include "dc_vant2_rig.h"

namespace zt {
namespace {

using namespace zt::testing;

class Vant2Test : public ::testing::TestWithParam<Interface> {
  protected:
    static void SetUpTestSuite() { RegisterVant2TestTexts(); }

    Vant2Test() : rig_(GetParam()), row_(rig_.Row(DataClassOf(GetParam()))) {}

    // Finds the keyboard and uploads the interface's project; the device's requests and the
    // user's messages start empty.
    int UploadProject(TAbstractRootDataList& project) {
        TDeviceInfo* device = rig_.FindAfresh();
        return device == nullptr ? kDeviceNotFound : rig_.Upload(*device, row_, project);
    }

    // A download through a fresh search, as the project operations run it.
    int DownloadInto(TAbstractRootDataList& data) {
        TDeviceInfo* device = rig_.Find();
        EXPECT_NE(device, nullptr);
        return device == nullptr ? kDeviceNotFound
                                 : rig_.Layer().Download(*device, data, row_.BoundProgress());
    }

    // The device is back to normal and the link works: another upload goes through.
    void ExpectUsableAgain(TAbstractRootDataList& project) {
        EXPECT_FALSE(rig_.device.InProgrammingMode());
        EXPECT_FALSE(rig_.Layer().Opened);
        rig_.device.faults = {};
        EXPECT_EQ(UploadProject(project), rc::kOk);
    }

    Vant2Rig rig_;
    DataSetRow& row_;
};

INSTANTIATE_TEST_SUITE_P(EveryInterface, Vant2Test, ::testing::ValuesIn(AllInterfaces()),
                         InterfaceTestName);

TEST_P(Vant2Test, UploadThenDownloadGivesBackTheProject) {
    const auto project = ProjectOf(GetParam())();
    ASSERT_EQ(UploadProject(*project), rc::kOk);
    EXPECT_TRUE(rig_.ui().messages.empty());
    ExpectProgressClosed(rig_.ui());
    EXPECT_FALSE(rig_.device.InProgrammingMode());
    // Every step was read back.
    EXPECT_EQ(CountRequests(rig_.device, kReadMemory), CountRequests(rig_.device, kWriteMemory));
    // The test opened afterwards, with the device free for it.
    EXPECT_EQ(rig_.test.runs, 1);
    EXPECT_FALSE(rig_.test.busyWhileRunning);

    std::unique_ptr<TAbstractRootDataList> downloaded = row_.CreateProjectData();
    ASSERT_EQ(DownloadInto(*downloaded), rc::kOk);
    EXPECT_TRUE(rig_.ui().messages.empty());
    const DeviceContent sent = ContentOf(rig_.Layer(), row_, *project);
    const DeviceContent back = ContentOf(rig_.Layer(), row_, *downloaded);
    EXPECT_EQ(back.image, sent.image);
    EXPECT_EQ(back.block, sent.block);
    EXPECT_EQ(rig_.device.SettingsBlock(), sent.block);
    auto& original = dynamic_cast<TVANT2ProjectData&>(*project);
    auto& copy = dynamic_cast<TVANT2ProjectData&>(*downloaded);
    EXPECT_TRUE(KeyLayer(copy, 0, 0).Down.HasSameElements(KeyLayer(original, 0, 0).Down));
    EXPECT_EQ(copy.LayerCount(), original.LayerCount());
}

// What the keyboard must receive for each interface's project, written byte by byte from
// the layout of the settings block, and the fields the keyboard reads from it.
struct SettingsFixture {
    TVant2SettingsBlock block;
    sim::Vant2Settings fields;
};

SettingsFixture ExpectedSettings(Interface wire) {
    using Track = sim::Vant2Settings::Track;
    constexpr Track kAll{true, true, true};
    constexpr Track kOff{};
    switch (wire) {
        case Interface::Ps2:
            // No macro repeat (40, 250); delay 48; 2 layers, keyboard; tracks 1 all, 2 off,
            // 3 without LRC; touch reader off.
            return {{0x00, 0x00, 0x28, 0x00, 0xFA, 0x00, 0x30, 0x05, 0x07, 0x00, 0x03, 0x00, 0x00,
                     0x01, 0x00, 0xC0},
                    {.repeatRate = 40,
                     .repeatDelay = 250,
                     .interfaceByte = 48,
                     .layerCount = 2,
                     .keyboardInterface = true,
                     .tracks = {kAll, kOff, Track{true, true, false}},
                     .touchOff = true,
                     .intact = true}};
        case Interface::Usb:
            // Repeat 60 ms after 500 ms; 3 layers, keyboard, the USB flag; tracks 1 and 2 all,
            // 3 without sentinels (so without LRC too).
            return {{0x00, 0x00, 0x3C, 0x00, 0xF4, 0x01, 0x00, 0x16, 0x07, 0x07, 0x01, 0x00, 0x00,
                     0x00, 0x00, 0x9C},
                    {.repeatRate = 60,
                     .repeatDelay = 500,
                     .layerCount = 3,
                     .keyboardInterface = true,
                     .usbFlag = true,
                     .tracks = {kAll, kAll, Track{true, false, false}},
                     .intact = true}};
        case Interface::Rs232:
            // Repeat 100 after 750; 19200 baud (code 6), even parity (code 3); 2 layers,
            // keyboard; track 1 off, 2 and 3 all.
            return {{0x00, 0x00, 0x64, 0x00, 0xEE, 0x02, 0x36, 0x05, 0x00, 0x07, 0x07, 0x00, 0x00,
                     0x00, 0x00, 0x30},
                    {.repeatRate = 100,
                     .repeatDelay = 750,
                     .interfaceByte = 0x36,
                     .layerCount = 2,
                     .keyboardInterface = true,
                     .tracks = {kOff, kAll, kAll},
                     .intact = true}};
        case Interface::Rs485:
            break;
    }
    // Repeat 250 after 300; address 17, a custom one; 2 layers; LED blink 3.
    return {{0x00, 0x00, 0xFA, 0x00, 0x2C, 0x01, 0x11, 0x09, 0x00, 0x00, 0x00, 0x00, 0x03, 0x00,
             0x00, 0x27},
            {.repeatRate = 250,
             .repeatDelay = 300,
             .interfaceByte = 17,
             .layerCount = 2,
             .customAddress = true,
             .ledBlink = 3,
             .intact = true}};
}

TEST_P(Vant2Test, TheKeyboardReceivesEverySettingAtItsPlaceInTheSettingsBlock) {
    const auto project = ProjectOf(GetParam())();
    ASSERT_EQ(UploadProject(*project), rc::kOk);
    const SettingsFixture expected = ExpectedSettings(GetParam());
    EXPECT_EQ(rig_.device.SettingsBlock(), expected.block);
    EXPECT_EQ(rig_.device.Settings(), expected.fields);
    EXPECT_EQ(sim::ReadVant2Settings(rig_.device.AppliedSettings()), expected.fields);
}

TEST_P(Vant2Test, UploadFailsWithVerifyErrorWhenDeviceCorruptsABlock) {
    const auto project = ProjectOf(GetParam())();
    rig_.device.faults.corruptBlock = 32;
    EXPECT_EQ(UploadProject(*project), rc::kVerifyFailed);
    ExpectErrorBoxOnce(rig_.ui(), rc::kVerifyFailed);
    ExpectProgressClosed(rig_.ui());
    // Nothing after the bad block was written.
    EXPECT_EQ(CountRequests(rig_.device, kWriteMemory), 3u);
    EXPECT_EQ(rig_.test.runs, 0);
    ExpectUsableAgain(*project);
}

TEST_P(Vant2Test, CablePulledMidUploadEndsWithTheLinkErrorAndTheLinkRecovers) {
    const auto project = ProjectOf(GetParam())();
    int writes = 0;
    rig_.device.onRequest = [&](const sim::FrameRequest& request) {
        if (request.command == kWriteMemory && ++writes == 4) {
            rig_.PullCable();
        }
    };
    const int result = UploadProject(*project);
    EXPECT_NE(result, rc::kOk);
    EXPECT_NE(result, rc::kVerifyFailed);
    ExpectErrorBoxOnce(rig_.ui(), result);
    ExpectProgressClosed(rig_.ui());
    EXPECT_FALSE(rig_.Layer().Opened);
    rig_.device.onRequest = nullptr;
    rig_.PullCable(false);
    EXPECT_EQ(UploadProject(*project), rc::kOk);
}

TEST_P(Vant2Test, DeviceThatStopsAnsweringEndsTheUploadWithNoAnswer) {
    const auto project = ProjectOf(GetParam())();
    TDeviceInfo* device = rig_.Find();
    ASSERT_NE(device, nullptr);
    rig_.device.ClearRequests();
    rig_.device.faults.silentAfterRequests = 6;
    EXPECT_EQ(rig_.Upload(*device, row_, *project), rc::kNoAnswer);
    ExpectErrorBoxOnce(rig_.ui(), rc::kNoAnswer);
    ExpectProgressClosed(rig_.ui());
    ExpectUsableAgain(*project);
}

TEST_P(Vant2Test, CancelDuringTheTransferEndsSilentlyWithCancelled) {
    const auto project = ProjectOf(GetParam())();
    rig_.ui().cancelProgressAfterChecks = 2;
    EXPECT_EQ(UploadProject(*project), rc::kCancelled);
    EXPECT_TRUE(rig_.ui().messages.empty());
    ExpectProgressClosed(rig_.ui());
    EXPECT_EQ(CountRequests(rig_.device, kWriteMemory), 3u);
    EXPECT_EQ(rig_.test.runs, 0);
    rig_.ui().cancelProgressAfterChecks = -1;
    ExpectUsableAgain(*project);
}

}  // namespace
}  // namespace zt
