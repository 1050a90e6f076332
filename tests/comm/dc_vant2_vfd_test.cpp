// The customer display communication layers against simulated displays of every model,
// reached through the program's link layers over simulated ports, in virtual time: round
// trips, the commands each step sends, and what every kind of bad answer ends with.

#include "comm/display/dc_vant2_vfd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/errorbox.h"
#include "base/sharedstrings.h"
#include "comm/display/display_exchange.h"
#include "comm/display/display_picture.h"
#include "dc_vant2_vfd_rig.h"
#include "files/frm_update.h"

namespace zt {
namespace {

using namespace zt::testing;
using Bytes = std::vector<std::uint8_t>;
using Glyph = sim::DisplayDevice::Glyph;

// The display commands the tests look for among the requests.
constexpr std::uint8_t kReadMap = 0x61;
constexpr std::uint8_t kReadGlyph = 0x62;
constexpr std::uint8_t kWriteGlyph = 0x63;
constexpr std::uint8_t kDropGlyph = 0x64;
constexpr std::uint8_t kWriteGreeting = 0x65;
constexpr std::uint8_t kWriteSaver = 0x67;
constexpr std::uint8_t kReadSaver = 0x68;
constexpr std::uint8_t kReadGreeting = 0x66;
constexpr std::uint8_t kPictureAddress = 0x69;
constexpr std::uint8_t kClearPicture = 0x6B;
constexpr std::uint8_t kWriteSettings = 0x07;

constexpr Glyph kGlyphA{0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11};
constexpr Glyph kGlyphB{0x1E, 0x11, 0x1E, 0x11, 0x11, 0x11, 0x1E};
constexpr Glyph kGlyphC{0x1F, 0x00, 0x1F, 0x00, 0x1F, 0x00, 0x1F};
constexpr Glyph kGlyphD{0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04};

// The device received exactly these requests, in this order.
void ExpectRequests(const std::vector<sim::FrameRequest>& requests,
                    const std::vector<sim::FrameRequest>& expected) {
    ASSERT_EQ(requests.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(requests[i].command, expected[i].command) << i;
        EXPECT_EQ(requests[i].data, expected[i].data) << i;
    }
}

std::size_t Index(int code) {
    return static_cast<std::size_t>(code - 0x20);
}

void Select(TFontMatrix& font, int code, const Glyph& rows) {
    font.Defined[Index(code)] = true;
    font.Glyphs[Index(code)] = rows;
}

// A project with something away from the defaults everywhere: three user characters, a
// Russian greeting with the swapped signs, the second animation after 15 minutes, a picture to
// load, character set 3 and code page 1, 19200 baud with odd parity and the USB display as a
// virtual COM port.
std::unique_ptr<TVANT2_RS232_Customer_Display_ProjectData> SampleProject() {
    auto data = std::make_unique<TVANT2_RS232_Customer_Display_ProjectData>();
    TVFDData& display = *data->VFD();
    display.Line1 = "\xCF\xF0\xE8\xE2\xE5\xF2 \xDA\xFC";  // "Привет Ъь"
    display.Line2 = "  KOVRA";
    display.SaverType = 2;
    display.SaverDelay = 15;
    display.FontSet = 3;
    display.CodePage = 1;
    display.InterfaceMode = TVFDData::kInterfaceComPort;
    data->RS232()->BaudRate = 19200;
    data->RS232()->Parity = kParityOdd;
    TFontMatrix& font = *data->Font();
    Select(font, 0x41, kGlyphA);
    Select(font, 0x80, kGlyphB);
    Select(font, 0xFF, kGlyphC);
    TGridMatrix& picture = *data->Grid();
    picture.Action = TGridMatrix::kActionLoad;
    picture.Dots[0][0][0][0] = true;
    picture.Dots[7][1][4][6] = true;
    picture.Add1[3][0] = 1;
    picture.Add2[19][1] = 1;
    picture.Add3[0][1] = 1;
    picture.Output = 1;
    return data;
}

// The one message box shown is the error box of the code.
void ExpectErrorBoxOnce(const FakeUi& ui, int code) {
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, ErrorCodeToText(code));
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Error);
}

void ExpectProgressClosed(const FakeUi& ui) {
    EXPECT_FALSE(ui.progressVisible);
    EXPECT_NE(std::find(ui.calls.begin(), ui.calls.end(), "ShowProgressForm"), ui.calls.end());
}

// A data set just as its row creates it: nothing of a download arrived in it.
void ExpectUntouched(const TVANT2_RS232_Customer_Display_ProjectData& data) {
    const TVANT2_RS232_Customer_Display_ProjectData fresh;
    EXPECT_EQ(data.VFD()->Line1, fresh.VFD()->Line1);
    EXPECT_EQ(data.VFD()->SaverDelay, fresh.VFD()->SaverDelay);
    EXPECT_EQ(data.Font()->Defined, fresh.Font()->Defined);
    EXPECT_EQ(data.Font()->Glyphs, fresh.Font()->Glyphs);
    EXPECT_EQ(data.RS232()->BaudRate, fresh.RS232()->BaudRate);
}

