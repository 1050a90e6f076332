#pragma once

#include <QDialog>
#include <functional>
#include <string>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zt {

class TKeyCaptureEdit;
class TKeySequence;

// What the fingerprint and touch-memory user dialogs share: the user's name, the rows of the
// module's own (a descendant adds them), the password macro sent when the module recognises
// the user, a line for what the dialog refuses, and Ok and Cancel. A name takes only the
// characters that the module's code page (Windows-1251) holds: any other character typed is
// refused at once, with a message.
class TUserEditorForm : public QDialog {
  public:
    TUserEditorForm(const QString& caption, int passwordEditHeight, QWidget* parent);

    QLineEdit& NameEdit() const { return *name_; }
    TKeyCaptureEdit& PasswordEdit() const { return *password_; }
    QPushButton& OkButton() const { return *ok_; }
    QPushButton& CancelButton() const { return *cancel_; }
    // The refusal shown, empty when there is none.
    QString Message() const;

  protected:
    // The grid of labelled rows below the name: a descendant adds its rows here.
    QGridLayout& Rows() const { return *rows_; }
    // Loads the name and the password; the password edit's changes while it loads are not
    // changes of the user.
    void ShowUser(const std::string& userName, const TKeySequence& password);
    // The name typed, as the module stores it.
    std::string NameBytes() const;
    void ShowMessage(const QString& text);
    void SetOnPasswordChanged(std::function<void(const TKeySequence&)> changed) {
        passwordChanged_ = std::move(changed);
    }

  private:
    void NameEdited(const QString& text);

    QLineEdit* name_;
    QGridLayout* rows_;
    TKeyCaptureEdit* password_;
    QLabel* message_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QString acceptedName_;
    std::function<void(const TKeySequence&)> passwordChanged_;
    bool refreshing_ = false;
};

}  // namespace zt
