/*
 * Turns a key's sequence into device bytes for PS/2, USB or RS232. All six entry points go through
 * Encode. For a key that is not a macro key, Encode writes the key's own command and ignores the
 * sequence. For a macro key, Encode walks the elements and hands each one to the writer for its
 * interface. Pauses and device commands are written by one shared step before any
 * interface-specific handling. The Encode forms wrap the Append forms so that each starts from an
 * empty buffer.
 */
#include "compilers/zeptSequenceEncodings.h"

#include "compilers/pauseEncoding.h"
#include "model/KeyConsts.h"
#include "model/dataAbstractKey.h"

namespace zt {
namespace {

enum class Interface { PS2, USB, RS232 };

// Device commands and RS232 bytes outside 0..255 are dropped, not truncated.
bool IsByte(std::int32_t value) {
    return value >= 0 && value <= 0xFF;
}

// The prefix, command and largest value that AppendPause uses for every interface.
constexpr TPauseForm kPauseForm{zept::kCommandPrefix, zept::kCmdPause, zept::kMaxPause};

// The command of a key that is not a macro key; nothing where the interface has none.
void AppendKeyTypeCommand(TBytes& out, Interface interface, bool isDown, std::int32_t keyType) {
    // The shift range is tested before the isDown check because shift is the only key type that
    // writes on release. Example: kKeyTypeShiftLayer0 + 2 writes kCmdShiftDown + 2 on press and
    // kCmdShiftUp + 2 on release.
    if (keyType >= kKeyTypeShiftLayer0 && keyType < kKeyTypeShiftLayer0 + zept::kLayerCommandSpan) {
        const auto layer = static_cast<std::uint8_t>(keyType - kKeyTypeShiftLayer0);
        AppendCommand(out, static_cast<std::uint8_t>(
                               (isDown ? zept::kCmdShiftDown : zept::kCmdShiftUp) + layer));
        return;
    }
    // Every other key type writes nothing on release.
    if (!isDown) {
        return;
    }
    // A lock key is offset from kCmdLock the same way a shift key is offset.
    if (keyType >= kKeyTypeLockLayer0 && keyType < kKeyTypeLockLayer0 + zept::kLayerCommandSpan) {
        AppendCommand(out,
                      static_cast<std::uint8_t>(zept::kCmdLock + keyType - kKeyTypeLockLayer0));
    } else if (keyType == kKeyTypeStepUp) {
        AppendCommand(out, zept::kCmdStepUp);
    } else if (keyType == kKeyTypeStepDown) {
        AppendCommand(out, zept::kCmdStepDown);
    } else if (keyType == kKeyTypeFreeAccess && interface == Interface::PS2) {
        AppendCommand(out, zept::kCmdFreeAccess);
    }
}

// Elements that every interface encodes alike: pauses and device commands.
bool AppendCommonElement(TBytes& out, const TKeySeqElement& element) {
    // Returns true once the element is one of these kinds, even if nothing was written, so the
    // caller skips its own handling.
    switch (element.Kind) {
        case ElementKind::Pause:
            AppendPause(out, element.Value, kPauseForm);
            return true;
        case ElementKind::DeviceCommand:
            // A device command outside a byte writes nothing but still counts as handled.
            if (IsByte(element.Value)) {
                AppendCommand(out, static_cast<std::uint8_t>(element.Value));
            }
            return true;
        default:
            return false;
    }
}

void AppendPS2Element(TBytes& out, const TKeySeqElement& element) {
    if (AppendCommonElement(out, element)) {
        return;
    }
    switch (element.Kind) {
        case ElementKind::KeyDown:
            AppendEscaped(out, Set2Make(element.Value));
            break;
        case ElementKind::KeyUp:
            AppendEscaped(out, Set2Break(element.Value));
            break;
        // A click is a make code followed by a break code.
        case ElementKind::Click:
            AppendEscaped(out, Set2Make(element.Value));
            AppendEscaped(out, Set2Break(element.Value));
            break;
        case ElementKind::Set1Code:
            // A set-1 code with no record writes nothing.
            if (const TSet1Record* record = Set1RecordOf(element.Value)) {
                AppendEscaped(out, record->Set2.View());
            }
            break;
        default:
            break;
    }
}

// The USB encoder's memory of the run it is in.
class UsbRuns {
public:
    void Append(TBytes& out, const TKeySeqElement& element) {
        if (AppendCommonElement(out, element)) {
            return;  // pauses and commands do not end a run
        }
        // Marker 0 means any other kind. That element is dropped, as is a value that is not a key
        // number, and the current run stays open.
        const std::uint8_t marker = MarkerOf(element.Kind);
        if (marker == 0 || !IsKeyNumber(element.Value)) {
            return;
        }
        // A marker is written only when the kind changes. Example: down A, down B, up A gives the
        // down marker, A, B, the up marker, A. Pauses never reset current_, so down A, pause, down
        // B stays one run.
        if (marker != current_) {
            out.push_back(marker);
            current_ = marker;
        }
        AppendEscaped(out, HidUsage(element.Value));
    }

private:
    static std::uint8_t MarkerOf(ElementKind kind) {
        switch (kind) {
            case ElementKind::KeyDown:
                return zept::kUsbRunDown;
            case ElementKind::KeyUp:
                return zept::kUsbRunUp;
            case ElementKind::Click:
                return zept::kUsbRunClick;
            default:
                return 0;
        }
    }

