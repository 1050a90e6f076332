/*
 * Checks the string table: ids count up from zero, lookups use only the current language, a
 * missing entry yields a text that names the id, and a key added twice keeps its first text.
 */
#include "base/languages.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

TEST(StringTableTest, LooksUpTheCurrentLanguageWithoutFallingBackToEnglish) {
    StringTable table;
    const int both = table.NewStringID();
    table.AddString(StringTable::kEnglish, both, "Cancel");
    table.AddString(StringTable::kRussian, both, "Отмена");
    const int englishOnly = table.NewStringID();
    table.AddString(StringTable::kEnglish, englishOnly, "Only English");

    EXPECT_EQ(table.GetString(both), "Cancel");
    EXPECT_EQ(table.GetString(englishOnly), "Only English");
    table.SetLanguage(StringTable::kRussian);
    EXPECT_EQ(table.GetString(both), "Отмена");
    // An English text exists for this id, but the Russian lookup returns the unknown-string text
    // instead of falling back to it.
    EXPECT_EQ(table.GetString(englishOnly), "Unknown string, ID " + std::to_string(englishOnly));
}

TEST(StringTableTest, UnknownIdNamesTheId) {
    StringTable table;
    EXPECT_EQ(table.GetString(9999), "Unknown string, ID 9999");
}

TEST(StringTableTest, IdsCountUpFromZeroAndTheFirstEntryOfAKeyWins) {
    StringTable table;
    EXPECT_EQ(table.NewStringID(), 0);
    EXPECT_EQ(table.NewStringID(), 1);
    table.AddString(StringTable::kEnglish, 1, "first");
    table.AddString(StringTable::kEnglish, 1, "second");
    EXPECT_EQ(table.GetString(1), "first");
}

}  // namespace
}  // namespace zt