class DisplayTest : public ::testing::TestWithParam<DisplayModel> {
  protected:
    static void SetUpTestSuite() { RegisterVant2TestTexts(); }

    DisplayTest() : rig_(GetParam()) {}

    void UploadThenDownload();

    int UploadProject(TAbstractRootDataList& project) {
        TDeviceInfo* device = rig_.FindAfresh();
        return device == nullptr ? kDeviceNotFound : rig_.Upload(*device, project);
    }

    // A download through a fresh search, as the project operations run it; on RS232 the user
    // picks the line settings the display speaks.
    int DownloadInto(TAbstractRootDataList& data, std::int32_t baudRate = 9600,
                     int parity = kParityNone) {
        rig_.ui().commPortAnswers.push_back(SerialPortChoice{0, baudRate, parity, false});
        TDeviceInfo* device = rig_.FindAfresh();
        return device == nullptr ? kDeviceNotFound : rig_.Download(*device, data);
    }

    // The display answers again and the link works: another upload goes through.
    void ExpectUsableAgain(TAbstractRootDataList& project) {
        EXPECT_FALSE(rig_.Layer().Opened);
        // The user takes a moment; whatever the display still had to say is over by then.
        rig_.clock().SleepMs(3000);
        rig_.display.faults = {};
        rig_.display.displayFaults = {};
        rig_.display.wireFaults = {};
        rig_.display.onRequest = nullptr;
        EXPECT_EQ(UploadProject(project), rc::kOk);
    }

    DisplayRig rig_;
};

INSTANTIATE_TEST_SUITE_P(EveryModel, DisplayTest, ::testing::ValuesIn(AllDisplayModels()),
                         ::testing::PrintToStringParamName());

// Uploads the sample project, checks what the display took and downloads it into a new
// data set that must be the same project.
void DisplayTest::UploadThenDownload() {
    const auto project = SampleProject();
    ASSERT_EQ(UploadProject(*project), rc::kOk);
    EXPECT_TRUE(rig_.ui().messages.empty());
    ExpectProgressClosed(rig_.ui());
    // The display's test ran afterwards, with the device free for it and, on RS232, at the
    // line settings the display was just given.
    EXPECT_EQ(rig_.test.runs, 1);
    EXPECT_FALSE(rig_.test.busyWhileRunning);
    if (rig_.OnRs232()) {
        const auto* placement =
            dynamic_cast<const TRS232DevicePlacement*>(rig_.test.placement.get());
        ASSERT_NE(placement, nullptr);
        EXPECT_EQ(placement->BaudRate, 19200);
        EXPECT_EQ(placement->Parity, SerialParity::Odd);
    }

    // What the display holds now.
    const sim::DisplayDevice& display = rig_.display;
    EXPECT_EQ(display.CharacterOf(0x41), kGlyphA);
    EXPECT_EQ(display.CharacterOf(0x80), kGlyphB);
    EXPECT_EQ(display.CharacterOf(0xFF), kGlyphC);
    EXPECT_FALSE(display.HoldsUserCharacter(0x42));
    // "Привет Ъь" in the display's code page, filled out to 20, then "  KOVRA".
    Bytes greeting{0x8F, 0xE0, 0xA8, 0xA2, 0xA5, 0xE2, 0x20, 0x9C, 0xEA};
    greeting.resize(20, 0x20);
    for (const char c : std::string("  KOVRA")) {
        greeting.push_back(static_cast<std::uint8_t>(c));
    }
    EXPECT_EQ(display.Greeting(), greeting);
    EXPECT_EQ(display.SaverKind(), 2);
    EXPECT_EQ(display.SaverMinutes(), 15);
    const TPictureBlock picture = PictureBlockOf(*project->Grid());
    EXPECT_TRUE(std::equal(picture.begin(), picture.end(), display.Picture().begin(),
                           display.Picture().end()));
    const TVant2SettingsBlock block =
        rig_.OnRs232() ? TVant2SettingsBlock{0x00, 0x00, 0x28, 0x00, 0xFA, 0x00, 0x46, 0x00,
                                             0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x01, 0x5A}
                       : TVant2SettingsBlock{0x00, 0x00, 0x28, 0x00, 0xFA, 0x00, 0x00, 0x00,
                                             0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x01, 0x73};
    EXPECT_EQ(display.SettingsBlock(), block);
    // Leaving programming mode made the display take it.
    EXPECT_EQ(display.AppliedSettings(), block);

    if (rig_.OnRs232()) {
        rig_.LineFollowsDisplay();
    }
    TVANT2_RS232_Customer_Display_ProjectData back;
    ASSERT_EQ(DownloadInto(back, 19200, kParityOdd), rc::kOk);
    EXPECT_TRUE(rig_.ui().messages.empty());
    EXPECT_EQ(back.Font()->Defined, project->Font()->Defined);
    for (const int code : {0x41, 0x80, 0xFF}) {
        EXPECT_EQ(back.Font()->Glyphs[Index(code)], project->Font()->Glyphs[Index(code)]) << code;
    }
    const TVFDData& sent = *project->VFD();
    const TVFDData& read = *back.VFD();
    EXPECT_EQ(read.Line1, sent.Line1);
    EXPECT_EQ(read.Line2, sent.Line2);
    EXPECT_EQ(read.SaverType, sent.SaverType);
    EXPECT_EQ(read.SaverDelay, sent.SaverDelay);
    EXPECT_EQ(read.FontSet, sent.FontSet);
    EXPECT_EQ(read.CodePage, sent.CodePage);
    EXPECT_EQ(back.Grid()->Dots, project->Grid()->Dots);
    EXPECT_EQ(back.Grid()->Add1, project->Grid()->Add1);
    EXPECT_EQ(back.Grid()->Add2, project->Grid()->Add2);
    EXPECT_EQ(back.Grid()->Add3, project->Grid()->Add3);
    EXPECT_EQ(back.Grid()->Output, project->Grid()->Output);
    if (rig_.OnRs232()) {
        EXPECT_EQ(back.RS232()->BaudRate, 19200);
        EXPECT_EQ(back.RS232()->Parity, kParityOdd);
    } else {
        EXPECT_EQ(read.InterfaceMode, TVFDData::kInterfaceComPort);
    }
}

