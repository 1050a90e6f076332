// The VANT2 communication layers' operations one by one: the checks before an upload, the
// fingerprint users, the test after it, the busy guard, the information and the download's
// answers to what a device may hold.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "base/errorbox.h"
#include "base/sharedstrings.h"
#include "comm/vant2/dc_vant2.h"
#include "comm/vant2/dc_vant2_firmware.h"
#include "comm/vant2/dc_vant2_image_header.h"
#include "compilers/abstractcompiler.h"
#include "compilers/compile_checks_confirm.h"
#include "compilers/zeptCompiler.h"
#include "dc_vant2_projects.h"
#include "dc_vant2_rig.h"
#include "files/frm_update.h"
#include "model/checksums.h"

namespace zt {
namespace {

using namespace zt::testing;

class Vant2OperationsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { RegisterVant2TestTexts(); }

    // A rig of the interface with the device found; the device's requests start empty.
    // Tests stop when the device was not found: ASSERT_TRUE(Start(...)).
    ::testing::AssertionResult Start(Interface wire, DataSetRow::Create dataClass,
                                     const sim::FrameIdentity& identity = {}) {
        // Replacing the rig destroys the old one, so row_ and device_ are set again from the new
        // rig right after; pointers kept from an earlier Start would dangle.
        rig_ = std::make_unique<Vant2Rig>(wire, identity);
        row_ = &rig_->Row(dataClass);
        device_ = rig_->Find();
        if (device_ == nullptr) {
            return ::testing::AssertionFailure() << "the keyboard on " << wire << " was not found";
        }
        // Clears the search's requests, so a test's request checks see only the operation under
        // test.
        rig_->device.ClearRequests();
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult Start(Interface wire) { return Start(wire, DataClassOf(wire)); }

    // Every upload reports its compile messages into the fixture's single messages_.
    int Upload(TAbstractRootDataList& data) {
        return rig_->Upload(*device_, *row_, data, messages_);
    }

    std::unique_ptr<Vant2Rig> rig_;
    DataSetRow* row_ = nullptr;
    TDeviceInfo* device_ = nullptr;
    TErrorManager messages_;
};

// A helper that cannot find its keyboard reports a failure and hands back nothing, so the
// test stops where it asserts on the result instead of running on into a missing device.
TEST_F(Vant2OperationsTest, AKeyboardThatIsNotFoundFailsTheTestInsteadOfCrashingIt) {
    Vant2Rig rig(Interface::Usb);
    // A device that is silent from its first request makes the search fail.
    rig.device.faults.silentAfterRequests = 0;
    // device starts at a non-null placeholder, so the later EXPECT_EQ proves that FindAfresh wrote
    // nullptr instead of leaving the pointer alone.
    TDeviceInfo placeholder;
    TDeviceInfo* device = &placeholder;
    // EXPECT_NONFATAL_FAILURE requires exactly one nonfatal failure whose message contains the
    // text; the assignment runs inside it.
    EXPECT_NONFATAL_FAILURE(device = rig.FindAfresh(), "the keyboard was not found");
    EXPECT_EQ(device, nullptr);
}

TEST_F(Vant2OperationsTest, EachLayerSpeaksTheFrameProtocolAndEncodingOfItsInterface) {
    Vant2Rig rig(Interface::Usb);
    const TVant2CommunicationLayers& layers = *rig.layers;
    EXPECT_EQ(layers.PS2->ProtocolLayer->Name, "[PR]ZEPT PS/2");
    EXPECT_EQ(layers.USB->ProtocolLayer->Name, "[PR]ZEPT USB");
    EXPECT_EQ(layers.RS232->ProtocolLayer->Name, "[PR]ZEPT RS232");
    EXPECT_EQ(layers.RS485->ProtocolLayer->Name, "[PR]ZEPT RS485");
    EXPECT_EQ(&layers.PS2->GetCompiler(), &ZEPT_PS2_Compiler());
    EXPECT_EQ(&layers.USB->GetCompiler(), &ZEPT_USB_Compiler());
    // RS485 keyboards send characters, as RS232 ones do.
    EXPECT_EQ(&layers.RS232->GetCompiler(), &ZEPT_RS232_Compiler());
    EXPECT_EQ(&layers.RS485->GetCompiler(), &ZEPT_RS232_Compiler());
    EXPECT_EQ(&layers.RS485->GetDecompiler(), &layers.RS232->GetDecompiler());
    EXPECT_NE(&layers.PS2->GetDecompiler(), &layers.USB->GetDecompiler());

    // Without its protocol layer a layer refuses instead of reaching for a device.
    TProtocolLayerList none;
    // An empty protocol list leaves every created layer without a protocol layer; GetInfo then
    // returns kNotSupported even for a default TDeviceInfo.
    auto unbound = CreateVant2CommunicationLayers(none, rig.services);
    TValueStringList lines;
    TDeviceInfo device;
    EXPECT_EQ(unbound->USB->GetInfo(device, rig.Row(DataClassOf(Interface::Usb)), lines),
              rc::kNotSupported);
}

TEST_F(Vant2OperationsTest, ImageOfExactlyTheMemorySizeUploadsAndOneByteMoreSendsNothing) {
    ASSERT_TRUE(Start(Interface::Usb));
    const auto project = UsbProject();
    // The size of the compiled image of this project, used to set the device's memory exactly
    // around it.
    const std::size_t imageSize = ContentOf(rig_->Layer(), *row_, *project).image.size();

    // One byte short of the image: the upload is refused with one error box, no request and the
    // progress window hidden.
    device_->MemorySize = static_cast<std::int32_t>(imageSize) - 1;
    EXPECT_EQ(Upload(*project), rc::kImageTooLarge);
    EXPECT_TRUE(rig_->device.Requests().empty());
    ASSERT_EQ(rig_->ui().messages.size(), 1u);
    EXPECT_EQ(rig_->ui().messages[0].text, ErrorCodeToText(rc::kImageTooLarge));
    EXPECT_FALSE(rig_->ui().progressVisible);

    // Memory equal to the image size is enough, so the limit is inclusive.
    device_->MemorySize = static_cast<std::int32_t>(imageSize);
    EXPECT_EQ(Upload(*project), rc::kOk);
}

TEST_F(Vant2OperationsTest, UploadWithoutVerifyDataNeverReadsMemoryBack) {
    ASSERT_TRUE(Start(Interface::Rs232));
    // With VerifyData off, the block corrupted at 0 is never read back, so the upload still
    // returns kOk and no read request is sent.
    rig_->options().VerifyData = false;
    rig_->device.faults.corruptBlock = 0;  // unnoticed without the read-back
    const auto project = Rs232Project();
    EXPECT_EQ(Upload(*project), rc::kOk);
    EXPECT_EQ(CountRequests(rig_->device, kReadMemory), 0u);
}

TEST_F(Vant2OperationsTest, CompileErrorsStopTheUploadBeforeAnythingIsSent) {
    ASSERT_TRUE(Start(Interface::Rs232));
    auto project = Rs232Project();
    // 300 characters on the down sequence of key layer 1, 0 make the compile fail.
    TKeySequence& tooLong = KeyLayer(dynamic_cast<TVANT2ProjectData&>(*project), 1, 0).Down;
    for (int i = 0; i < 300; ++i) {
        tooLong.Add(Char('x'));
    }
    EXPECT_EQ(Upload(*project), rc::kCompileErrors);
    EXPECT_GT(messages_.ErrorCount(), 0);
    ASSERT_EQ(rig_->ui().messages.size(), 1u);  // the compile's box, no error box after it
    EXPECT_EQ(rig_->ui().messages[0].text, SharedText(Shared::CriticalErrors));
    EXPECT_TRUE(rig_->device.Requests().empty());
    EXPECT_FALSE(rig_->ui().progressVisible);
    // runs stays 0, so the test after an upload is skipped as well.
    EXPECT_EQ(rig_->test.runs, 0);
}

TEST_F(Vant2OperationsTest, NoToTheCompileWarningsSendsNothing) {
    ASSERT_TRUE(Start(Interface::Rs232));
    auto project = Rs232Project();
    // Layer 1 has content, but no key leads there any more.
    dynamic_cast<TVANT2ProjectData&>(*project).KeyMatrix()->GetKey(7)->KeyType = 0;
    rig_->ui().answers.push_back(MessageAnswer::No);
    EXPECT_EQ(Upload(*project), rc::kCancelled);
    EXPECT_GT(messages_.WarningCount(), 0);
    ASSERT_EQ(rig_->ui().messages.size(), 1u);
    EXPECT_EQ(rig_->ui().messages[0].text, SharedText(Shared::WarningsFound));
    EXPECT_TRUE(rig_->device.Requests().empty());
}

TEST_F(Vant2OperationsTest, FingerprintUsersAreWrittenInProgrammingModeAfterTheProgressWindow) {
    ASSERT_TRUE(Start(Interface::Ps2, &MakeData<TVANT2_PS2_KYNKBD32ProjectData>));
    auto project = MakeData<TVANT2_PS2_KYNKBD32ProjectData>();
    TKYNData& fingerprint = *dynamic_cast<TVANT2ProjectData&>(*project).KYN();
    // Security level 3 is checked in the device's settings after each upload, whatever the mode.
    fingerprint.SecurityLevel = 3;

    // Transparent: the module gets no users, the block says so.
    int writes = 0;
    // The provider checks, at the moment it is called, that the keyboard is in programming mode
    // and the progress window is already closed.
    rig_->services.uploadFingerprintUsers = [&](const TKYNData&) {
        ++writes;
        EXPECT_TRUE(rig_->device.InProgrammingMode());
        EXPECT_FALSE(rig_->ui().progressVisible);
        return rc::kOk;
    };
    EXPECT_EQ(Upload(*project), rc::kOk);
    // In the default mode the provider is never called, and byte 11 of the settings block reads
    // 0x0B.
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(rig_->device.SettingsBlock()[11], 0x0B);
    EXPECT_EQ(rig_->device.Settings().securityLevel, 3);
    EXPECT_TRUE(rig_->device.Settings().transparent);

    // Switching to secure mode calls the provider once, and byte 11 turns to 0x03.
    fingerprint.Mode = TKYNData::kModeSecure;
    EXPECT_EQ(Upload(*project), rc::kOk);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(rig_->device.SettingsBlock()[11], 0x03);
    EXPECT_FALSE(rig_->device.Settings().transparent);

    // The module's failure is the upload's; the keyboard leaves programming mode anyway.
    rig_->services.uploadFingerprintUsers = [](const TKYNData&) { return rc::kFingerprintFailed2; };
    // Boxes from earlier uploads are cleared, so the count below sees only this upload's error
    // box.
    rig_->ui().messages.clear();
    EXPECT_EQ(Upload(*project), rc::kFingerprintFailed2);
    ASSERT_EQ(rig_->ui().messages.size(), 1u);
    EXPECT_EQ(rig_->ui().messages[0].text, ErrorCodeToText(rc::kFingerprintFailed2));
    EXPECT_FALSE(rig_->device.InProgrammingMode());
    EXPECT_FALSE(rig_->ui().progressVisible);
}

TEST_F(Vant2OperationsTest, SecureFingerprintModuleWithoutAProviderIsRefusedBeforeAnythingIsSent) {
    ASSERT_TRUE(Start(Interface::Ps2, &MakeData<TVANT2_PS2_KYNKBD32ProjectData>));
    auto project = MakeData<TVANT2_PS2_KYNKBD32ProjectData>();
    dynamic_cast<TVANT2ProjectData&>(*project).KYN()->Mode = TKYNData::kModeSecure;
    // Secure mode with no uploadFingerprintUsers set on the rig is refused with kNotSupported
    // before any request.
    EXPECT_EQ(Upload(*project), rc::kNotSupported);
    EXPECT_TRUE(rig_->device.Requests().empty());
}

// One bus address setting and the address the test window and the device must end up with.
struct TestPlacementCase {
    const char* name;
    std::uint8_t address;
    bool defaultAddress;
    std::uint8_t expected;
};

TEST_F(Vant2OperationsTest, TheTestTalksToTheBusAddressTheKeyboardHasJustTaken) {
    sim::FrameIdentity identity;
    identity.deviceCode = 0x0309;  // default address 9
    // Worked: 17 stays 17, 255 becomes 254 and 0 becomes 1, and the default flag makes 9 win over
    // 17, so custom addresses are kept within 1 to 254.
    const TestPlacementCase cases[] = {
        {"custom", 17, false, 17},
        {"custom 255", 255, false, 254},
        {"custom 0", 0, false, 1},
        {"default", 17, true, 9},
    };
    for (const TestPlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Start builds a new rig each round, so the bus address taken in the previous case does
        // not carry over.
        ASSERT_TRUE(Start(Interface::Rs485, DataClassOf(Interface::Rs485), identity));
        auto project = Rs485Project();
        TRS485_Interface_Data& bus = *dynamic_cast<TVANT2ProjectData&>(*project).RS485();
        bus.Address = c.address;
        bus.DefaultAddress = c.defaultAddress;
        ASSERT_EQ(Upload(*project), rc::kOk);
        ASSERT_EQ(rig_->test.runs, 1);
        // The test window's placement must be the RS485 kind, and the simulated device must have
        // taken the same address.
        auto* placement = dynamic_cast<TRS485DevicePlacement*>(rig_->test.placement.get());
        ASSERT_NE(placement, nullptr);
        EXPECT_EQ(placement->Address, c.expected);
        EXPECT_EQ(rig_->device.BusAddress(), c.expected);
    }
}

TEST_F(Vant2OperationsTest, TheTestGetsTheSerialSettingsOfTheProjectAndRunsOnlyWhenAsked) {
    ASSERT_TRUE(Start(Interface::Rs232));
    auto project = Rs232Project();
    ASSERT_EQ(Upload(*project), rc::kOk);
    auto* placement = dynamic_cast<TRS232DevicePlacement*>(rig_->test.placement.get());
    ASSERT_NE(placement, nullptr);
    // The RS232 project's serial settings, 19200 baud and even parity, reach the test placement.
    EXPECT_EQ(placement->BaudRate, 19200);
    EXPECT_EQ(placement->Parity, SerialParity::Even);

    // With ShowTestWindow off, a second upload succeeds while runs stays at 1.
    rig_->options().ShowTestWindow = false;
    ASSERT_EQ(Upload(*project), rc::kOk);
    EXPECT_EQ(rig_->test.runs, 1);
}

TEST_F(Vant2OperationsTest, WhileAnotherOperationHoldsTheDeviceEveryOperationIsRefused) {
    ASSERT_TRUE(Start(Interface::Usb));
    auto project = UsbProject();
    auto data = row_->CreateProjectData();
    TValueStringList lines;
    TFRMFileLoader firmware;
    firmware.Image.assign(100, 0x5A);
    TVant2Abstract_CommunicationLayer& layer = rig_->Layer();
    {
        // BusyGuard holds the manager busy until the block ends, as another operation would.
        const BusyGuard other(rig_->manager.Busy());
        EXPECT_EQ(Upload(*project), rc::kInterfaceInUse);
        EXPECT_EQ(layer.Download(*device_, *data, row_->BoundProgress()), rc::kInterfaceInUse);
        EXPECT_EQ(layer.UpdateFirmware(*device_, firmware, row_->BoundProgress()),
                  rc::kInterfaceInUse);
        EXPECT_EQ(layer.GetInfo(*device_, *row_, lines), rc::kInterfaceInUse);
    }
    EXPECT_TRUE(rig_->device.Requests().empty());
    // Upload, download and firmware update say so; the information request leaves it to its
    // caller.
    EXPECT_EQ(rig_->ui().messages.size(), 3u);
    EXPECT_EQ(lines.Count(), 0u);
    // Leaving the block releases the busy state, and none of the refused calls left it set.
    EXPECT_FALSE(rig_->manager.Busy().IsBusy());
}

TEST_F(Vant2OperationsTest, InformationListsTheDeviceAndTheMemoryItsImageUses) {
    ASSERT_TRUE(Start(Interface::Usb));
    // ModelCaption supplies the value of the first info line.
    row_->ModelCaption = "VANT-II USB 64";
    TValueStringList before;
    ASSERT_EQ(rig_->Layer().GetInfo(*device_, *row_, before), rc::kOk);
    // With no image on the device, six lines appear in this order, with values from the default
    // simulated identity.
    const std::vector<std::pair<Shared, std::string>> expected = {
        {Shared::InfoDevice, "VANT-II USB 64"}, {Shared::InfoModelNo, "670"},
        {Shared::InfoDeviceClass, "6"},         {Shared::InfoSerialNo, "KB0261"},
        {Shared::InfoMemorySize, "65536"},      {Shared::InfoFirmwareVersion, "1.05"},
    };
    ASSERT_EQ(before.Count(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(before.GetName(i), SharedText(expected[i].first));
        EXPECT_EQ(before.GetValue(i), expected[i].second);
    }

    auto project = UsbProject();
    ASSERT_EQ(Upload(*project), rc::kOk);
    const std::size_t imageSize = ContentOf(rig_->Layer(), *row_, *project).image.size();
    rig_->device.ClearRequests();
    TValueStringList after;
    ASSERT_EQ(rig_->Layer().GetInfo(*device_, *row_, after), rc::kOk);
    // After an upload, one more line, the memory used, is inserted at index 5 before the firmware
    // version, and device_->DataSize becomes the image size.
    ASSERT_EQ(after.Count(), expected.size() + 1);
    EXPECT_EQ(after.GetName(5), SharedText(Shared::InfoMemoryUsed));
    EXPECT_EQ(after.GetValue(5), std::to_string(imageSize));
    EXPECT_EQ(device_->DataSize, static_cast<std::int32_t>(imageSize));
    // Asking changes nothing on the device.
    EXPECT_EQ(CountRequests(rig_->device, kEnterProgramming), 0u);
}

TEST_F(Vant2OperationsTest, InformationAfterAFirmwareUpdateShowsNoImage) {
    ASSERT_TRUE(Start(Interface::Usb));
    // A firmware header at the start of memory is not taken for an image, so no memory-used line
    // may appear.
    const TFirmwareHeader header = FirmwareHeader(0x10000, 0x8000);
    std::copy(header.begin(), header.end(), rig_->device.Memory().begin());
    TValueStringList lines;
    ASSERT_EQ(rig_->Layer().GetInfo(*device_, *row_, lines), rc::kOk);
    for (std::size_t i = 0; i < lines.Count(); ++i) {
        EXPECT_NE(lines.GetName(i), SharedText(Shared::InfoMemoryUsed));
    }
}

// What a device may hold, and what a download makes of it.
struct DownloadCase {
    const char* name;
    // Sets up the device's memory before the download.
    void (*prepare)(sim::Vant2Device& device);
    int result;
};

// Writes the given bytes from the start of the simulated memory and leaves the rest as it was.
void WriteHeader(sim::Vant2Device& device, std::initializer_list<std::uint8_t> bytes) {
    std::copy(bytes.begin(), bytes.end(), device.Memory().begin());
}

TEST_F(Vant2OperationsTest, DownloadOfWhatADeviceMayHold) {
    const DownloadCase cases[] = {
        {"never configured", [](sim::Vant2Device&) {}, rc::kOk},
        {"firmware header",
         [](sim::Vant2Device& device) {
             const TFirmwareHeader header = FirmwareHeader(0x10000, 0x100);
             std::copy(header.begin(), header.end(), device.Memory().begin());
         },
         rc::kOk},
        {"header with a bad CRC",
         [](sim::Vant2Device& device) {
             // Only seven bytes are written and the rest of the header stays as in fresh memory,
             // so its CRC does not match and the answer is rejected.
             WriteHeader(device, {0x55, 0x01, 0x20, 0, 0, 0, 0x20});
         },
         rc::kBadAnswer},
        {"image larger than the memory",
         [](sim::Vant2Device& device) {
             // This header is sealed with a correct Crc8, seed 0xFF, over its first 15 bytes, so
             // the rejection comes from the size it states and not from its check byte.
             TImageHeader header{0x55, 0x01, 0, 0, 0x02, 0, 0, 0, 0x02, 0};
             header[15] = Crc8(0xFF, std::span(header).first(15));
             std::copy(header.begin(), header.end(), device.Memory().begin());
         },
         rc::kBadAnswer},
        {"configuration block with a bad CRC",
         [](sim::Vant2Device& device) { device.SettingsBlock()[0] = 0x42; }, rc::kBadAnswer},
    };
    for (const DownloadCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Start(Interface::Usb));
        c.prepare(rig_->device);
        auto data = row_->CreateProjectData();
        // The image of the freshly created data set, used to show that an accepted download from
        // an empty or firmware-only device changes nothing.
        const DeviceContent created = ContentOf(rig_->Layer(), *row_, *data);
        EXPECT_EQ(rig_->Layer().Download(*device_, *data, row_->BoundProgress()), c.result);
        EXPECT_FALSE(rig_->ui().progressVisible);
        // Whatever the outcome, the progress window closes and the keyboard leaves programming
        // mode.
        EXPECT_FALSE(rig_->device.InProgrammingMode());
        if (c.result == rc::kOk) {
            EXPECT_TRUE(rig_->ui().messages.empty());
            EXPECT_EQ(ContentOf(rig_->Layer(), *row_, *data).image, created.image);
        } else {
            ASSERT_EQ(rig_->ui().messages.size(), 1u);
            EXPECT_EQ(rig_->ui().messages[0].text, ErrorCodeToText(c.result));
        }
    }
}

TEST_F(Vant2OperationsTest, DownloadIntoADataSetOfAnotherFamilySendsNothing) {
    ASSERT_TRUE(Start(Interface::Usb));
    TVANTKBD32ProjectData firstGeneration;
    // A first-generation data set does not belong to this layer's family, so the download returns
    // -1 with no request, one box and no progress window.
    EXPECT_EQ(rig_->Layer().Download(*device_, firstGeneration, row_->BoundProgress()), -1);
    EXPECT_TRUE(rig_->device.Requests().empty());
    EXPECT_EQ(rig_->ui().messages.size(), 1u);
    EXPECT_FALSE(rig_->ui().progressVisible);
}

}  // namespace
}  // namespace zt
