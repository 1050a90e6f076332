#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/bytes.h"

namespace zt {

class TAbstractRootData;
class TAbstractRootDataList;

// The tags of a version-2 KDF file's tree and the data lengths the format gives them.
namespace kdf2 {
inline constexpr std::uint16_t kRoot = 0x0000;
inline constexpr std::uint16_t kPS2 = 0x1000;
inline constexpr std::uint16_t kRS232 = 0x1100;
inline constexpr std::uint16_t kOldUSB = 0x1200;  // older files; read only
inline constexpr std::uint16_t kUSB = 0x1201;
inline constexpr std::uint16_t kRS485 = 0x1300;
inline constexpr std::uint16_t kKeyMatrix = 0x2000;
inline constexpr std::uint16_t kFirstKey = 0x2100;  // + the key's index, 0..255
inline constexpr std::uint16_t kLabelSettings = 0x2200;
inline constexpr std::uint16_t kKeyType = 0x2401;
inline constexpr std::uint16_t kCaption = 0x2402;
inline constexpr std::uint16_t kShape = 0x2403;
inline constexpr std::uint16_t kLayerActions = 0x2404;
inline constexpr std::uint16_t kLabel = 0x2405;
inline constexpr std::uint16_t kFirstLayer = 0x2500;  // + the layer, 0..3
inline constexpr std::uint16_t kDown = 0x2600;
inline constexpr std::uint16_t kUp = 0x2700;
inline constexpr std::uint16_t kReader = 0x3000;
inline constexpr std::uint16_t kFirstTrack = 0x3100;  // + the record, 0..3
inline constexpr std::uint16_t kHeader = 0x3200;
inline constexpr std::uint16_t kTerminator = 0x3201;
inline constexpr std::uint16_t kPowerModule = 0x4000;
inline constexpr std::uint16_t kPowerModulePlaceholder = 0x4100;
inline constexpr std::uint16_t kFingerprint = 0x5000;
inline constexpr std::uint16_t kFingerprintMacro = 0x5001;
inline constexpr std::uint16_t kFingerprintUser = 0x5002;
inline constexpr std::uint16_t kFingerprintPassword = 0x5003;
inline constexpr std::uint16_t kDisplay = 0x6000;
inline constexpr std::uint16_t kFont = 0x6100;
inline constexpr std::uint16_t kFirstGlyph = 0x6101;  // + the glyph, 0..223
inline constexpr std::uint16_t kSaverPicture = 0x6500;
inline constexpr std::uint16_t kTouch = 0x7000;
inline constexpr std::uint16_t kTouchMacro = 0x7001;
inline constexpr std::uint16_t kTouchUser = 0x7002;
inline constexpr std::uint16_t kTouchPassword = 0x7003;

// The tags of a module that recognises its users: the module, the macro for a user it does
// not know, a user, and a user's password.
struct TUserModuleTags {
    std::uint16_t Module;
    std::uint16_t Macro;
    std::uint16_t User;
    std::uint16_t Password;
};
inline constexpr TUserModuleTags kFingerprintTags{kFingerprint, kFingerprintMacro, kFingerprintUser,
                                                  kFingerprintPassword};
inline constexpr TUserModuleTags kTouchTags{kTouch, kTouchMacro, kTouchUser, kTouchPassword};

inline constexpr std::size_t kPS2Length = 11;
inline constexpr std::size_t kRS232Length = 13;
inline constexpr std::size_t kOldUSBLength = 5;
inline constexpr std::size_t kUSBLength = 6;
inline constexpr std::size_t kRS485Length = 15;
inline constexpr std::size_t kKeyMatrixLength = 5;
inline constexpr std::size_t kLabelSettingsLength = 7;
inline constexpr std::size_t kLayerLength = 2;
inline constexpr std::size_t kTrackLength = 3;
inline constexpr std::size_t kPowerModuleLength = 13;
inline constexpr std::size_t kAccessCodeField = 8;
inline constexpr std::size_t kUserModuleLength = 2;
inline constexpr std::size_t kDisplayLength = 62;
inline constexpr std::size_t kLineField = 21;
inline constexpr std::size_t kGlyphLength = 8;
inline constexpr std::size_t kSaverPictureLength = 1522;

// Keys are numbered by the low byte of their tag.
inline constexpr std::size_t kMaxKeys = 256;

// A node holds at most this much data: its length is kept in 16 bits.
inline constexpr std::size_t kMaxDataLength = 0xFFFF;
// A string's data: its 16-bit length, then its bytes. A sequence's: its 16-bit count, then
// each element's kind (a byte) and value (16 bits).
inline constexpr std::size_t kCountSize = 2;
inline constexpr std::size_t kElementSize = 3;
// What one node can carry, and so the most a key's caption or label (65,533 bytes) and each of
// its sequences (21,844 elements) may hold in any project file.
inline constexpr std::size_t kMaxStringLength = kMaxDataLength - kCountSize;
inline constexpr std::size_t kMaxSequenceLength = (kMaxDataLength - kCountSize) / kElementSize;
}  // namespace kdf2

// One node of a version-2 KDF file's tag tree: its tag, its data and the nodes below it, which
// it owns. Serialised (little-endian): the node size (12 + the data length + the sizes of the
// children), the data length, the number of children, the tag, the data, then the children.
class TKDF2SaveLoadObject {
  public:
    static constexpr std::size_t kHeaderSize = 12;
    // The format's own trees are five levels deep; a newer file may nest unknown nodes deeper,
    // but no file nests this deep.
    static constexpr int kMaxDepth = 16;
    static constexpr std::size_t kMaxDataLength = kdf2::kMaxDataLength;

