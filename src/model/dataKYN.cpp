/*
 * Copies and range-checks the fingerprint module's users and settings. A user's Password uses the
 * ZEPT keys content manager, so assigning a password normalises the copied elements as a ZEPT
 * keyboard's.
 */
#include "model/dataKYN.h"

#include "model/ContentManagement.h"
#include "model/dataValidation.h"

namespace zt {

TKYNUser::TKYNUser() : Password(&ZEPTKeysContentManager()) {}

void TKYNUser::Assign(const TKYNUser& source) {
    Template = source.Template;
    UserName = source.UserName;
    Password.Assign(source.Password);
}

TKYNData::TKYNData(const TAbstractContentManager* contentManager)
    : TUserModuleData(contentManager, kModeTransparent) {}

void TKYNData::Assign(const TAbstractRootData& source) {
    const auto* from = AssignableFrom(source, *this);
    if (from == nullptr) {
        return;
    }
    AssignModule(*from);
    SecurityLevel = from->SecurityLevel;
}

std::size_t TKYNData::Validate() {
    std::size_t changed = 0;
    // A mode above transparent (1) goes back to transparent. A security level outside 0..4 becomes
    // normal (2).
    changed += ResetIfOutside<std::uint8_t>(Mode, kModeSecure, kModeTransparent, kModeTransparent);
    changed += ResetIfOutside(SecurityLevel, 0, kSecurityLevelCount - 1, kSecurityLevelNormal);
    changed += ValidateSequences();
    return changed;
}

}  // namespace zt