TEST_P(DisplayTest, UploadThenDownloadGivesBackTheProject) {
    UploadThenDownload();
}

TEST_P(DisplayTest, AStatusInTheDisplaysGoodAnswersChangesNothing) {
    // What the display is asked for is judged by the length of what it brings back, never
    // by the status byte of its answer.
    for (const std::uint8_t command : {0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69}) {
        rig_.display.faults.answerStatus[command] = 0x80;
    }
    UploadThenDownload();
}

// A display that holds user characters at 0x42 (as the project has it), 0x43 (which the
// project does not select) and 0x44 (otherwise than the project), and keeps its picture at an
// address that is not a multiple of 16.
class DisplayCommandsTest : public DisplayTest {
  protected:
    DisplayCommandsTest() {
        rig_.display.SetUserCharacter(0x42, kGlyphB);
        rig_.display.SetUserCharacter(0x43, kGlyphC);
        rig_.display.SetUserCharacter(0x44, kGlyphC);
        rig_.display.pictureAddress = 0x1003;
        rig_.options().VerifyData = false;
        project_.VFD()->Line1 = "ABC";
        project_.VFD()->Line2 = "";
        project_.VFD()->SaverType = 1;
        project_.VFD()->SaverDelay = 3;
        Select(*project_.Font(), 0x41, kGlyphA);
        Select(*project_.Font(), 0x42, kGlyphB);
        Select(*project_.Font(), 0x44, kGlyphD);
        project_.Grid()->Action = TGridMatrix::kActionLoad;
    }

    TVANT2_RS232_Customer_Display_ProjectData project_;
};

INSTANTIATE_TEST_SUITE_P(EveryModel, DisplayCommandsTest, ::testing::ValuesIn(AllDisplayModels()),
                         ::testing::PrintToStringParamName());

Bytes WithCode(std::uint8_t code, const Glyph& rows) {
    Bytes data(1 + rows.size());
    data[0] = code;
    std::copy(rows.begin(), rows.end(), data.begin() + 1);
    return data;
}

TEST_P(DisplayCommandsTest, UploadSendsEachCommandWithTheBytesTheDisplayExpects) {
    TDeviceInfo* device = rig_.FindAfresh();
    ASSERT_NE(device, nullptr);
    std::vector<std::int64_t> times;
    rig_.display.onRequest = [&](const sim::FrameRequest&) {
        times.push_back(rig_.clock().NowMs());
    };
    ASSERT_EQ(rig_.Upload(*device, project_), rc::kOk);

    std::vector<sim::FrameRequest> expected{
        {kReadMap, {}},
        {kWriteGlyph, WithCode(0x41, kGlyphA)},  // the display shows its standard A
        {kReadGlyph, {0x42}},                    // the same user character: kept
        {kDropGlyph, {0x43}},                    // not selected: dropped
        {kReadGlyph, {0x44}},                    // another one: dropped and written
        {kDropGlyph, {0x44}},
        {kWriteGlyph, WithCode(0x44, kGlyphD)},
        {kWriteGreeting, {0x41, 0x42, 0x43, 0x0D}},
        {kWriteSaver, {0x01, 0x03}},
        {kPictureAddress, {}},
    };
    // The empty picture in 16-byte steps from 0x1003 on: address, count, bytes; its last step
    // carries the output byte and the CRC of 320 zeros.
    for (std::uint32_t offset = 0; offset < 320; offset += 16) {
        const std::uint32_t address = 0x1003 + offset;
        Bytes step{static_cast<std::uint8_t>(address), static_cast<std::uint8_t>(address >> 8),
                   0x00, 0x00, 0x10};
        step.resize(step.size() + 16, 0x00);
        expected.push_back({0x21, step});
    }
    expected.push_back({0x21, {0x43, 0x11, 0x00, 0x00, 0x02, 0x00, 0x95}});
    // Character set 12 and code page 6 (Russia); the RS232 display at 9600 baud without
    // parity, the USB display as HID.
    expected.push_back(
        {kWriteSettings, rig_.OnRs232() ? Bytes{0x00, 0x00, 0x28, 0x00, 0xFA, 0x00, 0x05, 0x00,
                                                0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x06, 0xEE}
                                        : Bytes{0x00, 0x00, 0x28, 0x00, 0xFA, 0x00, 0x00, 0x10,
                                                0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x06, 0xBC}});
    expected.push_back({0x05, {}});
    const std::vector<sim::FrameRequest>& requests = rig_.display.Requests();
    ExpectRequests(requests, expected);
    // The display is given 200 ms to store after every command of its own, and before the
    // leave command; the memory steps follow each other at once.
    for (std::size_t i = 1; i < requests.size(); ++i) {
        const std::uint8_t previous = requests[i - 1].command;
        const bool stores = previous >= kReadGlyph && previous <= kClearPicture;
        const bool leaving = requests[i].command == 0x05;
        if (stores || leaving) {
            EXPECT_GE(times[i] - times[i - 1], 200) << i;
        } else {
            EXPECT_LT(times[i] - times[i - 1], 200) << i;
        }
    }
    EXPECT_EQ(rig_.display.CharacterOf(0x42), kGlyphB);
    EXPECT_EQ(rig_.display.CharacterOf(0x44), kGlyphD);
    EXPECT_FALSE(rig_.display.HoldsUserCharacter(0x43));
}

