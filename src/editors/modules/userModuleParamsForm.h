#pragma once

#include <QDialog>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "base/cp1251.h"
#include "model/userlist.h"
#include "userListPage.h"

class QPushButton;
class QRadioButton;
class QTabWidget;
class QVBoxLayout;

namespace zt {

class TAbstractFormController;
class TAbstractRootData;
class TKeyCaptureEdit;
class TKeySequence;
struct TUserModuleServices;

// A user's name as the lists show it (the module keeps it in Windows-1251).
template <typename User>
QString UserNameOf(const User& user) {
    return QString::fromStdString(Cp1251ToUtf8(user.UserName));
}

template <typename User>
QStringList UserNamesOf(const TUserList<User>& users) {
    QStringList names;
    for (const auto& user : users) {
        names << UserNameOf(*user);
    }
    return names;
}

// What the fingerprint and touch-memory parameters dialogs share: the mode (the module's own
// mode or secure), and in secure mode the two tabs "[Secure] Parameters", with the macro sent
// for an unrecognised user, and "[Secure] Users". The tabs are hidden, not dropped, in the
// other mode: the users and the macro are kept. A descendant owns the working data, fills the
// controls and stores them on OK.
class TUserModuleParamsForm : public QDialog {
  public:
    struct Layout {
        QString caption;
        QString otherMode;  // "Transparent" or "Disconnected"
        int macroEditHeight = 0;
    };

    TUserModuleParamsForm(const Layout& layout, TUserListPage::Actions users, QWidget* parent);

    QRadioButton& OtherModeButton() const { return *otherMode_; }
    QRadioButton& SecureButton() const { return *secure_; }
    QTabWidget& SecureTabs() const { return *tabs_; }
    TUserListPage& UsersPage() const { return *users_; }
    TKeyCaptureEdit& MacroEdit() const { return *macro_; }
    QPushButton& OkButton() const { return *ok_; }
    QPushButton& CancelButton() const { return *cancel_; }

  protected:
    // The parameters tab's layout: a descendant adds its own rows at its top.
    QVBoxLayout& ParametersLayout() const { return *parameters_; }
    // Loads the controls; the macro edit's changes while it loads are not changes of the data.
    void ShowModule(bool secure, const TKeySequence& macro, const QStringList& userNames);
    bool SecureChosen() const;
    // OK: the working copy goes into the project's part, which keeps its origin, and the
    // project is marked modified; then the dialog closes.
    void Confirm(TAbstractRootData& part, const TAbstractRootData& working,
                 TAbstractFormController* project);
    // Told of every change the user makes in the macro edit.
    void SetOnMacroChanged(std::function<void(const TKeySequence&)> changed) {
        macroChanged_ = std::move(changed);
    }

  private:
    void ModeClicked();

    QRadioButton* otherMode_;
    QRadioButton* secure_;
    QTabWidget* tabs_;
    QVBoxLayout* parameters_;
    TKeyCaptureEdit* macro_;
    TUserListPage* users_;
    QPushButton* ok_;
    QPushButton* cancel_;
    std::function<void(const TKeySequence&)> macroChanged_;
    bool refreshing_ = false;
};

// The form for one module, Data being its data and User one of its users. It works on a copy
// of the module's data and edits each user in the module's user dialog; OK copies the copy
// back and marks the project modified, Cancel leaves both as they were.
template <typename Data, typename User>
class TUserModuleParamsFormOf : public TUserModuleParamsForm {
  public:
    // The module's user dialog: QDialog::Accepted when the user was stored.
    using UserDialog = int (*)(User&, const TUserModuleServices&, QWidget*);

    const Data& Working() const { return working_; }

  protected:
    TUserModuleParamsFormOf(const Layout& layout, Data& part, TAbstractFormController* project,
                            const TUserModuleServices& services, UserDialog editUser,
                            QWidget* parent)
        : TUserModuleParamsForm(
              layout,
              {[this] { return AddUser(); }, [this](int index) { return EditUser(index); },
               [this](int index) { working_.Users.Delete(static_cast<std::size_t>(index)); }},
              parent),
          data_(part),
          project_(project),
          services_(services),
          editUser_(editUser),
          working_(part.ContentManager()) {
        working_.Assign(data_);
        SetOnMacroChanged(
            [this](const TKeySequence& macro) { working_.UnrecognisedUserMacro.Assign(macro); });
        ShowModule(working_.Mode == Data::kModeSecure, working_.UnrecognisedUserMacro,
                   UserNamesOf(working_.Users));
    }

    Data& WorkingCopy() { return working_; }

    // OK: the mode chosen (otherMode unless secure) goes into the working copy, and the copy
    // into the project's part.
    void ConfirmWorking(std::uint8_t otherMode) {
        working_.Mode = SecureChosen() ? Data::kModeSecure : otherMode;
        Confirm(data_, working_, project_);
    }

  private:
    std::optional<QString> AddUser() {
        auto user = std::make_unique<User>();
        if (editUser_(*user, services_, this) != QDialog::Accepted) {
            return std::nullopt;
        }
        return UserNameOf(working_.Users.Add(std::move(user)));
    }

    std::optional<QString> EditUser(int index) {
        User& user = working_.Users.GetUser(static_cast<std::size_t>(index));
        if (editUser_(user, services_, this) != QDialog::Accepted) {
            return std::nullopt;
        }
        return UserNameOf(user);
    }

    Data& data_;
    TAbstractFormController* project_;
    const TUserModuleServices& services_;
    UserDialog editUser_;
    Data working_;
};

}  // namespace zt
