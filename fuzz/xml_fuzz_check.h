#pragma once

// What must hold for every XML project file, whatever its bytes: a known result; nothing
// loaded on a refusal; on success every value in the range the format's reader gives it, and
// saving what was loaded writes a file that opens to the same bytes again.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/errorcodes.h"
#include "files/loaderKDF2.h"
#include "files/loaderXML.h"
#include "model/KeyConsts.h"
#include "model/dataInterfaces.h"
#include "model/dataKeyMatrix.h"
#include "model/dataMSR.h"
#include "model/dataVFD.h"
#include "model/datatemplate.h"

namespace zt::fuzz {

inline void Check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

// The elements the reader makes: key events of real keys, pauses of 1..16, bytes.
inline void CheckSequence(const TKeySequence& sequence) {
    for (const TKeySeqElement& element : sequence) {
        switch (element.Kind) {
            case ElementKind::KeyDown:
            case ElementKind::KeyUp:
            case ElementKind::Click:
                Check(IsKeyNumber(element.Value));
                break;
            case ElementKind::Pause:
                Check(element.Value >= 1 && element.Value <= 16);
                break;
            case ElementKind::Character:
                Check(element.Value >= 0 && element.Value <= 255);
                break;
            default:
                Check(false);
        }
    }
}

inline void CheckMatrix(const TKeyMatrixData& matrix) {
    if (matrix.KeyCount() == 0) {
        return;
    }
    Check(matrix.Cols >= 1 && matrix.Cols <= 32 && matrix.Rows >= 1 && matrix.Rows <= 32);
    Check(matrix.KeyCount() == static_cast<std::size_t>(matrix.Cols * matrix.Rows));
    for (std::size_t index = 0; index < matrix.KeyCount(); ++index) {
        const TContainerAbstractKey& key = *matrix.GetKey(index);
        Check(key.Shape < 9 && key.KeyType >= 0 && key.KeyType <= 11);
        // No more than a KDF file stores.
        Check(key.Caption.size() <= kdf2::kMaxStringLength &&
              key.Label.size() <= kdf2::kMaxStringLength);
        for (const TKeyLayer& layer : key.Layers) {
            Check(static_cast<int>(layer.Click) >= 0 && static_cast<int>(layer.Click) <= 3);
            Check(static_cast<int>(layer.CapsAction) >= 0 &&
                  static_cast<int>(layer.CapsAction) <= 2);
            Check(static_cast<int>(layer.NumAction) >= 0 && static_cast<int>(layer.NumAction) <= 2);
            CheckSequence(layer.Down);
            CheckSequence(layer.Up);
            Check(layer.Down.Count() <= kdf2::kMaxSequenceLength &&
                  layer.Up.Count() <= kdf2::kMaxSequenceLength);
        }
    }
}

inline void CheckLoadedParts(const TAbstractRootDataList& data) {
    Check(data.Family >= 0 && data.Family <= 0xFFFF && data.Model >= 0 && data.Model <= 0xFFFF);
    Check(data.Count() <= kMaxFileParts);
    for (std::size_t i = 0; i < data.Count(); ++i) {
        const TAbstractRootData& part = data.GetItem(i);
        if (const auto* matrix = dynamic_cast<const TKeyMatrixData*>(&part)) {
            CheckMatrix(*matrix);
        } else if (const auto* reader = dynamic_cast<const TMSRData*>(&part)) {
            for (const TMSR_TrackData& track : reader->Tracks) {
                CheckSequence(track.Header);
                CheckSequence(track.Terminator);
            }
        } else if (const auto* display = dynamic_cast<const TVFDData*>(&part)) {
            Check(display->Line1.size() <= 20 && display->Line2.size() <= 20);
        } else if (const auto* ps2 = dynamic_cast<const TPS2_Interface_Data*>(&part)) {
            Check(ps2->LayerCount >= 1 && ps2->LayerCount <= 4);
        } else if (const auto* rs232 = dynamic_cast<const TRS232_Interface_Data*>(&part)) {
            Check(rs232->LayerCount >= 1 && rs232->LayerCount <= 4);
        } else if (const auto* usb = dynamic_cast<const TUSB_Interface_Data*>(&part)) {
            Check(usb->LayerCount >= 1 && usb->LayerCount <= 4);
        }
    }
}

// Documents that save larger than this are checked on the way in only. A saver picture alone
// saves as one element of 1522 attributes, which the parser compares pairwise for duplicates:
// reading every such document back would slow the fuzzer tenfold, and the tests of
// tests/files read every part the writer writes back.
inline constexpr std::size_t kRoundTripLimit = 16 * 1024;

// A font or a saver picture alone saves to several times the round-trip limit: a file of more
// of them than largePartsSaved is checked on the way in only, as saving them for every input
// slows the fuzzer several times over while a few saved already exercise the writer.
inline bool SavesLarge(const TAbstractRootDataList& data, int largePartsSaved) {
    int large = 0;
    for (std::size_t i = 0; i < data.Count(); ++i) {
        const TAbstractRootData& part = data.GetItem(i);
        if (dynamic_cast<const TFontMatrix*>(&part) || dynamic_cast<const TGridMatrix*>(&part)) {
            ++large;
        }
    }
    return large > largePartsSaved;
}

inline void LoadXMLAndCheck(std::span<const std::uint8_t> file, int largePartsSaved = 1) {
    TAbstractRootDataList loaded;
    loaded.Family = -1;
    loaded.Model = -1;
    const int result = TXMLSaveLoadObject::LoadFromBytes(file, loaded);
    Check(result == rc::kOk || result == rc::kFileCorrupt || result == rc::kFileTooBig ||
          result == rc::kFileRead);
    if (result != rc::kOk) {
        Check(loaded.Count() == 0 && loaded.Family == -1 && loaded.Model == -1);
        return;
    }
    CheckLoadedParts(loaded);
    // The validator has run: a second run finds nothing to change.
    Check(loaded.Validate() == 0);
    if (SavesLarge(loaded, largePartsSaved)) {
        return;
    }
    const TXMLSaveLoadObject format;
    std::vector<std::uint8_t> saved;
    Check(format.SaveToBytes(loaded, saved) == rc::kOk);
    if (saved.size() > kRoundTripLimit) {
        return;
    }
    TAbstractRootDataList reloaded;
    Check(TXMLSaveLoadObject::LoadFromBytes(saved, reloaded) == rc::kOk);
    Check(reloaded.Family == loaded.Family && reloaded.Model == loaded.Model);
    Check(reloaded.Count() == loaded.Count());
    std::vector<std::uint8_t> savedAgain;
    Check(format.SaveToBytes(reloaded, savedAgain) == rc::kOk);
    Check(savedAgain == saved);
}

}  // namespace zt::fuzz
