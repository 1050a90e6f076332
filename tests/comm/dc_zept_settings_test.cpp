// What the ZEPT layers send and take apart, byte by byte: the 20-byte settings block of each
// interface, the power module's settings, a reader module's track flags, a module's
// information, and the matching of a project's modules to a device's.

#include "comm/zept/dc_zept_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "comm/zept/dc_zept_modules.h"
#include "dc_zept_projects.h"
#include "model/dataInterfaces.h"
#include "model/dataKYN.h"
#include "model/dataMSR.h"
#include "model/dataPWR.h"

namespace zt {
namespace {

using namespace zt::testing;

using Block = std::array<std::uint8_t, 20>;

// Ps2SettingsBlock packs the part into the fixed 20-byte layout. With no fingerprint data, the
// byte at index 2 stays zero. The last argument appears unchanged at index 18, as it does in every
// block of this file (3, 1, 2 and 8). Reading the same bytes into a fresh part gives back the
// delay and the layer count, which shows that writing and reading agree.
TEST(ZeptSettingsBlockTest, Ps2BlockCarriesTheDelayInMillisecondsAndTheFixedRepeat) {
    TPS2_Interface_Data part;
    part.LayerCount = 2;
    part.InterCharDelay = 160;
    const Block expected{0x01, 0x14, 0x00, 0x00, 0x00, 0x00, 0x10, 0x01, 0xFA, 0x00,
                         0x29, 0x00, 0x2A, 0x02, 0x21, 0x84, 0x00, 0x00, 0x03, 0x88};
    EXPECT_EQ(Ps2SettingsBlock(part, nullptr, 3), expected);

    TPS2_Interface_Data back;
    ReadPs2SettingsBlock(back, nullptr, expected);
    EXPECT_EQ(back.InterCharDelay, 160);
    EXPECT_EQ(back.LayerCount, 2);
}

// Secure mode at level 3 puts 0x13 at index 2, and transparent mode at level 1 puts 0x01. The
// level therefore rides in the low bits and the mode in 0x10.
TEST(ZeptSettingsBlockTest, FingerprintModuleSettingsTravelInTheSecondByte) {
    TPS2_Interface_Data part;
    part.InterCharDelay = 30;
    TKYNData fingerprint;
    fingerprint.SecurityLevel = 3;
    fingerprint.Mode = TKYNData::kModeSecure;
    const Block expected{0x01, 0x14, 0x13, 0x00, 0x00, 0x00, 0x03, 0x01, 0xFA, 0x00,
                         0x29, 0x00, 0x2A, 0x01, 0x21, 0x84, 0x00, 0x00, 0x01, 0xA4};
    EXPECT_EQ(Ps2SettingsBlock(part, &fingerprint, 1), expected);

    // Transparent: bit 4 stays clear, and reads back as transparent.
    fingerprint.Mode = TKYNData::kModeTransparent;
    fingerprint.SecurityLevel = 1;
    const Block transparent = Ps2SettingsBlock(part, &fingerprint, 1);
    EXPECT_EQ(transparent[2], 0x01);
    TKYNData back;
    // The target starts in secure mode, so reading transparent back proves that the read clears
    // the mode rather than leaving it as it was.
    back.Mode = TKYNData::kModeSecure;
    ReadPs2SettingsBlock(part, &back, transparent);
    EXPECT_EQ(back.Mode, TKYNData::kModeTransparent);
    EXPECT_EQ(back.SecurityLevel, 1);
}

// Baud rate and parity go out as line codes rather than as their values. Reading the block back
// must turn those codes into 9600 and even parity again, and keep the repeat rate and delay as
// well.
TEST(ZeptSettingsBlockTest, Rs232BlockCarriesTheLineCodesAndTheRepeat) {
    TRS232_Interface_Data part;
    part.LayerCount = 2;
    part.RepeatRate = 100;
    part.RepeatDelay = 750;
    part.BaudRate = 9600;
    part.Parity = kParityEven;
    const Block expected{0x01, 0x14, 0x05, 0x00, 0x03, 0x00, 0x00, 0x01, 0xEE, 0x02,
                         0x64, 0x00, 0x00, 0x02, 0x21, 0x84, 0x00, 0x00, 0x02, 0xAC};
    EXPECT_EQ(Rs232SettingsBlock(part, 2), expected);

    TRS232_Interface_Data back;
    ReadRs232SettingsBlock(back, expected);
    EXPECT_EQ(back.BaudRate, 9600);
    EXPECT_EQ(back.Parity, kParityEven);
    EXPECT_EQ(back.RepeatRate, 100);
    EXPECT_EQ(back.RepeatDelay, 750);
}

// The block writer changes the part itself. A rate of 20 is raised to 33 and a delay of 2000 is
// lowered to 1000 before the bytes are written, so the caller sees the corrected values
// afterwards.
TEST(ZeptSettingsBlockTest, UsbRepeatIsBroughtIntoRangeInThePartItself) {
    TUSB_Interface_Data part;
    part.LayerCount = 4;
    part.RepeatRate = 20;
    part.RepeatDelay = 2000;
    const Block expected{0x01, 0x14, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0xE8, 0x03,
                         0x21, 0x00, 0x00, 0x04, 0x21, 0x84, 0x00, 0x00, 0x08, 0xB4};
    EXPECT_EQ(UsbSettingsBlock(part, 8), expected);
    EXPECT_EQ(part.RepeatRate, 33);
    EXPECT_EQ(part.RepeatDelay, 1000);
}

// Each field read from an out-of-range byte is clamped or defaulted. A layer count of 9 becomes 4,
// a 16 ms delay becomes 250, and a 65535 ms rate becomes 500. Unknown baud and parity codes fall
// back to 9600 and no parity.
TEST(ZeptSettingsBlockTest, ValuesReadFromADeviceAreBroughtIntoRange) {
    Block odd{};
    odd[13] = 9;     // layer count
    odd[8] = 0x10;   // delay 16 ms
    odd[10] = 0xFF;  // rate 65535 ms
    odd[11] = 0xFF;
    odd[2] = 0x0C;  // no baud rate has this code
    odd[4] = 0x07;  // nor a parity
    TRS232_Interface_Data part;
    ReadRs232SettingsBlock(part, odd);
    EXPECT_EQ(part.LayerCount, 4);
    EXPECT_EQ(part.RepeatDelay, 250);
    EXPECT_EQ(part.RepeatRate, 500);
    EXPECT_EQ(part.BaudRate, 9600);
    EXPECT_EQ(part.Parity, kParityNone);

    // A block of all zero bytes or all 0xFF bytes counts as blank. Any other content, such as the
    // odd block, does not.
    EXPECT_TRUE(ZeptSettingsBlockBlank(Block{}));
    Block erased;
    erased.fill(0xFF);
    EXPECT_TRUE(ZeptSettingsBlockBlank(erased));
    EXPECT_FALSE(ZeptSettingsBlockBlank(odd));
}

// Four flags go into the first byte (0x0D here), and the delay of 300 is capped to 0xFF in the
// second. The code digits follow from index 2. The 9 ends the code, so only 1, 2 and 8 are written
// and the rest stay zero.
TEST(ZeptPowerSettingsTest, FlagsDelayAndAccessCodeDigits) {
    TPWRData part;
    part.KeyClick = true;
    part.LocalControl = false;
    part.SoftSwitching = true;
    part.RestoreOnPowerFail = true;
    part.SoftSwitchDelay = 300;
    // The code is taken while its characters are the digits 1 to 8.
    part.AccessCode = "1289";
    const std::array<std::uint8_t, 10> expected{0x0D, 0xFF, 1, 2, 8, 0, 0, 0, 0, 0};
    EXPECT_EQ(PowerModuleSettings(part), expected);

    // Reading 0x02 sets only LocalControl, and byte 1 gives the delay of 7 as it is. The code
    // stops at the zero after 3 and 6, so the 1 behind it is dropped.
    TPWRData back;
    ReadPowerModuleSettings(back, {0x02, 7, 3, 6, 0, 1, 0, 0, 0, 0});
    EXPECT_EQ(back.AccessCode, "36");
    EXPECT_TRUE(back.LocalControl);
    EXPECT_FALSE(back.KeyClick);
    EXPECT_FALSE(back.SoftSwitching);
    EXPECT_FALSE(back.RestoreOnPowerFail);
    EXPECT_EQ(back.SoftSwitchDelay, 7);
}

// Each code byte b reads as the character '0' + b, so 0x0A gives ':' and 0x11 gives 'A'. Reading
// stops at the first zero byte, or at a byte whose character would pass 0xFF: 0xCF gives 0xFF, and
// 0xD0 ends the code.
TEST(ZeptPowerSettingsTest, TheAccessCodeIsReadUpToItsFirstZeroByte) {
    struct Case {
        std::array<std::uint8_t, 8> code;
        std::string read;
    };
    const std::vector<Case> cases{
        {{1, 2, 3, 4, 5, 6, 7, 8}, "12345678"},
        // Bytes a keyboard may keep besides the digits it was given read as their characters.
        {{3, 6, 9, 1, 0, 4, 0, 0}, "3691"},
        {{0x0A, 0x11, 0, 0, 0, 0, 0, 0}, ":A"},
        {{0, 1, 2, 0, 0, 0, 0, 0}, ""},
        // The last byte that still makes a character, and one past it.
        {{5, 0xCF, 0xD0, 5, 0, 0, 0, 0}, "5\xFF"},
    };
    for (const Case& c : cases) {
        TPowerSettings settings{};
        // The eight code bytes start at index 2, after the flags byte and the delay byte.
        std::copy(c.code.begin(), c.code.end(), settings.begin() + 2);
        TPWRData part;
        // A leftover code must be replaced, not appended to, even when the read yields an empty
        // code.
        part.AccessCode = "stale";
        ReadPowerModuleSettings(part, settings);
        EXPECT_EQ(part.AccessCode, c.read);
    }
}

// With every flag set by default, the result is {0xFF, 0x01}. When writing, a sentinel bit is set
// only if its track is enabled, and an LRC bit only if its sentinels are on. Clearing one flag
// therefore also clears the flags that depend on it.
TEST(ZeptReaderFlagsTest, EachTrackFlagHasItsBitAndCountsOnlyWithTheOneBeforeIt) {
    TMSRData reader;
    EXPECT_EQ(ReaderFlagsOf(reader), (TReaderFlags{0xFF, 0x01}));

    reader.Tracks[0].Sentinels = false;  // its LRC no longer counts
    reader.Tracks[1].Enabled = false;    // nor its sentinels and LRC
    reader.Tracks[2].LRC = false;
    EXPECT_EQ(ReaderFlagsOf(reader), (TReaderFlags{0x85, 0x00}));

    // Reading applies no such dependency; each bit sets its flag alone. This is why track 1 reads
    // LRC on with sentinels off, and track 0 reads sentinels on while disabled.
    TMSRData back;
    ApplyReaderFlags(back, {0x58, 0x01});  // bits taken one by one
    EXPECT_FALSE(back.Tracks[0].Enabled);
    EXPECT_TRUE(back.Tracks[0].Sentinels);
    EXPECT_TRUE(back.Tracks[0].LRC);
    EXPECT_FALSE(back.Tracks[1].Sentinels);
    EXPECT_TRUE(back.Tracks[1].LRC);
    EXPECT_FALSE(back.Tracks[2].Sentinels);
    EXPECT_TRUE(back.Tracks[2].LRC);
}

// The serial number is taken from bytes 1 and 2, low byte first, and padded to four digits: 7
// gives 0007, while 0x3039 gives 12345 with no padding. It follows the letters in bytes 5 and 6,
// which end at a zero. Bytes 3 and 4 are the major and minor version, and the minor is padded to
// two digits.
TEST(ZeptModuleInfoTest, VersionWithTwoMinorDigitsAndSerialWithFourDigits) {
    EXPECT_EQ(ModuleInfoText({0, 7, 0, 2, 3, 'A', 0, 0}), " [version 2.03, serial A0007]");
    EXPECT_EQ(ModuleInfoText({0, 123, 0, 1, 5, 'A', 'B', 0}), " [version 1.05, serial AB0123]");
    EXPECT_EQ(ModuleInfoText({0, 0x39, 0x30, 10, 12, 'Z', 'M', 0}),
              " [version 10.12, serial ZM12345]");
}

// The texts and module kinds are registered once for the whole suite, so that ZeptProject can look
// up each kind by its code.
class ZeptMatchModulesTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { RegisterZeptTestTexts(); }

