#pragma once

#include <QDialog>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace zt {

class TAbstractFormController;
class TModuleDialogs;
class TPWRData;

// The power module's settings: whether its own keys may switch channels and click, whether
// the channels come back as they were after a power failure, soft switching and its delay,
// and the access code of its local keys. It edits a working copy; OK, which stays disabled
// while the delay or the code is refused, copies the copy into the project's settings and
// marks the project modified; Cancel changes nothing.
class TfrmPWRParams final : public QDialog {
  public:
    // Registers the dialog's texts; start-up calls it once.
    static void RegisterTexts();

    TfrmPWRParams(TPWRData& settings, TAbstractFormController* project,
                  QWidget* parent = nullptr);
    ~TfrmPWRParams() override;

    void accept() override;

  private:
    bool Acceptable() const;
    void Revalidate();

    TPWRData& data_;
    std::unique_ptr<TPWRData> copy_;
    TAbstractFormController* project_;
    QCheckBox* cbLocalMode_ = nullptr;
    QCheckBox* cbKeyClick_ = nullptr;
    QCheckBox* cbRestoreOnFail_ = nullptr;
    QCheckBox* cbSoftMode_ = nullptr;
    QLineEdit* edDelay_ = nullptr;
    QLineEdit* edCode_ = nullptr;
    QPushButton* btnOk_ = nullptr;
};

// Shows the dialog modally for the project's power module settings (the project is marked
// modified on OK) and destroys it when it closes.
void EditPowerModuleParams(TPWRData& data, TAbstractFormController* project);

// Registers the texts and puts the dialog into the table through which the power module's
// glyph opens it; the program's entry point calls it once the core has started.
void RegisterPowerModuleDialog(TModuleDialogs& dialogs);

}  // namespace zt
