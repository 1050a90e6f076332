/*
 * Checks how the option batch reads a settings store when it is constructed. Missing or malformed
 * values keep their defaults, and Save writes the values back. The recent-file list is capped at
 * ten, has its gaps closed when read, and is renumbered when written. MemoryStore keeps the values
 * in a map that each test fills beforehand and inspects afterwards.
 */
#include "base/options.h"

#include <gtest/gtest.h>

#include <map>

#include "base/settings_store.h"

namespace zt {
namespace {

// Settings kept in memory; can play a store that cannot be opened.
class MemoryStore final : public SettingsStore {
public:
    std::map<std::string, std::string> values;
    // Set to false to make IsAvailable fail; the batch then neither reads the stored values nor
    // writes on Save.
    bool available = true;

    bool IsAvailable() override { return available; }
    std::optional<std::string> Value(const std::string& name) override {
        const auto found = values.find(name);
        // An absent name gives nullopt, which is distinct from a stored empty string.
        return found == values.end() ? std::nullopt : std::optional(found->second);
    }
    bool SetValue(const std::string& name, const std::string& value) override {
        values[name] = value;
        return true;
    }
    void RemoveValue(const std::string& name) override { values.erase(name); }
    bool Flush() override { return true; }
};

TEST(OptionsTest, DefaultsWhenNothingIsStored) {
    MemoryStore store;
    const TOptionsBatch options(store);
    EXPECT_TRUE(options.Recent.empty());
    EXPECT_FALSE(options.NoteBookMode);
    EXPECT_FALSE(options.PS2Compatibility);
    EXPECT_TRUE(options.ShowTestWindow);
    EXPECT_TRUE(options.LoadStandartChars);
    EXPECT_TRUE(options.VerifyData);
    EXPECT_EQ(options.Language, 0);
}

TEST(OptionsTest, ReadsValuesAndKeepsDefaultsForBadOnes) {
    struct Row {
        std::map<std::string, std::string> stored;
        bool showTestWindow;
        bool noteBook;
        int language;
        int languageForTexts;
    };
    // Booleans take any whole number, nonzero meaning true, as "7" shows, while text or an empty
    // value keeps the default. Language reads "5" as 1 and keeps "-3", which LanguageForTexts
    // turns into 0. "1x" is rejected whole and leaves 0.
    const Row rows[] = {
        {{{"ShowTestWindow", "0"}, {"NoteBookMode", "1"}}, false, true, 0, 0},
        {{{"ShowTestWindow", "abc"}, {"NoteBookMode", ""}}, true, false, 0, 0},
        {{{"NoteBookMode", "7"}}, true, true, 0, 0},
        {{{"Language", "1"}}, true, false, 1, 1},
        {{{"Language", "5"}}, true, false, 1, 1},
        {{{"Language", "-3"}}, true, false, -3, 0},
        {{{"Language", "1x"}}, true, false, 0, 0},
    };
    for (const Row& row : rows) {
        MemoryStore store;
        store.values = row.stored;
        const TOptionsBatch options(store);
        EXPECT_EQ(options.ShowTestWindow, row.showTestWindow);
        EXPECT_EQ(options.NoteBookMode, row.noteBook);
        EXPECT_EQ(options.Language, row.language);
        EXPECT_EQ(options.LanguageForTexts(), row.languageForTexts);
    }
}

TEST(OptionsTest, UnavailableStoreKeepsDefaultsAndIsNotWritten) {
    MemoryStore store;
    store.values = {{"VerifyData", "0"}};
    store.available = false;
    TOptionsBatch options(store);
    EXPECT_TRUE(options.VerifyData);
    options.NoteBookMode = true;
    options.Save();
    // Only the value placed before the test remains, so nothing was written to the unavailable
    // store.
    EXPECT_EQ(store.values.size(), 1u);
}

TEST(OptionsTest, RecentFilesSkipGapsAndAreRewrittenWithoutThem) {
    MemoryStore store;
    // LastFile2 is absent and LastFile4 is empty; both are skipped, leaving two paths.
    store.values = {{"LastFile1", "/a.kdf"}, {"LastFile3", "/c.kdf"}, {"LastFile4", ""}};
    TOptionsBatch options(store);
    EXPECT_EQ(options.Recent, (std::vector<std::string>{"/a.kdf", "/c.kdf"}));
    // Save numbers the entries again from LastFile1 and removes every number beyond the list's
    // length.
    options.Save();
    EXPECT_EQ(store.values["LastFile1"], "/a.kdf");
    EXPECT_EQ(store.values["LastFile2"], "/c.kdf");
    EXPECT_EQ(store.values.count("LastFile3"), 0u);
    EXPECT_EQ(store.values.count("LastFile4"), 0u);
}

TEST(OptionsTest, PutRecentFirstMovesToTopCapsAtTenAndSavesAtOnce) {
    MemoryStore store;
    TOptionsBatch options(store);
    for (int i = 1; i <= 10; ++i) {
        options.PutRecentFirst("/p" + std::to_string(i) + ".kdf");
    }
    ASSERT_EQ(options.Recent.size(), 10u);
    EXPECT_EQ(options.Recent.front(), "/p10.kdf");
    EXPECT_EQ(options.Recent.back(), "/p1.kdf");

    // A path already present moves to the front instead of being added again, so the size stays
    // ten.
    options.PutRecentFirst("/p5.kdf");
    EXPECT_EQ(options.Recent.size(), 10u);
    EXPECT_EQ(options.Recent[0], "/p5.kdf");
    EXPECT_EQ(options.Recent[1], "/p10.kdf");

    // A new path at full size drops the oldest one, /p1.kdf. The store already holds the new order
    // without an explicit Save.
    options.PutRecentFirst("/p11.kdf");
    EXPECT_EQ(options.Recent.size(), 10u);
    EXPECT_EQ(options.Recent[0], "/p11.kdf");
    EXPECT_EQ(std::count(options.Recent.begin(), options.Recent.end(), "/p1.kdf"), 0);
    EXPECT_EQ(store.values["LastFile1"], "/p11.kdf");
    EXPECT_EQ(store.values["LastFile10"], options.Recent[9]);

    // Paths are compared exactly: another spelling is another file.
    options.PutRecentFirst("/P11.kdf");
    EXPECT_EQ(options.Recent[0], "/P11.kdf");
    EXPECT_EQ(options.Recent[1], "/p11.kdf");
}

TEST(OptionsTest, SaveWritesBooleansAsIntegers) {
    MemoryStore store;
    TOptionsBatch options(store);
    options.PS2Compatibility = true;
    options.VerifyData = false;
    options.Language = 1;
    options.Save();
    EXPECT_EQ(store.values["PS2Compatibility"], "1");
    EXPECT_EQ(store.values["VerifyData"], "0");
    EXPECT_EQ(store.values["Language"], "1");
    // A fresh batch reads "1" and "0" back as the same booleans, which shows the written form
    // round-trips.
    const TOptionsBatch reread(store);
    EXPECT_TRUE(reread.PS2Compatibility);
    EXPECT_FALSE(reread.VerifyData);
    EXPECT_EQ(reread.Language, 1);
}

}  // namespace
}  // namespace zt
