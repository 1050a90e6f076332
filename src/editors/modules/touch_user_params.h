#pragma once

#include "model/dataTouch.h"
#include "userEditorForm.h"

class QComboBox;
class QToolButton;

namespace zt {

struct TUserModuleServices;

// One user of the touch-memory reader: the name, the 8-byte identifier of the user's key, the
// access level and the macro the keyboard sends when that key is read. The identifier is read
// from the reader (through the program's touch-memory provider) or typed as 16 hexadecimal
// digits, last byte first. The form works on a copy of the user; OK copies it back, and only
// once the identifier is complete.
class TfrmTouchUserEditor final : public TUserEditorForm {
  public:
    TfrmTouchUserEditor(TTouchUser& user, const TUserModuleServices& services,
                        QWidget* parent = nullptr);

    QLabel& KeySizeLabel() const { return *lblKeyDataSize_; }
    QLineEdit& KeyEdit() const { return *meKey_; }
    QToolButton& ScanButton() const { return *sbScanTouch_; }
    QComboBox& AccessLevelBox() const { return *cbKeyAccessLev_; }
    const TTouchUser& Working() const { return working_; }

    // The scan button's command.
    void ReadKey();

    void accept() override;

  private:
    // The identifier in the label and the field; keys of another length than 8 are shown as
    // far as they go.
    void ShowKey(const std::string& key);
    void KeyEdited();

    TTouchUser& user_;
    const TUserModuleServices& services_;
    TTouchUser working_;
    QLabel* lblKeyDataSize_;
    QLineEdit* meKey_;
    QToolButton* sbScanTouch_;
    QComboBox* cbKeyAccessLev_;
};

// Edits one touch-memory user modally in a form made for this opening: QDialog::Accepted when
// the user pressed OK (the user then holds the changes), else QDialog::Rejected.
int EditTouchUser(TTouchUser& user, const TUserModuleServices& services, QWidget* parent);

}  // namespace zt