// The serial line records the bytes on the wire.
class Rs232DisplayCommandsTest : public DisplayCommandsTest {};

INSTANTIATE_TEST_SUITE_P(Rs232, Rs232DisplayCommandsTest, ::testing::Values(DisplayModel::Rs232),
                         ::testing::PrintToStringParamName());

TEST_P(Rs232DisplayCommandsTest, TheWholeFramesOnTheWireOpenWithTheDisplayPrefix) {
    TDeviceInfo* device = rig_.FindAfresh();
    ASSERT_NE(device, nullptr);
    rig_.serialLine->written.clear();
    project_.Grid()->Action = TGridMatrix::kActionClear;
    ASSERT_EQ(rig_.Upload(*device, project_), rc::kOk);
    const Bytes& wire = rig_.serialLine->written;
    const auto contains = [&wire](const Bytes& frame) {
        return std::search(wire.begin(), wire.end(), frame.begin(), frame.end()) != wire.end();
    };
    EXPECT_TRUE(contains({0x05, 0x03, 0x61, 0xEF}));
    EXPECT_TRUE(contains({0x05, 0x0B, 0x63, 0x41, 0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11, 0xFE}));
    EXPECT_TRUE(contains({0x05, 0x04, 0x62, 0x42, 0x7D}));
    EXPECT_TRUE(contains({0x05, 0x04, 0x64, 0x43, 0x89}));
    EXPECT_TRUE(contains({0x05, 0x07, 0x65, 0x41, 0x42, 0x43, 0x0D, 0x32}));
    EXPECT_TRUE(contains({0x05, 0x05, 0x67, 0x01, 0x03, 0x93}));
    EXPECT_TRUE(contains({0x05, 0x03, 0x6B, 0x91}));
    EXPECT_TRUE(contains({0x05, 0x03, 0x05, 0xEB}));
    EXPECT_TRUE(wire.size() > 0 && wire.front() == 0x05);

    rig_.serialLine->written.clear();
    TVANT2_RS232_Customer_Display_ProjectData back;
    ASSERT_EQ(DownloadInto(back), rc::kOk);
    EXPECT_TRUE(contains({0x05, 0x03, 0x66, 0x6C}));
    EXPECT_TRUE(contains({0x05, 0x03, 0x68, 0x73}));
    EXPECT_TRUE(contains({0x05, 0x03, 0x69, 0x2D}));
    EXPECT_TRUE(contains({0x05, 0x03, 0x06, 0x09}));
}

