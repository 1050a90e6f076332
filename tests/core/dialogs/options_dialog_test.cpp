/*
 * Tests the options dialog against an in-memory settings store. A TOptionsBatch reads the store,
 * the dialog shows its values in check boxes and a language combo, and accept or reject decides
 * whether the batch and the store change. CountingStore counts Flush calls, so a test can tell
 * whether saving happened. FakeUi records message boxes, so the language warning can be checked.
 */
#include "core/dialogs/options_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <map>

#include "base/languages.h"
#include "base/options.h"
#include "base/settings_store.h"
#include "base/sharedstrings.h"
#include "support/fake_ui.h"

namespace zt {
namespace {

// Settings store that always reports itself available and keeps name-to-value strings in a map.
// SetValue always succeeds, and a missing name reads as nullopt.
class CountingStore final : public SettingsStore {
public:
    std::map<std::string, std::string> values;
    // Number of Flush calls; the cancel test expects it to stay zero after reject.
    int flushes = 0;
    bool IsAvailable() override { return true; }
    std::optional<std::string> Value(const std::string& name) override {
        const auto found = values.find(name);
        return found == values.end() ? std::nullopt : std::optional(found->second);
    }
    bool SetValue(const std::string& name, const std::string& value) override {
        values[name] = value;
        return true;
    }
    void RemoveValue(const std::string& name) override { values.erase(name); }
    bool Flush() override {
        ++flushes;
        return true;
    }
};

class OptionsDialogTest : public ::testing::Test {
protected:
    // Runs once for the suite: shared and dialog texts must be registered before any dialog builds
    // its captions.
    static void SetUpTestSuite() {
        RegisterSharedStrings();
        TfrmOptionsDialog::RegisterTexts();
    }
    CountingStore store_;
    testing::FakeUi ui_;
};

TEST_F(OptionsDialogTest, ShowsTheOptionsAndSavesThemOnOk) {
    TOptionsBatch options(store_);
    TfrmOptionsDialog dialog(options, ui_);
    // With an empty store the dialog shows the batch's initial values: notebook mode off,
    // verification on, first language.
    EXPECT_FALSE(dialog.NoteBookBox()->isChecked());
    EXPECT_TRUE(dialog.VerifyBox()->isChecked());
    EXPECT_EQ(dialog.LanguageBox()->currentIndex(), 0);

    dialog.NoteBookBox()->setChecked(true);
    dialog.VerifyBox()->setChecked(false);
    dialog.accept();

    EXPECT_TRUE(ui_.messages.empty());  // the language did not change
    EXPECT_TRUE(options.NoteBookMode);
    EXPECT_FALSE(options.VerifyData);
    // Booleans reach the store as the strings "1" and "0".
    EXPECT_EQ(store_.values["NoteBookMode"], "1");
    EXPECT_EQ(store_.values["VerifyData"], "0");
}

TEST_F(OptionsDialogTest, ChangingTheLanguageTellsTheUserToRestart) {
    TOptionsBatch options(store_);
    TfrmOptionsDialog dialog(options, ui_);
    // Index 1 differs from the default 0, so accepting must raise exactly one warning.
    dialog.LanguageBox()->setCurrentIndex(1);
    dialog.accept();
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].title, "Warning!");
    EXPECT_EQ(ui_.messages[0].text, "To apply language changing please restart program");
    EXPECT_EQ(options.Language, 1);
    EXPECT_EQ(store_.values["Language"], "1");
    // Texts keep the language of this run until the next start.
    EXPECT_EQ(Strings().GetLanguage(), StringTable::kEnglish);
}

TEST_F(OptionsDialogTest, CancelChangesNothing) {
    TOptionsBatch options(store_);
    TfrmOptionsDialog dialog(options, ui_);
    // SafeModeBox maps to PS2Compatibility, as the next expectation checks; reject must neither
    // copy it into the batch nor flush the store.
    dialog.SafeModeBox()->setChecked(true);
    dialog.reject();
    EXPECT_FALSE(options.PS2Compatibility);
    EXPECT_EQ(store_.flushes, 0);
}

TEST_F(OptionsDialogTest, LanguageOutOfRangeSelectsEnglishOrNothing) {
    // A stored language of -2 matches no combo entry, so the dialog leaves the combo with no
    // selection (index -1).
    store_.values["Language"] = "-2";
    TOptionsBatch negative(store_);
    EXPECT_EQ(TfrmOptionsDialog(negative, ui_).LanguageBox()->currentIndex(), -1);
}

}  // namespace
}  // namespace zt
