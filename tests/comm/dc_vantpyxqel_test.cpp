// The first-generation communication layers against simulated VANT and QEL keyboards and a
// PYX reader, reached through the program's link layers over simulated ports, in virtual
// time: round trips, the faults a device or a cable can show, and what each ends with.

#include "comm/gen1/dc_vantpyxqel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "base/errorbox.h"
#include "base/sharedstrings.h"
#include "files/frm_update.h"
#include "model/checksums.h"
#include "dc_expectations.h"
#include "vant_projects.h"
#include "vant_rig.h"

namespace zt {
namespace {

using namespace zt::testing;

// The commands that move memory on a model's wire, and how many bytes each moves.
struct MemoryCommands {
    std::uint8_t write;
    std::size_t writeBytes;
    std::uint8_t read;
    std::size_t readBytes;
    std::uint8_t leave;
};

MemoryCommands CommandsOf(const Gen1Model& model) {
    if (model.wire == Gen1Wire::Rs232) {
        return {0x07, 16, 0x08, 16, 0x05};
    }
    return model.notebook ? MemoryCommands{0xE5, 8, 0xE6, 8, 0xFF}
                          : MemoryCommands{0xE4, 16, 0xE2, 8, 0xFF};
}

std::size_t CountRequests(const sim::VantDevice& device, std::uint8_t command) {
    return static_cast<std::size_t>(std::count_if(
        device.Requests().begin(), device.Requests().end(),
        [command](const sim::VantRequest& request) { return request.command == command; }));
}

class Gen1LayerTest : public ::testing::TestWithParam<Gen1Model> {
  protected:
    static void SetUpTestSuite() { RegisterGen1TestTexts(); }

    Gen1LayerTest()
        : rig_(GetParam().wire, IdentityOf(GetParam().typeId), GetParam().memoryBytes),
          row_(rig_.Row(GetParam().dataClass, GetParam().typeId, GetParam().memoryOverride)),
          commands_(CommandsOf(GetParam())) {
        rig_.options().NoteBookMode = GetParam().notebook;
    }

    // Finds the device and uploads the model's project; the device's requests and the
    // user's messages start empty.
    int UploadProject(TAbstractRootDataList& project) {
        TDeviceInfo* device = rig_.FindAfresh();
        return device == nullptr ? kDeviceNotFound : rig_.Upload(*device, row_, project);
    }

    int DownloadInto(TAbstractRootDataList& data) {
        TDeviceInfo* device = rig_.FindAfresh();
        return device == nullptr ? kDeviceNotFound : rig_.Download(*device, row_, data);
    }

    // The device was told to leave programming mode last, and the link works: another
    // upload goes through.
    void ExpectUsableAgain(TAbstractRootDataList& project) {
        ASSERT_FALSE(rig_.device.Requests().empty());
        EXPECT_EQ(rig_.device.Requests().back().command, commands_.leave);
        EXPECT_FALSE(rig_.device.InProgrammingMode());
        EXPECT_FALSE(rig_.Layer().Opened);
        rig_.device.faults = {};
        rig_.wireFaults() = {};
        // The user tries again a little later, when whatever a faulty device still had to
        // say is over.
        rig_.clock().SleepMs(2000);
        EXPECT_EQ(UploadProject(project), rc::kOk);
    }

    std::size_t StoredLength(const TAbstractRootDataList& project) {
        return ImageOf(rig_.Layer(), row_, project).size() + 1;
    }