// The two commands no layer of its own sends (the font upload and the display tests do), and
// how every command is exchanged: once, its answer checked only where something is asked.
TEST_P(Rs232DisplayCommandsTest, TheExchangeSendsEachCommandOnceAndChecksOnlyWhatItAsks) {
    TDeviceInfo* device = rig_.FindAfresh();
    ASSERT_NE(device, nullptr);
    TAbstractProtocolLayer& protocol = *rig_.Layer().ProtocolLayer;
    ASSERT_EQ(protocol.Open(*device->Placement), rc::kOk);
    rig_.serialLine->written.clear();
    TDisplayExchange exchange(protocol.TransportLayer, rig_.clock(), rig_.world.pump);

    std::array<std::uint8_t, 2> address{};
    EXPECT_EQ(exchange.Ask(0x6A, {}, address), rc::kOk);
    EXPECT_EQ(address, (std::array<std::uint8_t, 2>{0x00, 0x20}));
    const Bytes text{0x48, 0x69, 0x0D};
    EXPECT_EQ(exchange.Send(0x60, text), rc::kOk);
    EXPECT_EQ(rig_.display.LastText(), text);
    const Bytes& wire = rig_.serialLine->written;
    EXPECT_EQ(wire, (Bytes{0x05, 0x03, 0x6A, 0xCF, 0x05, 0x06, 0x60, 0x48, 0x69, 0x0D, 0xC4}));

    // An answer of another size, or a refusal (which brings nothing), fails a question; a
    // command that only gives the display something does not look at the answer. The status
    // byte of an answer is never looked at.
    std::array<std::uint8_t, 3> three{};
    EXPECT_EQ(exchange.Ask(0x6A, {}, three), rc::kDeviceError);
    std::vector<std::uint8_t> answer;
    EXPECT_EQ(exchange.AskUpTo(0x6A, 1, answer), rc::kDeviceError);
    rig_.display.faults.answerStatus[0x6A] = 0x80;
    EXPECT_EQ(exchange.Ask(0x6A, {}, address), rc::kOk);
    EXPECT_EQ(exchange.AskUpTo(0x6A, 2, answer), rc::kOk);
    EXPECT_EQ(answer, (std::vector<std::uint8_t>{0x00, 0x20}));
    rig_.display.faults.refuse = {0x6A, 0x60};
    EXPECT_EQ(exchange.Ask(0x6A, {}, address), rc::kDeviceError);
    EXPECT_EQ(exchange.Send(0x60, text), rc::kOk);

    // A lost answer is not asked again.
    rig_.display.faults = {};
    rig_.display.ClearRequests();
    rig_.display.wireFaults.silent = true;
    EXPECT_EQ(exchange.Send(0x60, text), rc::kNoAnswer);
    EXPECT_EQ(rig_.display.Requests().size(), 1u);

    // A pause lets events through as it goes.
    const int pumped = rig_.world.pump.calls;
    const std::int64_t start = rig_.clock().NowMs();
    exchange.Pause(200);
    EXPECT_EQ(rig_.clock().NowMs() - start, 200);
    EXPECT_GE(rig_.world.pump.calls - pumped, 4);
    protocol.Close();
}

TEST_P(DisplayCommandsTest, DownloadAsksEachQuestionWithTheBytesTheDisplayExpects) {
    rig_.options().LoadStandartChars = false;
    TVANT2_RS232_Customer_Display_ProjectData back;
    ASSERT_EQ(DownloadInto(back), rc::kOk);
    std::vector<sim::FrameRequest> expected{
        {kReadMap, {}},      {kReadGlyph, {0x42}}, {kReadGlyph, {0x43}},  {kReadGlyph, {0x44}},
        {kReadGreeting, {}}, {kReadSaver, {}},     {kPictureAddress, {}},
    };
    // The picture in 16-byte steps from 0x1003 on, the last one of 2 bytes.
    for (std::uint32_t offset = 0; offset < 322; offset += 16) {
        const std::uint32_t address = 0x1003 + offset;
        expected.push_back(
            {0x20,
             {static_cast<std::uint8_t>(address), static_cast<std::uint8_t>(address >> 8), 0x00,
              0x00, static_cast<std::uint8_t>(offset + 16 <= 322 ? 16 : 2)}});
    }
    expected.push_back({0x06, {}});
    expected.push_back({0x05, {}});
    ExpectRequests(rig_.display.Requests(), expected);
}

TEST_P(DisplayCommandsTest, ProgressCountsEachCharacterTheGreetingTheSaverThePictureAndTheBlock) {
    TDeviceInfo* device = rig_.FindAfresh();
    ASSERT_NE(device, nullptr);
    std::vector<std::vector<int>> reports;
    const ProgressCallback progress = [&](int code, int position, int total) {
        reports.push_back({code, position, total});
        return true;
    };
    TErrorManager messages;
    ASSERT_EQ(rig_.Layer().Upload(*device, rig_.Row(), progress, project_, messages), rc::kOk);
    // Four characters (0x41 written, 0x42 checked, 0x43 dropped, 0x44 replaced), the greeting,
    // the saver, the picture's address and block, the configuration block: nine steps of a
    // total that counts three more.
    std::vector<std::vector<int>> expected{{kProgressBegin, 0, 0}, {kProgressAfterBegin, 0, 0}};
    for (int step = 1; step <= 9; ++step) {
        expected.push_back({kProgressStep, step, 4 + 6 + 2});
    }
    expected.push_back({kProgressEnd, 0, 0});
    EXPECT_EQ(reports, expected);
}

