#pragma once

#include <cstdint>
#include <string>

#include "model/dataAbstractKey.h"
#include "model/userModuleData.h"
#include "model/userlist.h"

namespace zt {

// A user of the touch-memory reader. Sequences are normalised as a ZEPT keyboard's.
class TTouchUser {
public:
    static constexpr std::size_t kKeyCodeLength = 8;

    TTouchUser();

    std::string KeyCode;   // the 8 bytes read from the user's touch-memory key; empty: none
    std::string UserName;  // Windows-1251 bytes
    TKeySequence Password;
    std::int32_t AccessLevel = 0;  // 0..3, the level that keys may ask for

    void Assign(const TTouchUser& source);
};

using TTouchUserList = TUserList<TTouchUser>;

// The touch-memory reader.
class TTouchData : public TUserModuleData<TTouchUser> {
public:
    static constexpr std::uint8_t kModeSecure = 0;
    static constexpr std::uint8_t kModeOff = 1;

    // Starts switched off.
    explicit TTouchData(const TAbstractContentManager* contentManager = nullptr);

    void Assign(const TAbstractRootData& source) override;
    std::size_t Validate() override;
};

}  // namespace zt
