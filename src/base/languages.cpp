/*
 * Keeps all texts in one flat list keyed by language and id; RegisterText adds both languages
 * under a new id, and Text searches linearly.
 */
#include "base/languages.h"

namespace zt {

std::int64_t StringTable::KeyOf(int language, int id) {
    // The language sits above bit 24: language 1, id 5 gives 16777216 + 5 = 16777221.
    return static_cast<std::int64_t>(id) + static_cast<std::int64_t>(language) * (1LL << 24);
}

void StringTable::AddString(int language, int id, std::string text) {
    entries_.push_back({std::move(text), KeyOf(language, id)});
}

std::string StringTable::GetString(int id) const {
    const std::int64_t key = KeyOf(language_, id);
    for (const Entry& entry : entries_) {
        if (entry.key == key) {
            return entry.text;
        }
    }
    // A missing id yields a visible placeholder, not an empty string.
    return "Unknown string, ID " + std::to_string(id);
}

StringTable& Strings() {
    static StringTable table;
    return table;
}

int RegisterText(const std::string& english, const std::string& russian) {
    StringTable& table = Strings();
    const int id = table.NewStringID();
    table.AddString(StringTable::kEnglish, id, english);
    table.AddString(StringTable::kRussian, id, russian);
    return id;
}

std::string Text(int id) { return Strings().GetString(id); }

}  // namespace zt
