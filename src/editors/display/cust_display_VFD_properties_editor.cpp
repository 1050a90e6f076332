/*
 * The settings dialog of the customer display, working on its own copy of a TVFDData. The
 * constructor copies the settings into working_ and builds three groups; each builder creates its
 * controls and fills them from working_. The OK button is enabled only while the minutes field
 * parses. accept() writes every control back into working_, but only when the minutes parse.
 * EditCustomerDisplayProperties runs the dialog modally and, on OK, assigns the working copy to
 * the caller's data, keeping that data's Source. Both greeting lines share one refusal note: their
 * validators show it, and the user's next accepted edit hides it.
 */
#include "editors/display/cust_display_VFD_properties_editor.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <functional>
#include <utility>

#include "base/cp1251.h"
#include "base/sharedstrings.h"
#include "editors/display/displayEditorTexts.h"
#include "editors/display/displaySettingsFields.h"
#include "picture/formController.h"

namespace zt {
namespace {

using Text = DisplayEditorText;

QString TextOf(Text text) {
    return DisplayEditorTextOf(text);
}

// Lets through only what Windows-1251, the display's text encoding, can hold, and tells of
// each refusal. The edit refuses a character past its length too, but that is no character
// the display cannot show, so only this refusal may say so.
class TCp1251Validator final : public QValidator {
  public:
    // refused is called on every refusal, so the note is shown again for each character the
    // display cannot hold.
    TCp1251Validator(std::function<void()> refused, QObject* parent)
        : QValidator(parent), refused_(std::move(refused)) {}

    // The whole text is converted on each check, not only the new character. Returning Invalid
    // makes the line edit drop the edit, so its previous text stays.
    State validate(QString& input, int& /*position*/) const override {
        bool lossless = true;
        // Only the flag is used here; the converted bytes are thrown away.
        Utf8ToCp1251(input.toStdString(), &lossless);
        if (!lossless) {
            refused_();
        }
        return lossless ? Acceptable : Invalid;
    }