TEST_P(DisplayCommandsTest, ThePictureModeDecidesBetweenTheBlockTheClearCommandAndNothing) {
    struct Case {
        std::uint8_t action;
        std::size_t addressAsked;
        std::size_t cleared;
        std::size_t memoryWrites;
        std::size_t memoryReads;
        bool verify;
    };
    const std::vector<Case> cases{
        {TGridMatrix::kActionLoad, 1, 0, 21, 0, false},
        {TGridMatrix::kActionLoad, 1, 0, 21, 21, true},  // read back with VerifyData
        {TGridMatrix::kActionClear, 0, 1, 0, 0, true},
        {TGridMatrix::kActionKeep, 0, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.action));
        project_.Grid()->Action = c.action;
        project_.Grid()->Dots[2][0][1][1] = true;
        rig_.options().VerifyData = c.verify;
        ASSERT_EQ(UploadProject(project_), rc::kOk);
        EXPECT_EQ(CountRequests(rig_.display, kPictureAddress), c.addressAsked);
        EXPECT_EQ(CountRequests(rig_.display, kClearPicture), c.cleared);
        EXPECT_EQ(CountRequests(rig_.display, 0x21), c.memoryWrites);
        EXPECT_EQ(CountRequests(rig_.display, 0x20), c.memoryReads);
    }
    // The last upload cleared the picture area before the one that kept it.
    const auto picture = rig_.display.Picture();
    EXPECT_TRUE(std::all_of(picture.begin(), picture.end(), [](auto b) { return b == 0xFF; }));
}

TEST_P(DisplayCommandsTest, WithoutAPictureTheProgressHasNoPictureSteps) {
    project_.Grid()->Action = TGridMatrix::kActionKeep;
    TDeviceInfo* device = rig_.FindAfresh();
    ASSERT_NE(device, nullptr);
    int lastTotal = 0;
    int lastPosition = 0;
    const ProgressCallback progress = [&](int code, int position, int total) {
        if (code == kProgressStep) {
            lastPosition = position;
            lastTotal = total;
        }
        return true;
    };
    TErrorManager messages;
    ASSERT_EQ(rig_.Layer().Upload(*device, rig_.Row(), progress, project_, messages), rc::kOk);
    EXPECT_EQ(lastTotal, 4 + 6);
    EXPECT_EQ(lastPosition, 4 + 3);
}

TEST_P(DisplayCommandsTest, DownloadReadsTheUserCharactersOrEveryCharacterAsTheOptionSays) {
    for (const bool every : {false, true}) {
        SCOPED_TRACE(every);
        rig_.options().LoadStandartChars = every;
        TVANT2_RS232_Customer_Display_ProjectData back;
        ASSERT_EQ(DownloadInto(back), rc::kOk);
        EXPECT_EQ(CountRequests(rig_.display, kReadGlyph), every ? 224u : 3u);
        for (int code = 0x20; code <= 0xFF; ++code) {
            const bool user = code >= 0x42 && code <= 0x44;
            EXPECT_EQ(back.Font()->Defined[Index(code)], user) << code;
        }
        EXPECT_EQ(back.Font()->Glyphs[Index(0x43)], kGlyphC);
        // Standard characters are loaded, not selected, only with the option.
        const Glyph standard = sim::DisplayDevice::StandardCharacter(0x30);
        EXPECT_EQ(back.Font()->Glyphs[Index(0x30)] == standard, every);
    }
}

TEST_P(DisplayCommandsTest, DownloadLeavesThePictureWhenTheDisplaysCopyIsDamaged) {
    // The display's picture area was never written: its CRC does not fit.
    TVANT2_RS232_Customer_Display_ProjectData back;
    back.Grid()->Dots[5][1][2][3] = true;
    back.Grid()->Output = 1;
    ASSERT_EQ(DownloadInto(back), rc::kOk);
    EXPECT_TRUE(rig_.ui().messages.empty());
    EXPECT_TRUE(back.Grid()->Dots[5][1][2][3]);
    EXPECT_EQ(back.Grid()->Output, 1);
    // The rest arrived.
    EXPECT_EQ(back.VFD()->Line1, "     KOVRA VFD");
    EXPECT_TRUE(back.Font()->Defined[Index(0x42)]);
}