    Gen1Rig rig_;
    DataSetRow& row_;
    MemoryCommands commands_;
};

INSTANTIATE_TEST_SUITE_P(EveryModel, Gen1LayerTest, ::testing::ValuesIn(AllGen1Models()),
                         Gen1ModelName);

TEST_P(Gen1LayerTest, UploadThenDownloadGivesBackTheProject) {
    const auto project = GetParam().project();
    ASSERT_EQ(UploadProject(*project), rc::kOk);
    EXPECT_TRUE(rig_.ui().messages.empty());
    ExpectProgressClosed(rig_.ui());
    EXPECT_FALSE(rig_.device.InProgrammingMode());
    EXPECT_EQ(rig_.device.Requests().back().command, commands_.leave);
    // The test opened afterwards, with the device free for it.
    EXPECT_EQ(rig_.test.runs, 1);
    EXPECT_FALSE(rig_.test.busyWhileRunning);
    // Every step of the image was read back; the descriptor block was not.
    const std::size_t written = CountRequests(rig_.device, commands_.write) - 1;
    EXPECT_EQ(CountRequests(rig_.device, commands_.read) * commands_.readBytes,
              written * commands_.writeBytes);

    // The device holds the image with its code and check byte, and the descriptor.
    const std::vector<std::uint8_t> sent = ImageOf(rig_.Layer(), row_, *project);
    const std::vector<std::uint8_t>& memory = rig_.device.Memory();
    const std::size_t stored = sent.size() + 1;
    EXPECT_EQ(memory[0], 0x39);  // 12345, low byte first
    EXPECT_EQ(memory[1], 0x30);
    EXPECT_TRUE(std::equal(sent.begin() + 2, sent.end(), memory.begin() + 2));
    EXPECT_EQ(Crc8(0, std::span(memory).first(stored)), 0);
    const std::size_t descriptor = rig_.device.DescriptorAddress();
    EXPECT_EQ(memory[descriptor], stored >> 8);
    EXPECT_EQ(memory[descriptor + 1], stored & 0xFF);
    // The firmware version belongs to the device.
    EXPECT_EQ(memory[descriptor + 4], rig_.device.Identity().firmwareVersion);

    std::unique_ptr<TAbstractRootDataList> downloaded = row_.CreateProjectData();
    ASSERT_EQ(DownloadInto(*downloaded), rc::kOk);
    EXPECT_TRUE(rig_.ui().messages.empty());
    ExpectProgressClosed(rig_.ui());
    EXPECT_FALSE(rig_.device.InProgrammingMode());
    EXPECT_EQ(ImageOf(rig_.Layer(), row_, *downloaded), sent);
    auto& original = dynamic_cast<TVANTProjectData&>(*project);
    auto& copy = dynamic_cast<TVANTProjectData&>(*downloaded);
    EXPECT_EQ(copy.LayerCount(), original.LayerCount());
    if (const TPS2_Interface_Data* ps2 = original.PS2()) {
        // The delay goes in steps of 16: 48 stays, 250 comes back as 240.
        EXPECT_EQ(copy.PS2()->InterCharDelay,
                  vant::DelayOfCode(vant::DelayCodeOf(ps2->InterCharDelay)));
        EXPECT_EQ(copy.PS2()->CapsNumCorrection, ps2->CapsNumCorrection);
        EXPECT_EQ(copy.PS2()->Reserved1, ps2->Reserved1);
    }
}

// A fault of the device or its cable during an upload, and the code the upload ends with on
// each interface.
struct UploadFault {
    std::string name;
    std::function<void(Gen1Rig& rig, const MemoryCommands& commands)> set;
    int ps2Code;
    int rs232Code;
};

TEST_P(Gen1LayerTest, EveryFaultEndsTheUploadWithItsCodeAndLeavesTheDeviceUsable) {
    const auto spoil = [](std::function<void(sim::WireFaults&)> fault, bool reads) {
        return [fault, reads](Gen1Rig& rig, const MemoryCommands& commands) {
            sim::WireFaults& faults = rig.wireFaults();
            faults.onlyCommand = reads ? commands.read : commands.write;
            fault(faults);
        };
    };
    const std::vector<UploadFault> faults{
        {"Silence", spoil([](sim::WireFaults& f) { f.silent = true; }, false), rc::kBadAnswer,
         rc::kBadAnswer},
        // Later than three attempts wait: a late answer that arrives during the next attempt
        // would be taken for that one's.
        {"LateAnswers", spoil([](sim::WireFaults& f) { f.lateMs = 1000; }, true), rc::kBadAnswer,
         rc::kBadAnswer},
        {"AnswerStopsHalfWay", spoil([](sim::WireFaults& f) { f.stopAfter = 5; }, true),
         rc::kBadAnswer, rc::kBadAnswer},
        {"ShortAnswer", spoil([](sim::WireFaults& f) { f.cutPayload = 3; }, true), rc::kBadAnswer,
         rc::kBadAnswer},
        {"BadChecksum", spoil([](sim::WireFaults& f) { f.badCrc = true; }, true), rc::kBadAnswer,
         rc::kBadAnswer},
        {"ForeignByte", spoil([](sim::WireFaults& f) { f.foreignAt = 4; }, true), rc::kBadAnswer,
         rc::kBadAnswer},
        {"RefusedWrites",
         [](Gen1Rig& rig, const MemoryCommands& c) {
             // The memory no longer holds the project that earlier uploads left there.
             std::fill_n(rig.device.Memory().begin(), 64, 0xFF);
             rig.device.faults.refuse = {c.write};
         },
         rc::kVerifyFailed, rc::kVerifyFailed},
        {"RefusedReads",
         [](Gen1Rig& rig, const MemoryCommands& c) { rig.device.faults.refuse = {c.read}; },
         rc::kDeviceError, rc::kBadAnswer},
        {"CorruptedBlock",
         [](Gen1Rig& rig, const MemoryCommands&) { rig.device.faults.corruptBlock = 32; },
         rc::kVerifyFailed, rc::kVerifyFailed},
        {"FallsSilentHalfWay",
         [](Gen1Rig& rig, const MemoryCommands&) { rig.device.faults.silentAfterRequests = 6; },
         rc::kBadAnswer, rc::kBadAnswer},
    };
    const auto project = GetParam().project();
    for (const UploadFault& fault : faults) {
        SCOPED_TRACE(fault.name);
        TDeviceInfo* device = rig_.FindAfresh();
        ASSERT_NE(device, nullptr);
        fault.set(rig_, commands_);
        const int expected = GetParam().wire == Gen1Wire::Ps2 ? fault.ps2Code : fault.rs232Code;
        const std::int64_t start = rig_.clock().NowMs();
        EXPECT_EQ(rig_.Upload(*device, row_, *project), expected);
        // Each exchange gives up within its 1.5 s, three attempts at most.
        EXPECT_LT(rig_.clock().NowMs() - start, 20000);
        ExpectErrorBoxOnce(rig_.ui(), expected);
        ExpectProgressClosed(rig_.ui());
        EXPECT_EQ(rig_.test.runs, 0);
        ExpectUsableAgain(*project);
        rig_.test.runs = 0;
    }
}

TEST_P(Gen1LayerTest, CablePulledMidUploadEndsWithTheLinkErrorAndTheLinkRecovers) {
    const auto project = GetParam().project();
    int writes = 0;
    rig_.device.onRequest = [&](const sim::VantRequest& request) {
        if (request.command == commands_.write && ++writes == 4) {
            rig_.PullCable();
        }
    };
    const int result = UploadProject(*project);
    EXPECT_EQ(result,
              GetParam().wire == Gen1Wire::Ps2 ? rc::kDriverRequestFailed : rc::kTransferFailed);
    ExpectErrorBoxOnce(rig_.ui(), result);
    ExpectProgressClosed(rig_.ui());
    EXPECT_FALSE(rig_.Layer().Opened);
    rig_.device.onRequest = nullptr;
    rig_.PullCable(false);
    EXPECT_EQ(UploadProject(*project), rc::kOk);
}

TEST_P(Gen1LayerTest, CancelDuringTheTransferEndsSilentlyWithCancelled) {
    const auto project = GetParam().project();
    TDeviceInfo* device = rig_.FindAfresh();
    ASSERT_NE(device, nullptr);
    rig_.ui().cancelProgressAfterChecks = 1;
    EXPECT_EQ(rig_.Upload(*device, row_, *project), rc::kCancelled);
    EXPECT_TRUE(rig_.ui().messages.empty());
    ExpectProgressClosed(rig_.ui());
    EXPECT_EQ(CountRequests(rig_.device, commands_.write) * commands_.writeBytes, 32u);
    rig_.ui().cancelProgressAfterChecks = -1;
    ExpectUsableAgain(*project);
}

TEST_P(Gen1LayerTest, InformationReadsTheDescriptorOutsideProgrammingMode) {
    const auto project = GetParam().project();
    ASSERT_EQ(UploadProject(*project), rc::kOk);
    TDeviceInfo* device = rig_.FindAfresh();
    ASSERT_NE(device, nullptr);
    TValueStringList lines;
    ASSERT_EQ(rig_.Layer().GetInfo(*device, row_, lines), rc::kOk);
    char model[8];
    std::snprintf(model, sizeof model, "%03X", static_cast<unsigned>(GetParam().typeId));
    const std::size_t memory = GetParam().memoryOverride != 0 ? GetParam().memoryOverride : 0x2000;
    const std::vector<std::pair<std::string, std::string>> expected{
        {SharedText(Shared::InfoDevice), "VANT"},
        {SharedText(Shared::InfoModelNo), model},
        {SharedText(Shared::InfoDeviceClass), "0"},
        {SharedText(Shared::InfoSerialNo), "MD0045"},
        {SharedText(Shared::InfoMemorySize), std::to_string(memory)},
        {SharedText(Shared::InfoMemoryUsed), std::to_string(StoredLength(*project))},
        {SharedText(Shared::InfoFirmwareVersion), "2.03"},
    };
    ASSERT_EQ(lines.Count(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(lines.GetName(i), expected[i].first);
        EXPECT_EQ(lines.GetValue(i), expected[i].second);
    }
    EXPECT_EQ(device->FirmwareMajor, 2);
    EXPECT_EQ(device->FirmwareMinor, 3);
    // One read of the descriptor, nothing that enters or leaves programming mode.
    for (const sim::VantRequest& request : rig_.device.Requests()) {
        EXPECT_EQ(request.command, commands_.read);
    }
    EXPECT_TRUE(rig_.ui().messages.empty());
    EXPECT_FALSE(rig_.Layer().Opened);
}

// What the descriptor names, and what a download makes of it.
struct StoredCase {
    std::string name;
    std::function<void(std::vector<std::uint8_t>& memory, std::size_t descriptor)> spoil;
    int result;
    bool keysKept;  // the keys and tracks came back
};

TEST_P(Gen1LayerTest, DownloadTakesOnlyWhatTheDescriptorNamesAndAnIntactImage) {
    const auto project = GetParam().project();
    const std::vector<StoredCase> cases{
        {"Intact", [](std::vector<std::uint8_t>&, std::size_t) {}, rc::kOk, true},
        {"LengthZero", [](std::vector<std::uint8_t>& m, std::size_t d) { m[d] = m[d + 1] = 0; },
         rc::kOk, false},
        {"NeverConfigured",
         [](std::vector<std::uint8_t>& m, std::size_t d) { m[d] = m[d + 1] = 0xFF; }, rc::kOk,
         false},
        {"DamagedImage", [](std::vector<std::uint8_t>& m, std::size_t) { m[5] ^= 0x40; },
         rc::kBadAnswer, false},
    };
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(UploadProject(*project), rc::kOk);
        c.spoil(rig_.device.Memory(), rig_.device.DescriptorAddress());
        std::unique_ptr<TAbstractRootDataList> downloaded = row_.CreateProjectData();
        EXPECT_EQ(DownloadInto(*downloaded), c.result);
        if (c.result == rc::kOk) {
            EXPECT_TRUE(rig_.ui().messages.empty());
            const TKeySequence& header =
                dynamic_cast<TVANTProjectData&>(*downloaded).MSR()->Tracks[0].Header;
            EXPECT_EQ(header.HasSameElements(
                          dynamic_cast<TVANTProjectData&>(*project).MSR()->Tracks[0].Header),
                      c.keysKept);
            EXPECT_EQ(header.Count() == 0, !c.keysKept);
        } else {
            ExpectErrorBoxOnce(rig_.ui(), c.result);
        }
        ExpectProgressClosed(rig_.ui());
        EXPECT_FALSE(rig_.device.InProgrammingMode());
        EXPECT_FALSE(rig_.Layer().Opened);
    }
}

TEST_P(Gen1LayerTest, OtherOperationsRefuseWithoutTouchingTheDevice) {
    TDeviceInfo* device = rig_.FindAfresh();
    ASSERT_NE(device, nullptr);
    // No firmware update in this generation.
    EXPECT_EQ(rig_.Layer().UpdateFirmware(*device, TFRMFileLoader{}, row_.BoundProgress()), -1);
    EXPECT_TRUE(rig_.ui().messages.empty());
    // A data set of another family: refused before the progress window shows.
    TVANT2_PS2_KBD32ProjectData other;
    EXPECT_EQ(rig_.Download(*device, row_, other), -1);
    ExpectErrorBoxOnce(rig_.ui(), -1);
    EXPECT_TRUE(rig_.ui().calls.empty());
    EXPECT_TRUE(rig_.device.Requests().empty());
}

TEST(VantSettingsTest, DelaysGoInStepsOfSixteenAndSpeedsToTheDivisorsTheDeviceKnows) {
    const std::vector<std::pair<std::int32_t, std::uint8_t>> delays{
        {0, 1}, {16, 1}, {17, 2}, {30, 2}, {48, 3}, {240, 15}, {241, 0}, {250, 0}};
    for (const auto& [delay, code] : delays) {
        SCOPED_TRACE(delay);
        EXPECT_EQ(vant::DelayCodeOf(delay), code);
    }
    EXPECT_EQ(vant::DelayOfCode(2), 32);
    EXPECT_EQ(vant::DelayOfCode(0), 240);
    const std::vector<std::pair<std::int32_t, std::uint8_t>> speeds{
        {2400, 207}, {4800, 103}, {9600, 51}, {19200, 25}, {38400, 12}, {57600, 51}, {115200, 51}};
    for (const auto& [baudRate, divisor] : speeds) {
        SCOPED_TRACE(baudRate);
        EXPECT_EQ(vant::BaudDivisorOf(baudRate), divisor);
    }
    EXPECT_EQ(vant::BaudRateOfDivisor(25), 19200);
    EXPECT_EQ(vant::BaudRateOfDivisor(99), 9600);
    // A stored length of 300 bytes, high byte first.
    vant::TVantDescriptor descriptor{};
    vant::PutStoredLength(descriptor, 300);
    EXPECT_EQ(descriptor[0], 0x01);
    EXPECT_EQ(descriptor[1], 0x2C);
    EXPECT_EQ(vant::DescriptorAddress(496), 464u);
    EXPECT_FALSE(vant::DescriptorAddress(31));
}

// The PYX reader reports 8 KiB but has 496 bytes, which its catalogue row says.
class PyxReaderTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { RegisterGen1TestTexts(); }

