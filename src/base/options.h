#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zt {

class SettingsStore;

// The program's settings and its recent files, read at start-up and written back whenever
// they change (never at shutdown).
class TOptionsBatch {
public:
    static constexpr std::size_t kMaxRecent = 10;

    // Sets the defaults and reads the store. The caller then hands Language to the string
    // table (LanguageForTexts), before any catalogue row looks up a caption.
    explicit TOptionsBatch(SettingsStore& store);

    void Load();
    void Save();

    // Moves a file to the top of the recent files (or inserts it there), drops an eleventh
    // entry and saves at once. Paths are compared exactly: two spellings are two files.
    void PutRecentFirst(const std::string& path);

    // The language the texts are shown in: Language when it is 0 or 1, else English.
    int LanguageForTexts() const;

    std::vector<std::string> Recent;
    bool NoteBookMode = false;
    bool PS2Compatibility = false;  // shown as "Safe mode"
    bool ShowTestWindow = true;
    bool LoadStandartChars = true;
    bool VerifyData = true;
    std::int32_t Language = 0;

    // The maker's addresses and the USB manufacturer string that identifies its devices.
    // They are read from the store (section "Maker") and never written by the program; a
    // value over 256 bytes is ignored, as is a recent file over 4096.
    std::string SupportMail = "support@kovra.example";
    std::string SalesMail = "sales@kovra.example";
    std::string WebAddress = "www.kovra.example";
    std::string DownloadPage = "https://www.kovra.example/download";
    // Empty: devices of any manufacturer string are taken (vendor id 0 and the maker's product
    // ids identify them); a value set by the user must match exactly.
    std::string UsbManufacturer;

private:
    SettingsStore& store_;
};

}  // namespace zt
