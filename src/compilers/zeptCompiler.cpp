#include "compilers/zeptCompiler.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "compilers/blockWriter.h"
#include "compilers/zeptSequenceEncodings.h"
#include "model/ContentManagement.h"
#include "model/dataKeyMatrix.h"

namespace zt {
namespace {

void AppendLockAction(TBytes& out, LockAction action, std::uint8_t forceOn, std::uint8_t forceOff) {
    if (action == LockAction::ForceOn) {
        AppendCommand(out, forceOn);
    } else if (action == LockAction::ForceOff) {
        AppendCommand(out, forceOff);
    }
}

std::uint8_t TwoBits(std::int32_t value) {
    return static_cast<std::uint8_t>(value) & zept::kTwoBitMask;
}

std::uint8_t KeyFlags(const TKeyLayer& layer) {
    return static_cast<std::uint8_t>(
        (TwoBits(layer.AccessLevel) << zept::kKeyFlagAccessShift) |
        (TwoBits(static_cast<std::int32_t>(layer.Click)) << zept::kKeyFlagClickShift) |
        (layer.AutoRepeat ? zept::kKeyFlagAutoRepeat : 0));
}

// The list indexes of the further cells a key covers inside its matrix: every cell of its
// shape, in any of the eight directions, that exists in the matrix.
std::vector<std::size_t> FurtherSlots(const TKeyMatrixData& matrix,
                                      const TContainerAbstractKey& key) {
    std::vector<std::size_t> slots;
    for (const TContainerAbstractKey* covered : matrix.CoveredKeys(key)) {
        slots.push_back(static_cast<std::size_t>(covered->Position));
    }
    return slots;
}

// The slot count of a layer: one past the highest slot that a key with content on the layer
// occupies, its further cells included.
std::size_t SlotCount(const TKeyMatrixData& matrix, int layer) {
    std::size_t count = 0;
    for (std::size_t index = 0; index < matrix.KeyCount(); ++index) {
        const TContainerAbstractKey& key = *matrix.GetKey(index);
        if (key.IsLayerEmpty(layer)) {
            continue;
        }
        count = std::max(count, index + 1);
        for (const std::size_t slot : FurtherSlots(matrix, key)) {
            count = std::max(count, slot + 1);
        }
    }
    return count;
}

// Writes the length of the part counted from its length byte at lengthAt to the end of out;
// a part too long for the byte is taken back, leaving it empty. False for such a part.
bool CloseCountedPart(TBytes& out, std::size_t lengthAt) {
    const std::size_t length = out.size() - lengthAt - 1;
    if (length > kMaxEncodedLength) {
        out.resize(lengthAt + 1);
        out[lengthAt] = 0;
        return false;
    }
    out[lengthAt] = static_cast<std::uint8_t>(length);
    return true;
}

constexpr std::size_t SlotTableEntry(std::size_t slot) {
    return 2 + 2 * slot;
}

}  // namespace

TZEPT_Abstract_Compiler::TZEPT_Abstract_Compiler(const TAbstractContentManager& contentManager,
                                                 const TEncodingCapabilities& encoding)
    : contentManager_(contentManager), encoding_(encoding) {}

void TZEPT_Abstract_Compiler::Reset() {
    MultiCellCount = 0;
}

TErrorManager& TZEPT_Abstract_Compiler::MessageList() const {
    if (Errors == nullptr) {
        throw std::logic_error("a compile run without a message list");
    }
    return *Errors;
}

TBytes TZEPT_Abstract_Compiler::CompileSequence(bool isDown, std::int32_t keyType,
                                                const TKeySequence& sequence) const {
    TBytes out;
    AppendSequence(out, isDown, keyType, sequence);
    return out;
}

void TZEPT_Abstract_Compiler::AppendKeyRecord(TBytes& out, const TContainerAbstractKey& key,
                                              std::uint8_t cellNumber, int layer) {
    const TMessagePrefix prefix(key, layer);
    CheckKey(key, prefix, layer);
    const TKeyLayer& content = key.Layers.at(static_cast<std::size_t>(layer));
    out.push_back(KeyFlags(content));
    out.push_back(cellNumber);
    // The Caps command comes first, then the Num command, then the key's own bytes.
    const std::size_t downLength = out.size();
    out.push_back(0);
    AppendLockAction(out, content.CapsAction, zept::kCmdCapsOn, zept::kCmdCapsOff);
    AppendLockAction(out, content.NumAction, zept::kCmdNumOn, zept::kCmdNumOff);
    AppendSequence(out, true, key.KeyType, content.Down);
    if (!CloseCountedPart(out, downLength)) {
        ReportKeyDownTooLong(key, prefix);
    }
    const std::size_t upLength = out.size();
    out.push_back(0);
    AppendSequence(out, false, key.KeyType, content.Up);
    if (!CloseCountedPart(out, upLength)) {
        ReportKeyUpTooLong(key, prefix);
    }
}

TBytes TZEPT_Abstract_Compiler::CompileKeyMatrixLayer(const TKeyMatrixData& matrix, int layer) {
    const std::size_t slots = SlotCount(matrix, layer);
    if (slots == 0) {
        return {};
    }
    TBlockWriter block(SlotTableEntry(slots));
    block.SetU16(0, static_cast<std::uint16_t>(slots));
    // A covered cell sends the merged key, whatever the cell's own key still holds: that key
    // is neither compiled nor checked on the layer.
    const std::vector<const TContainerAbstractKey*> cover = matrix.CoveringKeys(layer);
    for (std::size_t index = 0; index < slots; ++index) {
        const TContainerAbstractKey& key = *matrix.GetKey(index);
        if (key.IsLayerEmpty(layer) || cover[index] != nullptr) {
            continue;
        }
        const std::vector<std::size_t> further = FurtherSlots(matrix, key);
        std::uint8_t cellNumber = 0;
        if (!further.empty()) {
            if (MultiCellCount < kMaxMergedKeys) {
                cellNumber = static_cast<std::uint8_t>(++MultiCellCount);
            } else {
                ReportMergedKeyAsSingle(MessageList(), key, {key, layer});
            }
        }
        const auto offset =
            block.AppendWritten([&](TBytes& out) { AppendKeyRecord(out, key, cellNumber, layer); });
        if (!offset) {
            continue;  // the block is too big; the remaining keys are still checked
        }
        block.SetU16(SlotTableEntry(index), *offset);
        if (cellNumber == 0) {
            continue;
        }
        for (const std::size_t slot : further) {
            block.SetU16(SlotTableEntry(slot), *offset);
        }
    }
    if (block.TooBig()) {
        ReportBlockTooBig(kKeyMatrixBlock);
        return {};
    }
    return block.Take();
}

TZEPT_PS2_Compiler::TZEPT_PS2_Compiler()
    : TZEPT_Abstract_Compiler(ZEPTKeysContentManager(), kZeptPs2Encoding) {}

void TZEPT_PS2_Compiler::AppendSequence(TBytes& out, bool isDown, std::int32_t keyType,
                                        const TKeySequence& sequence) const {
    AppendPS2Sequence(out, isDown, keyType, sequence);
}

TZEPT_USB_Compiler::TZEPT_USB_Compiler()
    : TZEPT_Abstract_Compiler(ZEPTKeysContentManager(), kZeptUsbEncoding) {}

void TZEPT_USB_Compiler::AppendSequence(TBytes& out, bool isDown, std::int32_t keyType,
                                        const TKeySequence& sequence) const {
    AppendUSBSequence(out, isDown, keyType, sequence);
}

TZEPT_RS232_Compiler::TZEPT_RS232_Compiler()
    : TZEPT_Abstract_Compiler(AsciiContentManager(), kZeptRs232Encoding) {}

void TZEPT_RS232_Compiler::AppendSequence(TBytes& out, bool isDown, std::int32_t keyType,
                                          const TKeySequence& sequence) const {
    AppendRS232Sequence(out, isDown, keyType, sequence);
}

TZEPT_PS2_Compiler& ZEPT_PS2_Compiler() {
    static TZEPT_PS2_Compiler compiler;
    return compiler;
}

TZEPT_USB_Compiler& ZEPT_USB_Compiler() {
    static TZEPT_USB_Compiler compiler;
    return compiler;
}

TZEPT_RS232_Compiler& ZEPT_RS232_Compiler() {
    static TZEPT_RS232_Compiler compiler;
    return compiler;
}

}  // namespace zt
