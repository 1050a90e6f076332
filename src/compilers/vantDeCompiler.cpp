#include "compilers/vantDeCompiler.h"

#include <algorithm>
#include <array>
#include <optional>

#include "base/errorcodes.h"
#include "compilers/sequenceDecoding.h"
#include "model/dataAbstractKey.h"
#include "model/projectData.h"

namespace zt {

using namespace vant;

namespace {

// Click codes 1 and 2 both mean a short click, 3 and 4 a middle one, 5 and 6 a long one.
KeyClick ClickOfCode(std::uint8_t code) {
    return static_cast<KeyClick>((code + 1) / 2);
}

// The click field of a record; the empty record's field is kNoRecordClick.
std::uint8_t ClickCode(const TVantRecord& record) {
    return (record.Flags >> kClickShift) & kClickMask;
}

// The key type that a command names. A pause is appended to the sequence instead; other
// commands mean nothing here.
std::optional<std::int32_t> DecodeCommand(std::uint8_t command, TKeySequence& sequence) {
    if (command <= kLockLayer + 3) {
        return kKeyTypeLockLayer0 + (command - kLockLayer);
    }
    if (command >= kShiftLayerDown && command <= kShiftLayerDown + 3) {
        return kKeyTypeShiftLayer0 + (command - kShiftLayerDown);
    }
    if (command == kStepLayerUp) {
        return kKeyTypeStepUp;
    }
    if (command == kStepLayerDown) {
        return kKeyTypeStepDown;
    }
    if (command >= kPause && command <= kPause + kMaxPause) {
        sequence.Add(ElementKind::Pause, command - kPause);
    }
    return std::nullopt;
}

// Decodes a sequence of commands and other bytes: a command prefix and the byte after it
// are a command, which ends the decoding when it names a key type; a run of other bytes is
// handed to decodeOther, which appends what it finds and returns how many bytes it took.
template <typename DecodeOther>
std::int32_t DecodeCommandsAnd(TKeySequence& sequence, std::span<const std::uint8_t> bytes,
                               DecodeOther decodeOther) {
    sequence.Clear();
    std::size_t position = 0;
    while (position < bytes.size()) {
        if (bytes[position] == kCommandPrefix) {
            if (position + 1 == bytes.size()) {
                break;
            }
            if (const auto type = DecodeCommand(bytes[position + 1], sequence)) {
                return *type;
            }
            position += 2;
            continue;
        }
        position += std::max<std::size_t>(decodeOther(bytes.subspan(position)), 1);
    }
    return kKeyTypeMacro;
}

void DecodeTracks(const TAbstractVantDeCompiler& decompiler, const TVantImageView& view,
                  TMSRData& reader) {
    for (std::size_t track = 1; track <= kTrackCount; ++track) {
        TMSR_TrackData& data = reader.Tracks[track - 1];
        const TVantRecord& record = view.Tracks[track - 1];
        data.Enabled = (view.Flags & (1u << (track - 1))) != 0;
        // A disabled track's record is the empty one; its settings stay as they were.
        if (data.Enabled) {
            data.Sentinels = (record.Flags & kTrackSentinels) != 0;
            data.LRC = (record.Flags & kTrackLRC) != 0;
        }
        decompiler.DecodeSequence(data.Header, record.First);
        decompiler.DecodeSequence(data.Terminator, record.Second);
    }
}

void DecodeKeys(const TAbstractVantDeCompiler& decompiler, const TVantImageView& view,
                std::span<const std::uint16_t> keyIndexTable, TKeyMatrixData& matrix) {
    const std::size_t slots = std::min(view.Slots, matrix.KeyCount());
    for (std::size_t layer = 0; layer < view.Layers; ++layer) {
        for (std::size_t slot = 0; slot < slots; ++slot) {
            std::size_t index = slot;
            if (!keyIndexTable.empty()) {
                if (slot >= keyIndexTable.size()) {
                    break;
                }
                index = keyIndexTable[slot];
            }
            if (TContainerAbstractKey* key = matrix.GetKey(index)) {
                decompiler.DecodeKey(*key, static_cast<int>(layer), view.Key(layer, slot));
            }
        }
    }
}

}  // namespace

void TAbstractVantDeCompiler::DecodeKey(TContainerAbstractKey& key, int layer,
                                        const TVantRecord& record) const {
    const std::uint8_t click = ClickCode(record);
    if (click == kNoRecordClick || layer < 0 || layer >= kLayerCount) {
        return;
    }
    TKeyLayer& target = key.Layers[static_cast<std::size_t>(layer)];
    target.Click = ClickOfCode(click);
    const std::int32_t type = DecodeLayer(target, record);
    if (layer == 0) {
        key.KeyType = type;
        if (type == kKeyTypeMacro || CaptionsEveryKeyType()) {
            key.Caption = key.MakeCaption();
        }
    }
}

std::int32_t TAbstractVantDeCompiler::DecodeLayer(TKeyLayer& target,
                                                  const TVantRecord& record) const {
    target.AutoRepeat = (record.Flags & kKeyAutoRepeat) != 0;
    const std::int32_t type = DecodeSequence(target.Down, record.First);
    if (type == kKeyTypeMacro) {
        DecodeSequence(target.Up, record.Second);
    }
    return type;
}

std::int32_t TVANT_PS_DeCompiler::DecodeSequence(TKeySequence& sequence,
                                                 std::span<const std::uint8_t> bytes) const {
    const std::int32_t type = DecodeCommandsAnd(
        sequence, bytes,
        [&sequence](std::span<const std::uint8_t> rest) { return DecodeSet2Code(rest, sequence); });
    sequence.MergeClicks();
    return type;
}

std::int32_t TVANT_RS232_DeCompiler::DecodeLayer(TKeyLayer& target,
                                                 const TVantRecord& record) const {
    if ((record.Flags & kKeyNotMacro) == 0) {
        target.AutoRepeat = (record.Flags & kKeyAutoRepeat) != 0;
        const std::int32_t type = DecodeSequence(target.Down, record.First);
        DecodeSequence(target.Up, record.Second);
        return type;
    }
    // A key of another type carries its command as the one down byte; free access is the one
    // type that sends nothing at all.
    if (record.First.empty()) {
        return kKeyTypeFreeAccess;
    }
    const std::array<std::uint8_t, 2> command{kCommandPrefix, record.First.front()};
    return DecodeSequence(target.Down, command);
}

std::int32_t TVANT_RS232_DeCompiler::DecodeSequence(TKeySequence& sequence,
                                                    std::span<const std::uint8_t> bytes) const {
    return DecodeCommandsAnd(sequence, bytes, [&sequence](std::span<const std::uint8_t> rest) {
        sequence.Add(CharacterLineElement(rest.front()));
        return std::size_t{1};
    });
}

const TVANT_PS_DeCompiler& VANT_PS_DeCompiler() {
    static const TVANT_PS_DeCompiler decompiler;
    return decompiler;
}

const TVANT_RS232_DeCompiler& VANT_RS232_DeCompiler() {
    static const TVANT_RS232_DeCompiler decompiler;
    return decompiler;
}

int DecompileVantImage(const TAbstractVantDeCompiler& decompiler,
                       std::span<const std::uint8_t> image,
                       std::span<const std::uint16_t> keyIndexTable, TVANTProjectData& dataSet) {
    if (image.size() <= kVantIgnoredImageSize) {
        return rc::kOk;
    }
    // Every record is found and bounds-checked before the data set is touched, so a damaged
    // image leaves nothing half-decoded behind.
    const std::optional<TVantImageView> view = ReadVantImage(image);
    if (!view) {
        return rc::kBadAnswer;
    }
    const auto layers = static_cast<std::int32_t>(view->Layers);
    if (TPS2_Interface_Data* ps2 = dataSet.PS2()) {
        ps2->LayerCount = layers;
    }
    if (TRS232_Interface_Data* rs232 = dataSet.RS232()) {
        rs232->LayerCount = layers;
    }
    if (TKeyMatrixData* matrix = dataSet.KeyMatrix()) {
        DecodeKeys(decompiler, *view, keyIndexTable, *matrix);
    }
    if (TMSRData* reader = dataSet.MSR()) {
        DecodeTracks(decompiler, *view, *reader);
    }
    dataSet.Validate();
    return rc::kOk;
}

}  // namespace zt
