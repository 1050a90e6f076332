/*
 * A dialog for one fingerprint user. It copies the TKYNUser into working_ and adds one row below
 * the base form's rows. That row holds a label with the template's size and three buttons: one
 * captures a template through services_.fingerPrints, one reads a template file and one writes the
 * template to a file. Password changes go from the base form into working_ through a callback. The
 * name is read only in accept, which then copies working_ back into the caller's user. EditKYNUser
 * builds the form on the stack for one call and returns what exec returns.
 */
#include "kyn_user_params.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>
#include <cstdint>
#include <limits>

#include "base/errorbox.h"
#include "base/sharedstrings.h"
#include "base/ui_services.h"
#include "comm/fingerprint/fp_manager.h"
#include "fingerTemplateFile.h"
#include "templateFileDialogs.h"
#include "templateFileName.h"
#include "userModulePictures.h"
#include "userModuleServices.h"
#include "userModuleTexts.h"

namespace zt {
namespace {

constexpr int kPasswordEditHeight = 105;

// The button has no parent until the row layout puts it into the dialog, which then owns it like
// its other widgets.
QToolButton* PictureButton(const QIcon& picture, UserModuleText hint) {
    auto* button = new QToolButton;
    button->setIcon(picture);
    button->setToolTip(UserModuleTextOf(hint));
    // A click takes the focus from the password edit, which would otherwise go on taking keys.
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

// The prefix text followed by the decimal size; a template of 512 bytes gives the prefix and
// "512".
QString SizeText(std::size_t size) {
    return UserModuleTextOf(UserModuleText::SizePrefix) + QString::number(size);
}

}  // namespace

TfrmKYNUserEditor::TfrmKYNUserEditor(TKYNUser& user, const TUserModuleServices& services,
                                     QWidget* parent)
    : TUserEditorForm(UserModuleTextOf(UserModuleText::UserDetails), kPasswordEditHeight, parent),
      user_(user),
      services_(services),
      lblFingerPrintSize_(new QLabel),
      sbScanFinger_(PictureButton(ScanFingerPicture(), UserModuleText::ScanFinger)),
      sbOpenFinger_(PictureButton(OpenFilePicture(), UserModuleText::OpenTemplate)),
      sbSaveFinger_(PictureButton(SaveFilePicture(), UserModuleText::SaveTemplate)) {
    // Every edit goes into working_, so Cancel leaves the caller's user exactly as it was.
    working_.Assign(user_);
    // As wide as the widest text the label can take, so that the dialog keeps its width when
    // a template comes or goes: a project file holds a template's length in 16 bits.
    const QFontMetrics metrics = lblFingerPrintSize_->fontMetrics();
    lblFingerPrintSize_->setMinimumWidth(
        std::max(metrics.horizontalAdvance(UserModuleTextOf(UserModuleText::None)),
                 metrics.horizontalAdvance(SizeText(std::numeric_limits<std::uint16_t>::max()))));
    auto* row = new QHBoxLayout;
    row->addWidget(lblFingerPrintSize_, 1);
    row->addWidget(sbScanFinger_);
    row->addWidget(sbOpenFinger_);
    row->addWidget(sbSaveFinger_);
    // The fingerprint row goes below whatever rows the base form has already made.
    const int line = Rows().rowCount();
    Rows().addWidget(new QLabel(UserModuleTextOf(UserModuleText::Fingerprint)), line, 0);
    Rows().addLayout(row, line, 1);
    connect(sbScanFinger_, &QToolButton::clicked, this, [this] { CaptureTemplate(); });
    connect(sbOpenFinger_, &QToolButton::clicked, this, [this] { OpenTemplate(); });
    connect(sbSaveFinger_, &QToolButton::clicked, this, [this] { SaveTemplate(); });

    // The password is stored as it changes, while the name is taken from the edit only when OK is
    // pressed.
    SetOnPasswordChanged([this](const TKeySequence& password) {
        working_.Password.Assign(password);
    });
    ShowUser(working_.UserName, working_.Password);
    // This also sets whether Save is enabled, to match the template loaded from the user.
    ShowTemplate();
}

// An empty template shows the None text and disables Save; a 384-byte template shows the prefix
// with "384" and enables it.
void TfrmKYNUserEditor::ShowTemplate() {
    const bool present = !working_.Template.empty();
    lblFingerPrintSize_->setText(present ? SizeText(working_.Template.size())
                                         : UserModuleTextOf(UserModuleText::None));
    sbSaveFinger_->setEnabled(present);
}

void TfrmKYNUserEditor::ShowError(const QString& text) {
    services_.ui.ShowMessage(SharedText(Shared::ErrorTitle), text.toStdString(),
                             MessageIcon::Error, MessageButtons::Ok);
}

void TfrmKYNUserEditor::CaptureTemplate() {
    // The module works for a while; the provider's own window shows how far it is and has
    // the Cancel button, while this form takes no input.
    std::string taken;
    setEnabled(false);
    const int result = services_.fingerPrints.Capture(taken);
    setEnabled(true);
    // A non-zero result is an error code for ShowErrorMessage; the template there was stays.
    if (result != 0) {
        ShowErrorMessage(services_.ui, result);
        return;
    }
    // A call that succeeds but returns no bytes also keeps the template there was.
    if (taken.empty()) {
        return;
    }
    working_.Template = std::move(taken);
    ShowTemplate();
}

void TfrmKYNUserEditor::OpenTemplate() {
    const std::optional<QString> file = services_.templateFiles.AskOpenFileName(this);
    if (!file) {
        return;
    }
    std::string read;
    // Any result other than Ok or CannotOpen is reported as a corrupted file; on every failure
    // working_ keeps its template.
    switch (ReadTemplateFile(file->toStdString(), read)) {
        case TemplateFileResult::Ok:
            working_.Template = std::move(read);
            ShowTemplate();
            return;
        case TemplateFileResult::CannotOpen:
            ShowError(UserModuleTextOf(UserModuleText::FileOpenError));
            return;
        default:
            ShowError(UserModuleTextOf(UserModuleText::FileCorrupted));
            return;
    }
}

void TfrmKYNUserEditor::SaveTemplate() {
    if (working_.Template.empty()) {
        return;
    }
    // A template that no reader could open again is refused before a file is chosen.
    if (!TemplateFitsFile(working_.Template.size())) {
        // The message gets three numbers in order: this template's size, then the smallest and
        // largest sizes a file takes.
        ShowError(UserModuleTextOf(UserModuleText::TemplateUnfit)
                      .arg(working_.Template.size())
                      .arg(ft::kMinTemplateSize)
                      .arg(ft::kMaxTemplateSize));
        return;
    }
    // The proposal comes from the name edit as it is now, because working_.UserName is only
    // updated in accept.
    const std::optional<QString> file = services_.templateFiles.AskSaveFileName(
        this, ProposedTemplateFileName(NameEdit().text()));
    if (!file) {
        return;
    }
    // A failed write only shows a message; the dialog stays open and the template is kept.
    if (WriteTemplateFile(file->toStdString(), working_.Template) != TemplateFileResult::Ok) {
        ShowError(UserModuleTextOf(UserModuleText::SaveFailed));
    }
}

void TfrmKYNUserEditor::accept() {
    // The name is read from the edit here, before the copy, so that it goes back to the user
    // together with the template and password.
    working_.UserName = NameBytes();
    user_.Assign(working_);
    QDialog::accept();
}

int EditKYNUser(TKYNUser& user, const TUserModuleServices& services, QWidget* parent) {
    TfrmKYNUserEditor form(user, services, parent);
    return form.exec();
}

}  // namespace zt
