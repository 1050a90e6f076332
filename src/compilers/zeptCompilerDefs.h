#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zt {

// A compiled block, a key's encoded part, a whole device image.
using TBytes = std::vector<std::uint8_t>;

// The constants of the second-generation configuration formats (VANT2 keyboards, PYX2 readers
// and ZEPT keyboards): the sequence encodings, the blocks and the linked image. The compilers,
// the linker and the decompilers all take them from here, so each layout is declared once.
namespace zept {

// --- Sequence encodings ---

// A data byte FE or FF is written as FE followed by the byte XOR 0x20; FF introduces a device
// command whose byte follows.
inline constexpr std::uint8_t kCommandPrefix = 0xFF;
inline constexpr std::uint8_t kEscapePrefix = 0xFE;
inline constexpr std::uint8_t kEscapeXor = 0x20;

// USB key elements come in runs; a marker opens a run of key downs, key ups or clicks.
inline constexpr std::uint8_t kUsbRunClick = 0xFB;
inline constexpr std::uint8_t kUsbRunDown = 0xFC;
inline constexpr std::uint8_t kUsbRunUp = 0xFD;

// Device commands (the byte after the command prefix). Layer commands add the layer 0..3.
inline constexpr std::uint8_t kCmdShiftDown = 0x20;
inline constexpr std::uint8_t kCmdShiftUp = 0x28;
inline constexpr std::uint8_t kCmdLock = 0x30;
inline constexpr std::uint8_t kCmdFreeAccess = 0x35;
inline constexpr std::uint8_t kCmdStepUp = 0x38;
inline constexpr std::uint8_t kCmdStepDown = 0x39;
inline constexpr std::uint8_t kCmdPause = 0x50;  // plus the pause in tenths of a second
inline constexpr std::int32_t kMaxPause = 15;    // the longest pause one command holds
inline constexpr std::uint8_t kCmdNumOff = 0x60;
inline constexpr std::uint8_t kCmdNumOn = 0x61;
inline constexpr std::uint8_t kCmdCapsOff = 0x62;
inline constexpr std::uint8_t kCmdCapsOn = 0x63;
inline constexpr std::uint8_t kLayerCommandSpan = 4;  // layers 0..3 after a layer command

// Reader commands that the ZEPT reader module's table ends with; their meaning belongs to the
// module's firmware.
inline constexpr std::uint8_t kCmdReaderA4 = 0xA4;
inline constexpr std::uint8_t kCmdReaderA5 = 0xA5;
inline constexpr std::uint8_t kCmdReaderA6 = 0xA6;
inline constexpr std::uint8_t kCmdReader9C = 0x9C;

// The limits of parts, blocks and images are in abstractcompiler.h; those of merged keys and
// users in compile_checks_encoding.h, whose checks report content past them.

// --- Key records and layer blocks ---

// Flags byte of a key record.
inline constexpr std::uint8_t kKeyFlagAutoRepeat = 0x01;
inline constexpr int kKeyFlagClickShift = 1;   // bits 1-2
inline constexpr int kKeyFlagAccessShift = 3;  // bits 3-4
inline constexpr std::uint8_t kTwoBitMask = 0x03;

// --- Reader blocks ---

inline constexpr std::size_t kVant2ReaderSlots = 3;
inline constexpr std::size_t kVant2AdvancedReaderSlots = 4;
// A second-generation reader block shorter than this holds no track record.
inline constexpr std::size_t kVant2ReaderMinBlock = 10;

// The ZEPT reader module's table: 64 characters 0x20..0x5F, header and terminator of tracks
// 1..3, two unused entries and four commands.
inline constexpr std::uint16_t kZeptReaderEntries = 76;
inline constexpr std::uint8_t kZeptReaderFirstChar = 0x20;
inline constexpr std::size_t kZeptReaderChars = 64;
inline constexpr std::size_t kZeptReaderTrackEntry = 64;  // header of track 1; + 2 per track
inline constexpr std::size_t kZeptReaderTracks = 3;
inline constexpr std::size_t kZeptReaderCommandEntry = 72;  // A4, A5, A6, then 9C

// --- Fingerprint and touch-memory blocks ---

// The ZEPT fingerprint table: 97 user entries, then the entry of the unrecognised user.
inline constexpr std::uint8_t kZeptKynEntries = 98;
inline constexpr std::size_t kZeptKynDefaultEntry = 97;
// A touch-memory user record says that one byte of access level follows.
inline constexpr std::uint8_t kTouchAccessLevelLength = 1;

// --- The second-generation device image ---

// VANT2 keyboards and PYX2 readers store every block under module type 6; the module number
// says what the block is.
inline constexpr std::uint8_t kVant2ModuleType = 6;
inline constexpr std::uint8_t kVant2KeyMatrixModule = 1;  // block index = layer
inline constexpr std::uint8_t kVant2ReaderModule = 2;
inline constexpr std::uint8_t kVant2FingerprintModule = 3;
inline constexpr std::uint8_t kVant2TouchModule = 4;
// A ZEPT keyboard stores its fingerprint block under module number 0.
inline constexpr std::uint8_t kZeptFingerprintModuleNumber = 0;

// Header: mark, version, the size twice, five zero bytes (the device's firmware header has a
// non-zero byte 12, so the two are never confused), the header CRC, the module count twice.
inline constexpr std::uint8_t kImageMark = 0x55;
inline constexpr std::uint8_t kImageVersion = 0x01;
inline constexpr std::size_t kImageSizeOffset = 2;
inline constexpr std::size_t kImageSizeCopyOffset = 6;
inline constexpr std::size_t kImageFirmwareMarkOffset = 12;
inline constexpr std::size_t kImageCrcOffset = 15;
inline constexpr std::size_t kImageHeaderSize = 16;  // the CRC covers bytes 0..15
inline constexpr std::uint8_t kImageCrcStart = 0xFF;
inline constexpr std::size_t kImageModuleCountOffset = 16;
inline constexpr std::size_t kImageModuleTableOffset = 18;
// The decompilers take nothing shorter for an image.
inline constexpr std::size_t kImageMinLength = 32;

inline constexpr std::size_t kEntrySize = 12;
inline constexpr std::uint8_t kEntryKindModule = 1;
inline constexpr std::uint8_t kEntryKindBlock = 2;
inline constexpr std::size_t kBlockTableHeaderSize = 2;  // the block count, twice

}  // namespace zept

// Appends a data byte, escaped. Inline: every byte of every key record passes here.
inline void AppendEscaped(TBytes& out, std::uint8_t byte) {
    if (byte == zept::kEscapePrefix || byte == zept::kCommandPrefix) {
        out.push_back(zept::kEscapePrefix);
        out.push_back(static_cast<std::uint8_t>(byte ^ zept::kEscapeXor));
        return;
    }
    out.push_back(byte);
}
void AppendEscaped(TBytes& out, std::span<const std::uint8_t> bytes);
// Appends a device command: the prefix and the command byte.
void AppendCommand(TBytes& out, std::uint8_t command);

// The record of one encoded sequence in the reader tables and the fingerprint and touch-memory
// blocks: two reserved zero bytes, the length, the bytes, a closing zero byte. The encoding
// must be at most 255 bytes long.
TBytes SequenceRecordOf(std::span<const std::uint8_t> encoded);

}  // namespace zt