    // A reader whose first track sends header clicks of A and terminator clicks of B, and a
    // last key down when asked: each click takes three bytes, the key down one.
    static std::unique_ptr<TAbstractRootDataList> Reader(std::size_t headerClicks,
                                                         std::size_t terminatorClicks,
                                                         bool oneByteMore) {
        auto data = std::make_unique<TVANTPYXProjectData>();
        TMSR_TrackData& track = data->MSR()->Tracks[0];
        Fill(track.Header, ElementList(headerClicks, Click(kKeyA)));
        ElementList terminator(terminatorClicks, Click(kKeyB));
        if (oneByteMore) {
            terminator.push_back(Down(kKeyA));
        }
        Fill(track.Terminator, terminator);
        data->MSR()->Tracks[1].Enabled = false;
        data->MSR()->Tracks[2].Enabled = false;
        return data;
    }

    Gen1Rig rig_{Gen1Wire::Ps2, IdentityOf(kPyxReader), kPyxMemory};
    DataSetRow& row_{rig_.Row(&MakeData<TVANTPYXProjectData>, kPyxReader, kPyxMemory)};
};

TEST_F(PyxReaderTest, TheCatalogueRowsMemorySizeReplacesTheReportedOne) {
    TDeviceInfo* device = rig_.Find();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->MemorySize, kPyxMemory);
    // A reader whose model has no row keeps what it reports.
    Gen1Rig unknown(Gen1Wire::Ps2, IdentityOf(kPyxReader), kPyxMemory);
    TDeviceInfo* other = unknown.Find();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->MemorySize, 0x2000);
}

