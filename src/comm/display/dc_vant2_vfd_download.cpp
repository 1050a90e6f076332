// Download of the customer display communication layer: everything the display holds, read
// into a project only once all of it has arrived.

#include "base/errorcodes.h"
#include "base/options.h"
#include "comm/dc_protocol.h"
#include "comm/dc_hold.h"
#include "comm/display/dc_vant2_vfd.h"
#include "comm/display/display_exchange.h"
#include "comm/display/display_font.h"
#include "comm/display/display_greeting.h"
#include "comm/display/display_picture.h"
#include "comm/frames/pl_zept.h"
#include "comm/pl_template.h"
#include "comm/vant2/dc_vant2_settings.h"
#include "model/projectData.h"

namespace zt {

using namespace display;

// What one download read from the display.
struct TDisplayContent {
    // The display's map of which codes hold a user character. It is read first and decides which
    // characters are read and, in ApplyFont, which slots become Defined.
    TCharacterMap map{};
    // The rows of the characters read, and which were read.
    std::array<std::array<std::uint8_t, TFontMatrix::kDotRows>, TFontMatrix::kGlyphCount> glyphs{};
    // Set only for slots actually read, so ApplyFont keeps the project's own glyph for every
    // character that was skipped.
    std::array<bool, TFontMatrix::kGlyphCount> read{};
    TGreetingLines greeting;
    // Byte 0 is the screen-saver type and byte 1 its delay, as ApplyDisplaySettings reads them.
    std::array<std::uint8_t, kSaverSize> saver{};
    TPictureBlock picture{};
    // Nothing reaches the project until SettingsBlockIntact accepts this block in ApplyDownload.
    TVant2SettingsBlock block{};
};

namespace {

// Where the download stands: the characters read, then the greeting, the screen saver, the
// picture's address, the picture and the configuration block.
constexpr std::size_t kStepsAfterCharacters = 5;

int Cancelled() {
    return rc::kCancelled;
}

// Counts the codes from kFirstUserCode up to kCodeCount that the map marks. This is the character
// share of the progress total when LoadStandartChars is off.
std::size_t SelectedCount(const TCharacterMap& map) {
    std::size_t count = 0;
    for (int code = kFirstUserCode; code < kCodeCount; ++code) {
        count += HoldsUserCharacter(map, code) ? 1 : 0;
    }
    return count;
}

// Reads glyph slots in code order, skipping codes the map does not mark unless everyCharacter is
// set. Each read is followed by the store wait and one progress step, so with 3 marked characters
// and a total of 8 the steps are 1, 2 and 3. The first failed read or a cancel ends the loop with
// that code.
int ReadCharacters(TDisplayExchange& exchange, TProtocolCommunicationLayer::Session& session,
                   bool everyCharacter, TDisplayContent& content, std::size_t total) {
    std::size_t done = 0;
    for (std::size_t index = 0; index < TFontMatrix::kGlyphCount; ++index) {
        const int code = kFirstUserCode + static_cast<int>(index);
        if (!everyCharacter && !HoldsUserCharacter(content.map, code)) {
            continue;
        }
        // The read request is the character's code as a single byte.
        const std::array<std::uint8_t, 1> request{static_cast<std::uint8_t>(code)};
        const int read = exchange.Ask(kReadGlyph, request, content.glyphs[index]);
        if (read != rc::kOk) {
            return read;
        }
        content.read[index] = true;
        exchange.Pause(kStoreWaitMs);
        if (!session.Step(++done, total)) {
            return Cancelled();
        }
    }
    return rc::kOk;
}

// The answer may run up to kMaxGreetingAnswer bytes. The greeting is replaced only on success, so
// a failed read leaves it as constructed.
int ReadGreeting(TDisplayExchange& exchange, TGreetingLines& greeting) {
    std::vector<std::uint8_t> answer;
    const int read = exchange.AskUpTo(kReadGreeting, kMaxGreetingAnswer, answer);
    if (read == rc::kOk) {
        greeting = GreetingLinesOf(answer);
    }
    return read;
}

// Asks the display where its picture lies, then reads the picture block from that address with the
// protocol's memory read. This takes the steps position and position+1, which are count+3 and
// count+4 in ReadDisplay.
int ReadPicture(TDisplayExchange& exchange, TAbstractProtocolLayer& protocol,
                TProtocolCommunicationLayer::Session& session, std::size_t position,
                std::size_t total, TPictureBlock& picture) {
    std::array<std::uint8_t, kAddressSize> address{};
    int result = exchange.Ask(kPictureAddress, {}, address);
    if (result != rc::kOk) {
        return result;
    }
    exchange.Pause(kStoreWaitMs);
    if (!session.Step(position, total)) {
        return Cancelled();
    }
    // The first two bytes of the answer, low byte first: 0x34, 0x12 gives address 0x1234.
    result =
        protocol.ReadMemory(static_cast<std::uint32_t>(address[0] | (address[1] << 8)), picture);
    if (result != rc::kOk) {
        return result;
    }
    return session.Step(position + 1, total) ? rc::kOk : Cancelled();
}

// Every slot's Defined flag follows the display's map, but glyph rows are replaced only where a
// read succeeded.
void ApplyFont(const TDisplayContent& content, TFontMatrix& font) {
    for (std::size_t index = 0; index < TFontMatrix::kGlyphCount; ++index) {
        font.Defined[index] =
            HoldsUserCharacter(content.map, kFirstUserCode + static_cast<int>(index));
        if (content.read[index]) {
            font.Glyphs[index] = content.glyphs[index];
        }
    }
}

void ApplyDisplaySettings(const TDisplayContent& content, TVFDData& display) {
    display.Line1 = content.greeting.Line1;
    display.Line2 = content.greeting.Line2;
    // A screen saver the program does not know is not taken.
    if (content.saver[0] < TVFDData::kSaverTypeCount) {
        display.SaverType = content.saver[0];
    }
    // The delay is taken even when an unknown saver type was skipped.
    display.SaverDelay = content.saver[1];
}

}  // namespace

int TVant2VFDAbstract_CommunicationLayer::Download(TDeviceInfo& device, TAbstractRootDataList& data,
                                                   const ProgressCallback& progress) {
    // The lambda dereferences display, so HoldForDownload must run it only when the flag passed
    // here is true.
    auto* display = dynamic_cast<TVANT2VFDProjectData*>(&data);
    return HoldForDownload(services_, display != nullptr,
                           [&] { return DownloadHeld(device, *display, progress); });
}

int TVant2VFDAbstract_CommunicationLayer::DownloadHeld(TDeviceInfo& device,
                                                       TVANT2VFDProjectData& data,
                                                       const ProgressCallback& progress) {
    CloseProtocol();
    TDisplayContent content;
    {
        // The session lives in this inner block, so it ends before ApplyDownload touches the data
        // set.
        Session session(*this, progress);
        session.Begin(false);
        int result = session.Open(device, false);
        if (result == rc::kOk) {
            // Requested only once the device is open, so a failed open sends no leave command.
            session.LeaveWhenDone();
            result = ReadDisplay(content, session);
        }
        // Nothing was changed, so the leave command's answer cannot fail the download.
        session.Abandon();
        if (result != rc::kOk) {
            return result;
        }
    }
    return ApplyDownload(content, data);
}

// The read order is map, characters, greeting, saver, picture address, picture, then block. With
// count 3 the total is 8: characters take steps 1 to 3, greeting 4, saver 5, address 6, picture 7
// and block 8.
int TVant2VFDAbstract_CommunicationLayer::ReadDisplay(TDisplayContent& content, Session& session) {
    TDisplayExchange exchange = Exchange();
    int result = exchange.Ask(kReadMap, {}, content.map);
    if (result != rc::kOk) {
        return result;
    }
    const bool everyCharacter = services_.options.LoadStandartChars;
    const std::size_t count =
        everyCharacter ? TFontMatrix::kGlyphCount : SelectedCount(content.map);
    const std::size_t total = count + kStepsAfterCharacters;
    result = ReadCharacters(exchange, session, everyCharacter, content, total);
    if (result != rc::kOk) {
        return result;
    }
    result = ReadGreeting(exchange, content.greeting);
    if (result != rc::kOk) {
        return result;
    }
    if (!session.Step(count + 1, total)) {
        return Cancelled();
    }
    result = exchange.Ask(kReadSaver, {}, content.saver);
    if (result != rc::kOk) {
        return result;
    }
    if (!session.Step(count + 2, total)) {
        return Cancelled();
    }
    result = ReadPicture(exchange, *ProtocolLayer, session, count + 3, total, content.picture);
    if (result != rc::kOk) {
        return result;
    }
    // The configuration block arrives through the protocol's settings control rather than a
    // display command. Its integrity is checked later, in ApplyDownload.
    result = ProtocolLayer->Control(TZEPT_ProtocolLayer::kReadSettings, content.block);
    if (result != rc::kOk) {
        return result;
    }
    return session.Step(total, total) ? rc::kOk : Cancelled();
}

// The block check comes first, so a damaged configuration returns before the font, greeting, saver
// or picture change. Each section is applied only when the data set has it, and the interface
// settings come last through ReadSettings.
int TVant2VFDAbstract_CommunicationLayer::ApplyDownload(const TDisplayContent& content,
                                                        TVANT2VFDProjectData& data) {
    if (!SettingsBlockIntact(content.block)) {
        return rc::kDeviceError;
    }
    if (TFontMatrix* font = data.Font()) {
        ApplyFont(content, *font);
    }
    if (TVFDData* display = data.VFD()) {
        ApplyDisplaySettings(content, *display);
    }
    // A picture that does not come back intact is left as it was.
    if (TGridMatrix* picture = data.Grid()) {
        ReadPictureBlock(content.picture, *picture);
    }
    return ReadSettings(data, content.block);
}

}  // namespace zt
