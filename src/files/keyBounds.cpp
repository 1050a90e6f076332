/*
 * Checks a project's keys against what one version-2 KDF node can hold. A part fits unless it is a
 * key matrix with a key whose caption, label, or any layer's down or up sequence is too long. Both
 * overloads stop at the first part that does not fit.
 */
#include "files/keyBounds.h"

#include <algorithm>

#include "model/dataKeyMatrix.h"
#include "model/datatemplate.h"

namespace zt {
namespace {

bool Fits(const TKeySequence& sequence) {
    return sequence.Count() <= kMaxKeySequenceLength;
}

bool Fits(const TContainerAbstractKey& key) {
    return key.Caption.size() <= kMaxKeyStringBytes && key.Label.size() <= kMaxKeyStringBytes &&
           std::all_of(key.Layers.begin(), key.Layers.end(),
                       [](const TKeyLayer& layer) { return Fits(layer.Down) && Fits(layer.Up); });
}

bool Fits(const TAbstractRootData& part) {
    // Only key matrices are looked at; every other kind of part fits.
    const auto* matrix = dynamic_cast<const TKeyMatrixData*>(&part);
    if (matrix == nullptr) {
        return true;
    }
    for (std::size_t index = 0; index < matrix->KeyCount(); ++index) {
        if (!Fits(*matrix->GetKey(index))) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool KeysFitVersion2File(const TRootDataParts& parts) {
    return std::all_of(parts.begin(), parts.end(), [](const auto& part) { return Fits(*part); });
}

bool KeysFitVersion2File(const TAbstractRootDataList& data) {
    for (std::size_t index = 0; index < data.Count(); ++index) {
        if (!Fits(data.GetItem(index))) {
            return false;
        }
    }
    return true;
}

}  // namespace zt
