#pragma once

#include <QDialog>
#include <memory>
#include <string>

#include "diagnostics/vfdTestActions.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zt {

class Clock;
class DeviceBusy;
class Pump;
class TDeviceInfo;
class UiServices;

// What the display test window works with.
struct TVFDTestServices {
    DeviceBusy& busy;
    Clock& clock;
    Pump& pump;
    UiServices& ui;
};

// The window of the customer display tests (RS232 and USB alike): a line, a text from a
// position, one character by its code, the user-defined characters on or off, the cursor
// moved, shown or hidden, and the display cleared. Every action talks to the display under
// test on its own and shows its failure; a click while one runs does nothing. Created for one
// test and destroyed after it.
class TfrmVFDTest final : public QDialog {
    Q_OBJECT
  public:
    // caption: the title, the test's own.
    TfrmVFDTest(const TVFDTestServices& services, const QString& caption,
                QWidget* parent = nullptr);
    ~TfrmVFDTest() override;

    // Shows the window modally on a copy of the device: its fields empty, row 0 and the
    // position 0, 0, both boxes clear, and the cursor switched off at once.
    void Test(const TDeviceInfo& device);

    // An action is running.
    bool Busy() const { return busy_; }

    QLineEdit& LineText() const { return *lineText_; }
    QComboBox& LineRow() const { return *lineRow_; }
    QPushButton& SendLineButton() const { return *sendLine_; }
    QLineEdit& PositionText() const { return *positionText_; }
    QLineEdit& ColumnEdit() const { return *column_; }
    QLineEdit& RowEdit() const { return *row_; }
    QPushButton& SendFromPositionButton() const { return *sendFromPosition_; }
    QLineEdit& CharacterCode() const { return *code_; }
    QPushButton& SendCharacterButton() const { return *sendCharacter_; }
    QCheckBox& UserCharactersBox() const { return *userCharacters_; }
    QToolButton& CursorButton(display::raw::CursorMove move) const;
    QCheckBox& CursorOnBox() const { return *cursorOn_; }
    QPushButton& ClearButton() const { return *clear_; }
    QPushButton& OkButton() const { return *ok_; }

  private:
    QWidget* BuildLineGroup();
    QWidget* BuildPositionGroup();
    QWidget* BuildCharacterGroup();
    QWidget* BuildCursorGroup();
    void Reset();
    void UpdateButtons();
    // The texts of the edits as the display takes them: Windows-1251, '?' for what it lacks.
    std::string Cp1251Of(const QLineEdit& edit) const;

    void SendLine();
    void SendFromPosition();
    void SendCharacter();
    void Run(const TVFDTestAction& action);

    TVFDTestServices services_;
    std::unique_ptr<TDeviceInfo> device_;
    bool busy_ = false;

    QLineEdit* lineText_ = nullptr;
    QComboBox* lineRow_ = nullptr;
    QPushButton* sendLine_ = nullptr;
    QLineEdit* positionText_ = nullptr;
    QLineEdit* column_ = nullptr;
    QLineEdit* row_ = nullptr;
    QPushButton* sendFromPosition_ = nullptr;
    QLineEdit* code_ = nullptr;
    QPushButton* sendCharacter_ = nullptr;
    QCheckBox* userCharacters_ = nullptr;
    QToolButton* up_ = nullptr;
    QToolButton* down_ = nullptr;
    QToolButton* right_ = nullptr;
    QToolButton* left_ = nullptr;
    QCheckBox* cursorOn_ = nullptr;
    QPushButton* clear_ = nullptr;
    QPushButton* ok_ = nullptr;
};

}  // namespace zt
