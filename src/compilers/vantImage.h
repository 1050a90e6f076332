#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace zt::vant {

// The memory image of the first-generation devices (VANT and QEL keyboards, the PYX reader):
//
//   0      2       device code, filled in by the communication layer
//   2      1       k, the number of key slots per layer
//   3      1       flags (below)
//   4      2nk     16-bit offsets of the key records, layer by layer, slot by slot
//   4+2nk  6       16-bit offsets of the records of tracks 1, 2 and 3
//   10+2nk ...     the records
//
// n is the number of layers (1..4). 16-bit values are little-endian and every offset counts
// from the first byte of the image. Key and track records have one form: a length byte, a
// flags byte, that many bytes, a second length byte and that many bytes.

inline constexpr std::size_t kKeyCountOffset = 2;
inline constexpr std::size_t kFlagsOffset = 3;
inline constexpr std::size_t kOffsetTable = 4;
inline constexpr std::size_t kTrackCount = 3;
inline constexpr std::size_t kMaxKeySlots = 255;  // k is one byte

// Image flags.
inline constexpr std::uint8_t kTrackEnabledBits = 0x07;  // bit t-1: track t is enabled
inline constexpr int kLayerCountShift = 4;               // bits 4-5: n - 1
inline constexpr std::uint8_t kLayerCountMask = 0x03;
inline constexpr std::uint8_t kFlagAlwaysSet = 0x40;
inline constexpr std::uint8_t kFlagCapsNumCorrection = 0x80;

// Key record flags. The click length is coded in bits 1-3.
inline constexpr std::uint8_t kKeyAutoRepeat = 0x01;
inline constexpr std::array<std::uint8_t, 4> kClickCodes{0x00, 0x02, 0x08, 0x0C};
inline constexpr int kClickShift = 1;
inline constexpr std::uint8_t kClickMask = 0x07;
inline constexpr std::uint8_t kNoRecordClick = 0x07;  // the click field of the empty record
// RS232 only: the key is no macro; its one down byte is the command.
inline constexpr std::uint8_t kKeyNotMacro = 0x20;

// Track record flags.
inline constexpr std::uint8_t kTrackSentinels = 0x01;
inline constexpr std::uint8_t kTrackLRC = 0x02;

// The record of a key slot without content, of a disabled track and of a track that could
// not be compiled.
inline constexpr std::array<std::uint8_t, 3> kEmptyRecord{0x00, 0x0F, 0x00};

// Command bytes of the sequences: on PS/2 each follows the prefix byte; RS232 sends the
// key-type commands bare and only pauses with the prefix.
inline constexpr std::uint8_t kCommandPrefix = 0xFF;
inline constexpr std::uint8_t kLockLayer = 0x00;       // + layer
inline constexpr std::uint8_t kShiftLayerDown = 0x10;  // + layer
inline constexpr std::uint8_t kShiftLayerUp = 0x20;    // + layer
inline constexpr std::uint8_t kStepLayerUp = 0x30;
inline constexpr std::uint8_t kStepLayerDown = 0x40;
inline constexpr std::uint8_t kPause = 0x50;  // + tenths of a second
inline constexpr std::int32_t kMaxPause = 15;

constexpr std::size_t HeaderSize(std::size_t layers, std::size_t slots) {
    return kOffsetTable + 2 * layers * slots + 2 * kTrackCount;
}
constexpr std::size_t KeyOffsetEntry(std::size_t layer, std::size_t slot, std::size_t slots) {
    return kOffsetTable + 2 * (layer * slots + slot);
}
// Tracks are numbered 1..3.
constexpr std::size_t TrackOffsetEntry(std::size_t track, std::size_t layers, std::size_t slots) {
    return kOffsetTable + 2 * (layers * slots + track - 1);
}

// One record, read in place; both parts lie inside the image they were read from.
struct TVantRecord {
    std::uint8_t Flags = 0;
    std::span<const std::uint8_t> First;   // the down part of a key, the header of a track
    std::span<const std::uint8_t> Second;  // the up part, the terminator
};

// An image whose every offset has been checked: each names a whole record that starts after
// the offset tables and ends inside the image.
struct TVantImageView {
    std::size_t Slots = 0;   // k
    std::size_t Layers = 0;  // n, 1..4
    std::uint8_t Flags = 0;
    std::vector<TVantRecord> Keys;  // n * k records, layer by layer
    std::array<TVantRecord, kTrackCount> Tracks{};

    const TVantRecord& Key(std::size_t layer, std::size_t slot) const {
        return Keys[layer * Slots + slot];
    }
};

// Reads the structure of an image that came from outside. Nothing when the image is too short
// for its offset tables or an offset names a record that is not wholly inside the image.
std::optional<TVantImageView> ReadVantImage(std::span<const std::uint8_t> image);

// The device keeps a descriptor in the last 32 bytes of its memory, and its stored image is
// the compiled image followed by one check byte, whose length the descriptor holds in 16 bits.
inline constexpr std::size_t kDescriptorArea = 32;
inline constexpr std::size_t kCheckByteSize = 1;
inline constexpr std::size_t kMaxStoredImage = 0xFFFF;

// Whether a compiled image of this size, with its check byte, fits into the memory below the
// descriptor area of a device with this memory size (a device that reports no size, or a
// negative one, has no room).
bool VantImageFits(std::size_t imageSize, std::int64_t memorySize);

// rc::kOk when it fits, else rc::kImageTooLarge; checked before anything is sent.
int CheckVantImageFit(std::size_t imageSize, std::int64_t memorySize);

}  // namespace zt::vant
