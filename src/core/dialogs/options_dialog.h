#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;

namespace zt {

class TOptionsBatch;
class UiServices;

// The modal options dialog: shows the options, and on Ok stores and saves them. A change
// of language takes effect at the next start, which the dialog tells the user.
class TfrmOptionsDialog final : public QDialog {
    Q_OBJECT
public:
    TfrmOptionsDialog(TOptionsBatch& options, UiServices& ui, QWidget* parent = nullptr);

    static void RegisterTexts();

    // Ok: the notice when the language changed, then the values are stored and saved.
    void accept() override;

    QCheckBox* NoteBookBox() const { return noteBook_; }
    QCheckBox* SafeModeBox() const { return safeMode_; }
    QCheckBox* StandardCharsBox() const { return standardChars_; }
    QCheckBox* VerifyBox() const { return verify_; }
    QCheckBox* TestWindowBox() const { return testWindow_; }
    QComboBox* LanguageBox() const { return language_; }

private:
    TOptionsBatch& options_;
    UiServices& ui_;
    QCheckBox* noteBook_;
    QCheckBox* safeMode_;
    QCheckBox* standardChars_;
    QCheckBox* verify_;
    QCheckBox* testWindow_;
    QComboBox* language_;
};

}  // namespace zt
