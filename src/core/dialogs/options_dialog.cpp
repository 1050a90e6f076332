/*
 * Builds the options dialog over a TOptionsBatch that the caller owns. The constructor lays out
 * the boxes and copies the current option values into them. accept compares the language choice
 * with the stored one before any value is overwritten, writes every box back and saves. The dialog
 * keeps references to the options and the UI services, so both must outlive it.
 */
#include "options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "base/languages.h"
#include "base/options.h"
#include "base/sharedstrings.h"
#include "base/ui_services.h"
#include "dialog_parts.h"

namespace zt {
namespace {

struct OptionTexts {
    int title, ps2Group, noteBook, safeMode, generalGroup, standardChars, verify, testWindow,
        languages, english, russian, restartNotice;
};
// Zeroed until RegisterTexts runs, which has to happen before the constructor reads the ids.
OptionTexts texts{};

QString T(int id) { return QString::fromStdString(Text(id)); }

}  // namespace

void TfrmOptionsDialog::RegisterTexts() {
    texts.title = RegisterText("Program's options", "Настройки программы");
    texts.ps2Group = RegisterText("PS/2 interface", "Параметры PS/2 интерфейса");
    texts.noteBook = RegisterText("NoteBook mode", "Режим работы с NoteBook");
    texts.safeMode = RegisterText("Safe mode", "Безопасный режим");
    texts.generalGroup = RegisterText("General options", "Другие параметры");
    texts.standardChars = RegisterText("Load standart chars (Customer display)",
                                       "Загружать стандартные символы (Дисплей покупателя)");
    texts.verify = RegisterText("Enable loaded data verification",
                                "Проверить загруженные в устр. данные");
    texts.testWindow = RegisterText("Show testing dialog after loading",
                                    "Диалог тестирования после загрузки");
    texts.languages = RegisterText("Languages", "Язык интерфейса");
    texts.english = RegisterText("English", "Английский");
    texts.russian = RegisterText("Russian", "Русский");
    texts.restartNotice =
        RegisterText("To apply language changing please restart program",
                     "Для переключения языка интерфейса пожалуйста перезапустите программу");
}

TfrmOptionsDialog::TfrmOptionsDialog(TOptionsBatch& options, UiServices& ui, QWidget* parent)
    : QDialog(parent),
      options_(options),
      ui_(ui),
      noteBook_(new QCheckBox(T(texts.noteBook))),
      safeMode_(new QCheckBox(T(texts.safeMode))),
      standardChars_(new QCheckBox(T(texts.standardChars))),
      verify_(new QCheckBox(T(texts.verify))),
      testWindow_(new QCheckBox(T(texts.testWindow))),
      language_(new QComboBox) {
    setWindowTitle(T(texts.title));

    auto* ps2Group = new QGroupBox(T(texts.ps2Group));
    auto* ps2Layout = new QVBoxLayout(ps2Group);
    ps2Layout->addWidget(noteBook_);
    ps2Layout->addWidget(safeMode_);

    auto* generalGroup = new QGroupBox(T(texts.generalGroup));
    auto* generalLayout = new QVBoxLayout(generalGroup);
    generalLayout->addWidget(standardChars_);
    generalLayout->addWidget(verify_);
    generalLayout->addWidget(testWindow_);
    generalLayout->addWidget(new QLabel(T(texts.languages)));
    // The row index is the language value: 0 is English and 1 is Russian.
    language_->addItem(T(texts.english));
    language_->addItem(T(texts.russian));
    generalLayout->addWidget(language_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ps2Group);
    layout->addWidget(generalGroup);
    layout->addWidget(MakeOkCancelButtons(*this));

    noteBook_->setChecked(options_.NoteBookMode);
    // The "Safe mode" box shows the PS2Compatibility option.
    safeMode_->setChecked(options_.PS2Compatibility);
    standardChars_->setChecked(options_.LoadStandartChars);
    verify_->setChecked(options_.VerifyData);
    testWindow_->setChecked(options_.ShowTestWindow);
    // A negative Language selects nothing; 2 or more selects English.
    language_->setCurrentIndex(options_.Language < 0 ? -1
                               : options_.Language >= 2 ? 0
                                                        : options_.Language);
}

void TfrmOptionsDialog::accept() {
    // Read before options_.Language is overwritten below; the comparison needs the old value.
    const int language = language_->currentIndex();
    // A negative stored value with nothing selected gives -1 on both sides, so no notice is shown.
    // A stored value of 2 or more shows English, compares unequal to 0, brings up the notice and
    // is stored as 0.
    if (language != options_.Language) {
        ui_.ShowMessage(SharedText(Shared::WarningTitle), Text(texts.restartNotice),
                        MessageIcon::Information, MessageButtons::Ok);
    }
    options_.NoteBookMode = noteBook_->isChecked();
    options_.PS2Compatibility = safeMode_->isChecked();
    options_.LoadStandartChars = standardChars_->isChecked();
    options_.VerifyData = verify_->isChecked();
    options_.ShowTestWindow = testWindow_->isChecked();
    options_.Language = language;
    // Saved only after every field is stored. Cancel leaves both the options and the saved copy
    // untouched.
    options_.Save();
    QDialog::accept();
}

}  // namespace zt
