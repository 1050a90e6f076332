#include "compilers/vantCompiler.h"

#include <algorithm>
#include <optional>
#include <span>
#include <utility>

#include "compilers/pauseEncoding.h"
#include "compilers/vantImage.h"
#include "model/KeyConsts.h"
#include "model/bytes.h"
#include "model/dataAbstractKey.h"
#include "model/dataKeyMatrix.h"
#include "model/dataMSR.h"
#include "model/dataValidation.h"
#include "model/keyshapes.h"
#include "model/projectData.h"

namespace zt {

using namespace vant;

namespace {

using Bytes = std::vector<std::uint8_t>;

void Append(Bytes& out, std::span<const std::uint8_t> bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// A key without a code in set 2 carries the single byte 00 there. Sent, that byte would reach
// the host as the keyboard's error code, so such a key is left out instead.
void AppendScanCode(Bytes& out, std::span<const std::uint8_t> code) {
    if (code.size() == 1 && code.front() == 0x00) {
        return;
    }
    Append(out, code);
}

constexpr TPauseForm kPauseForm{kCommandPrefix, kPause, kMaxPause};

// The command of a key that is no macro, on its down or up part; nothing where the type sends
// nothing (free access sends nothing at all).
std::optional<std::uint8_t> KeyTypeCommand(bool isDown, std::int32_t keyType) {
    if (keyType >= kKeyTypeShiftLayer0 && keyType < kKeyTypeLockLayer0) {
        const std::int32_t layer = keyType - kKeyTypeShiftLayer0;
        return static_cast<std::uint8_t>((isDown ? kShiftLayerDown : kShiftLayerUp) + layer);
    }
    if (!isDown) {
        return std::nullopt;
    }
    if (keyType >= kKeyTypeLockLayer0 && keyType < kKeyTypeStepUp) {
        return static_cast<std::uint8_t>(kLockLayer + (keyType - kKeyTypeLockLayer0));
    }
    if (keyType == kKeyTypeStepUp) {
        return kStepLayerUp;
    }
    if (keyType == kKeyTypeStepDown) {
        return kStepLayerDown;
    }
    return std::nullopt;
}

// One macro element in set-2 scan codes. Characters, raw bytes and device commands have no
// scan code and send nothing.
void AppendPs2Element(Bytes& out, const TKeySeqElement& element) {
    switch (element.Kind) {
        case ElementKind::KeyDown:
            AppendScanCode(out, Set2Make(element.Value));
            break;
        case ElementKind::KeyUp:
            AppendScanCode(out, Set2Break(element.Value));
            break;
        case ElementKind::Click:
            AppendScanCode(out, Set2Make(element.Value));
            AppendScanCode(out, Set2Break(element.Value));
            break;
        case ElementKind::Pause:
            AppendPause(out, element.Value, kPauseForm);
            break;
        case ElementKind::Set1Code:
            if (const TSet1Record* record = Set1RecordOf(element.Value)) {
                AppendScanCode(out, record->Set2.View());
            }
            break;
        default:
            break;
    }
}

// One macro element as characters. Keys, set-1 codes and device commands do not exist on a
// character line, and the byte 0xFF would be read as the command prefix.
void AppendRs232Element(Bytes& out, const TKeySeqElement& element) {
    switch (element.Kind) {
        case ElementKind::Pause:
            AppendPause(out, element.Value, kPauseForm);
            break;
        case ElementKind::Character:
        case ElementKind::RawByte:
            if (element.Value >= 0 && element.Value < kCommandPrefix) {
                out.push_back(static_cast<std::uint8_t>(element.Value));
            }
            break;
        default:
            break;
    }
}

template <typename AppendElement>
Bytes EncodeMacro(const TKeySequence& sequence, AppendElement append) {
    Bytes bytes;
    for (const TKeySeqElement& element : sequence) {
        append(bytes, element);
    }
    return bytes;
}

Bytes EmptyRecord() {
    return Bytes(kEmptyRecord.begin(), kEmptyRecord.end());
}

// The device's slot of a key of the matrix; nothing for a key without one.
std::optional<std::size_t> DeviceSlot(const TContainerAbstractKey& key,
                                      std::span<const std::uint16_t> positionTable,
                                      std::size_t slots) {
    if (key.Position < 0) {
        return std::nullopt;
    }
    auto slot = static_cast<std::size_t>(key.Position);
    if (!positionTable.empty()) {
        if (slot >= positionTable.size()) {
            return std::nullopt;
        }
        slot = positionTable[slot];
    }
    return slot < slots ? std::optional(slot) : std::nullopt;
}

// The record of every slot on one layer. Each key with content goes to its own slot and a
// merged key also to each cell its shape covers. A covered cell sends the merged key, whatever
// the cell's own key still holds: that key is neither compiled nor checked on the layer.
std::vector<Bytes> CompileLayerRecords(TAbstractVantCompiler& compiler,
                                       const TKeyMatrixData& matrix, int layer,
                                       std::span<const std::uint16_t> positionTable,
                                       std::size_t slots) {
    std::vector<Bytes> records(slots, EmptyRecord());
    const std::vector<const TContainerAbstractKey*> cover = matrix.CoveringKeys(layer);
    for (std::size_t index = 0; index < matrix.KeyCount(); ++index) {
        const TContainerAbstractKey& key = *matrix.GetKey(index);
        if (key.IsLayerEmpty(layer) || cover[index] != nullptr) {
            continue;
        }
        const Bytes record = compiler.CompileKey(key, layer, {key, layer});
        if (const auto slot = DeviceSlot(key, positionTable, slots)) {
            records[*slot] = record;
        }
        for (const TContainerAbstractKey* covered : matrix.CoveredKeys(key)) {
            if (const auto slot = DeviceSlot(*covered, positionTable, slots)) {
                records[*slot] = record;
            }
        }
    }
    return records;
}

// Where a record stands in the records area: where the same bytes already stand (inside
// another record, too), else at the end, where it is appended.
std::size_t PlaceShared(Bytes& records, const Bytes& record) {
    const auto found = std::search(records.begin(), records.end(), record.begin(), record.end());
    if (found != records.end()) {
        return static_cast<std::size_t>(found - records.begin());
    }
    const std::size_t place = records.size();
    Append(records, record);
    return place;
}

std::uint8_t ImageFlags(const TVANTProjectData& dataSet, std::size_t layers) {
    auto flags = static_cast<std::uint8_t>(kFlagAlwaysSet | ((layers - 1) << kLayerCountShift));
    if (const TMSRData* reader = dataSet.MSR()) {
        for (std::size_t track = 1; track <= kTrackCount; ++track) {
            if (reader->Tracks[track - 1].Enabled) {
                flags |= static_cast<std::uint8_t>(1u << (track - 1));
            }
        }
    }
    if (const TPS2_Interface_Data* ps2 = dataSet.PS2(); ps2 != nullptr && ps2->CapsNumCorrection) {
        flags |= kFlagCapsNumCorrection;
    }
    return flags;
}

}  // namespace

std::vector<std::uint8_t> TAbstractVantCompiler::CompileKey(const TContainerAbstractKey& key,
                                                            int layer,
                                                            const TMessagePrefix& prefix) {
    if (layer < 0 || layer >= kLayerCount) {
        return EmptyRecord();
    }
    CheckKey(key, prefix, layer);
    const TKeyLayer& data = key.Layers[static_cast<std::size_t>(layer)];
    const Bytes down = CompileSequence(true, key.KeyType, data.Down);
    const Bytes up = CompileSequence(false, key.KeyType, data.Up);
    if (down.size() > kMaxEncodedLength) {
        ReportKeyDownTooLong(key, prefix);
    }
    if (up.size() > kMaxEncodedLength) {
        ReportKeyUpTooLong(key, prefix);
    }
    // A part too long for its length byte has been reported as an error, which stops the
    // upload; the record keeps the low byte of its length.
    Bytes record;
    record.reserve(down.size() + up.size() + 3);
    record.push_back(static_cast<std::uint8_t>(down.size()));
    record.push_back(KeyFlags(key, layer));
    Append(record, down);
    record.push_back(static_cast<std::uint8_t>(up.size()));
    Append(record, up);
    return record;
}

std::vector<std::uint8_t> TAbstractVantCompiler::CompileTrack(const TMSRData& reader, int track) {
    if (track < 1 || track > static_cast<int>(kTrackCount)) {
        return EmptyRecord();
    }
    const TMSR_TrackData& data = reader.Tracks[static_cast<std::size_t>(track - 1)];
    if (!data.Enabled) {
        return EmptyRecord();
    }
    const Bytes header = CompileSequence(true, kKeyTypeMacro, data.Header);
    const Bytes terminator = CompileSequence(true, kKeyTypeMacro, data.Terminator);
    bool fits = true;
    if (header.size() > kMaxEncodedLength) {
        ReportTrackHeaderTooLong(reader, track);
        fits = false;
    }
    if (terminator.size() > kMaxEncodedLength) {
        ReportTrackTerminatorTooLong(reader, track);
        fits = false;
    }
    if (!fits) {
        return EmptyRecord();
    }
    // LRC is only sent together with the sentinels.
    std::uint8_t flags = 0;
    if (data.Sentinels) {
        flags = data.LRC ? kTrackSentinels | kTrackLRC : kTrackSentinels;
    }
    Bytes record;
    record.push_back(static_cast<std::uint8_t>(header.size()));
    record.push_back(flags);
    Append(record, header);
    record.push_back(static_cast<std::uint8_t>(terminator.size()));
    Append(record, terminator);
    return record;
}

std::uint8_t TAbstractVantCompiler::KeyFlags(const TContainerAbstractKey& key, int layer) const {
    const TKeyLayer& data = key.Layers[static_cast<std::size_t>(layer)];
    const auto click = static_cast<std::int32_t>(data.Click);
    std::uint8_t flags = 0;
    if (click >= 0 && click < static_cast<std::int32_t>(kClickCodes.size())) {
        flags = kClickCodes[static_cast<std::size_t>(click)];
    }
    if (data.AutoRepeat) {
        flags |= kKeyAutoRepeat;
    }
    return flags;
}

std::vector<std::uint8_t> TVANT_PS_Compiler::CompileSequence(bool isDown, std::int32_t keyType,
                                                             const TKeySequence& sequence) const {
    if (keyType == kKeyTypeMacro) {
        return EncodeMacro(sequence, AppendPs2Element);
    }
    if (const auto command = KeyTypeCommand(isDown, keyType)) {
        return {kCommandPrefix, *command};
    }
    return {};
}

std::vector<std::uint8_t> TVANT_RS232_Compiler::CompileSequence(
    bool isDown, std::int32_t keyType, const TKeySequence& sequence) const {
    if (keyType == kKeyTypeMacro) {
        return EncodeMacro(sequence, AppendRs232Element);
    }
    if (const auto command = KeyTypeCommand(isDown, keyType)) {
        return {*command};
    }
    return {};
}

std::uint8_t TVANT_RS232_Compiler::KeyFlags(const TContainerAbstractKey& key, int layer) const {
    const std::uint8_t flags = TAbstractVantCompiler::KeyFlags(key, layer);
    return key.KeyType == kKeyTypeMacro ? flags : static_cast<std::uint8_t>(flags | kKeyNotMacro);
}

TVANT_PS_Compiler& VANT_PS_Compiler() {
    static TVANT_PS_Compiler compiler;
    return compiler;
}

TVANT_RS232_Compiler& VANT_RS232_Compiler() {
    static TVANT_RS232_Compiler compiler;
    return compiler;
}

std::vector<std::uint8_t> CompileVantImage(TAbstractVantCompiler& compiler,
                                           const TVANTProjectData& dataSet, TErrorManager& errors) {
    std::int32_t layerCount = dataSet.LayerCount();
    ValidateLayerCount(layerCount);
    const auto layers = static_cast<std::size_t>(layerCount);
    const TKeyMatrixData* matrix = dataSet.KeyMatrix();
    const std::size_t slots = matrix != nullptr ? std::min(matrix->KeyCount(), kMaxKeySlots) : 0;
    const std::size_t headerSize = HeaderSize(layers, slots);

    compiler.Reset();
    compiler.Errors = &errors;
    std::vector<std::size_t> offsets;
    offsets.reserve(layers * slots + kTrackCount);
    Bytes records;
    if (matrix != nullptr) {
        compiler.InitLayerCheck(errors, layerCount);
        CheckKeyMatrixEncoding(errors, *matrix, layerCount, compiler.Encoding());
        ReportLayersBeyondCount(errors, *matrix, layerCount);
        compiler.ScanLayerReferences(*matrix);
        for (std::size_t layer = 0; layer < layers; ++layer) {
            for (const Bytes& record : CompileLayerRecords(
                     compiler, *matrix, static_cast<int>(layer), dataSet.PositionTable(), slots)) {
                offsets.push_back(headerSize + PlaceShared(records, record));
            }
        }
        compiler.ReportLayerChecks();
    }
    // Track records are never shared. Every data set of this generation has a reader; without
    // one the tracks still get the empty record, so that the image stays readable.
    const TMSRData* reader = dataSet.MSR();
    if (reader != nullptr) {
        CheckReaderEncoding(errors, *reader, compiler.Encoding());
    }
    for (std::size_t track = 1; track <= kTrackCount; ++track) {
        offsets.push_back(headerSize + records.size());
        Append(records, reader != nullptr ? compiler.CompileTrack(*reader, static_cast<int>(track))
                                          : EmptyRecord());
    }

    ByteWriter image;
    image.U16(0);  // the device code, written by the communication layer
    image.U8(static_cast<std::uint8_t>(slots));
    image.U8(ImageFlags(dataSet, layers));
    for (const std::size_t offset : offsets) {
        // Offsets past 64 KiB belong to an image that CheckVantImageFit refuses.
        image.U16(static_cast<std::uint16_t>(offset));
    }
    image.Bytes(std::span<const std::uint8_t>(records));
    return image.Take();
}

}  // namespace zt
