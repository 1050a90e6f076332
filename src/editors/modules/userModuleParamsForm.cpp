/*
 * Builds the shared parameters dialog: mode radio buttons above a tab widget whose first tab holds
 * the unrecognised-user macro and whose second is a TUserListPage driven by the descendant's
 * actions. ShowModule loads the controls with refreshing_ set, so neither the macro callback nor
 * ModeClicked acts on the load. ModeClicked shows the tabs only while Secure is checked. Confirm
 * writes the working copy into the part, marks the project and closes the dialog as accepted.
 */
#include "userModuleParamsForm.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/dialogs/dialog_parts.h"
#include "editors/capture/editKeyCapture.h"
#include "model/datatemplate.h"
#include "picture/formController.h"
#include "userModuleTexts.h"

namespace zt {
namespace {

constexpr int kMacroEditWidth = 249;

}  // namespace

TUserModuleParamsForm::TUserModuleParamsForm(const Layout& layout, TUserListPage::Actions users,
                                             QWidget* parent)
    : QDialog(parent),
      otherMode_(new QRadioButton(layout.otherMode)),
      secure_(new QRadioButton(UserModuleTextOf(UserModuleText::Secure))),
      tabs_(new QTabWidget),
      parameters_(new QVBoxLayout),
      macro_(new TKeyCaptureEdit),
      users_(new TUserListPage(std::move(users))) {
    setWindowTitle(layout.caption);
    auto* form = new QVBoxLayout(this);

    auto* mode = new QGroupBox(UserModuleTextOf(UserModuleText::Mode));
    form->addWidget(mode);
    auto* modeRow = new QHBoxLayout(mode);
    modeRow->addWidget(otherMode_);
    modeRow->addWidget(secure_);
    modeRow->addStretch();
    // The group keeps the two radio buttons exclusive and reports their clicks in one signal.
    auto* modes = new QButtonGroup(this);
    modes->addButton(otherMode_);
    modes->addButton(secure_);
    // clicked comes from the user only, by mouse or by the arrow keys.
    connect(modes, &QButtonGroup::buttonClicked, this, [this] { ModeClicked(); });

    form->addWidget(tabs_);
    auto* parametersPage = new QWidget;
    // The page takes parameters_, where a descendant adds its own rows.
    parametersPage->setLayout(parameters_);
    parameters_->addWidget(new QLabel(UserModuleTextOf(UserModuleText::UnrecognisedUser)));
    macro_->setFixedSize(kMacroEditWidth, layout.macroEditHeight);
    macro_->SetOnChange([this] {
        if (refreshing_ || !macroChanged_) {
            return;
        }
        TKeySequence sequence;
        macro_->GetSequence(sequence);
        macroChanged_(sequence);
    });
    parameters_->addWidget(macro_);
    // The stretch keeps the label and the macro edit at the top of the tab.
    parameters_->addStretch();
    tabs_->addTab(parametersPage, UserModuleTextOf(UserModuleText::ParametersTab));
    tabs_->addTab(users_, UserModuleTextOf(UserModuleText::UsersTab));
    // Both tabs' captions are always seen whole: the dialog grows to them, whatever the language.
    tabs_->setUsesScrollButtons(false);
    tabs_->setElideMode(Qt::ElideNone);
    // Hidden in the other mode, the tabs keep their room, so that the dialog does not jump.
    QSizePolicy keepRoom = tabs_->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    tabs_->setSizePolicy(keepRoom);

    QDialogButtonBox* buttons = MakeOkCancelButtons(*this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    cancel_ = buttons->button(QDialogButtonBox::Cancel);
    ok_->setDefault(true);
    form->addWidget(buttons);
    // The dialog takes its layout's size and cannot be resized.
    form->setSizeConstraint(QLayout::SetFixedSize);
}

void TUserModuleParamsForm::ShowModule(bool secure, const TKeySequence& macro,
                                       const QStringList& userNames) {
    refreshing_ = true;
    secure_->setChecked(secure);
    otherMode_->setChecked(!secure);
    // The tab widget is shown or hidden here directly, since ModeClicked does nothing while
    // loading.
    tabs_->setVisible(secure);
    macro_->SetSequence(macro);
    users_->ShowUsers(userNames);
    refreshing_ = false;
}

bool TUserModuleParamsForm::SecureChosen() const {
    return secure_->isChecked();
}

void TUserModuleParamsForm::Confirm(TAbstractRootData& part, const TAbstractRootData& working,
                                    TAbstractFormController* project) {
    // Source is saved before Assign and written back after it, so the part keeps its own whatever
    // Assign copies.
    const DataId source = part.Source;
    part.Assign(working);
    part.Source = source;
    // With no project nothing is marked modified.
    if (project != nullptr) {
        project->SetModified();
    }
    // Called qualified, so a descendant's accept override that calls Confirm is not entered again.
    QDialog::accept();
}

void TUserModuleParamsForm::ModeClicked() {
    if (!refreshing_) {
        // Hiding only the tabs leaves the users and the macro in the working copy.
        tabs_->setVisible(SecureChosen());
    }
}

}  // namespace zt
