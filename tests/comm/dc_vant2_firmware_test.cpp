// Firmware updates of the VANT2 keyboards: the buffer and header the boot loader reads, the
// write against a simulated keyboard, and the checks before anything is sent.

#include "comm/vant2/dc_vant2_firmware.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "base/errorbox.h"
#include "base/sharedstrings.h"
#include "comm/vant2/dc_vant2_firmware_checks.h"
#include "compilers/abstractcompiler.h"
#include "dc_vant2_projects.h"
#include "dc_vant2_rig.h"
#include "files/frm_update.h"
#include "model/checksums.h"

namespace zt {
namespace {

using namespace zt::testing;

// Byte i is i*7+3 cut to eight bits, for example 3, 10, 17 for the first three, so neighbouring
// bytes differ and a shifted or dropped byte changes the content.
std::vector<std::uint8_t> Pattern(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    }
    return bytes;
}

TEST(FirmwareImageTest, BufferAndHeaderOfAThousandByteImage) {
    // The 1000-byte image grows by 128 to 1128: bytes 1000 to 1125 must be zero, and the last two
    // hold the CRC16 with seed 0xFFFF of the first 1126 bytes, low byte first.
    const std::vector<std::uint8_t> buffer = BuildFirmwareBuffer(Pattern(1000));
    ASSERT_EQ(buffer.size(), 1128u);
    EXPECT_TRUE(
        std::all_of(buffer.begin() + 1000, buffer.end() - 2, [](auto b) { return b == 0; }));
    const std::uint16_t crc = Crc16(0xFFFF, std::span(buffer).first(1126));
    EXPECT_EQ(buffer[1126], crc & 0xFF);
    EXPECT_EQ(buffer[1127], crc >> 8);

    // The memory size, the buffer length + 128 (1256) and the length / 128, sealed.
    const TFirmwareHeader expected{0x55, 0x01, 0x00, 0x00, 0x01, 0x00, 0xE8, 0x04,
                                   0x00, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x6C};
    // Worked out: the 0x10000 memory size sits little-endian in bytes 2 to 5, 1256 appears as E8
    // 04 in bytes 6 to 9, and 1128/128 rounds down to 8 in byte 12.
    EXPECT_EQ(FirmwareHeader(0x10000, buffer.size()), expected);
}

class FirmwareUpdateTest : public ::testing::TestWithParam<Interface> {
  protected:
    static void SetUpTestSuite() { RegisterVant2TestTexts(); }

    // row_ is a reference into the rig, so rig_ must be declared and built before it; the file's
    // model and family are taken from the simulated device and its row, so the file matches the
    // connected keyboard.
    FirmwareUpdateTest() : rig_(GetParam()), row_(rig_.Row(DataClassOf(GetParam()))) {
        file_.Image = Pattern(1000);
        file_.Major = 2;
        file_.Minor = 1;
        file_.Model = rig_.device.Identity().deviceTypeId;
        file_.Family = row_.Family;
        file_.Description = "Fixes";
    }

    // Returns kDeviceNotFound when the search finds nothing, so tests compare a result code
    // instead of dereferencing a null device.
    int Update() {
        TDeviceInfo* device = rig_.FindAfresh();
        return device == nullptr
                   ? kDeviceNotFound
                   : rig_.Layer().UpdateFirmware(*device, file_, row_.BoundProgress());
    }

    // Builds the English sentence that follows the error text after an interrupted write, with the
    // bytes done and the buffer's total, for example 64 of 1128.
    std::string StoppedText(std::size_t done, std::size_t total) {
        // The English text, as the test runs in English.
        return "The firmware update stopped after " + std::to_string(done) + " of " +
               std::to_string(total) + " bytes.";
    }

