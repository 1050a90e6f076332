#include "kyn_params.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <memory>

#include "kyn_user_params.h"
#include "userModuleTexts.h"

namespace zt {
namespace {

constexpr int kMacroEditHeight = 105;

}  // namespace

TfrmKYNParam::TfrmKYNParam(TKYNData& part, TAbstractFormController* project,
                           const TUserModuleServices& services, QWidget* parent)
    : TUserModuleParamsForm({UserModuleTextOf(UserModuleText::KynCaption),
                             UserModuleTextOf(UserModuleText::Transparent), kMacroEditHeight},
                            {[this] { return AddUser(); },
                             [this](int index) { return EditUser(index); },
                             [this](int index) {
                                 working_.Users.Delete(static_cast<std::size_t>(index));
                             }},
                            parent),
      data_(part),
      project_(project),
      services_(services),
      working_(part.ContentManager()),
      cbLevel_(new QComboBox) {
    working_.Assign(data_);

    auto* levelRow = new QHBoxLayout;
    auto* levelLabel = new QLabel(UserModuleTextOf(UserModuleText::SecurityLevel));
    levelLabel->setBuddy(cbLevel_);
    levelRow->addWidget(levelLabel);
    levelRow->addWidget(cbLevel_);
    levelRow->addStretch();
    ParametersLayout().insertLayout(0, levelRow);
    for (const UserModuleText level :
         {UserModuleText::LevelMinimal, UserModuleText::LevelLower, UserModuleText::LevelNormal,
          UserModuleText::LevelHigher, UserModuleText::LevelMaximal}) {
        cbLevel_->addItem(UserModuleTextOf(level));
    }
    cbLevel_->setCurrentIndex(working_.SecurityLevel);

    SetOnMacroChanged([this](const TKeySequence& macro) {
        working_.UnrecognisedUserMacro.Assign(macro);
    });
    ShowModule(working_.Mode == TKYNData::kModeSecure, working_.UnrecognisedUserMacro,
               UserNamesOf(working_.Users));
}

std::optional<QString> TfrmKYNParam::AddUser() {
    auto user = std::make_unique<TKYNUser>();
    if (EditKYNUser(*user, services_, this) != QDialog::Accepted) {
        return std::nullopt;
    }
    return UserNameOf(working_.Users.Add(std::move(user)));
}

std::optional<QString> TfrmKYNParam::EditUser(int index) {
    TKYNUser& user = working_.Users.GetUser(static_cast<std::size_t>(index));
    if (EditKYNUser(user, services_, this) != QDialog::Accepted) {
        return std::nullopt;
    }
    return UserNameOf(user);
}

void TfrmKYNParam::accept() {
    // A level no line stands for (none chosen) stays as it was.
    if (cbLevel_->currentIndex() >= 0) {
        working_.SecurityLevel = cbLevel_->currentIndex();
    }
    working_.Mode = SecureChosen() ? TKYNData::kModeSecure : TKYNData::kModeTransparent;
    Confirm(data_, working_, project_);
}

void EditKYNParams(TKYNData& data, TAbstractFormController* project,
                   const TUserModuleServices& services) {
    TfrmKYNParam form(data, project, services, QApplication::activeWindow());
    form.exec();
}

}  // namespace zt
