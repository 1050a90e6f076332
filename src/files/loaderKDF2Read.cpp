// The version-2 tree into parts: each known top-level node becomes one new part, created
// without a content manager and filled from the node and its children.

#include <algorithm>

#include "files/loaderKDF2.h"
#include "model/dataInterfaces.h"
#include "model/dataKYN.h"
#include "model/dataKeyMatrix.h"
#include "model/dataMSR.h"
#include "model/dataPWR.h"
#include "model/dataTouch.h"
#include "model/dataVFD.h"
#include "model/keyshapes.h"

namespace zt {
namespace {

using TNode = TKDF2SaveLoadObject;

// Reads the parts of one file. Field reads are checked: a node whose data is shorter than
// its fields, or a string or count that runs past its node, marks the file corrupt.
class TKDF2PartReader {
  public:
    // Turns each child of the root into at most one part, appended in file order. Nodes of unknown
    // tags add nothing. Returns false as soon as a node is found corrupt or the number of created
    // parts would pass kMaxFileParts.
    bool Read(const TNode& root, TRootDataParts& parts);

  private:
    // The data of a node, read field by field; a read that does not fit marks the file
    // corrupt when the node is done with (Check).
    static ByteReader Fields(const TNode& node) { return ByteReader(node.Data); }
    // The flag only ever goes from false to true, so one short field anywhere marks the whole file
    // corrupt. Read tests it after each top-level node.
    void Check(const ByteReader& fields) { corrupt_ = corrupt_ || fields.Failed(); }

    std::unique_ptr<TAbstractRootData> ReadPart(const TNode& node);
    std::unique_ptr<TAbstractRootData> ReadPS2(const TNode& node);
    std::unique_ptr<TAbstractRootData> ReadRS232(const TNode& node);
    std::unique_ptr<TAbstractRootData> ReadUSB(const TNode& node);
    std::unique_ptr<TAbstractRootData> ReadRS485(const TNode& node);
    std::unique_ptr<TAbstractRootData> ReadKeyMatrix(const TNode& node);
    void ReadLabelSettings(const TNode& node, TKeyMatrixData& matrix);
    void ReadKey(const TNode& node, TContainerAbstractKey& key);
    void ReadLayer(const TNode& node, TKeyLayer& layer);
    std::unique_ptr<TAbstractRootData> ReadReader(const TNode& node);
    std::unique_ptr<TAbstractRootData> ReadPowerModule(const TNode& node);
    // Shared by the fingerprint and touch modules, which differ only in their tags and in a user's
    // fields. readFields gets a reader over one user node's data.
    template <typename User, typename ReadFields>
    void ReadUserModule(const TNode& node, const kdf2::TUserModuleTags& tags,
                        TUserModuleData<User>& part, ReadFields readFields);
    std::unique_ptr<TAbstractRootData> ReadFingerprint(const TNode& node);
    std::unique_ptr<TAbstractRootData> ReadTouch(const TNode& node);
    std::unique_ptr<TAbstractRootData> ReadDisplay(const TNode& node);
    std::unique_ptr<TAbstractRootData> ReadFont(const TNode& node);
    std::unique_ptr<TAbstractRootData> ReadSaverPicture(const TNode& node);

