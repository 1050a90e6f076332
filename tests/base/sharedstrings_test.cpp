/*
 * Checks the list of shared texts: its size, that its ids are consecutive in enum order, that
 * every entry has both English and Russian text, and the exact wording of a sample in both
 * languages.
 */
#include "base/sharedstrings.h"

#include <gtest/gtest.h>

#include "base/languages.h"

namespace zt {
namespace {

class SharedStringsTest : public ::testing::Test {
protected:
    // Runs once for the suite; every test expects the shared texts to be registered.
    static void SetUpTestSuite() { RegisterSharedStrings(); }
    // The language is global to the string table, so each test leaves it English.
    void TearDown() override { Strings().SetLanguage(StringTable::kEnglish); }
};

TEST_F(SharedStringsTest, HasAllTextsInOrderWithConsecutiveIds) {
    // 109 entries; adding or removing one changes both this count and the consecutive-id check
    // below.
    EXPECT_EQ(static_cast<int>(Shared::Count), 109);
    for (int i = 1; i < static_cast<int>(Shared::Count); ++i) {
        // Each id is one more than the one before, so the texts were registered in enum order with
        // no gap.
        EXPECT_EQ(SharedId(static_cast<Shared>(i)), SharedId(static_cast<Shared>(i - 1)) + 1);
    }
}

TEST_F(SharedStringsTest, EveryTextHasBothLanguages) {
    for (int i = 0; i < static_cast<int>(Shared::Count); ++i) {
        const auto text = static_cast<Shared>(i);
        Strings().SetLanguage(StringTable::kEnglish);
        const std::string english = SharedText(text);
        Strings().SetLanguage(StringTable::kRussian);
        const std::string russian = SharedText(text);
        EXPECT_FALSE(english.empty()) << i;
        // Russian is checked only for the unknown-string marker, which the table returns when an
        // id has no Russian entry.
        EXPECT_EQ(russian.find("Unknown string"), std::string::npos) << i;
    }
}

TEST_F(SharedStringsTest, KnownTextsAndTwins) {
    struct Row {
        Shared text;
        const char* english;
        const char* russian;
    };
    // Some pairs differ beyond translation, such as the help file names, and the colon that only
    // the Russian "Interface" text carries.
    const Row rows[] = {
        {Shared::CustomerDisplays, "Customer Displays", "Дисплеи покупателя"},
        {Shared::HelpFile, "help_eng.chm", "help_ru.chm"},
        {Shared::WarningTitle, "Warning!", "Внимание!"},
        {Shared::ErrorTitle, "Error!", "Ошибка!"},
        {Shared::Interface, "Interface", "Интерфейс:"},
        {Shared::Clear2, "Clear", "Очистить"},
        {Shared::MsrParams, "Magnetic Stripe Reader's params",
         "Параметры считывателя магнитных карт"},
        {Shared::Delete, "Delete", "Удалить"},
        {Shared::ShiftToFreeAccess, "Shift to \"Free access\" mode",
         "Доступ \"Для всех пользователей\""},
        // The key editors' wordings.
        {Shared::KeyEditor, "Key editor", "Параметры клавиши"},
        {Shared::MacroKey, "Macro key", "Макро клавиша"},
        {Shared::ShiftToLayer, "Shift to layer ", "Временный переход на уровень "},
        {Shared::LockToLayer, "Lock to layer ", "Постоянный переход на уровень "},
        {Shared::StepLayerUp, "Step layer up", "Переход на следующий уровень"},
        {Shared::StepLayerDown, "Step layer down", "Переход на предыдущий уровень"},
        {Shared::AccessLevel, "Access level:", "Уровень доступа:"},
        {Shared::FreeAccess, "Free access", "Для всех пользователей"},
        {Shared::UserGroup, "User group", "Группа пользователей"},
        {Shared::Admin, "Admin", "Администратор"},
        {Shared::Supervisor, "Supervisor", "Суперадминистратор"},
    };
    for (const Row& row : rows) {
        Strings().SetLanguage(StringTable::kEnglish);
        EXPECT_EQ(SharedText(row.text), row.english);
        Strings().SetLanguage(StringTable::kRussian);
        EXPECT_EQ(SharedText(row.text), row.russian);
    }
}

}  // namespace
}  // namespace zt
