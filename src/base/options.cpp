#include "base/options.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "base/settings_store.h"

namespace zt {
namespace {

constexpr const char* kNoteBookMode = "NoteBookMode";
constexpr const char* kPS2Compatibility = "PS2Compatibility";
constexpr const char* kShowTestWindow = "ShowTestWindow";
constexpr const char* kLoadStandartChars = "LoadStandartChars";
constexpr const char* kVerifyData = "VerifyData";
constexpr const char* kLanguage = "Language";

// Values far longer than any real one are damage (or a hostile file), not settings: they are
// ignored and the default stays. A path of this system is at most 4096 bytes; the maker's
// texts are short, and a USB string descriptor holds far fewer than 256 bytes.
constexpr std::size_t kMaxPathLength = 4096;
constexpr std::size_t kMaxMakerTextLength = 256;

std::string RecentName(std::size_t number) { return "LastFile" + std::to_string(number); }

std::optional<std::int32_t> ParseInt(const std::optional<std::string>& text) {
    if (!text || text->empty()) {
        return std::nullopt;
    }
    std::int32_t value = 0;
    const char* begin = text->data();
    const char* end = begin + text->size();
    const auto [ptr, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

// Booleans are stored as the integers 0 and 1; any other integer reads as true, like the
// registry's own boolean form. Anything that is not an integer keeps the current value.
void ReadBool(SettingsStore& store, const char* name, bool& field) {
    if (const auto value = ParseInt(store.Value(name))) {
        field = *value != 0;
    }
}

void ReadText(SettingsStore& store, const char* name, std::string& field) {
    if (auto value = store.Value(name);
        value && !value->empty() && value->size() <= kMaxMakerTextLength) {
        field = std::move(*value);
    }
}

void WriteBool(SettingsStore& store, const char* name, bool value) {
    store.SetValue(name, value ? "1" : "0");
}

}  // namespace

TOptionsBatch::TOptionsBatch(SettingsStore& store) : store_(store) { Load(); }

void TOptionsBatch::Load() {
    if (!store_.IsAvailable()) {
        return;
    }
    ReadBool(store_, kNoteBookMode, NoteBookMode);
    ReadBool(store_, kPS2Compatibility, PS2Compatibility);
    ReadBool(store_, kShowTestWindow, ShowTestWindow);
    ReadBool(store_, kLoadStandartChars, LoadStandartChars);
    ReadBool(store_, kVerifyData, VerifyData);
    if (const auto language = ParseInt(store_.Value(kLanguage))) {
        Language = std::min<std::int32_t>(*language, 1);
    }
    ReadText(store_, "Maker/SupportMail", SupportMail);
    ReadText(store_, "Maker/SalesMail", SalesMail);
    ReadText(store_, "Maker/WebAddress", WebAddress);
    ReadText(store_, "Maker/DownloadPage", DownloadPage);
    ReadText(store_, "Maker/UsbManufacturer", UsbManufacturer);
    Recent.clear();
    for (std::size_t number = 1; number <= kMaxRecent; ++number) {
        const auto path = store_.Value(RecentName(number));
        if (path && !path->empty() && path->size() <= kMaxPathLength) {
            Recent.push_back(*path);
        }
    }
}

void TOptionsBatch::Save() {
    if (!store_.IsAvailable()) {
        return;
    }
    WriteBool(store_, kNoteBookMode, NoteBookMode);
    WriteBool(store_, kPS2Compatibility, PS2Compatibility);
    WriteBool(store_, kShowTestWindow, ShowTestWindow);
    WriteBool(store_, kLoadStandartChars, LoadStandartChars);
    WriteBool(store_, kVerifyData, VerifyData);
    store_.SetValue(kLanguage, std::to_string(Language));
    for (std::size_t number = 1; number <= kMaxRecent; ++number) {
        store_.RemoveValue(RecentName(number));
    }
    const std::size_t count = std::min(Recent.size(), kMaxRecent);
    for (std::size_t i = 0; i < count; ++i) {
        store_.SetValue(RecentName(i + 1), Recent[i]);
    }
    store_.Flush();
}

void TOptionsBatch::PutRecentFirst(const std::string& path) {
    std::erase(Recent, path);
    Recent.insert(Recent.begin(), path);
    if (Recent.size() > kMaxRecent) {
        Recent.resize(kMaxRecent);
    }
    Save();
}

int TOptionsBatch::LanguageForTexts() const { return (Language == 0 || Language == 1) ? Language : 0; }

}  // namespace zt
