// The byte layouts of the customer displays, pinned by literal bytes: the greeting text, the
// screen-saver picture block and the configuration block.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/errorcodes.h"
#include "comm/device_busy.h"
#include "comm/display/dc_vant2_vfd.h"
#include "comm/display/display_greeting.h"
#include "comm/display/display_picture.h"
#include "comm/display/display_settings.h"
#include "comm/vant2/dc_vant2.h"
#include "link_fixture.h"
#include "model/projectDataSets.h"

namespace zt {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Text(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

TEST(DisplayGreetingTest, TheTextIsLineOneFilledOutWhenLineTwoFollowsThenACarriageReturn) {
    struct Case {
        const char* line1;
        const char* line2;
        Bytes sent;
    };
    const std::vector<Case> cases{
        {"ABC", "", {0x41, 0x42, 0x43, 0x0D}},
        {"ABC", "X", Concat({Text("ABC"), Bytes(17, 0x20), {0x58, 0x0D}})},
        {"", "", {0x0D}},
        {"", "Y", Concat({Bytes(20, 0x20), {0x59, 0x0D}})},
        // Russian letters in the display's code page; a line of more than one display line is
        // cut at its end.
        {"\xC4\xE8\xF1\xEF\xEB\xE5\xE9 \xDA",
         "",
         {0x84, 0xA8, 0xE1, 0xAF, 0xAB, 0xA5, 0xA9, 0x20, 0x9C, 0x0D}},
        {"12345678901234567890XY", "Z", Concat({Text("12345678901234567890Z"), {0x0D}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.line1) + "|" + c.line2);
        EXPECT_EQ(GreetingText({c.line1, c.line2}), c.sent);
    }
}

TEST(DisplayGreetingTest, TheAnswerSplitsAfterTwentyCharactersWithoutTrailingBlanks) {
    struct Case {
        Bytes answer;
        std::string line1;
        std::string line2;
    };
    const std::vector<Case> cases{
        {{0x41, 0x42, 0x43, 0x0D}, "ABC", ""},
        {Concat({Text("ABC"), Bytes(17, 0x20), {0x58, 0x0D}}), "ABC", "X"},
        // 41 characters without a carriage return: 20 and 21.
        {Concat({Text("ABCDEFGHIJKLMNOPQRST"), Text("abcdefghijklmnopqrstu")}),
         "ABCDEFGHIJKLMNOPQRST", "abcdefghijklmnopqrstu"},
        // A line of blanks alone stays as it came; leading blanks stay.
        {Concat({Bytes(20, 0x20), Text("  Z  "), {0x0D}}), std::string(20, ' '), "  Z"},
        // Back from the display's code page.
        {{0x9C, 0xEA, 0x80, 0x0D}, "\xDA\xFC\xC0", ""},
        {{}, "", ""},
    };
    for (const Case& c : cases) {
        const TGreetingLines lines = GreetingLinesOf(c.answer);
        EXPECT_EQ(lines.Line1, c.line1);
        EXPECT_EQ(lines.Line2, c.line2);
    }
}

// A picture with dots and marks in four cells and output "from the centre".
void DrawSample(TGridMatrix& picture) {
    picture.Dots[0][0][0][0] = true;  // cell (0, 0): top-left dot
    picture.Dots[0][0][4][6] = true;  // cell (0, 0): bottom-right dot
    picture.Add1[0][0] = 1;           // bar
    for (auto& column : picture.Dots[0][1]) {
        column[3] = true;  // cell (0, 1): the fourth row full
    }
    picture.Add3[0][1] = 1;            // tail
    picture.Dots[1][0][2][1] = true;   // cell (1, 0): middle of the second row
    picture.Add2[1][0] = 1;            // dot
    picture.Dots[19][1][1][5] = true;  // cell (19, 1)
    picture.Add1[19][1] = picture.Add2[19][1] = picture.Add3[19][1] = 1;
    picture.Output = 1;
}

TEST(DisplayPictureTest, CellsGoColumnByColumnWithSevenRowsAndAMarkByteThenOutputAndCrc) {
    TGridMatrix sample;
    DrawSample(sample);
    const TPictureBlock block = PictureBlockOf(sample);
    TPictureBlock expected{};
    expected[0] = 0x10;    // (0, 0) row 0: dot column 0 is bit 4
    expected[6] = 0x01;    // (0, 0) row 6: dot column 4 is bit 0
    expected[7] = 0x01;    // (0, 0) marks: the bar
    expected[11] = 0x1F;   // (0, 1) row 3
    expected[15] = 0x02;   // (0, 1) marks: the tail
    expected[17] = 0x04;   // (1, 0) row 1: dot column 2
    expected[23] = 0x04;   // (1, 0) marks: the dot
    expected[317] = 0x08;  // (19, 1) row 5: dot column 1
    expected[319] = 0x07;  // (19, 1) marks: all three
    expected[320] = 0x01;  // output
    expected[321] = 0x61;  // CRC-8 from 0xFF over bytes 0-319
    EXPECT_EQ(block, expected);

    // An empty picture: zeros, output 0, and the CRC of 320 zeros.
    const TPictureBlock empty = PictureBlockOf(TGridMatrix());
    EXPECT_EQ(empty[321], 0x95);
}

TEST(DisplayPictureTest, AnIntactBlockIsReadBackAndADamagedOneLeavesThePicture) {
    TGridMatrix sample;
    DrawSample(sample);
    TPictureBlock block = PictureBlockOf(sample);
    // Marks are sent as 0 and 1, whatever the project held.
    TGridMatrix source;
    source.Assign(sample);
    source.Add1[0][0] = 7;
    EXPECT_EQ(PictureBlockOf(source), block);

    TGridMatrix read;
    read.Action = TGridMatrix::kActionClear;
    ASSERT_TRUE(ReadPictureBlock(block, read));
    EXPECT_EQ(read.Dots, sample.Dots);
    EXPECT_EQ(read.Add1, sample.Add1);
    EXPECT_EQ(read.Add2, sample.Add2);
    EXPECT_EQ(read.Add3, sample.Add3);
    EXPECT_EQ(read.Output, 1);
    EXPECT_EQ(read.Action, TGridMatrix::kActionClear);  // what an upload does stays the project's

    // The output byte is outside the CRC.
    block[320] = 0;
    EXPECT_TRUE(ReadPictureBlock(block, read));
    EXPECT_EQ(read.Output, 0);

    for (const std::size_t damaged : {std::size_t{0}, std::size_t{200}, std::size_t{321}}) {
        TPictureBlock bad = PictureBlockOf(sample);
        bad[damaged] ^= 0x20;
        TGridMatrix kept;
        kept.Dots[5][1][2][3] = true;
        EXPECT_FALSE(ReadPictureBlock(bad, kept)) << damaged;
        EXPECT_TRUE(kept.Dots[5][1][2][3]);
        EXPECT_FALSE(kept.Dots[0][0][0][0]);
    }
}

// The configuration block a layer writes for a data set, as Upload seals it.
TVant2SettingsBlock BlockOf(TVant2VFDAbstract_CommunicationLayer& layer,
                            TVANT2VFDProjectData& data) {
    TVant2SettingsBlock block = DisplaySettingsBlock(*data.VFD());
    EXPECT_EQ(layer.WriteSettings(data, block), rc::kOk);
    SealSettingsBlock(block);
    return block;
}

class DisplaySettingsTest : public ::testing::Test {
  protected:
    testing::LinkWorld world;
    DeviceBusy busy;
    const CommunicationServices services{world.ui, world.clock, world.options, busy, {}};
    TVant2VFD_RS232_CommunicationLayer rs232{nullptr, services, world.pump};
    TVant2VFD_USB_CommunicationLayer usb{nullptr, services, world.pump};
};

TEST_F(DisplaySettingsTest, BlockBytesOfEachInterface) {
    TVANT2_RS232_Customer_Display_ProjectData data;
    data.VFD()->FontSet = 3;
    data.VFD()->CodePage = 1;
    data.RS232()->BaudRate = 19200;
    data.RS232()->Parity = kParityOdd;
    EXPECT_EQ(BlockOf(rs232, data),
              (TVant2SettingsBlock{0x00, 0x00, 0x28, 0x00, 0xFA, 0x00, 0x46, 0x00, 0x00, 0x00, 0x00,
                                   0x00, 0x00, 0x03, 0x01, 0x5A}));

    TVANT2_RS232_Customer_Display_ProjectData hid;  // HID, Russia and Russia by default
    EXPECT_EQ(BlockOf(usb, hid),
              (TVant2SettingsBlock{0x00, 0x00, 0x28, 0x00, 0xFA, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00,
                                   0x00, 0x00, 0x0C, 0x06, 0xBC}));
    TVANT2_RS232_Customer_Display_ProjectData com;
    com.VFD()->InterfaceMode = TVFDData::kInterfaceComPort;
    com.VFD()->FontSet = 0;
    com.VFD()->CodePage = 7;
    EXPECT_EQ(BlockOf(usb, com),
              (TVant2SettingsBlock{0x00, 0x00, 0x28, 0x00, 0xFA, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                   0x00, 0x00, 0x00, 0x07, 0xFB}));
}

TEST_F(DisplaySettingsTest, ReadingTakesWhatTheBlockNamesAndLeavesTablesItCannotName) {
    const TVant2SettingsBlock block{0x00, 0x00, 0x28, 0x00, 0xFA, 0x00, 0x46, 0x10,
                                    0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x01, 0x5A};
    TVANT2_RS232_Customer_Display_ProjectData data;
    data.VFD()->InterfaceMode = TVFDData::kInterfaceComPort;
    EXPECT_EQ(rs232.ReadSettings(data, block), rc::kOk);
    EXPECT_EQ(data.RS232()->BaudRate, 19200);
    EXPECT_EQ(data.RS232()->Parity, kParityOdd);
    EXPECT_EQ(data.VFD()->FontSet, 3);
    EXPECT_EQ(data.VFD()->CodePage, 1);
    // The RS232 layer leaves the USB interface mode alone; the USB layer takes it.
    EXPECT_EQ(data.VFD()->InterfaceMode, TVFDData::kInterfaceComPort);
    EXPECT_EQ(usb.ReadSettings(data, block), rc::kOk);
    EXPECT_EQ(data.VFD()->InterfaceMode, TVFDData::kInterfaceHid);

    // A character set beyond 12 or a code page beyond 7 names no table: the settings stay.
    TVant2SettingsBlock unknown = block;
    unknown[13] = 13;
    unknown[14] = 0xFF;
    EXPECT_EQ(usb.ReadSettings(data, unknown), rc::kOk);
    EXPECT_EQ(data.VFD()->FontSet, 3);
    EXPECT_EQ(data.VFD()->CodePage, 1);
}

}  // namespace
}  // namespace zt