    Vant2Rig rig_;
    DataSetRow& row_;
    TFRMFileLoader file_;
};

INSTANTIATE_TEST_SUITE_P(EveryInterface, FirmwareUpdateTest, ::testing::ValuesIn(AllInterfaces()),
                         InterfaceTestName);

TEST_P(FirmwareUpdateTest, KeyboardRunsTheNewFirmwareAfterEveryStepWasReadBack) {
    ASSERT_EQ(Update(), rc::kOk);
    EXPECT_TRUE(rig_.ui().messages.empty());
    EXPECT_FALSE(rig_.ui().progressVisible);
    // The device holds the whole 1128-byte buffer built from the image, not the bare image.
    EXPECT_EQ(rig_.device.InstalledFirmware(), BuildFirmwareBuffer(file_.Image));
    // 71 steps of the body, each read back; the cleared and the final header are not.
    EXPECT_EQ(CountRequests(rig_.device, kWriteMemory), 73u);
    EXPECT_EQ(CountRequests(rig_.device, kReadMemory), 71u);
    // The start command hands over to the new firmware: programming mode is not left.
    EXPECT_EQ(CountRequests(rig_.device, kLeaveProgramming), 0u);
    TDeviceInfo* updated = rig_.Find();
    ASSERT_NE(updated, nullptr);
    // A fresh search after the update must report the major version the simulated device switched
    // to.
    EXPECT_EQ(updated->FirmwareMajor, rig_.device.updatedFirmwareVersion[0]);
}

TEST_P(FirmwareUpdateTest, AStartCommandAnsweredWithAnotherStatusStillEndsAGoodUpdate) {
    // With the start command refused, the result is still kOk with no box, and the command is sent
    // exactly once.
    rig_.device.faults.refuse = {firmware::kStartCommand};
    EXPECT_EQ(Update(), rc::kOk);
    EXPECT_TRUE(rig_.ui().messages.empty());
    EXPECT_EQ(CountRequests(rig_.device, firmware::kStartCommand), 1u);
}

TEST_P(FirmwareUpdateTest, AFailureAfterTheOldHeaderWasClearedSaysWhereItStopped) {
    // Corrupts the block 64 bytes past the body address 0x80, so the read-back fails after 64 of
    // the 1128 bytes were written.
    rig_.device.faults.corruptBlock = 0x80 + 64;
    EXPECT_EQ(Update(), rc::kVerifyFailed);
    ASSERT_EQ(rig_.ui().messages.size(), 1u);
    const std::string& text = rig_.ui().messages[0].text;
    // rfind(..., 0) == 0 checks that the box starts with the verify error, a blank line and the
    // stopped text; more text may follow.
    EXPECT_EQ(
        text.rfind(ErrorCodeToText(rc::kVerifyFailed) + "\r\n\r\n" + StoppedText(64, 1128), 0), 0u)
        << text;
    EXPECT_FALSE(rig_.ui().progressVisible);
    EXPECT_FALSE(rig_.device.InProgrammingMode());
    // The old header was already cleared, so the failed update leaves no installed firmware and
    // the device out of programming mode.
    EXPECT_TRUE(rig_.device.InstalledFirmware().empty());

    // Repeating the update brings the device back.
    rig_.device.faults = {};
    EXPECT_EQ(Update(), rc::kOk);
    EXPECT_EQ(rig_.device.InstalledFirmware(), BuildFirmwareBuffer(file_.Image));
}

TEST_P(FirmwareUpdateTest, CancelDuringTheUpdateStillSaysWhereItStopped) {
    // The fake ui cancels at its third progress check; the box must still begin with the stop
    // point, 64 of 1128 bytes.
    rig_.ui().cancelProgressAfterChecks = 3;
    EXPECT_EQ(Update(), rc::kCancelled);
    ASSERT_EQ(rig_.ui().messages.size(), 1u);
    EXPECT_EQ(rig_.ui().messages[0].text.rfind(StoppedText(64, 1128), 0), 0u);
    EXPECT_FALSE(rig_.ui().progressVisible);
}

TEST_P(FirmwareUpdateTest, FirmwareLargerThanTheMemoryAfterTheBodyAddressWritesNothing) {
    // 64 KiB of memory hold 0xFF80 bytes from address 0x80 on: an image of that size less the
    // 128 bytes the buffer adds still fits, one more byte does not.
    file_.Image = Pattern(0xFF80 - 128 + 1);
    // 0xFF80 - 128 + 1 is 65281 bytes, which gives a 65409-byte buffer against 65408 bytes of
    // room, so the layer refuses before writing anything.
    EXPECT_EQ(Update(), rc::kImageTooLarge);
    EXPECT_EQ(CountRequests(rig_.device, kWriteMemory), 0u);
    ASSERT_EQ(rig_.ui().messages.size(), 1u);
    EXPECT_EQ(rig_.ui().messages[0].text, ErrorCodeToText(rc::kImageTooLarge));

    // One byte less gives a 65408-byte buffer, exactly the room, and the update succeeds.
    file_.Image.pop_back();
    EXPECT_EQ(Update(), rc::kOk);
}

// The checks that come before anything is sent, and the user's word.
struct FitCase {
    const char* name;
    // Moves the file or the simulated identity away from the baseline set up in the loop.
    void (*change)(TFRMFileLoader& file, sim::FrameIdentity& device);
    int result;
    // The box shown, by its first words; empty: none.
    std::string box;
    // Whether the device ends with installed firmware; when false, it must also have received no
    // request.
    bool updated;
};

class FirmwareChecksTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { RegisterVant2TestTexts(); }
};

