#pragma once

#include <cstdint>
#include <string>

#include "model/dataAbstractKey.h"
#include "model/userModuleData.h"
#include "model/userlist.h"

namespace zt {

// A user of the fingerprint module. Sequences are normalised as a ZEPT keyboard's.
class TKYNUser {
public:
    TKYNUser();

    std::string Template;   // the fingerprint template as read from the module or a file
    std::string UserName;   // Windows-1251 bytes
    TKeySequence Password;  // sent when the user's finger is recognised

    void Assign(const TKYNUser& source);
};

using TKYNUserList = TUserList<TKYNUser>;

// The fingerprint module (KYN).
class TKYNData : public TUserModuleData<TKYNUser> {
public:
    static constexpr std::uint8_t kModeSecure = 0;
    static constexpr std::uint8_t kModeTransparent = 1;
    // Minimal, lower, normal, higher, maximal.
    static constexpr std::int32_t kSecurityLevelCount = 5;
    static constexpr std::int32_t kSecurityLevelNormal = 2;

    // Starts in the transparent mode.
    explicit TKYNData(const TAbstractContentManager* contentManager = nullptr);

    std::int32_t SecurityLevel = kSecurityLevelNormal;

    void Assign(const TAbstractRootData& source) override;
    std::size_t Validate() override;
};

}  // namespace zt
