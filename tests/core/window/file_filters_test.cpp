/*
 * Tests BuildFileDialogFilters, which turns the formats in a loader manager into name-filter lists
 * for the open, save and import dialogs, plus a default suffix. It also checks that a widget-based
 * QFileDialog with hidden filter details shows only the descriptions.
 */
#include "core/window/file_filters.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileDialog>

#include "files/loadmanager.h"

namespace zt {
namespace {

// A concrete subclass only so that TAbstractLoader can be instantiated.
class Format final : public TAbstractLoader {
  public:
    using TAbstractLoader::TAbstractLoader;
};

// The program's four formats, in their registration order.
TLoaderManager ProgramFormats() {
    // The first argument is the flag set: as the expected lists show, formats given 3 go to open
    // and save, and formats given 4 go to import.
    TLoaderManager loaders;
    loaders.Add(std::make_unique<Format>(3, ".KDF", "Keyboard data file (*.kdf)"));
    loaders.Add(std::make_unique<Format>(4, ".ZKJ", "Tivorex RS232 project (*.zkj)"));
    loaders.Add(std::make_unique<Format>(4, ".ZPJ", "Tivorex PS/2 project (*.zpj)"));
    loaders.Add(std::make_unique<Format>(3, ".XML", "Embedded data file (*.xml)"));
    return loaders;
}

TEST(FileFiltersTest, EachDialogOffersTheFormatsOfItsFlagInBothLetterCases) {
    // The second argument is the description of the combined entry, and only the import list
    // begins with such an entry.
    const FileDialogFilters filters =
        BuildFileDialogFilters(ProgramFormats(), QStringLiteral("All known file's types"));
    const QStringList openAndSave{QStringLiteral("Keyboard data file (*.kdf) (*.kdf *.KDF)"),
                                  QStringLiteral("Embedded data file (*.xml) (*.xml *.XML)")};
    EXPECT_EQ(filters.open, openAndSave);
    EXPECT_EQ(filters.save, openAndSave);
    EXPECT_EQ(filters.import,
              (QStringList{
                  QStringLiteral("All known file's types (*.ZKJ;*.ZPJ) (*.zkj *.ZKJ *.zpj *.ZPJ)"),
                  QStringLiteral("Tivorex RS232 project (*.zkj) (*.zkj *.ZKJ)"),
                  QStringLiteral("Tivorex PS/2 project (*.zpj) (*.zpj *.ZPJ)")}));
    EXPECT_EQ(filters.defaultSuffix, QStringLiteral("kdf"));

    // An empty manager gives empty lists and an empty suffix.
    const FileDialogFilters none = BuildFileDialogFilters(TLoaderManager(), QStringLiteral("x"));
    EXPECT_TRUE(none.open.isEmpty());
    EXPECT_TRUE(none.import.isEmpty());
    EXPECT_TRUE(none.defaultSuffix.isEmpty());
}

TEST(FileFiltersTest, TheDialogShowsTheDescriptionsWithoutTheAddedPatterns) {
    const FileDialogFilters filters =
        BuildFileDialogFilters(ProgramFormats(), QStringLiteral("All known file's types"));
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // With details hidden, the dialog drops the appended patterns, and each description keeps only
    // its own "(*.zkj)" part.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(filters.import);
    // "fileTypeCombo" is the object name of the type combo box in Qt's widget-based dialog.
    const auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(types, nullptr);
    ASSERT_EQ(types->count(), 3);
    EXPECT_EQ(types->itemText(0), QStringLiteral("All known file's types (*.ZKJ;*.ZPJ)"));
    EXPECT_EQ(types->itemText(1), QStringLiteral("Tivorex RS232 project (*.zkj)"));
}

}  // namespace
}  // namespace zt
