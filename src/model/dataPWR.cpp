/*
 * Copies and range-checks the power module settings, field by field.
 */
#include "model/dataPWR.h"

#include "model/dataValidation.h"

namespace zt {

// A source that AssignableFrom turns away leaves every setting as it was.
void TPWRData::Assign(const TAbstractRootData& source) {
    const auto* from = AssignableFrom(source, *this);
    if (from == nullptr) {
        return;
    }
    LocalControl = from->LocalControl;
    KeyClick = from->KeyClick;
    RestoreOnPowerFail = from->RestoreOnPowerFail;
    SoftSwitching = from->SoftSwitching;
    SoftSwitchDelay = from->SoftSwitchDelay;
    AccessCode = from->AccessCode;
}

// A delay of 300 becomes 255 and one of -5 becomes 0, each counting as one change.
std::size_t TPWRData::Validate() {
    // The delay travels as one byte.
    return ClampInto(SoftSwitchDelay, 0, 255);
}

}  // namespace zt