TEST_P(DisplayTest, BadAnswersEndWithTheirCodeLeaveTheProjectAsItWasAndTheLinkUsable) {
    struct Case {
        const char* name;
        void (*spoil)(sim::DisplayDevice& display);
        bool upload;  // else download
        int result;
    };
    const std::vector<Case> cases{
        {"greeting answer of 42 bytes",
         [](sim::DisplayDevice& d) { d.displayFaults.greetingOverrun = 1; }, false,
         rc::kDeviceError},
        {"configuration block with a bad CRC",
         [](sim::DisplayDevice& d) { d.displayFaults.damagedSettings = true; }, false,
         rc::kDeviceError},
        {"display stops answering", [](sim::DisplayDevice& d) { d.faults.silentAfterRequests = 4; },
         true, rc::kNoAnswer},
        {"silent", [](sim::DisplayDevice& d) { d.wireFaults.silent = true; }, true, rc::kNoAnswer},
        {"late beyond the time-out", [](sim::DisplayDevice& d) { d.wireFaults.lateMs = 1600; },
         true, rc::kNoAnswer},
        {"answer stops half-way", [](sim::DisplayDevice& d) { d.wireFaults.stopAfter = 3; }, true,
         rc::kAnswerIncomplete},
        {"bad CRC", [](sim::DisplayDevice& d) { d.wireFaults.badCrc = true; }, true,
         rc::kAnswerChecksum},
        {"map cut short", [](sim::DisplayDevice& d) { d.wireFaults.cutPayload = 5; }, true,
         rc::kDeviceError},
        {"map refused", [](sim::DisplayDevice& d) { d.faults.refuse.insert(kReadMap); }, true,
         rc::kDeviceError},
        {"character cut short on download",
         [](sim::DisplayDevice& d) {
             d.wireFaults.onlyCommand = kReadGlyph;
             d.wireFaults.cutPayload = 4;
         },
         false, rc::kDeviceError},
        {"saver refused on download", [](sim::DisplayDevice& d) { d.faults.refuse.insert(0x68); },
         false, rc::kDeviceError},
        {"picture address refused",
         [](sim::DisplayDevice& d) { d.faults.refuse.insert(kPictureAddress); }, true,
         rc::kDeviceError},
        {"picture stored wrongly, VerifyData on",
         [](sim::DisplayDevice& d) { d.faults.corruptBlock = d.pictureAddress + 16; }, true,
         rc::kVerifyFailed},
    };
    const auto project = SampleProject();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDeviceInfo* device = rig_.FindAfresh();
        ASSERT_NE(device, nullptr);
        c.spoil(rig_.display);
        TVANT2_RS232_Customer_Display_ProjectData back;
        const int result = c.upload ? rig_.Upload(*device, *project) : rig_.Download(*device, back);
        EXPECT_EQ(result, c.result);
        ExpectErrorBoxOnce(rig_.ui(), c.result);
        ExpectProgressClosed(rig_.ui());
        EXPECT_EQ(rig_.test.runs, 0);
        ExpectUntouched(back);
        ExpectUsableAgain(*project);
        rig_.test.runs = 0;
    }
}

TEST_P(DisplayTest, CablePulledMidUploadEndsWithTheLinkErrorAndTheLinkRecovers) {
    const auto project = SampleProject();
    rig_.display.onRequest = [&](const sim::FrameRequest& request) {
        if (request.command == kWriteGreeting) {
            rig_.PullCable();
        }
    };
    const int result = UploadProject(*project);
    EXPECT_NE(result, rc::kOk);
    ExpectErrorBoxOnce(rig_.ui(), result);
    ExpectProgressClosed(rig_.ui());
    EXPECT_EQ(rig_.test.runs, 0);
    rig_.PlugCableBack();
    ExpectUsableAgain(*project);
}

TEST_P(DisplayTest, CancelEndsSilentlyAndSendsNothingMore) {
    const auto project = SampleProject();
    rig_.ui().cancelProgressAfterChecks = 1;
    EXPECT_EQ(UploadProject(*project), rc::kCancelled);
    EXPECT_TRUE(rig_.ui().messages.empty());
    ExpectProgressClosed(rig_.ui());
    EXPECT_EQ(CountRequests(rig_.display, kWriteGreeting), 0u);
    EXPECT_EQ(CountRequests(rig_.display, kWriteSettings), 0u);
    EXPECT_EQ(rig_.test.runs, 0);
    rig_.ui().cancelProgressAfterChecks = -1;
    ExpectUsableAgain(*project);
}

TEST_P(DisplayTest, AnUnconfirmedLeaveFailsTheUploadOnRs232Only) {
    const auto project = SampleProject();
    rig_.display.faults.refuse.insert(0x05);
    const int result = UploadProject(*project);
    if (rig_.OnRs232()) {
        EXPECT_EQ(result, rc::kDeviceError);
        ExpectErrorBoxOnce(rig_.ui(), rc::kDeviceError);
        EXPECT_EQ(rig_.test.runs, 0);
    } else {
        // A USB display may be gone from the bus once it switches its interface.
        EXPECT_EQ(result, rc::kOk);
        EXPECT_EQ(rig_.test.runs, 1);
    }
}

TEST_P(DisplayTest, TheTestRunsWhateverTheOptionSaysAndTheUsbDisplayIsWaitedFor) {
    const auto project = SampleProject();
    rig_.options().ShowTestWindow = false;
    std::int64_t leftAt = 0;
    rig_.display.onRequest = [&](const sim::FrameRequest& request) {
        if (request.command == 0x05) {
            leftAt = rig_.clock().NowMs();
        }
    };
    ASSERT_EQ(UploadProject(*project), rc::kOk);
    EXPECT_EQ(rig_.test.runs, 1);
    const std::int64_t afterLeave = rig_.clock().NowMs() - leftAt;
    const auto& calls = rig_.ui().calls;
    const auto shown = std::find(calls.begin(), calls.end(), "ShowWaitCursor");
    if (rig_.OnRs232()) {
        EXPECT_LT(afterLeave, 1000);
        EXPECT_EQ(shown, calls.end());
    } else {
        EXPECT_GE(afterLeave, TVant2VFDUSBAbstract_CommunicationLayer::kReconnectMs);
        ASSERT_NE(shown, calls.end());
        EXPECT_NE(std::find(shown, calls.end(), "HideWaitCursor"), calls.end());
        EXPECT_EQ(rig_.ui().waitCursorDepth, 0);
    }

    // A row without a test (its test is not built yet): none runs and nothing is waited for.
    rig_.Row().TestDialog = nullptr;
    ASSERT_EQ(UploadProject(*project), rc::kOk);
    EXPECT_TRUE(rig_.ui().messages.empty());
    EXPECT_EQ(rig_.test.runs, 1);
    EXPECT_LT(rig_.clock().NowMs() - leftAt, 1000);
}

