/*
 * Copies and validates the touch-memory reader. Users and module settings go through
 * TUserModuleData, and Validate adds checks of the mode and of each user's access level.
 */
#include "model/dataTouch.h"

#include "model/ContentManagement.h"
#include "model/dataValidation.h"

namespace zt {

// The password always uses the ZEPT keys manager, independent of the manager the reader part
// itself is given.
TTouchUser::TTouchUser() : Password(&ZEPTKeysContentManager()) {}

void TTouchUser::Assign(const TTouchUser& source) {
    KeyCode = source.KeyCode;
    UserName = source.UserName;
    Password.Assign(source.Password);
    AccessLevel = source.AccessLevel;
}

// kModeOff is passed to the base as the starting mode.
TTouchData::TTouchData(const TAbstractContentManager* contentManager)
    : TUserModuleData(contentManager, kModeOff) {}

void TTouchData::Assign(const TAbstractRootData& source) {
    const auto* from = AssignableFrom(source, *this);
    if (from == nullptr) {
        return;
    }
    AssignModule(*from);
}

std::size_t TTouchData::Validate() {
    std::size_t changed = 0;
    // The explicit std::uint8_t fixes T, so Mode and the byte constants agree. Any mode outside
    // 0..1 becomes off.
    changed += ResetIfOutside<std::uint8_t>(Mode, kModeSecure, kModeOff, kModeOff);
    changed += ValidateSequences();
    for (const auto& user : Users) {
        // A level of 5 or -1 becomes 0, not the nearest bound.
        changed += ResetIfOutside(user->AccessLevel, 0, 3, 0);
    }
    return changed;
}

}  // namespace zt
