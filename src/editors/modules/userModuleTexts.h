#pragma once

#include <QString>

namespace zt {

// The texts of the fingerprint and touch-memory dialogs that the shared texts do not hold.
// Registered once at start-up (a second call changes nothing).
void RegisterUserModuleTexts();

enum class UserModuleText {
    KynCaption,
    TouchCaption,
    Mode,
    Transparent,
    Disconnected,
    Secure,
    ParametersTab,
    UsersTab,
    SecurityLevel,
    LevelMinimal,
    LevelLower,
    LevelNormal,
    LevelHigher,
    LevelMaximal,
    UnrecognisedUser,
    UserDetails,
    UserName,
    Fingerprint,
    KeyData,
    None,
    SizePrefix,  // followed by a length in bytes
    UserPassword,
    FileCorrupted,
    FileOpenError,
    SaveFailed,
    TemplateFilter,
    // A template that a template file cannot hold; %1 its length, %2 and %3 the limits.
    TemplateUnfit,
    // A character typed into a user's name that the module's code page cannot hold.
    NameRefused,
    // OK pressed before all 16 digits of a key's identifier are there.
    KeyIncomplete,
    ScanFinger,
    OpenTemplate,
    SaveTemplate,
    ReadKey,
};
QString UserModuleTextOf(UserModuleText text);

}  // namespace zt
