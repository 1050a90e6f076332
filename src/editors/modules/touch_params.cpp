#include "touch_params.h"

#include <QApplication>
#include <memory>

#include "touch_user_params.h"
#include "userModuleTexts.h"

namespace zt {
namespace {

constexpr int kMacroEditHeight = 140;

}  // namespace

TfrmTouchParam::TfrmTouchParam(TTouchData& part, TAbstractFormController* project,
                               const TUserModuleServices& services, QWidget* parent)
    : TUserModuleParamsForm({UserModuleTextOf(UserModuleText::TouchCaption),
                             UserModuleTextOf(UserModuleText::Disconnected), kMacroEditHeight},
                            {[this] { return AddUser(); },
                             [this](int index) { return EditUser(index); },
                             [this](int index) {
                                 working_.Users.Delete(static_cast<std::size_t>(index));
                             }},
                            parent),
      data_(part),
      project_(project),
      services_(services),
      working_(part.ContentManager()) {
    working_.Assign(data_);
    SetOnMacroChanged([this](const TKeySequence& macro) {
        working_.UnrecognisedUserMacro.Assign(macro);
    });
    ShowModule(working_.Mode == TTouchData::kModeSecure, working_.UnrecognisedUserMacro,
               UserNamesOf(working_.Users));
}

std::optional<QString> TfrmTouchParam::AddUser() {
    auto user = std::make_unique<TTouchUser>();
    if (EditTouchUser(*user, services_, this) != QDialog::Accepted) {
        return std::nullopt;
    }
    return UserNameOf(working_.Users.Add(std::move(user)));
}

std::optional<QString> TfrmTouchParam::EditUser(int index) {
    TTouchUser& user = working_.Users.GetUser(static_cast<std::size_t>(index));
    if (EditTouchUser(user, services_, this) != QDialog::Accepted) {
        return std::nullopt;
    }
    return UserNameOf(user);
}

void TfrmTouchParam::accept() {
    working_.Mode = SecureChosen() ? TTouchData::kModeSecure : TTouchData::kModeOff;
    Confirm(data_, working_, project_);
}

void EditTouchParams(TTouchData& data, TAbstractFormController* project,
                     const TUserModuleServices& services) {
    TfrmTouchParam form(data, project, services, QApplication::activeWindow());
    form.exec();
}

}  // namespace zt