// USB placements have no line settings.
class Rs232DisplayTest : public DisplayTest {};

INSTANTIATE_TEST_SUITE_P(Rs232, Rs232DisplayTest, ::testing::Values(DisplayModel::Rs232),
                         ::testing::PrintToStringParamName());

TEST_P(Rs232DisplayTest, TheRs232PlacementTakesTheLineSettingsTheDisplayWasGiven) {
    struct Case {
        std::int32_t baudRate;
        std::int32_t parity;
        std::int32_t placementBaud;
        SerialParity placementParity;
    };
    // A rate the display has no code for is given as 9600.
    const std::vector<Case> cases{{115200, kParitySpace, 115200, SerialParity::Space},
                                  {14400, kParityEven, 9600, SerialParity::Even}};
    for (const Case& c : cases) {
        auto project = SampleProject();
        project->RS232()->BaudRate = c.baudRate;
        project->RS232()->Parity = c.parity;
        TDeviceInfo* device = rig_.FindAfresh();
        ASSERT_NE(device, nullptr);
        ASSERT_EQ(rig_.Upload(*device, *project), rc::kOk);
        const auto& placement = dynamic_cast<const TRS232DevicePlacement&>(*device->Placement);
        EXPECT_EQ(placement.BaudRate, c.placementBaud);
        EXPECT_EQ(placement.Parity, c.placementParity);
    }
}

TEST_P(DisplayTest, DownloadIntoAnotherFamilysDataSetSendsNothing) {
    TDeviceInfo* device = rig_.FindAfresh();
    ASSERT_NE(device, nullptr);
    TVANT2_RS232_KBD32ProjectData keyboard;
    EXPECT_EQ(rig_.Download(*device, keyboard), -1);
    EXPECT_TRUE(rig_.display.Requests().empty());
}

TEST_P(DisplayTest, InformationListsTheDisplayAsTheKeyboardsDo) {
    TDeviceInfo* device = rig_.FindAfresh();
    ASSERT_NE(device, nullptr);
    rig_.Row().ModelCaption = "display";
    TValueStringList lines;
    ASSERT_EQ(rig_.Layer().GetInfo(*device, rig_.Row(), lines), rc::kOk);
    std::vector<std::pair<std::string, std::string>> got;
    for (std::size_t i = 0; i < lines.Count(); ++i) {
        got.emplace_back(lines.GetName(i), lines.GetValue(i));
    }
    const char* typeId = rig_.model() == DisplayModel::Rs232 ? "680"
                         : rig_.model() == DisplayModel::Usb ? "681"
                                                             : "682";
    // No image header at address 0: no "Memory used:".
    const std::vector<std::pair<std::string, std::string>> expected{
        {SharedText(Shared::InfoDevice), "display"},
        {SharedText(Shared::InfoModelNo), typeId},
        {SharedText(Shared::InfoDeviceClass), "6"},
        {SharedText(Shared::InfoSerialNo), "DV0417"},
        {SharedText(Shared::InfoMemorySize), "65536"},
        {SharedText(Shared::InfoFirmwareVersion), "2.03"}};
    EXPECT_EQ(got, expected);
    EXPECT_FALSE(rig_.Layer().Opened);
    EXPECT_EQ(CountRequests(rig_.display, 0x04), 0u);
}

TEST_P(DisplayTest, FirmwareUpdateWritesStartsAndChangesTheVersion) {
    TDeviceInfo* device = rig_.FindAfresh();
    ASSERT_NE(device, nullptr);
    TFRMFileLoader firmware;
    firmware.Image.assign(1000, 0x5A);
    ASSERT_EQ(rig_.Layer().UpdateFirmware(*device, firmware, rig_.Row().BoundProgress()), rc::kOk);
    EXPECT_TRUE(rig_.ui().messages.empty());
    EXPECT_EQ(rig_.display.FirmwareStarts(), 1);
    ASSERT_EQ(rig_.display.InstalledFirmware().size(), 1128u);
    EXPECT_TRUE(std::equal(firmware.Image.begin(), firmware.Image.end(),
                           rig_.display.InstalledFirmware().begin()));
    EXPECT_EQ(rig_.display.Identity().firmwareMajor, 9);
    EXPECT_FALSE(rig_.Layer().Opened);
}

}  // namespace
}  // namespace zt
