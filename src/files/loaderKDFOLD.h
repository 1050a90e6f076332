#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "files/loaderKDF2.h"
#include "model/bytes.h"

namespace zt {

// The tags of the old KDF files' tree (the maker's earlier configuration tool). Tags with bit
// 15 set are containers.
namespace kdf1 {
inline constexpr std::uint16_t kContainerBit = 0x8000;

// Root tags: the kind of project.
inline constexpr std::uint16_t kZeptPS2 = 0xB001;
inline constexpr std::uint16_t kZeptRS232 = 0xB002;
inline constexpr std::uint16_t kZeptUSB = 0xB003;
inline constexpr std::uint16_t kZeptPS2Fingerprint = 0xB004;
inline constexpr std::uint16_t kFingerprintKeyboard = 0xB006;
inline constexpr std::uint16_t kVantPS2 = 0xB064;
inline constexpr std::uint16_t kVantRS232 = 0xB065;
inline constexpr std::uint16_t kQel = 0xB066;
inline constexpr std::uint16_t kPyx = 0xB067;

// Children of a root.
inline constexpr std::uint16_t kPS2Interface = 0xB300;
inline constexpr std::uint16_t kRS232Interface = 0xB400;
inline constexpr std::uint16_t kUSBInterface = 0xB500;
inline constexpr std::uint16_t kReader = 0xA014;
inline constexpr std::uint16_t kQelReader = 0x9700;
inline constexpr std::uint16_t kPyxReader = 0x9800;
inline constexpr std::uint16_t kLayoutHigh = 0xA000;  // 0xA0nn: the QEL layout nn

// Settings leaves of the interface nodes and the reader.
inline constexpr std::uint16_t kPS2Settings = 0x0300;  // also the first generation's RS232
inline constexpr std::uint16_t kModularRS232Settings = 0x0400;
inline constexpr std::uint16_t kUSBSettings = 0x0500;
inline constexpr std::uint16_t kTrackSettings = 0x0200;

// A key (0x90kk, kk its index) and what it holds.
inline constexpr std::uint16_t kKeyHigh = 0x9000;
inline constexpr std::uint16_t kKeyTypeAndShape = 0x0110;
inline constexpr std::uint16_t kCaption = 0x0120;
inline constexpr std::uint16_t kLabel = 0x0180;
inline constexpr std::uint16_t kFirstLayer = 0x9301;  // layers 0..3: 0x9301..0x9304
inline constexpr std::uint16_t kLayerSettings = 0x0150;
inline constexpr std::uint16_t kDown = 0x0160;
inline constexpr std::uint16_t kUp = 0x0170;

// The fingerprint module (0x9000 under an interface node) and what it holds.
inline constexpr std::uint16_t kFingerprint = 0x9000;
inline constexpr std::uint16_t kUser = 0x0001;
inline constexpr std::uint16_t kMacroCharacters = 0x0002;
inline constexpr std::uint16_t kModuleSettings = 0x0003;
inline constexpr std::uint16_t kMacro = 0x0006;
inline constexpr std::uint16_t kPasswordKeys = 0xB000;

inline constexpr std::size_t kSequenceRecord = 5;
}  // namespace kdf1

// One node of an old KDF file's tree: its tag and either its data (a leaf) or the nodes
// below it (a container), which it owns. Serialised (little-endian): the tag, the node's
// length including these four bytes, then the data or the children one after the other.
class TKDF_1_SaveLoadObject {
  public:
    static constexpr std::size_t kHeaderSize = 4;
    // The format's own trees are seven levels deep.
    static constexpr int kMaxDepth = 16;

    std::uint16_t Tag = 0;
    std::vector<std::uint8_t> Data;
    std::vector<TKDF_1_SaveLoadObject> Children;

    bool IsContainer() const { return (Tag & kdf1::kContainerBit) != 0; }

    // Rebuilds this node from the serialised node at the reader's position, which the reader
    // passes. The reader holds exactly the bytes that contain the node. A container reads
    // children while at least a header's room is left in it (1 to 3 bytes after the last
    // child are ignored). A length below 4, a node reaching past its container, or a
    // nesting deeper than kMaxDepth make the file corrupt (false).
    bool ReadNode(ByteReader& container, int depth = 0);
};

// What an old file holds, converted into parts of today's data sets.
struct TKDF1Project {
    std::int32_t Family = 0;
    std::int32_t Model = 0;
    TRootDataParts Parts;
};

// Converts a parsed old root into parts, family and model by the kind of project its tag
// names; a root of no known kind gives no parts with family and model 0. False when the file
// is corrupt: a node shorter than the fields taken from it, a string or count running past
// its node, or more parts than any project has.
bool KDF1ToDataList(const TKDF_1_SaveLoadObject& root, TKDF1Project& project);

}  // namespace zt
