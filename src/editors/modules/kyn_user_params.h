#pragma once

#include "model/dataKYN.h"
#include "userEditorForm.h"

class QToolButton;

namespace zt {

struct TUserModuleServices;

// One user of the fingerprint module: the name, the fingerprint template and the macro the
// keyboard sends when the module recognises the user's finger. The template is taken from the
// module (through the program's fingerprint provider) or read from a template file, and can
// be saved to one. The form works on a copy of the user; OK copies it back.
class TfrmKYNUserEditor final : public TUserEditorForm {
  public:
    TfrmKYNUserEditor(TKYNUser& user, const TUserModuleServices& services,
                      QWidget* parent = nullptr);

    QLabel& TemplateSizeLabel() const { return *lblFingerPrintSize_; }
    QToolButton& ScanButton() const { return *sbScanFinger_; }
    QToolButton& OpenButton() const { return *sbOpenFinger_; }
    QToolButton& SaveButton() const { return *sbSaveFinger_; }
    const TKYNUser& Working() const { return working_; }

    // The three buttons' commands.
    void CaptureTemplate();
    void OpenTemplate();
    void SaveTemplate();

    void accept() override;

  private:
    void ShowTemplate();
    void ShowError(const QString& text);

    TKYNUser& user_;
    const TUserModuleServices& services_;
    TKYNUser working_;
    QLabel* lblFingerPrintSize_;
    QToolButton* sbScanFinger_;
    QToolButton* sbOpenFinger_;
    QToolButton* sbSaveFinger_;
};

// Edits one fingerprint user modally in a form made for this opening: QDialog::Accepted when
// the user pressed OK (the user then holds the changes), else QDialog::Rejected. The caller
// marks its project when its own dialog is confirmed.
int EditKYNUser(TKYNUser& user, const TUserModuleServices& services, QWidget* parent);

}  // namespace zt
