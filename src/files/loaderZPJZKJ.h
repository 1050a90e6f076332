#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "files/importModelChooser.h"
#include "files/loaderKDF2.h"
#include "files/loadmanager.h"

namespace zt {

class TAbstractVantDeCompiler;

namespace zpj {
inline constexpr std::size_t kMinFileSize = 16;
inline constexpr std::size_t kMaxFileSize = 0x400000;
// The key counts of the catalogue's keyboards: a layout asks for the first that holds it.
inline constexpr std::array<int, 7> kKeyCounts = {32, 64, 65, 96, 105, 128, 129};
inline constexpr int kKeyCountBeyondTable = 128;
// No keyboard of the format is wider or higher; a larger layout is a damaged file.
inline constexpr std::int32_t kMaxSide = 32;
// The column and row that mark the reader's pseudo-key, and a range not yet begun.
inline constexpr std::uint8_t kNoCell = 255;

// Opcodes of the project stream.
inline constexpr std::uint8_t kEndKey = 0x01;
inline constexpr std::uint8_t kNothing = 0x02;
inline constexpr std::uint8_t kLayersAndTracks = 0x21;
inline constexpr std::uint8_t kCapsNum = 0x22;
inline constexpr std::uint8_t kInterCharDelay = 0x23;
inline constexpr std::uint8_t kLayer = 0x24;
inline constexpr std::uint8_t kAutoRepeat = 0x25;
inline constexpr std::uint8_t kClick = 0x26;
inline constexpr std::uint8_t kKeyType = 0x27;
inline constexpr std::uint8_t kIgnoredByte = 0x28;
inline constexpr std::uint8_t kPlace = 0x40;
inline constexpr std::uint8_t kCopyTo = 0x41;
inline constexpr std::uint8_t kIgnoredPair1 = 0x42;
inline constexpr std::uint8_t kIgnoredPair2 = 0x43;
inline constexpr std::uint8_t kDown = 0x90;
inline constexpr std::uint8_t kUp = 0x91;
inline constexpr std::uint8_t kIgnoredBlockFirst = 0x92;  // 0x92, 0x93 and 0x94
inline constexpr std::uint8_t kIgnoredBlockLast = 0x94;
inline constexpr std::uint8_t kScrambleKey = 0x95;
inline constexpr std::uint8_t kMerge = 0x96;
}  // namespace zpj

// The reader of the project files of the maker's earlier loader, Tivorex: ZPJ for PS/2
// keyboards, ZKJ for RS232 keyboards. A file is a two-byte header and a stream of one-byte
// opcodes with their operands; key macros are in the first generation's device encoding.
//
// Opcode 0x95 sets a key with which the rest of the file is scrambled; unmasking that key
// needs a table of the earlier program's that this program does not have, so a file that sets
// one is refused with kFileScrambled (a 0x95 that ends scrambling, of length 0, is read).
class TZPJZKJ_SaveLoadObject {
  public:
    // isZKJ: an RS232 project, whose macros are read as characters.
    TZPJZKJ_SaveLoadObject(std::span<const std::uint8_t> file, bool isZKJ);

    // Reads the stream into four new parts (key matrix, PS/2, RS232, reader) and gives the
    // key count that the layout asks models for. 0; 101 a stream too short for its header,
    // an unknown opcode, a missing operand, a layer above 3 or a layout over 32 x 32;
    // kFileScrambled a scrambled file. The parts' values are those of the stream; the loader
    // validates them.
    int Parse(TRootDataParts& parts, int& keyCount);

  private:
    std::span<const std::uint8_t> file_;
    const TAbstractVantDeCompiler& decompiler_;
};

// Reads a file's bytes (isZKJ as above), lets the user choose the model among those that fit
// and appends the parts to the (empty) data list with the chosen Family and Model, validated.
// 0; 1 the choice cancelled; 103 a file over 4 MiB; 101 one under 16 bytes or a key holding
// more than a KDF file can (KeysFitVersion2File, asked before the model); the results of
// Parse. On anything but 0 the list is left as it was.
int ImportTivorexProject(std::span<const std::uint8_t> file, bool isZKJ,
                         TImportModelChooser& chooser, TAbstractRootDataList& data);

// The two import formats over one reader; the file's own extension says which it is.
class TZKJ_Loader final : public TAbstractLoader {
  public:
    explicit TZKJ_Loader(TImportModelChooser& chooser);
    // 100 cannot open; 104 read error; else as ImportTivorexProject.
    int Load(const std::string& fileName, TAbstractRootDataList& data) override;

  private:
    TImportModelChooser& chooser_;
};

class TZPJ_Loader final : public TAbstractLoader {
  public:
    explicit TZPJ_Loader(TImportModelChooser& chooser);
    int Load(const std::string& fileName, TAbstractRootDataList& data) override;

  private:
    TImportModelChooser& chooser_;
};

}  // namespace zt