    // Set through Check, by a key matrix too large to number, and by a touch user whose
    // access-level count is above one.
    bool corrupt_ = false;
};

// A missing byte reads as false; that the data was short is caught later by Check.
bool AsBool(std::optional<std::uint8_t> byte) {
    return byte.value_or(0) != 0;
}

// The unsigned value is reinterpreted as signed, so 0xFFFFFFFF becomes -1; a missing value gives
// 0.
std::int32_t AsInt(std::optional<std::uint32_t> value) {
    return static_cast<std::int32_t>(value.value_or(0));
}

// A sequence node's elements are appended as they are (no normalising). A node whose length
// is not that of its count, or that holds no element, leaves the sequence as it was.
void ReadSequence(const TNode& node, TKeySequence& sequence) {
    const std::vector<std::uint8_t>& data = node.Data;
    // Data of two bytes or fewer, including a count of 0, holds no element and leaves the sequence
    // unchanged.
    if (data.size() <= kdf2::kCountSize) {
        return;
    }
    // The count is little-endian: bytes 0x02 0x00 give 2, which requires exactly 2 + 3 × 2 = 8
    // bytes of data.
    const std::size_t count = data[0] | (data[1] << 8);
    if (data.size() != kdf2::kCountSize + kdf2::kElementSize * count) {
        return;
    }
    // The length has been checked: the elements are read straight from the data.
    for (std::size_t at = kdf2::kCountSize; at < data.size(); at += kdf2::kElementSize) {
        // Each element is a kind byte followed by a little-endian value. For example, 0x05 0x34
        // 0x12 adds kind 5 with value 0x1234, so values are never negative. Elements go after
        // whatever the sequence already held.
        const std::int32_t value = data[at + 1] | (data[at + 2] << 8);
        sequence.Add(static_cast<ElementKind>(data[at]), value);
    }
}

// A display line: the characters of its field before the field's first zero byte; a field
// without one gives an empty line.
std::string ReadLine(ByteReader& fields) {
    const auto field = fields.Bytes(kdf2::kLineField);
    if (!field) {
        return {};
    }
    // A field that starts "AB" followed by a zero gives "AB". Twenty-one non-zero bytes give an
    // empty line, not all twenty-one characters.
    const auto end = std::find(field->begin(), field->end(), 0);
    return end == field->end() ? std::string() : std::string(field->begin(), end);
}

// The power module's access code: its characters as long as each is a digit 1..8.
std::string ReadAccessCode(ByteReader& fields) {
    std::string code;
    const auto field = fields.Bytes(kdf2::kAccessCodeField);
    if (!field) {
        return code;
    }
    // Reading stops at the first byte outside '1'..'8'. "1234" followed by zeros gives "1234", and
    // "129" gives "12".
    for (const std::uint8_t byte : *field) {
        if (byte < '1' || byte > '8') {
            break;
        }
        code.push_back(static_cast<char>(byte));
    }
    return code;
}

bool TKDF2PartReader::Read(const TNode& root, TRootDataParts& parts) {
    for (const TNode& node : root.Children) {
        std::unique_ptr<TAbstractRootData> part = ReadPart(node);
        // This is tested before the null test, so a node that failed and returned no part, such as
        // a matrix too large to number, still ends the read.
        if (corrupt_) {
            return false;
        }
        // An unknown tag adds no part. Such nodes are not counted against the limit, so a file may
        // hold any number of them.
        if (part == nullptr) {
            continue;
        }
        // On false, parts may already hold the parts read so far; KDF2ToDataList discards them.
        if (parts.size() == kMaxFileParts) {
            return false;
        }
        parts.push_back(std::move(part));
    }
    return true;
}

std::unique_ptr<TAbstractRootData> TKDF2PartReader::ReadPart(const TNode& node) {
    // The choice depends on the tag alone. The old and new USB tags share one reader, which reads
    // the mode byte only for the new tag.
    switch (node.Tag) {
        case kdf2::kFingerprint:
            return ReadFingerprint(node);
        case kdf2::kTouch:
            return ReadTouch(node);
        case kdf2::kPS2:
            return ReadPS2(node);
        case kdf2::kRS232:
            return ReadRS232(node);
        case kdf2::kRS485:
            return ReadRS485(node);
        case kdf2::kOldUSB:
        case kdf2::kUSB:
            return ReadUSB(node);
        case kdf2::kReader:
            return ReadReader(node);
        case kdf2::kFont:
            return ReadFont(node);
        case kdf2::kSaverPicture:
            return ReadSaverPicture(node);
        case kdf2::kDisplay:
            return ReadDisplay(node);
        case kdf2::kPowerModule:
            return ReadPowerModule(node);
        case kdf2::kPowerModulePlaceholder:
            // The placeholder's data and children are not read.
            return std::make_unique<TPWREmptyData>();
        case kdf2::kKeyMatrix:
            return ReadKeyMatrix(node);
        default:
            // A node of a newer format: the rest of the file is still read.
            return nullptr;
    }
}

std::unique_ptr<TAbstractRootData> TKDF2PartReader::ReadPS2(const TNode& node) {
    auto part = std::make_unique<TPS2_Interface_Data>();
    // The fields take 4 + 1 + 1 + 1 + 2 + 2 = 11 bytes, which is kPS2Length. Shorter data marks
    // the file corrupt through Check, and bytes past the fields are not looked at.
    ByteReader fields = Fields(node);
    part->InterCharDelay = AsInt(fields.U32());
    part->Reserved1 = fields.U8().value_or(0);
    part->LayerCount = fields.U8().value_or(0);
    part->CapsNumCorrection = AsBool(fields.U8());
    part->Reserved2 = fields.U16().value_or(0);
    part->Reserved3 = fields.U16().value_or(0);
    Check(fields);
    return part;
}

std::unique_ptr<TAbstractRootData> TKDF2PartReader::ReadRS232(const TNode& node) {
    auto part = std::make_unique<TRS232_Interface_Data>();
    // The fields take 1 + 4 + 4 + 2 + 2 = 13 bytes, which is kRS232Length.
    ByteReader fields = Fields(node);
    part->LayerCount = fields.U8().value_or(0);
    part->BaudRate = AsInt(fields.U32());
    part->Parity = AsInt(fields.U32());
    part->RepeatRate = fields.U16().value_or(0);
    part->RepeatDelay = fields.U16().value_or(0);
    Check(fields);
    return part;
}

std::unique_ptr<TAbstractRootData> TKDF2PartReader::ReadUSB(const TNode& node) {
    auto part = std::make_unique<TUSB_Interface_Data>();
    ByteReader fields = Fields(node);
    part->LayerCount = fields.U8().value_or(0);
    // An old node holds 1 + 2 + 2 = 5 bytes and a new one 6, with the mode after the layer count.
    // An old node leaves Mode at the part's default.
    if (node.Tag == kdf2::kUSB) {
        part->Mode = fields.U8().value_or(0);
    }
    part->RepeatRate = fields.U16().value_or(0);
    part->RepeatDelay = fields.U16().value_or(0);
    Check(fields);
    return part;
}

std::unique_ptr<TAbstractRootData> TKDF2PartReader::ReadRS485(const TNode& node) {
    auto part = std::make_unique<TRS485_Interface_Data>();
    ByteReader fields = Fields(node);
    part->LayerCount = AsInt(fields.U32());
    part->Address = fields.U8().value_or(0);
    part->DefaultAddress = AsBool(fields.U8());
    part->RepeatRate = fields.U16().value_or(0);
    part->RepeatDelay = fields.U16().value_or(0);
    part->LedBlinkPeriod = fields.U8().value_or(0);
    // The reserved field is still read, so data shorter than the full 15 bytes is caught by Check.
    fields.U32();  // reserved
    Check(fields);
    return part;
}

std::unique_ptr<TAbstractRootData> TKDF2PartReader::ReadKeyMatrix(const TNode& node) {
    auto matrix = std::make_unique<TKeyMatrixData>();
    // Data that is not five bytes long gives a matrix of the default size with no keys read; the
    // file is not marked corrupt.
    if (node.Data.size() != kdf2::kKeyMatrixLength) {
        return matrix;
    }
    ByteReader fields = Fields(node);
    fields.U16();  // the number of keys, which the size gives
    // The length was checked above, so these reads always hold a value.
    const std::int32_t cols = *fields.U8();
    const std::int32_t rows = *fields.U8();
    matrix->Protected = AsBool(fields.U8());
    // Keys past the 256th could not be stored: such a matrix is no matrix of this format.
    if (static_cast<std::size_t>(cols * rows) > kdf2::kMaxKeys) {
        corrupt_ = true;
        return nullptr;
    }
    // SetSize must run before the children are read, because key tags are checked against the
    // KeyCount it sets.
    matrix->SetSize(cols, rows);
    for (const TNode& child : node.Children) {
        if (child.Tag == kdf2::kLabelSettings) {
            ReadLabelSettings(child, *matrix);
        } else if (child.Tag >= kdf2::kFirstKey &&
                   child.Tag < kdf2::kFirstKey + matrix->KeyCount()) {
            // Tag kFirstKey + n fills key n. Tags for keys past KeyCount, and any other tags, are
            // skipped, and label settings may come before or after the keys.
            ReadKey(child, *matrix->GetKey(child.Tag - kdf2::kFirstKey));
        }
    }
    return matrix;
}

void TKDF2PartReader::ReadLabelSettings(const TNode& node, TKeyMatrixData& matrix) {
    ByteReader fields = Fields(node);
    // The fields take 1 + 1 + 1 + 4 = 7 bytes, which is kLabelSettingsLength.
    matrix.LabelRadius = fields.U8().value_or(0);
    matrix.LabelScale = fields.U8().value_or(0);
    matrix.LabelThickness = fields.U8().value_or(0);
    matrix.LabelReserved = fields.U32().value_or(0);
    Check(fields);
}

void TKDF2PartReader::ReadKey(const TNode& node, TContainerAbstractKey& key) {
    // A key that has a node counts as used even when the node has no children, and its fields then
    // keep their defaults.
    key.Used = true;
    for (const TNode& child : node.Children) {
        // Each child gets a fresh reader. Layer and unknown children read nothing from it, so the
        // Check after the switch passes for them.
        ByteReader fields = Fields(child);
        switch (child.Tag) {
            case kdf2::kKeyType:
                key.KeyType = fields.U8().value_or(0);
                break;
            case kdf2::kCaption:
                // A string that runs past its node gives an empty caption, and the file is marked
                // corrupt.
                key.Caption = fields.String16().value_or(std::string());
                break;
            case kdf2::kLabel:
                key.Label = fields.String16().value_or(std::string());
                break;
            case kdf2::kShape: {
                // The two bytes are signed offsets, so 0xFF reads as -1.
                const auto dx = static_cast<std::int8_t>(fields.U8().value_or(0));
                const auto dy = static_cast<std::int8_t>(fields.U8().value_or(0));
                key.Shape = DirectionToShape(dx, dy);
                break;
            }
            default:
                // Only tags kFirstLayer up to kFirstLayer + kLayerCount - 1 select a layer; other
                // tags are ignored.
                if (child.Tag >= kdf2::kFirstLayer && child.Tag < kdf2::kFirstLayer + kLayerCount) {
                    ReadLayer(child, key.Layers[child.Tag - kdf2::kFirstLayer]);
                }
                break;
        }
        Check(fields);
    }
}

void TKDF2PartReader::ReadLayer(const TNode& node, TKeyLayer& layer) {
    // A layer node whose data is not two bytes is skipped together with its sequences and actions,
    // without marking the file corrupt.
    if (node.Data.size() != kdf2::kLayerLength) {
        return;
    }
    layer.Click = static_cast<KeyClick>(node.Data[0]);
    layer.AutoRepeat = node.Data[1] != 0;
    for (const TNode& child : node.Children) {
        if (child.Tag == kdf2::kDown) {
            ReadSequence(child, layer.Down);
        } else if (child.Tag == kdf2::kUp) {
            ReadSequence(child, layer.Up);
        } else if (child.Tag == kdf2::kLayerActions) {
            ByteReader fields = Fields(child);
            layer.CapsAction = static_cast<LockAction>(fields.U8().value_or(0));
            layer.NumAction = static_cast<LockAction>(fields.U8().value_or(0));
            layer.AccessLevel = fields.U8().value_or(0);
            Check(fields);
        }
    }
}

// A plain reader part, which takes all four records a file holds.
std::unique_ptr<TAbstractRootData> TKDF2PartReader::ReadReader(const TNode& node) {
    auto reader = std::make_unique<TMSRData>();
    for (const TNode& child : node.Children) {
        // Tag kFirstTrack + 2 is record 2. A tag below kFirstTrack is rejected by the first test,
        // before the record is used.
        const std::size_t record = child.Tag - kdf2::kFirstTrack;
        if (child.Tag < kdf2::kFirstTrack || record >= TMSRData::kTrackCount ||
            child.Data.size() != kdf2::kTrackLength) {
            continue;
        }
        TMSR_TrackData& track = reader->Tracks[record];
        track.Enabled = child.Data[0] != 0;
        track.Sentinels = child.Data[1] != 0;
        track.LRC = child.Data[2] != 0;
        for (const TNode& sequence : child.Children) {
            if (sequence.Tag == kdf2::kHeader) {
                ReadSequence(sequence, track.Header);
            } else if (sequence.Tag == kdf2::kTerminator) {
                ReadSequence(sequence, track.Terminator);
            }
        }
    }
    return reader;
}

std::unique_ptr<TAbstractRootData> TKDF2PartReader::ReadPowerModule(const TNode& node) {
    auto part = std::make_unique<TPWRData>();
    ByteReader fields = Fields(node);
    part->LocalControl = AsBool(fields.U8());
    part->KeyClick = AsBool(fields.U8());
    part->RestoreOnPowerFail = AsBool(fields.U8());
    part->SoftSwitching = AsBool(fields.U8());
    part->SoftSwitchDelay = fields.U8().value_or(0);
    part->AccessCode = ReadAccessCode(fields);
    Check(fields);
    return part;
}

// The mode, the macro, and one user per user node that has data; readFields takes the user's
// own fields from the node's data.
template <typename User, typename ReadFields>
void TKDF2PartReader::ReadUserModule(const TNode& node, const kdf2::TUserModuleTags& tags,
                                     TUserModuleData<User>& part, ReadFields readFields) {
    // The mode is taken only from data of exactly two bytes; any other length leaves the part's
    // default.
    if (node.Data.size() == kdf2::kUserModuleLength) {
        part.Mode = node.Data[0];
    }
    for (const TNode& child : node.Children) {
        if (child.Tag == tags.Macro) {
            ReadSequence(child, part.UnrecognisedUserMacro);
        } else if (child.Tag == tags.User && !child.Data.empty()) {
            User& user = part.Users.AddNew();
            ByteReader fields = Fields(child);
            readFields(fields, user);
            Check(fields);
            for (const TNode& password : child.Children) {
                if (password.Tag == tags.Password) {
                    ReadSequence(password, user.Password);
                }
            }
        }
    }
}

std::unique_ptr<TAbstractRootData> TKDF2PartReader::ReadFingerprint(const TNode& node) {
    auto part = std::make_unique<TKYNData>();
    ReadUserModule(node, kdf2::kFingerprintTags, *part, [](ByteReader& fields, TKYNUser& user) {
        user.UserName = fields.String16().value_or(std::string());
        user.Template = fields.String16().value_or(std::string());
    });
    return part;
}

std::unique_ptr<TAbstractRootData> TKDF2PartReader::ReadTouch(const TNode& node) {
    auto part = std::make_unique<TTouchData>();
    // The lambda captures this so that an oversized count can set the corrupt flag directly.
    ReadUserModule(node, kdf2::kTouchTags, *part, [this](ByteReader& fields, TTouchUser& user) {
        user.UserName = fields.String16().value_or(std::string());
        user.KeyCode = fields.String16().value_or(std::string());
        // The access level is a counted field that holds one byte at most.
        const std::uint16_t count = fields.U16().value_or(0);
        // A count of 0 leaves the default access level. A count of 2 or more is refused, whatever
        // bytes follow.
        if (count > 1) {
            corrupt_ = true;
        } else if (count == 1) {
            user.AccessLevel = fields.U8().value_or(0);
        }
    });
    return part;
}

std::unique_ptr<TAbstractRootData> TKDF2PartReader::ReadDisplay(const TNode& node) {
    auto part = std::make_unique<TVFDData>();
    // The data must be 5 × 4 + 2 × 21 = 62 bytes; any other length gives a default display part.
    if (node.Data.size() != kdf2::kDisplayLength) {
        return part;
    }
    ByteReader fields = Fields(node);
    part->FontSet = AsInt(fields.U32());
    part->CodePage = AsInt(fields.U32());
    part->InterfaceMode = AsInt(fields.U32());
    part->SaverType = AsInt(fields.U32());
    part->SaverDelay = AsInt(fields.U32());
    // The two lines are read in order, from offsets 20 and 41.
    part->Line1 = ReadLine(fields);
    part->Line2 = ReadLine(fields);
    return part;
}

std::unique_ptr<TAbstractRootData> TKDF2PartReader::ReadFont(const TNode& node) {
    auto font = std::make_unique<TFontMatrix>();
    for (const TNode& child : node.Children) {
        // Tag kFirstGlyph + 3 is glyph 3. Tags past kGlyphCount, and glyph nodes that are not
        // eight bytes, are skipped.
        const std::size_t glyph = child.Tag - kdf2::kFirstGlyph;
        if (child.Tag < kdf2::kFirstGlyph || glyph >= TFontMatrix::kGlyphCount ||
            child.Data.size() != kdf2::kGlyphLength) {
            continue;
        }
        std::copy_n(child.Data.begin(), TFontMatrix::kDotRows, font->Glyphs[glyph].begin());
        // The byte right after the dot rows says whether the glyph is defined.
        font->Defined[glyph] = child.Data[TFontMatrix::kDotRows] != 0;
    }
    return font;
}

std::unique_ptr<TAbstractRootData> TKDF2PartReader::ReadSaverPicture(const TNode& node) {
    auto grid = std::make_unique<TGridMatrix>();
    // Data of any other length gives a blank default picture.
    if (node.Data.size() != kdf2::kSaverPictureLength) {
        return grid;
    }
    ByteReader fields = Fields(node);
    // The dots are read one byte each, cell by cell, line by line, column by column; any non-zero
    // byte sets the dot.
    for (auto& cell : grid->Dots) {
        for (auto& line : cell) {
            for (auto& column : line) {
                for (bool& dot : column) {
                    dot = AsBool(fields.U8());
                }
            }
        }
    }
    // After the dots come one byte per line of each cell for Add1, then Add2, then Add3, and
    // finally the Output and Action bytes.
    for (TGridMatrix::PerCell<std::uint8_t>* parameter : {&grid->Add1, &grid->Add2, &grid->Add3}) {
        for (auto& cell : *parameter) {
            for (std::uint8_t& line : cell) {
                line = fields.U8().value_or(0);
            }
        }
    }
    grid->Output = fields.U8().value_or(0);
    grid->Action = fields.U8().value_or(0);
    return grid;
}

}  // namespace

bool KDF2ToDataList(const TKDF2SaveLoadObject& root, TRootDataParts& parts) {
    // The parts are gathered in a local list and moved over only once the whole file has been
    // read. On false the caller's list is unchanged; on success the new parts go after any it
    // already held.
    TRootDataParts read;
    // Each call uses a fresh reader, so a corrupt flag from an earlier file cannot carry over.
    TKDF2PartReader reader;
    if (!reader.Read(root, read)) {
        return false;
    }
    for (auto& part : read) {
        parts.push_back(std::move(part));
    }
    return true;
}

}  // namespace zt
