#pragma once

// What must hold for every Tivorex project, whatever its bytes: a known result; nothing loaded
// on a refusal and the user never asked; on success a layout of at most 32 x 32 keys, the
// model asked for with one of the catalogue's key counts, and values the validator has brought
// into range.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "base/errorcodes.h"
#include "files/loaderZPJZKJ.h"
#include "model/dataKeyMatrix.h"
#include "model/datatemplate.h"

namespace zt::fuzz {

inline void Check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

class ChooserForFuzzing final : public TImportModelChooser {
  public:
    explicit ChooserForFuzzing(bool cancel) : cancel_(cancel) {}
    int asked = 0;
    int keyCount = 0;
    std::optional<TCatalogueIdentity> ChooseModel(int count, TImportContent) override {
        ++asked;
        keyCount = count;
        return cancel_ ? std::nullopt : std::optional<TCatalogueIdentity>(TCatalogueIdentity{6, 0x612});
    }

  private:
    bool cancel_;
};

// Bit 0 of the choice: a ZKJ file; bit 1: the user cancels the model choice.
inline void ImportAndCheck(std::uint8_t choice, std::span<const std::uint8_t> file) {
    ChooserForFuzzing chooser((choice & 2) != 0);
    TAbstractRootDataList data;
    data.Family = -1;
    const int result = ImportTivorexProject(file, (choice & 1) != 0, chooser, data);
    Check(result == rc::kOk || result == rc::kCancelled || result == rc::kFileCorrupt ||
          result == rc::kFileTooBig || result == rc::kFileScrambled);
    if (result != rc::kOk) {
        Check(data.Count() == 0 && data.Family == -1);
        Check(result == rc::kCancelled ? chooser.asked == 1 : chooser.asked == 0);
        return;
    }
    Check(chooser.asked == 1);
    Check(chooser.keyCount == zpj::kKeyCountBeyondTable ||
          std::find(zpj::kKeyCounts.begin(), zpj::kKeyCounts.end(), chooser.keyCount) !=
              zpj::kKeyCounts.end());
    Check(data.Count() == 4 && data.Family == 6 && data.Model == 0x612);
    const TKeyMatrixData& matrix = *data.FindPart<TKeyMatrixData>();
    Check(matrix.Cols >= 0 && matrix.Cols <= zpj::kMaxSide && matrix.Rows >= 0 &&
          matrix.Rows <= zpj::kMaxSide);
    Check(matrix.KeyCount() == static_cast<std::size_t>(matrix.Cols * matrix.Rows));
    Check(chooser.keyCount >= matrix.Cols * matrix.Rows || chooser.keyCount == zpj::kKeyCountBeyondTable);
    // The validator has run: a second run finds nothing to change.
    Check(data.Validate() == 0);
}

}  // namespace zt::fuzz