TEST_F(FirmwareChecksTest, OnlyANewerFirmwareForThisVeryDeviceIsSentAndOnlyAfterTheUserSaysYes) {
    const FitCase cases[] = {
        {"device takes no updates", [](TFRMFileLoader&, sim::FrameIdentity& d) { d.flags = 0; },
         rc::kNoFirmwareUpdate, "", false},
        {"other model", [](TFRMFileLoader& f, sim::FrameIdentity&) { f.Model = 0x671; },
         rc::kCancelled, "This update is not designed for connected device!", false},
        {"other family", [](TFRMFileLoader& f, sim::FrameIdentity&) { f.Family = 3; },
         rc::kCancelled, "This update is not designed for connected device!", false},
        {"other hardware",
         [](TFRMFileLoader& f, sim::FrameIdentity& d) {
             // A file for hardware 3 is refused on hardware 2, while a file whose HardwareId is
             // left as constructed is accepted there.
             f.HardwareId = 3;
             d.hardwareId = 2;
         },
         rc::kCancelled, "This update is not designed for connected device!", false},
        {"any hardware", [](TFRMFileLoader&, sim::FrameIdentity& d) { d.hardwareId = 2; }, rc::kOk,
         "Please confirm a upload of following fimrware update", true},
        {"same hardware",
         [](TFRMFileLoader& f, sim::FrameIdentity& d) {
             f.HardwareId = 2;
             d.hardwareId = 2;
         },
         rc::kOk, "Please confirm", true},
        {"same version",
         [](TFRMFileLoader& f, sim::FrameIdentity&) {
             // 1.05 equals the device's version; the box shows both versions, with the minor in
             // two digits.
             f.Major = 1;
             f.Minor = 5;
         },
         rc::kCancelled,
         "Device's firmware's verison is newer or same as selected\r\nCurrent: 1.05\r\nSelected: "
         "1.05",
         false},
        {"device newer",
         [](TFRMFileLoader& f, sim::FrameIdentity&) {
             f.Major = 1;
             f.Minor = 4;
         },
         rc::kCancelled, "Device's firmware's verison is newer or same as selected", false},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The baseline file, 1.6 for model 0x670 in family 6, is newer than the device's 1.05 and
        // matches it, so each case differs from an accepted update only by its change.
        sim::FrameIdentity identity;  // version 1.05, type 0x670
        TFRMFileLoader file;
        file.Image = Pattern(100);
        file.Major = 1;
        file.Minor = 6;
        file.Model = 0x670;
        file.Family = 6;
        c.change(file, identity);
        // A new rig for each case, so no firmware or request from an earlier case carries over.
        Vant2Rig rig(Interface::Usb, identity);
        DataSetRow& row = rig.Row(DataClassOf(Interface::Usb));
        TDeviceInfo* device = rig.Find();
        ASSERT_NE(device, nullptr);
        // Drops the search's requests, so the empty-request check sees only what the update sent.
        rig.device.ClearRequests();

        // The cases ending in kOk queue no answer, so the fake ui's reply when nothing is queued
        // lets the update go ahead.
        EXPECT_EQ(ConfirmAndUpdateFirmware(rig.ui(), *device, row, file), c.result);
        if (c.box.empty()) {
            EXPECT_TRUE(rig.ui().messages.empty());
        } else {
            ASSERT_EQ(rig.ui().messages.size(), 1u);
            EXPECT_EQ(rig.ui().messages[0].text.rfind(c.box, 0), 0u) << rig.ui().messages[0].text;
        }
        EXPECT_EQ(!rig.device.InstalledFirmware().empty(), c.updated);
        if (!c.updated) {
            EXPECT_TRUE(rig.device.Requests().empty());
        }
    }
}

TEST_F(FirmwareChecksTest, TheUserConfirmsWithTheFileDescriptionAndNoSendsNothing) {
    Vant2Rig rig(Interface::Rs232);
    DataSetRow& row = rig.Row(DataClassOf(Interface::Rs232));
    TDeviceInfo* device = rig.Find();
    ASSERT_NE(device, nullptr);
    rig.device.ClearRequests();
    TFRMFileLoader file;
    file.Image = Pattern(100);
    file.Major = 2;
    file.Model = 0x670;
    file.Family = 6;
    file.Description = "\xcd\xee\xe2\xe0\xff\x01 1.2";  // "Новая", a control byte, " 1.2"

    // The queued No answers the confirm box, so the call returns kCancelled and the device gets no
    // request.
    rig.ui().answers.push_back(MessageAnswer::No);
    EXPECT_EQ(ConfirmAndUpdateFirmware(rig.ui(), *device, row, file), rc::kCancelled);
    ASSERT_EQ(rig.ui().messages.size(), 1u);
    // The description appears as the text its comment gives, with the control byte dropped,
    // between blank lines and before the shared continue question.
    EXPECT_EQ(rig.ui().messages[0].text,
              "Please confirm a upload of following fimrware update\r\n\r\nНовая 1.2\r\n\r\n" +
                  SharedText(Shared::ContinueQuestion));
    EXPECT_EQ(rig.ui().messages[0].buttons, MessageButtons::YesNo);
    EXPECT_TRUE(rig.device.Requests().empty());
}

}  // namespace
}  // namespace zt