TEST_F(PyxReaderTest, AnImageMayFillTheMemoryUpToTheDescriptorButNotOverlapIt) {
    // 10 bytes of header, the first track's record of 2 + 243 + 1 + 201 bytes and the empty
    // records of the other two: 463 bytes, 464 with the check byte, where the descriptor
    // starts.
    const auto largest = Reader(81, 67, false);
    ASSERT_EQ(ImageOf(rig_.Layer(), row_, *largest).size(), 463u);
    TDeviceInfo* device = rig_.FindAfresh();
    ASSERT_NE(device, nullptr);
    ASSERT_EQ(rig_.Upload(*device, row_, *largest), rc::kOk);
    std::unique_ptr<TAbstractRootDataList> back = row_.CreateProjectData();
    ASSERT_EQ(rig_.Download(*device, row_, *back), rc::kOk);
    EXPECT_EQ(ImageOf(rig_.Layer(), row_, *back), ImageOf(rig_.Layer(), row_, *largest));

    // One byte more would put the check byte on the descriptor: refused before anything is
    // sent, not even the byte that would end programming mode and reset the keyboard.
    const auto tooLarge = Reader(81, 67, true);
    device = rig_.FindAfresh();
    ASSERT_NE(device, nullptr);
    const std::size_t writtenBefore = rig_.keyboardPort.written.size();
    EXPECT_EQ(rig_.Upload(*device, row_, *tooLarge), rc::kImageTooLarge);
    ExpectErrorBoxOnce(rig_.ui(), rc::kImageTooLarge);
    ExpectProgressClosed(rig_.ui());
    EXPECT_EQ(rig_.keyboardPort.written.size(), writtenBefore);
    EXPECT_TRUE(rig_.device.Requests().empty());
}