    std::uint8_t current_ = 0;  // none yet: the first key element always opens a run
};

void AppendRS232Element(TBytes& out, const TKeySeqElement& element) {
    if (AppendCommonElement(out, element)) {
        return;
    }
    // RS232 sends only characters and raw bytes that fit in 0..255; every other element is
    // dropped.
    if ((element.Kind == ElementKind::Character || element.Kind == ElementKind::RawByte) &&
        IsByte(element.Value)) {
        AppendEscaped(out, static_cast<std::uint8_t>(element.Value));
    }
}

void Encode(TBytes& out, Interface interface, bool isDown, std::int32_t keyType,
            const TKeySequence& sequence) {
    // For a non-macro key the sequence is ignored entirely.
    if (keyType != kKeyTypeMacro) {
        AppendKeyTypeCommand(out, interface, isDown, keyType);
        return;
    }
    // One run state per call, so each encoding opens its first run afresh; PS/2 and RS232 never
    // use it.
    UsbRuns runs;
    for (const TKeySeqElement& element : sequence) {
        switch (interface) {
            case Interface::PS2:
                AppendPS2Element(out, element);
                break;
            case Interface::USB:
                runs.Append(out, element);
                break;
            case Interface::RS232:
                AppendRS232Element(out, element);
                break;
        }
    }
}

// AppendTo is one of the Append functions, passed as a template argument.
template <auto AppendTo>
TBytes Encoded(bool isDown, std::int32_t keyType, const TKeySequence& sequence) {
    TBytes out;
    AppendTo(out, isDown, keyType, sequence);
    return out;
}

}  // namespace

void AppendPS2Sequence(TBytes& out, bool isDown, std::int32_t keyType,
                       const TKeySequence& sequence) {
    Encode(out, Interface::PS2, isDown, keyType, sequence);
}

void AppendUSBSequence(TBytes& out, bool isDown, std::int32_t keyType,
                       const TKeySequence& sequence) {
    Encode(out, Interface::USB, isDown, keyType, sequence);
}

void AppendRS232Sequence(TBytes& out, bool isDown, std::int32_t keyType,
                         const TKeySequence& sequence) {
    Encode(out, Interface::RS232, isDown, keyType, sequence);
}

TBytes EncodePS2Sequence(bool isDown, std::int32_t keyType, const TKeySequence& sequence) {
    return Encoded<AppendPS2Sequence>(isDown, keyType, sequence);
}

TBytes EncodeUSBSequence(bool isDown, std::int32_t keyType, const TKeySequence& sequence) {
    return Encoded<AppendUSBSequence>(isDown, keyType, sequence);
}

TBytes EncodeRS232Sequence(bool isDown, std::int32_t keyType, const TKeySequence& sequence) {
    return Encoded<AppendRS232Sequence>(isDown, keyType, sequence);
}

}  // namespace zt
