/*
 * Reads and writes .kdf project files, both from disk and from bytes in memory. On load, the
 * file's size is checked and its signature picks the generation. The checksum trailer is then
 * verified, the tag tree is parsed into parts held in local storage, and each key is checked
 * against version-2 limits. Only after all of that does Deliver hand the parts to the data list.
 * On save, a version-2 tag tree is built from the data list, followed by the fixed header, the
 * tree and the checksum; a result over the size limit is refused. Load and Save wrap the byte
 * functions with whole-file reads and writes.
 */
#include "files/loaderKDFabstract.h"

#include <algorithm>

#include "base/errorcodes.h"
#include "files/file_io.h"
#include "files/keyBounds.h"
#include "files/loaderKDF2.h"
#include "files/loaderKDFOLD.h"
#include "model/checksums.h"
#include "model/datatemplate.h"

namespace zt {
namespace {

// Compares each signature character as an unsigned byte; a file shorter than the signature never
// matches.
bool StartsWith(std::span<const std::uint8_t> file, std::string_view signature) {
    return file.size() >= signature.size() &&
           std::equal(signature.begin(), signature.end(), file.begin(),
                      [](char expected, std::uint8_t actual) {
                          return static_cast<std::uint8_t>(expected) == actual;
                      });
}

// The bytes from an offset up to the checksum, when the checksum over them is right.
std::optional<std::span<const std::uint8_t>> CheckedContent(std::span<const std::uint8_t> file,
                                                            std::size_t offset) {
    // Without this guard the length computed below could wrap around; for example, a 17-byte file
    // checked from offset 15 is refused, since 15 + 4 = 19.
    if (file.size() < offset + kdf::kChecksumSize) {
        return std::nullopt;
    }
    // The content runs from offset up to, but not including, the 4-byte trailer; a 30-byte file at
    // offset 15 gives bytes 15..25, which is 11 bytes.
    const auto content = file.subspan(offset, file.size() - kdf::kChecksumSize - offset);
    ByteReader trailer(file.last(kdf::kChecksumSize));
    // The trailer reader holds exactly four bytes, so this U32 read always yields a value.
    if (Crc32Block(kdf::kChecksumStart, content) != *trailer.U32()) {
        return std::nullopt;
    }
    return content;
}

// Moves each part into the list, sets Family and Model, then runs validation to bring values into
// range. Callers reach it only after every check has passed, so a failed load leaves the list
// unchanged.
void Deliver(TRootDataParts& parts, std::int32_t family, std::int32_t model,
             TAbstractRootDataList& data) {
    for (auto& part : parts) {
        data.Add(std::move(part));
    }
    data.Family = family;
    data.Model = model;
    data.Validate();
}

int LoadOldFile(std::span<const std::uint8_t> file, TAbstractRootDataList& data) {
    // In old files the checksum covers everything after their signature.
    const auto content = CheckedContent(file, kdf::kOldSignature.size());
    if (!content) {
        return rc::kFileCorrupt;
    }
    ByteReader tree(*content);
    TKDF_1_SaveLoadObject root;
    TKDF1Project project;
    // The tree, its conversion and the key bounds are all checked before anything reaches the
    // list, and any failure counts as a corrupt file.
    if (!root.ReadNode(tree) || !KDF1ToDataList(root, project) ||
        !KeysFitVersion2File(project.Parts)) {
        return rc::kFileCorrupt;
    }
    Deliver(project.Parts, project.Family, project.Model, data);
    return rc::kOk;
}

int LoadVersion2File(std::span<const std::uint8_t> file, TAbstractRootDataList& data) {
    const auto content = CheckedContent(file, kdf::kHeaderLengthOffset);
    // The content must hold at least 9 bytes (header length through model), so the reads below can
    // be dereferenced without checks.
    if (!content || content->size() < kdf::kRootOffset - kdf::kHeaderLengthOffset) {
        return rc::kFileCorrupt;
    }
    // The format version and the reserved word are not examined.
    ByteReader header(*content);
    const std::uint16_t headerLength = *header.U16();
    // Positions here are relative to file offset 15: family is at 20 - 15 = 5 and model follows at
    // 7.
    header.Seek(kdf::kFamilyOffset - kdf::kHeaderLengthOffset);
    const std::uint16_t family = *header.U16();
    const std::uint16_t model = *header.U16();
    // The root starts headerLength bytes into the content; a written file has 9 there, which is
    // file offset 24. A length past the content's end makes the file corrupt.
    if (!header.Seek(headerLength)) {
        return rc::kFileCorrupt;
    }
    TKDF2SaveLoadObject root;
    TRootDataParts parts;
    // No node holds more than a key may, but the sequences of a key or a layer given more than
    // once add up.
    if (!root.ReadNode(header) || !KDF2ToDataList(root, parts) || !KeysFitVersion2File(parts)) {
        return rc::kFileCorrupt;
    }
    Deliver(parts, family, model, data);
    return rc::kOk;
}

}  // namespace

TKDFSaveLoadObject::TKDFSaveLoadObject()
    : TAbstractLoader(kOpen | kSave, ".KDF", "Keyboard data file (*.kdf)") {}

int TKDFSaveLoadObject::Load(const std::string& fileName, TAbstractRootDataList& data) {
    std::vector<std::uint8_t> file;
    const int result = ReadWholeFile(fileName, 0, kdf::kMaxFileSize, file);
    return result == rc::kOk ? LoadFromBytes(file, data) : result;
}

int TKDFSaveLoadObject::Save(const std::string& fileName, const TAbstractRootDataList& data) {
    std::vector<std::uint8_t> file;
    // The bytes are built completely before any write, so data the format cannot carry never
    // touches the file.
    const int result = SaveToBytes(data, file);
    return result == rc::kOk ? WriteWholeFile(fileName, file) : result;
}

int TKDFSaveLoadObject::LoadFromBytes(std::span<const std::uint8_t> file,
                                      TAbstractRootDataList& data) {
    if (file.size() > kdf::kMaxFileSize) {
        return rc::kFileTooBig;
    }
    // Too short to hold a signature and a checksum: damaged, not "too big".
    if (file.size() < kdf::kMinFileSize) {
        return rc::kFileCorrupt;
    }
    // The old signature is the shorter one and is tested first.
    if (StartsWith(file, kdf::kOldSignature)) {
        return LoadOldFile(file, data);
    }
    if (StartsWith(file, kdf::kSignature)) {
        return LoadVersion2File(file, data);
    }
    return rc::kFileFormat;
}

int TKDFSaveLoadObject::SaveToBytes(const TAbstractRootDataList& data,
                                    std::vector<std::uint8_t>& file) {
    TKDF2SaveLoadObject root(kdf2::kRoot);
    // Conversion fails when the data list holds more than the tree can carry, and that is reported
    // as a write error.
    if (!KDF2FromDataList(data, root)) {
        return rc::kFileWrite;
    }
    ByteWriter out;
    // Layout: signature at 0..14, header length at 15, version at 17, reserved word at 18, family
    // at 20, model at 22, and the root at 24, which is 15 + kHeaderLength.
    out.Bytes(kdf::kSignature);
    out.U16(kdf::kHeaderLength);
    out.U8(kdf::kFormatVersion);
    out.U16(0);  // reserved
    // Family and Model are stored in 16 bits, and loading reads them back as values 0..65535.
    out.U16(static_cast<std::uint16_t>(data.Family));
    out.U16(static_cast<std::uint16_t>(data.Model));
    if (!root.WriteNode(out)) {
        return rc::kFileWrite;
    }
    // The checksum covers everything after the signature through the end of the tree, which is
    // exactly what CheckedContent verifies at offset 15 on load.
    const auto covered =
        std::span<const std::uint8_t>(out.Data()).subspan(kdf::kHeaderLengthOffset);
    out.U32(Crc32Block(kdf::kChecksumStart, covered));
    // A larger file could not be opened again.
    if (out.Size() > kdf::kMaxFileSize) {
        return rc::kFileWrite;
    }
    // The output vector is replaced only when every step has succeeded.
    file = out.Take();
    return rc::kOk;
}

}  // namespace zt