TEST(Gen1CompileTest, CompileErrorsStopTheUploadBeforeAnythingIsSent) {
    RegisterGen1TestTexts();
    Gen1Rig rig(Gen1Wire::Ps2, IdentityOf(kVantPs2Keyboard32));
    DataSetRow& row = rig.Row(&MakeData<TVANTKBD32ProjectData>, kVantPs2Keyboard32);
    auto data = std::make_unique<TVANTKBD32ProjectData>();
    // 100 clicks of three bytes each: more than a record's length byte holds.
    Fill(KeyLayer(*data, 0, 0).Down, ElementList(100, Click(kKeyA)));
    TDeviceInfo* device = rig.FindAfresh();
    ASSERT_NE(device, nullptr);
    const std::size_t writtenBefore = rig.keyboardPort.written.size();
    TErrorManager messages;
    EXPECT_EQ(rig.Layer().Upload(*device, row, row.BoundProgress(), *data, messages),
              rc::kCompileErrors);
    EXPECT_EQ(messages.ErrorCount(), 1);
    // The box that says the project cannot be uploaded, and no error box after it.
    EXPECT_EQ(rig.ui().messages.size(), 1u);
    EXPECT_EQ(rig.keyboardPort.written.size(), writtenBefore);
    EXPECT_FALSE(rig.ui().progressVisible);
}

