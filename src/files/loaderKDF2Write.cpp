// Parts into the version-2 tree: one top-level node per part of a known class, in list
// order. Empty things are left out: keys without their Used flag, empty layers, empty
// sequences, zero fields of a layer and a key.

#include <algorithm>

#include "files/loaderKDF2.h"
#include "model/dataInterfaces.h"
#include "model/dataKYN.h"
#include "model/dataKeyMatrix.h"
#include "model/dataMSR.h"
#include "model/dataPWR.h"
#include "model/dataTouch.h"
#include "model/dataVFD.h"
#include "model/datatemplate.h"
#include "model/keyshapes.h"

namespace zt {
namespace {

using TNode = TKDF2SaveLoadObject;

// Builds the nodes of one data set; remembers whether anything did not fit the format.
class TKDF2PartWriter {
  public:
    bool Write(const TAbstractRootDataList& data, TNode& root);

  private:
    // A node's data, field by field.
    static void SetData(TNode& node, ByteWriter&& fields) { node.Data = fields.Take(); }
    // String16 is called before fits_ is read, so the string is written even after an earlier
    // failure. A false result clears fits_ for the rest of the run.
    void String(ByteWriter& fields, const std::string& bytes) {
        fits_ = fields.String16(bytes) && fits_;
    }

    void WritePart(const TAbstractRootData& part, TNode& root);
    // With evenWhenEmpty, an empty sequence still gets its node, but with no data. Without it, the
    // empty sequence gets no node at all.
    void WriteSequence(TNode& parent, std::uint16_t tag, const TKeySequence& sequence,
                       bool evenWhenEmpty = false);
    void WritePS2(const TPS2_Interface_Data& part, TNode& root);
    void WriteRS232(const TRS232_Interface_Data& part, TNode& root);
    void WriteUSB(const TUSB_Interface_Data& part, TNode& root);
    void WriteRS485(const TRS485_Interface_Data& part, TNode& root);
    void WriteKeyMatrix(const TKeyMatrixData& matrix, TNode& root);
    void WriteKey(const TContainerAbstractKey& key, std::size_t index, TNode& parent);
    void WriteLayer(const TKeyLayer& layer, int number, TNode& key);
    void WriteReader(const TMSRData& reader, TNode& root);
    void WritePowerModule(const TPWRData& part, TNode& root);
    template <typename User, typename WriteFields>
    void WriteUserModule(const TUserModuleData<User>& part, const kdf2::TUserModuleTags& tags,
                         TNode& root, WriteFields writeFields);
    void WriteFingerprint(const TKYNData& part, TNode& root);
    void WriteTouch(const TTouchData& part, TNode& root);
    void WriteDisplay(const TVFDData& part, TNode& root);
    void WriteFont(const TFontMatrix& font, TNode& root);
    void WriteSaverPicture(const TGridMatrix& grid, TNode& root);

