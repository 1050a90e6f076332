#include "compilers/vant2DeCompiler.h"

#include <algorithm>
#include <array>
#include <vector>

#include "compilers/sequenceDecoding.h"
#include "compilers/zeptCompilerDefs.h"
#include "model/KeyConsts.h"

namespace zt {
namespace {

bool InCommandRange(std::uint8_t command, std::uint8_t first) {
    return command >= first && command < first + zept::kLayerCommandSpan;
}

// What DecodeCommand gives for a command after which the decoding goes on. A plain number
// rather than an empty optional: the optional came back through memory, and reading it
// stalled every command of a download.
constexpr std::int32_t kNoKeyType = -1;
static_assert(kKeyTypeMacro > kNoKeyType);

// A device command met in a sequence: a key-type command gives the key type and ends the
// decoding; pauses are appended; Caps and Num commands set their actions; other commands are
// not the content of a key and are passed over (kNoKeyType).
std::int32_t DecodeCommand(std::uint8_t command, bool knowsFreeAccess,
                           TKeySequence& sequence, LockAction& numAction,
                           LockAction& capsAction) {
    if (InCommandRange(command, zept::kCmdShiftDown)) {
        return kKeyTypeShiftLayer0 + (command - zept::kCmdShiftDown);
    }
    if (InCommandRange(command, zept::kCmdLock)) {
        return kKeyTypeLockLayer0 + (command - zept::kCmdLock);
    }
    switch (command) {
        case zept::kCmdFreeAccess:
            if (knowsFreeAccess) {
                return kKeyTypeFreeAccess;
            }
            break;
        case zept::kCmdStepUp:
            return kKeyTypeStepUp;
        case zept::kCmdStepDown:
            return kKeyTypeStepDown;
        case zept::kCmdNumOff:
            numAction = LockAction::ForceOff;
            break;
        case zept::kCmdNumOn:
            numAction = LockAction::ForceOn;
            break;
        case zept::kCmdCapsOff:
            capsAction = LockAction::ForceOff;
            break;
        case zept::kCmdCapsOn:
            capsAction = LockAction::ForceOn;
            break;
        default:
            if (command >= zept::kCmdPause && command <= zept::kCmdPause + zept::kMaxPause) {
                sequence.Add(ElementKind::Pause, command - zept::kCmdPause);
            }
            break;
    }
    return kNoKeyType;
}

// The data bytes of a run, unescaped. A run is never longer than its encoded part, and a key
// record's part holds at most 255 bytes: such runs stay on the stack.
class RunBuffer {
  public:
    explicit RunBuffer(std::size_t most) {
        if (most > stack_.size()) {
            heap_.resize(most);
        }
    }
    void Append(std::span<const std::uint8_t> bytes) {
        std::copy(bytes.begin(), bytes.end(), Data() + size_);
        size_ += bytes.size();
    }
    std::span<const std::uint8_t> Bytes() { return {Data(), size_}; }
    void Clear() { size_ = 0; }

  private:
    std::uint8_t* Data() { return heap_.empty() ? stack_.data() : heap_.data(); }

    std::array<std::uint8_t, 256> stack_;
    std::vector<std::uint8_t> heap_;
    std::size_t size_ = 0;
};

// The USB run markers and the two prefixes are the highest byte values: a stretch of data
// bytes ends before the first byte from here up.
constexpr std::uint8_t kFirstMarkerOrPrefix = zept::kUsbRunClick;
static_assert(zept::kUsbRunDown > kFirstMarkerOrPrefix && zept::kUsbRunUp > kFirstMarkerOrPrefix &&
              zept::kEscapePrefix > kFirstMarkerOrPrefix &&
              zept::kCommandPrefix > kFirstMarkerOrPrefix);

// Walks the bytes of an encoded part: markers (the bytes onMarker takes), the command prefix
// with its command byte, the escape prefix, and data bytes, unescaped, handed to onData a
// stretch at a time (viewed in place; an escaped byte is a stretch of its own). Returns the key
// type a command gave, or 0 at the end. A prefix at the very end has nothing to act on and is
// dropped.
template <typename OnMarker, typename OnData, typename BeforeCommand>
std::int32_t WalkEncodedPart(std::span<const std::uint8_t> bytes, bool knowsFreeAccess,
                             TKeySequence& sequence, LockAction& numAction, LockAction& capsAction,
                             OnMarker onMarker, OnData onData, BeforeCommand beforeCommand) {
    bool escaped = false;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::uint8_t byte = bytes[i];
        if (onMarker(byte)) {
            ++i;
            continue;
        }
        if (byte == zept::kEscapePrefix) {
            escaped = true;
            ++i;
            continue;
        }
        if (byte == zept::kCommandPrefix) {
            if (i + 1 >= bytes.size()) {
                break;
            }
            beforeCommand();
            const std::int32_t keyType =
                DecodeCommand(bytes[i + 1], knowsFreeAccess, sequence, numAction, capsAction);
            if (keyType != kNoKeyType) {
                return keyType;
            }
            i += 2;
            continue;
        }
        if (escaped) {
            const auto unescaped = static_cast<std::uint8_t>(byte ^ zept::kEscapeXor);
            onData(std::span<const std::uint8_t>(&unescaped, 1));
            escaped = false;
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < bytes.size() && bytes[end] < kFirstMarkerOrPrefix) {
            ++end;
        }
        onData(bytes.subspan(i, end - i));
        i = end;
    }
    beforeCommand();
    return kKeyTypeMacro;
}

}  // namespace