    // Lists the ModuleType of each module in project order, so that a test can compare the whole
    // order at once.
    static std::vector<std::int32_t> Types(const TZEPTAbstractProjectData& data) {
        std::vector<std::int32_t> types;
        for (std::size_t i = 0; i < data.ModuleCount(); ++i) {
            types.push_back(data.GetModule(i)->ModuleType);
        }
        return types;
    }
};

// The project order (reader, then matrix) differs from the device's order (matrix, then reader).
// MatchModules exchanges the modules into the device's order and reports kOk.
TEST_F(ZeptMatchModulesTest, ModulesAreExchangedIntoTheDevicesOrder) {
    auto data = ZeptProject(sim::ZeptModel::Ps2, {kReader, kMatrix32});
    const std::array<std::uint8_t, 8> device{kMatrix32, kReader};
    ASSERT_EQ(MatchModules(*data, device), rc::kOk);
    EXPECT_EQ(Types(*data), (std::vector<std::int32_t>{kMatrix32, kReader}));

    // The first later module of the kind takes the place; the one it replaces takes its.
    auto three = ZeptProject(sim::ZeptModel::Ps2, {kMatrix32, kMatrix64, kReader});
    // The module objects are kept to show that matching moves the same objects rather than
    // creating new ones. For the device order reader, kMatrix64, kMatrix32, the reader at index 2
    // swaps with the kMatrix32 module at index 0, and the module at index 1 already fits.
    TAbstractRootData* first = three->GetModule(0);
    TAbstractRootData* second = three->GetModule(1);
    const std::array<std::uint8_t, 8> order{kReader, kMatrix64, kMatrix32};
    ASSERT_EQ(MatchModules(*three, order), rc::kOk);
    EXPECT_EQ(Types(*three), (std::vector<std::int32_t>{kReader, kMatrix64, kMatrix32}));
    EXPECT_EQ(three->GetModule(2), first);
    EXPECT_EQ(three->GetModule(1), second);
}

TEST_F(ZeptMatchModulesTest, ModulesThatAreNotTheDevicesDiffer) {
    struct Case {
        std::vector<std::uint8_t> project;
        std::array<std::uint8_t, 8> device;
    };
    const std::vector<Case> cases{
        {{kMatrix32}, {kMatrix32, kReader}},             // fewer modules
        {{kMatrix32, kReader}, {kMatrix32}},             // more modules
        {{kMatrix32, kMatrix32}, {kMatrix32, kReader}},  // another kind
        {{kMatrix32, kReader}, {kMatrix32, 23}},         // a kind the program does not know
        // Every module the device reports counts, a module after an empty position too, and
        // a project's module has to stand at its own position.
        {{kMatrix32, kReader}, {kMatrix32, 0, kReader}},
        {{kMatrix32}, {kMatrix32, 0, kReader}},
        {{kMatrix32}, {0, kMatrix32}},
    };
    // Each case is built on a USB project and must be refused with kModulesDiffer, because no
    // exchange can make the two lists equal position by position.
    for (const Case& c : cases) {
        auto data = ZeptProject(sim::ZeptModel::Usb, c.project);
        EXPECT_EQ(MatchModules(*data, c.device), rc::kModulesDiffer);
    }
}

// The empty project receives one module per known device code, in the device's order. Code 23 is
// skipped, so the reader lands at index 1 and is created with the reader data class.
TEST_F(ZeptMatchModulesTest, DeviceModulesAreAppendedInOrderPassingOverUnknownKinds) {
    auto data = ZeptProject(sim::ZeptModel::Usb, {});
    const std::array<std::uint8_t, 8> device{kMatrix32, 23, kReader, kMatrix128};
    AppendDeviceModules(*data, device);
    EXPECT_EQ(Types(*data), (std::vector<std::int32_t>{kMatrix32, kReader, kMatrix128}));
    EXPECT_NE(dynamic_cast<TMSRData*>(data->GetModule(1)), nullptr);
}

TEST_F(ZeptMatchModulesTest, TheReportedModulesEndAtTheFirstEmptyPosition) {
    struct Case {
        std::vector<std::uint8_t> device;
        std::vector<std::int32_t> appended;
    };
    const std::vector<Case> cases{
        {{kMatrix32, 0, kReader}, {kMatrix32}},
        {{0, kMatrix32, kReader}, {}},
        {{kMatrix32, 23, kReader, 0, kMatrix64}, {kMatrix32, kReader}},
        // Codes past the eighth position are not the device's.
        {{kMatrix32, kMatrix32, kMatrix32, kMatrix32, kMatrix32, kMatrix32, kMatrix32, kMatrix32,
          kReader},
         std::vector<std::int32_t>(8, kMatrix32)},
    };
    // Neither function reads a code after the first zero or past the eighth position.
    // ReportedModules numbers the modules it keeps from position 1.
    for (const Case& c : cases) {
        auto data = ZeptProject(sim::ZeptModel::Usb, {});
        AppendDeviceModules(*data, c.device);
        EXPECT_EQ(Types(*data), c.appended);
        const std::vector<TZeptDeviceModule> reported = ReportedModules(c.device);
        for (std::size_t i = 0; i < reported.size(); ++i) {
            EXPECT_EQ(reported[i].Position, i + 1);  // nothing left out before the gap
        }
    }
}

}  // namespace
}  // namespace zt
