/*
 * Builds the dialog that the user editors share: a grid whose first row is the name, which
 * descendants extend, then the password macro edit, a hidden refusal line and Ok and Cancel.
 * ShowUser loads a user with refreshing_ set, so the password edit's change callback does not
 * report the load as an edit. NameEdited checks every edit of the name against Windows-1251 and
 * puts back the last accepted name when a character does not fit. NameBytes converts the name back
 * to the bytes the module stores.
 */
#include "userEditorForm.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "base/cp1251.h"
#include "core/dialogs/dialog_parts.h"
#include "editors/capture/editKeyCapture.h"
#include "userModuleTexts.h"

namespace zt {
namespace {

constexpr int kPasswordEditWidth = 241;

// True when converting to Windows-1251 loses nothing; the converted bytes are discarded and only
// the flag is used.
bool CodePageHolds(const QString& text) {
    bool lossless = true;
    Utf8ToCp1251(text.toStdString(), &lossless);
    return lossless;
}

}  // namespace

TUserEditorForm::TUserEditorForm(const QString& caption, int passwordEditHeight,
                                 QWidget* parent)
    : QDialog(parent),
      name_(new QLineEdit),
      rows_(new QGridLayout),
      password_(new TKeyCaptureEdit),
      message_(new QLabel) {
    setWindowTitle(caption);
    auto* form = new QVBoxLayout(this);
    form->addLayout(rows_);
    auto* nameLabel = new QLabel(UserModuleTextOf(UserModuleText::UserName));
    nameLabel->setBuddy(name_);
    rows_->addWidget(nameLabel, 0, 0);
    rows_->addWidget(name_, 0, 1);
    rows_->setColumnStretch(1, 1);
    // textEdited is not emitted for setText, so the restore inside NameEdited does not call
    // NameEdited again.
    connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) { NameEdited(text); });

    form->addWidget(new QLabel(UserModuleTextOf(UserModuleText::UserPassword)));
    password_->setFixedSize(kPasswordEditWidth, passwordEditHeight);
    // Ignored while ShowUser loads, and when no descendant has asked to be told.
    password_->SetOnChange([this] {
        if (refreshing_ || !passwordChanged_) {
            return;
        }
        TKeySequence sequence;
        password_->GetSequence(sequence);
        passwordChanged_(sequence);
    });
    form->addWidget(password_);

    message_->setWordWrap(true);
    message_->setStyleSheet(QStringLiteral("color: #b00000"));
    // Wide enough for the longest refusal in two lines, whatever the language.
    message_->setMinimumWidth(kPasswordEditWidth + 120);
    message_->hide();
    form->addWidget(message_);

    QDialogButtonBox* buttons = MakeOkCancelButtons(*this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    cancel_ = buttons->button(QDialogButtonBox::Cancel);
    ok_->setDefault(true);
    form->addWidget(buttons);
    // The dialog takes its layout's size and cannot be resized; it grows when the refusal line
    // appears.
    form->setSizeConstraint(QLayout::SetFixedSize);
}

QString TUserEditorForm::Message() const {
    return message_->isVisible() ? message_->text() : QString();
}

void TUserEditorForm::ShowUser(const std::string& userName, const TKeySequence& password) {
    refreshing_ = true;
    // Recorded here so that the first refused character brings back the loaded name.
    acceptedName_ = QString::fromStdString(Cp1251ToUtf8(userName));
    name_->setText(acceptedName_);
    password_->SetSequence(password);
    refreshing_ = false;
}

std::string TUserEditorForm::NameBytes() const {
    return Utf8ToCp1251(name_->text().toStdString());
}

void TUserEditorForm::ShowMessage(const QString& text) {
    message_->setText(text);
    // Empty text hides the line.
    message_->setVisible(!text.isEmpty());
}

void TUserEditorForm::NameEdited(const QString& text) {
    if (!CodePageHolds(text)) {
        // Put back what was there, with the caret where the refused character went in.
        const int cursor = name_->cursorPosition();
        // Example: accepted "Ann" has 3 characters, one refused character typed at the end gives 4
        // and a caret at 4, so refused is 1 and the caret goes back to 3. A paste of two gives 2.
        // If the edit removed characters, refused is negative and counts as 0.
        const int refused = static_cast<int>(text.size() - acceptedName_.size());
        name_->setText(acceptedName_);
        name_->setCursorPosition(std::max(0, cursor - std::max(refused, 0)));
        ShowMessage(UserModuleTextOf(UserModuleText::NameRefused));
        return;
    }
    // The name fits, so an earlier refusal is cleared.
    ShowMessage({});
    acceptedName_ = text;
}

}  // namespace zt
