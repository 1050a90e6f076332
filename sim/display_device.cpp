/*
 * Implements the customer display on top of Vant2Device. Handle lets the base answer first and
 * only then spoils the settings block when damagedSettings is set. AnswerModelCommand answers the
 * display's own commands and returns nullopt for any other. User glyphs live in userGlyphs_ but
 * show only where the association map's bit is clear. map_ starts all ones, so every code shows
 * its standard character until a glyph is written. The picture commands work on the base's memory,
 * which is the data flash, at pictureAddress.
 */
#include "sim/display_device.h"

#include <algorithm>
#include <string>

#include "model/checksums.h"

namespace zt::sim {
namespace {

constexpr int kFirstUserCode = 0x20;
constexpr std::uint8_t kReadSettingsBlock = 0x06;
constexpr std::uint8_t kErased = 0xFF;

// The factory's configuration block: macro repeat 40 and 250, 9600 baud without parity, HID,
// character set 12 and code page 6 (Russia), CRC-8 from 0xFF over the bytes before it.
std::array<std::uint8_t, Vant2Device::kSettingsSize> FactorySettings() {
    // The last byte is left 0 here and then overwritten with the CRC of all the bytes before it.
    std::array<std::uint8_t, Vant2Device::kSettingsSize> block{0, 0, 40, 0, 250, 0,  0x05, 0x10,
                                                               0, 0, 0,  0, 0,   12, 6,    0};
    block.back() = Crc8(0xFF, std::span(block).first(block.size() - 1));
    return block;
}

FrameAnswer Ok(std::vector<std::uint8_t> data = {}) {
    return FrameAnswer{0, std::move(data)};
}

// A refusal carries the base's refused status and no data, where Ok carries status 0.
FrameAnswer Refused() {
    return FrameAnswer{Vant2Device::kRefused, {}};
}

// Codes below 0x20 never hold a user character; the upper bound matters because callers pass int.
bool IsUserCode(int code) {
    return code >= kFirstUserCode && code <= 0xFF;
}

}  // namespace

FrameIdentity DisplayDevice::IdentityOf(std::uint16_t model) {
    FrameIdentity identity;
    identity.firmwareMajor = 2;
    identity.firmwareMinor = 3;
    identity.deviceCode = 417;
    identity.deviceTypeId = model;
    identity.modelLetters = {'D', 'V'};
    identity.flags = 0x01;
    identity.memoryUnits = 0x100;  // 64 KiB of data flash
    return identity;
}

// Every map bit set means that no code holds a user character; the greeting is on screen from
// construction on.
DisplayDevice::DisplayDevice(std::uint16_t model) : Vant2Device(IdentityOf(model)) {
    map_.fill(0xFF);
    const std::string greeting = "     KOVRA VFD";
    greeting_.assign(greeting.begin(), greeting.end());
    SetStoredSettings(FactorySettings());
    screen_.ShowText(greeting_);
}

std::optional<FrameAnswer> DisplayDevice::Handle(std::uint8_t command,
                                                 std::span<const std::uint8_t> data) {
    // Only an existing, non-empty answer to the settings read is spoiled: its last byte, the CRC,
    // is inverted (0x3C comes back as 0xC3), so the block fails its check.
    std::optional<FrameAnswer> answer = Vant2Device::Handle(command, data);
    if (answer && command == kReadSettingsBlock && displayFaults.damagedSettings &&
        !answer->data.empty()) {
        answer->data.back() ^= 0xFF;
    }
    return answer;
}

std::optional<FrameAnswer> DisplayDevice::AnswerModelCommand(std::uint8_t command,
                                                             std::span<const std::uint8_t> data) {
    switch (command) {
        // lastText_ keeps every byte received, while the screen shows the bytes only up to the
        // first carriage return.
        case kWriteText:
            lastText_.assign(data.begin(), data.end());
            screen_.WriteAtCursor(data);
            return Ok();
        case kReadMap:
            return Ok({map_.begin(), map_.end()});
        case kReadGlyph:
            return ReadGlyph(data);
        case kWriteGlyph:
            return WriteGlyph(data);
        case kDropGlyph:
            return DropGlyph(data);
        case kWriteGreeting:
            SetGreeting(data);
            return Ok();
        case kReadGreeting:
            return ReadGreeting();
        case kWriteSaver:
            return WriteSaver(data);
        case kReadSaver:
            return Ok({saverKind_, saverMinutes_});
        case kPictureAddress:
            // The address is sent low byte first.
            return Ok({static_cast<std::uint8_t>(pictureAddress),
                       static_cast<std::uint8_t>(pictureAddress >> 8)});
        case kTablesAddress:
            return Ok({static_cast<std::uint8_t>(kDefaultTablesAddress),
                       static_cast<std::uint8_t>(kDefaultTablesAddress >> 8)});
        case kClearPicture:
            ClearPicture();
            return Ok();
        default:
            return std::nullopt;
    }
}

DisplayDevice::Glyph DisplayDevice::StandardCharacter(int code) {
    Glyph rows{};
    for (std::size_t row = 0; row < kGlyphRows; ++row) {
        // The low five bits of each row are its dots; for example, code 0x41 gives row 0 = 195 &
        // 0x1F = 3 and row 1 = 267 & 0x1F = 11.
        rows[row] = static_cast<std::uint8_t>((code * static_cast<int>(row + 3) + 7 * row) & 0x1F);
    }
    return rows;
}

bool DisplayDevice::HoldsUserCharacter(int code) const {
    // Code 0x41 is bit 1 of map byte 8; a clear bit means the code holds a user character.
    return IsUserCode(code) && ((map_[code / 8] >> (code % 8)) & 1) == 0;
}

DisplayDevice::Glyph DisplayDevice::CharacterOf(int code) const {
    return HoldsUserCharacter(code) ? userGlyphs_[static_cast<std::size_t>(code)]
                                    : StandardCharacter(code);
}

void DisplayDevice::SetUserCharacter(int code, const Glyph& rows) {
    if (!IsUserCode(code)) {
        return;
    }
    userGlyphs_[static_cast<std::size_t>(code)] = rows;
    // Clearing the bit makes the glyph show; DropGlyph sets the bit again but leaves the rows in
    // userGlyphs_.
    map_[code / 8] = static_cast<std::uint8_t>(map_[code / 8] & ~(1 << (code % 8)));
}

void DisplayDevice::SetGreeting(std::span<const std::uint8_t> text) {
    // The greeting ends at the first carriage return, or at the end of the data if there is none.
    const auto end = std::find(text.begin(), text.end(), kCarriageReturn);
    greeting_.assign(text.begin(), end);
    // The display has two lines of 20 cells; what does not fit is lost.
    greeting_.resize(std::min(greeting_.size(), kGreetingSize));
}

std::span<const std::uint8_t> DisplayDevice::Picture() const {
    const std::span<const std::uint8_t> flash = Memory();
    // Both ends are clamped: an address past the flash gives an empty span, and one near its end
    // gives a short span.
    const std::size_t start = std::min<std::size_t>(pictureAddress, flash.size());
    return flash.subspan(start, std::min(kPictureSize, flash.size() - start));
}

FrameAnswer DisplayDevice::ReadGlyph(std::span<const std::uint8_t> data) const {
    // Codes below 0x20 are still answered, with their standard character, since CharacterOf falls
    // back to it.
    if (data.size() != 1) {
        return Refused();
    }
    const Glyph rows = CharacterOf(data[0]);
    return Ok({rows.begin(), rows.end()});
}

FrameAnswer DisplayDevice::WriteGlyph(std::span<const std::uint8_t> data) {
    // Exactly eight bytes are required: the code, then the seven rows.
    if (data.size() != 1 + kGlyphRows || !IsUserCode(data[0])) {
        return Refused();
    }
    Glyph rows{};
    std::copy(data.begin() + 1, data.end(), rows.begin());
    SetUserCharacter(data[0], rows);
    return Ok();
}

FrameAnswer DisplayDevice::DropGlyph(std::span<const std::uint8_t> data) {
    if (data.size() != 1 || !IsUserCode(data[0])) {
        return Refused();
    }
    map_[data[0] / 8] = static_cast<std::uint8_t>(map_[data[0] / 8] | (1 << (data[0] % 8)));
    return Ok();
}

FrameAnswer DisplayDevice::ReadGreeting() const {
    std::vector<std::uint8_t> text = greeting_;
    // With an overrun of 3 and greeting "HELLO", the answer is 40 bytes, the carriage return, then
    // 3 blanks, 44 bytes in all; without the fault it is "HELLO" and the carriage return, 6 bytes.
    if (displayFaults.greetingOverrun > 0) {
        // Both lines in full, the carriage return, and what should not be there.
        text.resize(kGreetingSize, ' ');
        text.push_back(kCarriageReturn);
        text.insert(text.end(), displayFaults.greetingOverrun, ' ');
        return Ok(std::move(text));
    }
    text.push_back(kCarriageReturn);
    return Ok(std::move(text));
}

FrameAnswer DisplayDevice::WriteSaver(std::span<const std::uint8_t> data) {
    if (data.size() != 2) {
        return Refused();
    }
    // Kind and minutes are kept as sent, with no range check.
    saverKind_ = data[0];
    saverMinutes_ = data[1];
    return Ok();
}

void DisplayDevice::ClearPicture() {
    std::vector<std::uint8_t>& flash = Memory();
    // The address is widened to size_t so that the sum compares with flash.size(); an address past
    // the flash makes both ends equal, so nothing is filled.
    const std::size_t end = std::min(flash.size(), std::size_t{pictureAddress} + kPictureSize);
    std::fill(flash.begin() + std::min<std::size_t>(pictureAddress, flash.size()),
              flash.begin() + static_cast<std::ptrdiff_t>(end), kErased);
}

}  // namespace zt::sim
