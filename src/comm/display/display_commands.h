#pragma once

#include <cstddef>
#include <cstdint>

// The commands of the customer displays (two lines of 20 cells of 5 x 7 dots), sent as frames
// of the display transport besides the frame protocol's own commands, and what they answer.
namespace zt::display {

// Writes text from the cursor position: [text bytes, kCarriageReturn].
inline constexpr std::uint8_t kWriteText = 0x60;
// The association map: which codes hold a user character (kMapSize bytes).
inline constexpr std::uint8_t kReadMap = 0x61;
// [code] -> the seven row bytes of its character.
inline constexpr std::uint8_t kReadGlyph = 0x62;
// [code, seven row bytes]: the code holds this user character from now on.
inline constexpr std::uint8_t kWriteGlyph = 0x63;
// [code]: the code shows its standard character again.
inline constexpr std::uint8_t kDropGlyph = 0x64;
// [text bytes, kCarriageReturn]: the greeting shown at power-up.
inline constexpr std::uint8_t kWriteGreeting = 0x65;
// -> the greeting, at most kMaxGreetingAnswer bytes.
inline constexpr std::uint8_t kReadGreeting = 0x66;
// [kind, minutes]: the screen saver.
inline constexpr std::uint8_t kWriteSaver = 0x67;
// -> [kind, minutes].
inline constexpr std::uint8_t kReadSaver = 0x68;
// -> the address of the user screen-saver picture in the display's data flash (2 bytes,
// little-endian).
inline constexpr std::uint8_t kPictureAddress = 0x69;
// -> the address of the Katakana and Slavonic character tables in the data flash (likewise).
inline constexpr std::uint8_t kFontTablesAddress = 0x6A;
// The display forgets its user screen-saver picture.
inline constexpr std::uint8_t kClearPicture = 0x6B;

inline constexpr std::uint8_t kCarriageReturn = 0x0D;

// Codes 0x20..0xFF may hold user characters.
inline constexpr int kFirstUserCode = 0x20;
inline constexpr int kCodeCount = 256;
inline constexpr std::size_t kMapSize = kCodeCount / 8;
inline constexpr std::size_t kGlyphRows = 7;
inline constexpr std::size_t kSaverSize = 2;
inline constexpr std::size_t kAddressSize = 2;
// Two lines of 20 characters and the carriage return.
inline constexpr std::size_t kLineLength = 20;
inline constexpr std::size_t kMaxGreetingAnswer = 2 * kLineLength + 1;

// The display stores what a command gave it before it takes the next one.
inline constexpr int kStoreWaitMs = 200;

}  // namespace zt::display
