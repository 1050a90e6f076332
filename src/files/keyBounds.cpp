#include "files/keyBounds.h"

#include <algorithm>

#include "model/dataKeyMatrix.h"

namespace zt {
namespace {

bool Fits(const TKeySequence& sequence) {
    return sequence.Count() <= kdf2::kMaxSequenceLength;
}

bool Fits(const TContainerAbstractKey& key) {
    return key.Caption.size() <= kdf2::kMaxStringLength &&
           key.Label.size() <= kdf2::kMaxStringLength &&
           std::all_of(key.Layers.begin(), key.Layers.end(),
                       [](const TKeyLayer& layer) { return Fits(layer.Down) && Fits(layer.Up); });
}

}  // namespace

bool KeysFitVersion2File(const TRootDataParts& parts) {
    for (const auto& part : parts) {
        const auto* matrix = dynamic_cast<const TKeyMatrixData*>(part.get());
        if (matrix == nullptr) {
            continue;
        }
        for (std::size_t index = 0; index < matrix->KeyCount(); ++index) {
            if (!Fits(*matrix->GetKey(index))) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace zt