std::int32_t TVANT2_PS_DeCompiler::DecodeSequence(TKeySequence& sequence,
                                                  std::span<const std::uint8_t> bytes,
                                                  LockAction& numAction,
                                                  LockAction& capsAction) const {
    sequence.Clear();
    sequence.Reserve(bytes.size());  // every element takes at least one byte
    // Scan codes are several bytes long: data bytes are gathered until a command or the end.
    RunBuffer run(bytes.size());
    const auto flush = [&] {
        DecodeSet2CodesMergingClicks(run.Bytes(), sequence);
        run.Clear();
    };
    return WalkEncodedPart(
        bytes, true, sequence, numAction, capsAction, [](std::uint8_t) { return false; },
        [&](std::span<const std::uint8_t> data) { run.Append(data); }, flush);
}

std::int32_t TVANT2_USB_DeCompiler::DecodeSequence(TKeySequence& sequence,
                                                   std::span<const std::uint8_t> bytes,
                                                   LockAction& numAction,
                                                   LockAction& capsAction) const {
    sequence.Clear();
    sequence.Reserve(bytes.size());  // every element takes at least one byte
    ElementKind run = ElementKind::Click;
    const auto marker = [&](std::uint8_t byte) {
        switch (byte) {
            case zept::kUsbRunClick:
                run = ElementKind::Click;
                return true;
            case zept::kUsbRunDown:
                run = ElementKind::KeyDown;
                return true;
            case zept::kUsbRunUp:
                run = ElementKind::KeyUp;
                return true;
            default:
                return false;
        }
    };
    const auto usages = [&](std::span<const std::uint8_t> data) {
        for (const std::uint8_t usage : data) {
            if (const int key = FindKeyByHidUsage(usage); key != 0) {
                sequence.Add(run, key);
            }
        }
    };
    return WalkEncodedPart(bytes, false, sequence, numAction, capsAction, marker, usages, [] {});
}

std::int32_t TVANT2_RS232_DeCompiler::DecodeSequence(TKeySequence& sequence,
                                                     std::span<const std::uint8_t> bytes,
                                                     LockAction& numAction,
                                                     LockAction& capsAction) const {
    sequence.Clear();
    sequence.Reserve(bytes.size());  // one element a byte at most
    const auto characters = [&](std::span<const std::uint8_t> data) {
        for (const std::uint8_t byte : data) {
            sequence.Add(CharacterLineElement(byte));
        }
    };
    return WalkEncodedPart(
        bytes, false, sequence, numAction, capsAction, [](std::uint8_t) { return false; },
        characters, [] {});
}

const TVANT2_PS_DeCompiler& VANT2_PS_DeCompiler() {
    static const TVANT2_PS_DeCompiler decoder;
    return decoder;
}

const TVANT2_USB_DeCompiler& VANT2_USB_DeCompiler() {
    static const TVANT2_USB_DeCompiler decoder;
    return decoder;
}

const TVANT2_RS232_DeCompiler& VANT2_RS232_DeCompiler() {
    static const TVANT2_RS232_DeCompiler decoder;
    return decoder;
}

}  // namespace zt