    // Starts true and is only ever cleared, by a count, index or string the format cannot hold.
    // The part still goes on being written as far as it fits.
    bool fits_ = true;
};

// dynamic_cast yields null for a part of any other class, so WritePart can try the classes one
// after another.
template <typename Part>
const Part* As(const TAbstractRootData& part) {
    return dynamic_cast<const Part*>(&part);
}

// Keeps only the low byte, with no range check. For example, 300 becomes 44 and -1 becomes 0xFF.
std::uint8_t Byte(std::int32_t value) {
    return static_cast<std::uint8_t>(value);
}

// Keeps only the low 16 bits. For example, -1 becomes 0xFFFF and 70000 becomes 4464.
std::uint16_t Word(std::int32_t value) {
    return static_cast<std::uint16_t>(value);
}

// A display line in its field: at most 20 characters, a zero byte, zero padding.
void WriteLine(ByteWriter& fields, const std::string& line) {
    // A line longer than kLineLength is cut. The loop then pads with zeros from the end of the
    // copied text up to kdf2::kLineField, so each line field has the same size whatever the line's
    // length.
    const std::size_t length = std::min(line.size(), TVFDData::kLineLength);
    fields.Bytes(std::string_view(line).substr(0, length));
    for (std::size_t i = length; i < kdf2::kLineField; ++i) {
        fields.U8(0);
    }
}

// Clears the root first, so nothing from an earlier tree survives, then adds the parts' nodes in
// list order. The result is fits_. fits_ is never reset, so a writer reports for one data set
// only. KDF2FromDataList builds a fresh writer for each call.
bool TKDF2PartWriter::Write(const TAbstractRootDataList& data, TNode& root) {
    root.Clear();
    for (std::size_t i = 0; i < data.Count(); ++i) {
        WritePart(data.GetItem(i), root);
    }
    return fits_;
}

// A derived class counts as its base: an advanced reader is a reader, an advanced display
// a display.
void TKDF2PartWriter::WritePart(const TAbstractRootData& part, TNode& root) {
    // The first class that matches wins, so each part gives at most one node. A part of none of
    // these classes adds no node and leaves fits_ as it is.
    if (const auto* ps2 = As<TPS2_Interface_Data>(part)) {
        WritePS2(*ps2, root);
    } else if (const auto* rs232 = As<TRS232_Interface_Data>(part)) {
        WriteRS232(*rs232, root);
    } else if (const auto* rs485 = As<TRS485_Interface_Data>(part)) {
        WriteRS485(*rs485, root);
    } else if (const auto* usb = As<TUSB_Interface_Data>(part)) {
        WriteUSB(*usb, root);
    } else if (const auto* reader = As<TMSRData>(part)) {
        WriteReader(*reader, root);
    } else if (const auto* font = As<TFontMatrix>(part)) {
        WriteFont(*font, root);
    } else if (const auto* grid = As<TGridMatrix>(part)) {
        WriteSaverPicture(*grid, root);
    } else if (const auto* display = As<TVFDData>(part)) {
        WriteDisplay(*display, root);
    } else if (const auto* matrix = As<TKeyMatrixData>(part)) {
        WriteKeyMatrix(*matrix, root);
    } else if (const auto* fingerprint = As<TKYNData>(part)) {
        WriteFingerprint(*fingerprint, root);
    } else if (const auto* touch = As<TTouchData>(part)) {
        WriteTouch(*touch, root);
    } else if (const auto* power = As<TPWRData>(part)) {
        WritePowerModule(*power, root);
    } else if (As<TPWREmptyData>(part) != nullptr) {
        // The empty power module is kept only as a placeholder tag, with no data, so its place in
        // the list survives.
        root.AddChild(kdf2::kPowerModulePlaceholder);
    }
}

void TKDF2PartWriter::WriteSequence(TNode& parent, std::uint16_t tag, const TKeySequence& sequence,
                                    bool evenWhenEmpty) {
    // A sequence ends in one of three ways: no node, a node without data, or a node with a count
    // and its elements.
    if (sequence.IsEmpty() && !evenWhenEmpty) {
        return;
    }
    TNode& node = parent.AddChild(tag);
    if (sequence.IsEmpty()) {
        return;
    }
    // The node has already been added at this point, so an oversized sequence leaves an empty node
    // behind and marks the tree as not fitting.
    if (sequence.Count() > 0xFFFF) {
        fits_ = false;
        return;
    }
    ByteWriter fields;
    // The layout is the count, then three bytes per element: kind and value. Two elements give 2 +
    // 2 × 3 = 8 bytes.
    fields.U16(static_cast<std::uint16_t>(sequence.Count()));
    for (const TKeySeqElement& element : sequence) {
        fields.U8(Byte(static_cast<std::int32_t>(element.Kind)));
        fields.U16(Word(element.Value));
    }
    SetData(node, std::move(fields));
}

void TKDF2PartWriter::WritePS2(const TPS2_Interface_Data& part, TNode& root) {
    ByteWriter fields;
    // The field order is the format: delay, reserved byte, layer count, correction flag, and two
    // reserved words. That is 4+1+1+1+2+2 = 11 bytes.
    fields.U32(static_cast<std::uint32_t>(part.InterCharDelay));
    fields.U8(Byte(part.Reserved1));
    fields.U8(Byte(part.LayerCount));
    fields.U8(part.CapsNumCorrection ? 1 : 0);
    fields.U16(Word(part.Reserved2));
    fields.U16(Word(part.Reserved3));
    SetData(root.AddChild(kdf2::kPS2), std::move(fields));
}

void TKDF2PartWriter::WriteRS232(const TRS232_Interface_Data& part, TNode& root) {
    ByteWriter fields;
    // The RS232 layout is layer count, baud rate, parity, repeat rate and repeat delay. That is
    // 1+4+4+2+2 = 13 bytes.
    fields.U8(Byte(part.LayerCount));
    fields.U32(static_cast<std::uint32_t>(part.BaudRate));
    fields.U32(static_cast<std::uint32_t>(part.Parity));
    fields.U16(Word(part.RepeatRate));
    fields.U16(Word(part.RepeatDelay));
    SetData(root.AddChild(kdf2::kRS232), std::move(fields));
}

void TKDF2PartWriter::WriteUSB(const TUSB_Interface_Data& part, TNode& root) {
    ByteWriter fields;
    // The USB layout is layer count, mode, repeat rate and repeat delay. That is 1+1+2+2 = 6
    // bytes.
    fields.U8(Byte(part.LayerCount));
    fields.U8(part.Mode);
    fields.U16(Word(part.RepeatRate));
    fields.U16(Word(part.RepeatDelay));
    SetData(root.AddChild(kdf2::kUSB), std::move(fields));
}

void TKDF2PartWriter::WriteRS485(const TRS485_Interface_Data& part, TNode& root) {
    ByteWriter fields;
    // Unlike the other interfaces, RS485 stores the layer count in 32 bits. The fields total
    // 4+1+1+2+2+1+4 = 15 bytes.
    fields.U32(static_cast<std::uint32_t>(part.LayerCount));
    fields.U8(part.Address);
    fields.U8(part.DefaultAddress ? 1 : 0);
    fields.U16(Word(part.RepeatRate));
    fields.U16(Word(part.RepeatDelay));
    fields.U8(part.LedBlinkPeriod);
    fields.U32(0);  // reserved
    SetData(root.AddChild(kdf2::kRS485), std::move(fields));
}

void TKDF2PartWriter::WriteKeyMatrix(const TKeyMatrixData& matrix, TNode& root) {
    // These checks run before any node is added. A matrix whose size cannot be held in a byte per
    // dimension, or whose key count cannot be held in 16 bits, leaves no node at all.
    if (matrix.Cols < 0 || matrix.Cols > 0xFF || matrix.Rows < 0 || matrix.Rows > 0xFF ||
        matrix.KeyCount() > 0xFFFF) {
        fits_ = false;
        return;
    }
    TNode& node = root.AddChild(kdf2::kKeyMatrix);
    ByteWriter fields;
    // The matrix's own data is five bytes: key count, columns, rows and the protected flag.
    fields.U16(static_cast<std::uint16_t>(matrix.KeyCount()));
    fields.U8(Byte(matrix.Cols));
    fields.U8(Byte(matrix.Rows));
    fields.U8(matrix.Protected ? 1 : 0);
    SetData(node, std::move(fields));

    ByteWriter labels;
    // The label settings child is always written, even when all its values are zero. It takes
    // 1+1+1+4 = 7 bytes.
    labels.U8(matrix.LabelRadius);
    labels.U8(matrix.LabelScale);
    labels.U8(matrix.LabelThickness);
    labels.U32(matrix.LabelReserved);
    SetData(node.AddChild(kdf2::kLabelSettings), std::move(labels));

    // The index is the key's position in the whole matrix. Unused keys are skipped, so key tags
    // can have gaps.
    for (std::size_t index = 0; index < matrix.KeyCount(); ++index) {
        const TContainerAbstractKey& key = *matrix.GetKey(index);
        if (key.Used) {
            WriteKey(key, index, node);
        }
    }
}

void TKDF2PartWriter::WriteKey(const TContainerAbstractKey& key, std::size_t index, TNode& parent) {
    // The key's index is the low byte of its tag.
    if (index >= kdf2::kMaxKeys) {
        // The key is skipped, but the matrix loop goes on. Since the index only grows, every later
        // used key fails the same way.
        fits_ = false;
        return;
    }
    // For example, the key at index 5 gets tag kFirstKey + 5.
    TNode& node = parent.AddChild(static_cast<std::uint16_t>(kdf2::kFirstKey + index));
    // A macro key is the default and gets no type node.
    if (key.KeyType != kKeyTypeMacro) {
        node.AddChild(kdf2::kKeyType).Data = {Byte(key.KeyType)};
    }
    if (!key.Caption.empty()) {
        ByteWriter fields;
        String(fields, key.Caption);
        SetData(node.AddChild(kdf2::kCaption), std::move(fields));
    }
    if (!key.Label.empty()) {
        ByteWriter fields;
        String(fields, key.Label);
        SetData(node.AddChild(kdf2::kLabel), std::move(fields));
    }
    // A centred key has no shape node. Any other shape is stored as its direction, one byte each,
    // so dx = -1 is written as 0xFF.
    if (key.Shape != goCenter) {
        const TCellOffset direction = ShapeDirection(key.Shape);
        node.AddChild(kdf2::kShape).Data = {Byte(direction.dx), Byte(direction.dy)};
    }
    // The layer's position, not a count of written layers, becomes the tag offset. Empty layers
    // leave gaps.
    for (int layer = 0; layer < kLayerCount; ++layer) {
        if (!key.Layers[static_cast<std::size_t>(layer)].IsEmpty()) {
            WriteLayer(key.Layers[static_cast<std::size_t>(layer)], layer, node);
        }
    }
}

void TKDF2PartWriter::WriteLayer(const TKeyLayer& layer, int number, TNode& key) {
    // The layer node's own data is two bytes: the click kind and the auto-repeat flag.
    TNode& node = key.AddChild(static_cast<std::uint16_t>(kdf2::kFirstLayer + number));
    node.Data = {Byte(static_cast<std::int32_t>(layer.Click)),
                 static_cast<std::uint8_t>(layer.AutoRepeat ? 1 : 0)};
    WriteSequence(node, kdf2::kDown, layer.Down);
    WriteSequence(node, kdf2::kUp, layer.Up);
    // The actions child is written only when a lock action or the access level differs from its
    // default. It holds three bytes.
    if (layer.CapsAction != LockAction::DontChange || layer.NumAction != LockAction::DontChange ||
        layer.AccessLevel != 0) {
        node.AddChild(kdf2::kLayerActions).Data = {
            Byte(static_cast<std::int32_t>(layer.CapsAction)),
            Byte(static_cast<std::int32_t>(layer.NumAction)), Byte(layer.AccessLevel)};
    }
}

// Tracks 1 to 3, and the fourth record of an advanced reader, which is the only kind that
// compiles it.
void TKDF2PartWriter::WriteReader(const TMSRData& reader, TNode& root) {
    TNode& node = root.AddChild(kdf2::kReader);
    // Each record in range gets a node with three flag bytes, whether it is enabled or not. Its
    // header and terminator children are written only when they are non-empty.
    const std::size_t records =
        As<TAdvancedMSRData>(reader) != nullptr ? TMSRData::kTrackCount : TMSRData::kOnFailRecord;
    for (std::size_t record = 0; record < records; ++record) {
        const TMSR_TrackData& track = reader.Tracks[record];
        TNode& trackNode = node.AddChild(static_cast<std::uint16_t>(kdf2::kFirstTrack + record));
        trackNode.Data = {static_cast<std::uint8_t>(track.Enabled ? 1 : 0),
                          static_cast<std::uint8_t>(track.Sentinels ? 1 : 0),
                          static_cast<std::uint8_t>(track.LRC ? 1 : 0)};
        WriteSequence(trackNode, kdf2::kHeader, track.Header);
        WriteSequence(trackNode, kdf2::kTerminator, track.Terminator);
    }
}

void TKDF2PartWriter::WritePowerModule(const TPWRData& part, TNode& root) {
    ByteWriter fields;
    // The power module is five flag and delay bytes followed by a fixed field of kAccessCodeField
    // bytes. Its size is always 5 + kAccessCodeField.
    fields.U8(part.LocalControl ? 1 : 0);
    fields.U8(part.KeyClick ? 1 : 0);
    fields.U8(part.RestoreOnPowerFail ? 1 : 0);
    fields.U8(part.SoftSwitching ? 1 : 0);
    fields.U8(Byte(part.SoftSwitchDelay));
    // A code of more characters than the field holds is not written at all.
    const bool codeFits =
        !part.AccessCode.empty() && part.AccessCode.size() <= kdf2::kAccessCodeField;
    // An empty or oversized code gives an all-zero field and leaves fits_ unchanged. A code
    // exactly kAccessCodeField long fills the field with no zero byte after it.
    const std::size_t length = codeFits ? part.AccessCode.size() : 0;
    fields.Bytes(std::string_view(part.AccessCode).substr(0, length));
    for (std::size_t i = length; i < kdf2::kAccessCodeField; ++i) {
        fields.U8(0);
    }
    SetData(root.AddChild(kdf2::kPowerModule), std::move(fields));
}

// The mode, the macro when there is one, and one node per user with its password, which is
// always written (with no data when it is empty); writeFields gives the user's own fields.
template <typename User, typename WriteFields>
void TKDF2PartWriter::WriteUserModule(const TUserModuleData<User>& part,
                                      const kdf2::TUserModuleTags& tags, TNode& root,
                                      WriteFields writeFields) {
    // The module's data is the mode followed by one zero byte.
    TNode& node = root.AddChild(tags.Module);
    node.Data = {part.Mode, 0};
    WriteSequence(node, tags.Macro, part.UnrecognisedUserMacro);
    for (const auto& user : part.Users) {
        // Every user node has the same tag, so only their order tells the users apart.
        TNode& userNode = node.AddChild(tags.User);
        ByteWriter fields;
        // The caller's fields come first in the user's data, and the password is a child node
        // written after them.
        writeFields(fields, *user);
        SetData(userNode, std::move(fields));
        WriteSequence(userNode, tags.Password, user->Password, true);
    }
}

void TKDF2PartWriter::WriteFingerprint(const TKYNData& part, TNode& root) {
    WriteUserModule(part, kdf2::kFingerprintTags, root,
                    [this](ByteWriter& fields, const TKYNUser& user) {
                        String(fields, user.UserName);
                        String(fields, user.Template);
                    });
}

void TKDF2PartWriter::WriteTouch(const TTouchData& part, TNode& root) {
    WriteUserModule(part, kdf2::kTouchTags, root,
                    [this](ByteWriter& fields, const TTouchUser& user) {
                        String(fields, user.UserName);
                        String(fields, user.KeyCode);
                        fields.U16(1);  // one byte of access level follows
                        fields.U8(Byte(user.AccessLevel));
                    });
}

void TKDF2PartWriter::WriteDisplay(const TVFDData& part, TNode& root) {
    ByteWriter fields;
    // Five 32-bit values are written in this order, followed by the two line fields. That is 20 +
    // 2 × kdf2::kLineField bytes.
    for (const std::int32_t value :
         {part.FontSet, part.CodePage, part.InterfaceMode, part.SaverType, part.SaverDelay}) {
        fields.U32(static_cast<std::uint32_t>(value));
    }
    WriteLine(fields, part.Line1);
    WriteLine(fields, part.Line2);
    SetData(root.AddChild(kdf2::kDisplay), std::move(fields));
}

void TKDF2PartWriter::WriteFont(const TFontMatrix& font, TNode& root) {
    TNode& node = root.AddChild(kdf2::kFont);
    // Every glyph is written, defined or not, so the font node always has kGlyphCount children,
    // tagged kFirstGlyph + glyph.
    node.Children.reserve(TFontMatrix::kGlyphCount);
    for (std::size_t glyph = 0; glyph < TFontMatrix::kGlyphCount; ++glyph) {
        TNode& child = node.AddChild(static_cast<std::uint16_t>(kdf2::kFirstGlyph + glyph));
        child.Data.assign(font.Glyphs[glyph].begin(), font.Glyphs[glyph].end());
        // Each glyph's data is its bytes followed by one byte for its defined flag.
        child.Data.push_back(font.Defined[glyph] ? 1 : 0);
    }
}

void TKDF2PartWriter::WriteSaverPicture(const TGridMatrix& grid, TNode& root) {
    ByteWriter fields;
    // Each dot is written as one byte, nested by cell, then line, then column, then dot.
    for (const auto& cell : grid.Dots) {
        for (const auto& line : cell) {
            for (const auto& column : line) {
                for (const bool dot : column) {
                    fields.U8(dot ? 1 : 0);
                }
            }
        }
    }
    // After the dots come Add1, Add2 and Add3, one byte per line of each cell and in that order.
    // Output and Action close the field.
    for (const TGridMatrix::PerCell<std::uint8_t>* parameter :
         {&grid.Add1, &grid.Add2, &grid.Add3}) {
        for (const auto& cell : *parameter) {
            for (const std::uint8_t line : cell) {
                fields.U8(line);
            }
        }
    }
    fields.U8(grid.Output);
    fields.U8(grid.Action);
    SetData(root.AddChild(kdf2::kSaverPicture), std::move(fields));
}

}  // namespace

bool KDF2FromDataList(const TAbstractRootDataList& data, TKDF2SaveLoadObject& root) {
    // A false result still leaves in root every node that could be written.
    return TKDF2PartWriter().Write(data, root);
}

}  // namespace zt
