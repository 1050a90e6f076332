#include "touch_user_params.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "base/errorbox.h"
#include "comm/touch/touch_manager.h"
#include "editors/capture/captureTexts.h"
#include "touchKeyText.h"
#include "userModulePictures.h"
#include "userModuleServices.h"
#include "userModuleTexts.h"

namespace zt {
namespace {

constexpr int kPasswordEditHeight = 115;
// Eight groups of two letters or digits, upper case, blanks between them; an empty place
// shows '_'. Letters other than A to F become 0 as they are typed.
const QString kKeyMask = QStringLiteral(">NN NN NN NN NN NN NN NN;_");
constexpr char kEmptyPlace = '_';

constexpr Shared kAccessLevels[] = {Shared::FreeAccess, Shared::UserGroup, Shared::Admin,
                                    Shared::Supervisor};

}  // namespace

TfrmTouchUserEditor::TfrmTouchUserEditor(TTouchUser& user, const TUserModuleServices& services,
                                         QWidget* parent)
    : TUserEditorForm(UserModuleTextOf(UserModuleText::UserDetails), kPasswordEditHeight,
                      parent),
      user_(user),
      services_(services),
      lblKeyDataSize_(new QLabel),
      meKey_(new QLineEdit),
      sbScanTouch_(new QToolButton),
      cbKeyAccessLev_(new QComboBox) {
    working_.Assign(user_);
    meKey_->setInputMask(kKeyMask);
    // Room for the 23 characters in a monospaced look, so that the pairs line up.
    QFont fixed(QStringLiteral("Monospace"));
    fixed.setStyleHint(QFont::TypeWriter);
    meKey_->setFont(fixed);
    meKey_->setMinimumWidth(meKey_->fontMetrics().horizontalAdvance(QString(26, QLatin1Char('0'))));
    sbScanTouch_->setIcon(ReadKeyPicture());
    sbScanTouch_->setToolTip(UserModuleTextOf(UserModuleText::ReadKey));
    // A click takes the focus from the password edit, which would otherwise go on taking keys.
    sbScanTouch_->setFocusPolicy(Qt::StrongFocus);
    for (const Shared level : kAccessLevels) {
        cbKeyAccessLev_->addItem(SharedCaption(level));
    }

    int line = Rows().rowCount();
    Rows().addWidget(new QLabel(UserModuleTextOf(UserModuleText::KeyData)), line, 0);
    Rows().addWidget(lblKeyDataSize_, line, 1);
    auto* keyRow = new QHBoxLayout;
    keyRow->addWidget(meKey_, 1);
    keyRow->addWidget(sbScanTouch_);
    Rows().addLayout(keyRow, ++line, 0, 1, 2);
    auto* levelLabel = new QLabel(SharedCaption(Shared::AccessLevel));
    levelLabel->setBuddy(cbKeyAccessLev_);
    Rows().addWidget(levelLabel, ++line, 0);
    Rows().addWidget(cbKeyAccessLev_, line, 1);

    connect(meKey_, &QLineEdit::textEdited, this, [this] { KeyEdited(); });
    connect(sbScanTouch_, &QToolButton::clicked, this, [this] { ReadKey(); });
    SetOnPasswordChanged([this](const TKeySequence& password) {
        working_.Password.Assign(password);
    });

    ShowUser(working_.UserName, working_.Password);
    // A level no line stands for shows none, and stays as it was unless one is chosen.
    cbKeyAccessLev_->setCurrentIndex(
        working_.AccessLevel >= 0 && working_.AccessLevel < cbKeyAccessLev_->count()
            ? working_.AccessLevel
            : -1);
    ShowKey(working_.KeyCode);
}

void TfrmTouchUserEditor::ShowKey(const std::string& key) {
    if (key.empty()) {
        lblKeyDataSize_->setText(UserModuleTextOf(UserModuleText::None));
        meKey_->clear();
        return;
    }
    lblKeyDataSize_->setText(UserModuleTextOf(UserModuleText::SizePrefix) +
                             QString::number(key.size()));
    meKey_->setText(QString::fromStdString(TouchKeyText(key)));
}

void TfrmTouchUserEditor::KeyEdited() {
    // The text with its empty places, so that every character keeps its position.
    const std::optional<std::string> fixed =
        ReplaceNonHexTyping(meKey_->displayText().toStdString(), kEmptyPlace);
    if (fixed) {
        const int cursor = meKey_->cursorPosition();
        meKey_->setText(QString::fromStdString(*fixed));
        meKey_->setCursorPosition(cursor);
    }
    ShowMessage({});
}

void TfrmTouchUserEditor::ReadKey() {
    // The reader waits for a key to be touched; the provider's own window shows it and has the
    // Cancel button, while this form takes no input.
    std::string key;
    setEnabled(false);
    const int result = services_.touches.ReadKey(key);
    setEnabled(true);
    if (result != 0) {
        ShowErrorMessage(services_.ui, result);
        return;
    }
    if (key.empty()) {
        meKey_->clear();
        return;
    }
    working_.KeyCode = key;
    ShowKey(working_.KeyCode);
}

void TfrmTouchUserEditor::accept() {
    working_.UserName = NameBytes();
    if (cbKeyAccessLev_->currentIndex() >= 0) {
        working_.AccessLevel = cbKeyAccessLev_->currentIndex();
    }
    const std::optional<std::string> key = ParseTouchKeyText(meKey_->displayText().toStdString());
    if (!key) {
        // A user is never confirmed without a whole identifier.
        ShowMessage(UserModuleTextOf(UserModuleText::KeyIncomplete));
        return;
    }
    working_.KeyCode = *key;
    user_.Assign(working_);
    QDialog::accept();
}

int EditTouchUser(TTouchUser& user, const TUserModuleServices& services, QWidget* parent) {
    TfrmTouchUserEditor form(user, services, parent);
    return form.exec();
}

}  // namespace zt