TEST(Gen1Rs232SpeedTest, TheDeviceTakesTheNewSpeedAndTheTestFollowsIt) {
    RegisterGen1TestTexts();
    Gen1Rig rig(Gen1Wire::Rs232, IdentityOf(kVantRs232Keyboard32));
    DataSetRow& row = rig.Row(&MakeData<TVANT_RS232_KBD32ProjectData>, kVantRs232Keyboard32);
    rig.serialLine->deviceBaudRate = 9600;
    rig.device.onBaudRate = [&rig](std::int32_t baudRate) {
        rig.serialLine->deviceBaudRate = baudRate;
    };
    const auto project = Rs232KeyboardProject();
    auto& serial = *dynamic_cast<TVANTProjectData&>(*project).RS232();
    ASSERT_EQ(serial.BaudRate, 19200);
    ASSERT_EQ(serial.Parity, kParityEven);
    TDeviceInfo* device = rig.FindAfresh();
    ASSERT_NE(device, nullptr);
    ASSERT_EQ(rig.Upload(*device, row, *project), rc::kOk);
    EXPECT_EQ(rig.device.BaudRate(), 19200);
    // The test speaks to the device as it now is: the new speed, and the parity it was found
    // at, which no command changed.
    ASSERT_EQ(rig.test.runs, 1);
    const auto* placement = dynamic_cast<const TRS232DevicePlacement*>(rig.test.placement.get());
    ASSERT_NE(placement, nullptr);
    EXPECT_EQ(placement->BaudRate, 19200);
    EXPECT_EQ(placement->Parity, SerialParity::None);

    // Autodetection finds it at its new speed; a speed it does not know leaves it at 9600.
    rig.clock().SleepMs(1000);
    rig.ui().commPortAnswers.push_back(SerialPortChoice{0, 0, 0, false});
    device = rig.FindAfresh();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(dynamic_cast<TRS232DevicePlacement&>(*device->Placement).BaudRate, 19200);
    serial.BaudRate = 57600;
    ASSERT_EQ(rig.Upload(*device, row, *project), rc::kOk);
    EXPECT_EQ(rig.device.BaudRate(), 9600);
    EXPECT_EQ(dynamic_cast<const TRS232DevicePlacement&>(*rig.test.placement).BaudRate, 9600);
}

}  // namespace
}  // namespace zt