  private:
    std::function<void()> refused_;
};

// Items are added in array order, so list index i names entry i of the array; that index is what
// the settings store.
QComboBox* ListOf(const auto& names) {
    auto* list = new QComboBox;
    for (const char* name : names) {
        list->addItem(QString::fromLatin1(name));
    }
    return list;
}

}  // namespace

TfrmCustomer_Display_VFD_Properties_Editor::TfrmCustomer_Display_VFD_Properties_Editor(
    const TVFDData& settings, QWidget* parent)
    : QDialog(parent) {
    // The caller's data is not touched here, so Cancel leaves it exactly as it was.
    working_.Assign(settings);
    setWindowTitle(QString::fromStdString(SharedText(Shared::CustomerDisplayParameters)));
    auto* layout = new QVBoxLayout(this);
    // The groups must be built before the connect below: BuildSaverGroup is what sets minutes_.
    layout->addWidget(BuildFontGroup());
    layout->addWidget(BuildTitleGroup());
    layout->addWidget(BuildSaverGroup());

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // Kept so that updateOk can enable and disable the button.
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setText(TextOf(Text::Ok));
    buttons->button(QDialogButtonBox::Cancel)
        ->setText(QString::fromStdString(SharedText(Shared::Cancel)));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // The dialog takes its size hint and cannot be resized; the hidden note keeps its room, so the
    // size does not jump when the note appears.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Examples: an empty field disables OK; "5" and "05" both give 5 and enable it.
    const auto updateOk = [this] {
        ok_->setEnabled(display_fields::SaverMinutes(minutes_->text().toStdString()).has_value());
    };
    connect(minutes_, &QLineEdit::textChanged, this, updateOk);
    // Run once so the button starts out matching the loaded delay: a stored delay of -1 shows
    // "-1", which SaverMinutes rejects, so OK stays disabled until the field is retyped.
    updateOk();
}

QWidget* TfrmCustomer_Display_VFD_Properties_Editor::BuildFontGroup() {
    auto* group = new QGroupBox(TextOf(Text::FontSettings));
    auto* grid = new QGridLayout(group);
    fontSet_ = ListOf(display_fields::kFontSets);
    // Example: a stored FontSet of 13 with 13 names is out of range, so the Russia entry is shown,
    // and accept() later stores that index.
    fontSet_->setCurrentIndex(display_fields::ShownIndex(
        working_.FontSet, display_fields::kFontSets.size(), TVFDData::kFontSetRussia));
    codePage_ = ListOf(display_fields::kCodePages);
    codePage_->setCurrentIndex(display_fields::ShownIndex(
        working_.CodePage, display_fields::kCodePages.size(), TVFDData::kCodePageRussia));
    auto* fontLabel = new QLabel(TextOf(Text::FontSet));
    // The buddy lets the label's mnemonic move focus to the list.
    fontLabel->setBuddy(fontSet_);
    auto* pageLabel = new QLabel(TextOf(Text::CodePage));
    pageLabel->setBuddy(codePage_);
    grid->addWidget(fontLabel, 0, 0);
    grid->addWidget(fontSet_, 0, 1);
    grid->addWidget(pageLabel, 1, 0);
    grid->addWidget(codePage_, 1, 1);
    return group;
}

QLineEdit* TfrmCustomer_Display_VFD_Properties_Editor::LineEdit(const std::string& cp1251) {
    auto* edit = new QLineEdit;
    // Every character the validator lets through has a Windows-1251 form, and each is one QChar,
    // so this limit in characters is also the limit in stored bytes.
    edit->setMaxLength(static_cast<int>(TVFDData::kLineLength));
    // Stored lines are in Windows-1251 and are converted for the edit. The text is set before the
    // validator is installed, so loading it is not validated.
    edit->setText(QString::fromStdString(Cp1251ToUtf8(cp1251)));
    // The validator is parented to the edit, so it is destroyed with it.
    edit->setValidator(new TCp1251Validator([this] { lineRefused_->show(); }, edit));
    // textEdited fires only for the user's accepted edits, not for setText and not for a refused
    // edit. A refusal therefore leaves the note visible until the next edit that is taken.
    connect(edit, &QLineEdit::textEdited, this, [this] { lineRefused_->hide(); });
    return edit;
}

QWidget* TfrmCustomer_Display_VFD_Properties_Editor::BuildTitleGroup() {
    auto* group = new QGroupBox(TextOf(Text::TitleString));
    auto* column = new QVBoxLayout(group);
    // The note is created before the line edits, whose callbacks show and hide it.
    lineRefused_ = new QLabel(TextOf(Text::LineRefused));
    lineRefused_->setWordWrap(true);
    lineRefused_->setStyleSheet(QStringLiteral("color: #b00000"));
    // The note's room is kept while it is hidden: the dialog never changes its size, so that
    // its buttons do not move under the pointer.
    QSizePolicy keepRoom = lineRefused_->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    lineRefused_->setSizePolicy(keepRoom);
    lineRefused_->hide();
    line1_ = LineEdit(working_.Line1);
    line2_ = LineEdit(working_.Line2);
    // Both lines as wide as the display's twenty characters in the program's font.
    const int width = line1_->fontMetrics().horizontalAdvance(QString(20, QLatin1Char('W')));
    // This is a minimum width, so the fixed-size dialog grows to fit both lines.
    for (QLineEdit* line : {line1_, line2_}) {
        line->setMinimumWidth(width);
        column->addWidget(line);
    }
    column->addWidget(lineRefused_);
    return group;
}

QWidget* TfrmCustomer_Display_VFD_Properties_Editor::BuildSaverGroup() {
    auto* group = new QGroupBox(TextOf(Text::Screensaver));
    auto* row = new QHBoxLayout(group);
    saverType_ = new QComboBox;
    for (const Text kind :
         {Text::SaverScrollingText, Text::SaverAnimation1, Text::SaverAnimation2}) {
        saverType_->addItem(TextOf(kind));
    }
    saverType_->setCurrentIndex(display_fields::ShownIndex(
        working_.SaverType, static_cast<std::size_t>(TVFDData::kSaverTypeCount), 0));
    minutes_ = new QLineEdit(QString::number(working_.SaverDelay));
    minutes_->setMaxLength(2);
    // The pattern also accepts an empty field; that empty state is what disables OK.
    minutes_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,2}")), minutes_));
    // The edit is three zeros wide plus 16 pixels, so two digits fit with room for the frame.
    minutes_->setFixedWidth(minutes_->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 16);
    auto* timeLabel = new QLabel(TextOf(Text::Time));
    timeLabel->setBuddy(minutes_);
    // A stretch of 1 lets the list take any spare width in the row.
    row->addWidget(saverType_, 1);
    row->addWidget(timeLabel);
    row->addWidget(minutes_);
    row->addWidget(new QLabel(TextOf(Text::Minutes)));
    return group;
}

void TfrmCustomer_Display_VFD_Properties_Editor::accept() {
    // The OK button is disabled then, but the Enter key reaches here too.
    const auto minutes = display_fields::SaverMinutes(minutes_->text().toStdString());
    if (!minutes) {
        return;
    }
    // Indexes are stored as shown, so a fallback entry replaces an out-of-range stored value.
    working_.FontSet = fontSet_->currentIndex();
    working_.CodePage = codePage_->currentIndex();
    // The validator admitted only characters that convert without loss.
    working_.Line1 = Utf8ToCp1251(line1_->text().toStdString());
    working_.Line2 = Utf8ToCp1251(line2_->text().toStdString());
    working_.SaverType = saverType_->currentIndex();
    working_.SaverDelay = *minutes;
    QDialog::accept();
}

bool EditCustomerDisplayProperties(TVFDData& data, TAbstractFormController* project) {
    // The dialog lives on the stack and runs its own event loop inside exec().
    TfrmCustomer_Display_VFD_Properties_Editor form(data, QApplication::activeWindow());
    // Accepted comes only through accept() above, after the minutes parsed.
    if (form.exec() != QDialog::Accepted) {
        return false;
    }
    // The working copy is not where the project's part came from: its origin stays as it was.
    const DataId source = data.Source;
    data.Assign(form.Working());
    // Assign also copied the working copy's Source, so the caller's Source is put back.
    data.Source = source;
    // project may be null; then nothing is marked modified.
    if (project != nullptr) {
        project->SetModified();
    }
    return true;
}

}  // namespace zt
