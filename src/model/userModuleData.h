#pragma once

#include <cstddef>
#include <cstdint>

#include "model/ContentManagement.h"
#include "model/dataAbstractKey.h"
#include "model/dataValidation.h"
#include "model/datatemplate.h"
#include "model/userlist.h"

namespace zt {

// A module that recognises its users (fingerprint, touch memory): its mode, the users and the
// macro sent for a user it does not know. The macro and the users' passwords are normalised
// as a ZEPT keyboard's, whatever the data set's manager.
template <typename User>
class TUserModuleData : public TAbstractRootData {
public:
    std::uint8_t Mode;
    TKeySequence UnrecognisedUserMacro;  // sent when an unrecognised user is presented
    TUserList<User> Users;

protected:
    TUserModuleData(const TAbstractContentManager* contentManager, std::uint8_t initialMode)
        : TAbstractRootData(contentManager),
          Mode(initialMode),
          UnrecognisedUserMacro(&ZEPTKeysContentManager()) {}

    void AssignModule(const TUserModuleData& from) {
        Mode = from.Mode;
        UnrecognisedUserMacro.Assign(from.UnrecognisedUserMacro);
        Users.Assign(from.Users);
    }

    // The macro and every user's password; returns how many values changed.
    std::size_t ValidateSequences() {
        std::size_t changed = ValidateSequence(UnrecognisedUserMacro);
        for (const auto& user : Users) {
            changed += ValidateSequence(user->Password);
        }
        return changed;
    }
};

}  // namespace zt
