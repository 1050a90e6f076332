#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zt {

// The bilingual string table. Every visible text is registered at start-up under an id in
// both languages; forms look their texts up when they are created, so the language chosen
// at start-up holds for the whole run. Texts are UTF-8.
class StringTable {
public:
    static constexpr int kEnglish = 0;
    static constexpr int kRussian = 1;

    // Hands out the next free id; ids are never stored outside the process.
    int NewStringID() { return nextId_++; }

    // Appends (text, id + language * 2^24). Entries are never removed; a second entry with
    // the same key is kept but never found, because lookups take the first.
    void AddString(int language, int id, std::string text);

    // The text of the first entry for id in the current language, or "Unknown string, ID <id>".
    // There is deliberately no fallback to English: a missing translation shows on screen.
    std::string GetString(int id) const;

    int GetLanguage() const { return language_; }
    void SetLanguage(int language) { language_ = language; }

private:
    struct Entry {
        std::string text;
        std::int64_t key;
    };
    static std::int64_t KeyOf(int language, int id);

    std::vector<Entry> entries_;
    int nextId_ = 0;
    int language_ = kEnglish;
};

// The program's one string table; start-up creates it before any unit registers a text.
StringTable& Strings();

// Registers one text in both languages and returns its id.
int RegisterText(const std::string& english, const std::string& russian);

// A text in both languages, as the units' tables of texts hold them.
struct TextTwin {
    const char* english;
    const char* russian;
};

// Registers a unit's table of texts in its order and returns their ids in the same order.
template <std::size_t N>
std::array<int, N> RegisterTexts(const std::array<TextTwin, N>& twins) {
    std::array<int, N> ids{};
    for (std::size_t i = 0; i < N; ++i) {
        ids[i] = RegisterText(twins[i].english, twins[i].russian);
    }
    return ids;
}

// Shorthand for Strings().GetString(id).
std::string Text(int id);

}  // namespace zt
