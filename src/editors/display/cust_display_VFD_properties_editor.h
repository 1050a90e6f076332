#pragma once

#include <QDialog>

#include "model/dataVFD.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zt {

class TAbstractFormController;

// The customer display's settings: the character set and code page it shows, the two greeting
// lines, the screen saver's kind and minutes. Works on a working copy; OK stores all six
// values shown (a character table the display named but the lists lack shows, and is stored
// as, the Russian one) and is disabled while the minutes are empty.
class TfrmCustomer_Display_VFD_Properties_Editor final : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmCustomer_Display_VFD_Properties_Editor(const TVFDData& settings,
                                                        QWidget* parent = nullptr);

    // The working copy, with the controls' values once OK was pressed.
    const TVFDData& Working() const { return working_; }

    QComboBox& FontSetList() const { return *fontSet_; }
    QComboBox& CodePageList() const { return *codePage_; }
    QLineEdit& Line(int index) const { return index == 0 ? *line1_ : *line2_; }
    QComboBox& SaverList() const { return *saverType_; }
    QLineEdit& MinutesEdit() const { return *minutes_; }
    // The note saying that the display cannot show a character typed into a line.
    const QLabel& LineRefusedNote() const { return *lineRefused_; }
    QPushButton& OkButton() const { return *ok_; }

    void accept() override;

  private:
    QWidget* BuildFontGroup();
    QWidget* BuildTitleGroup();
    QWidget* BuildSaverGroup();
    QLineEdit* LineEdit(const std::string& cp1251);

    TVFDData working_;
    QComboBox* fontSet_ = nullptr;
    QComboBox* codePage_ = nullptr;
    QLineEdit* line1_ = nullptr;
    QLineEdit* line2_ = nullptr;
    QLabel* lineRefused_ = nullptr;
    QComboBox* saverType_ = nullptr;
    QLineEdit* minutes_ = nullptr;
    QPushButton* ok_ = nullptr;
};

// Edits the display settings modally on a working copy; on OK copies it back and marks the
// project modified (when one is given). True when the user confirmed.
bool EditCustomerDisplayProperties(TVFDData& data, TAbstractFormController* project);

}  // namespace zt