    TKDF2SaveLoadObject() = default;
    explicit TKDF2SaveLoadObject(std::uint16_t tag) : Tag(tag) {}

    std::uint16_t Tag = 0;
    std::vector<std::uint8_t> Data;
    std::vector<TKDF2SaveLoadObject> Children;

    // Rebuilds this node and its children from the serialised node at the reader's position,
    // which the reader passes. The reader holds exactly the bytes that contain the node: a
    // node, its data or a child reaching past them, a data length above kMaxDataLength or a
    // nesting deeper than kMaxDepth make the file corrupt (false; the node is then
    // incomplete).
    bool ReadNode(ByteReader& container, int depth = 0);

    // Serialises the node and its children; false (and the writer holds part of it) when a
    // node's data is longer than kMaxDataLength.
    [[nodiscard]] bool WriteNode(ByteWriter& out) const;
    std::size_t GetNodeSize() const;

    // Frees the children; tag and data stay.
    void Clear() { Children.clear(); }
    // Appends a child with a tag and returns it; the reference lives until the next child is
    // added.
    TKDF2SaveLoadObject& AddChild(std::uint16_t tag);
};

using TRootDataParts = std::vector<std::unique_ptr<TAbstractRootData>>;

// Appends one new part per known child of the root, in file order, each created without a
// content manager; unknown nodes and nodes whose data length is not the one required are
// skipped. False when the tree is corrupt: a node's data is shorter than its fields, a
// string or count runs past its node, a key matrix is larger than the file can number, or
// the file holds more parts than any project has. The parts' values are taken as they are:
// the loader validates them.
bool KDF2ToDataList(const TKDF2SaveLoadObject& root, TRootDataParts& parts);

// The most parts a file may hold: a modular keyboard has up to eight modules and three
// settings parts; every other project has fewer.
inline constexpr std::size_t kMaxFileParts = 64;

// Rebuilds the root's children from the parts of a data set, one node per part of a known
// class in list order. False when a part holds more than the format can carry: a used key
// past the 256th, a matrix side above 255, a sequence of more than 65535 elements or a string
// longer than 65535 bytes (WriteNode refuses data that grows too long in other ways).
[[nodiscard]] bool KDF2FromDataList(const TAbstractRootDataList& data, TKDF2SaveLoadObject& root);

}  // namespace zt
