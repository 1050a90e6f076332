#pragma once

#include <QDialog>
#include <optional>

#include "model/dataVFD.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace zt {

class TAbstractFormController;
class TFontOverview;
class TGlyphView;
class UiServices;

// The editor of a display's user characters (codes 0x20..0xFF) on a working copy: the
// overview of every character with the ones sent to the display selected, and the character
// picked in it drawn large, where each click sets or clears a dot. Apply stores the drawing
// as the character; Clear and a character of the standard font start a new drawing. Picking
// a character (the current one too, which throws the drawing away), and closing, with a
// drawing not applied asks first. "Write data to text file" writes the characters 0x80..0xFF
// as a font text file for the font upload.
class TfrmFontEdit_VFD final : public QDialog {
    Q_OBJECT
  public:
    // ui answers the questions and shows the file dialog and the messages.
    TfrmFontEdit_VFD(const TFontMatrix& font, UiServices& ui, QWidget* parent = nullptr);
    ~TfrmFontEdit_VFD() override;

    const TFontMatrix& Working() const { return working_; }
    // The code of the character being edited, and whether its drawing has changes not applied.
    int CurrentCode() const;
    bool Changed() const { return changed_; }

    TFontOverview& Overview() const { return *overview_; }
    TGlyphView& GlyphView() const { return *glyph_; }
    QLabel& CodeLabel() const { return *code_; }
    QComboBox& StandardList() const { return *standard_; }
    QPushButton& ApplyButton() const { return *apply_; }
    QPushButton& ClearButton() const { return *clear_; }
    QPushButton& SelectAllButton() const { return *selectAll_; }
    QPushButton& UnselectAllButton() const { return *unselectAll_; }
    QPushButton& WriteFileButton() const { return *writeFile_; }
    QPushButton& OkButton() const { return *ok_; }
    QPushButton& CancelButton() const { return *cancel_; }

    // Closing with a drawing not applied asks; No keeps the editor open.
    void done(int result) override;

  private:
    QWidget* BuildSideColumn();
    void PickCell(int cell);
    void ShowCell(int cell);
    void DrawingChanged();
    void Apply();
    void LoadStandard(int index);
    void SelectAll(bool selected);
    void ShowMenu(std::optional<int> cell, QPoint globalPosition);
    void WriteTextFile();
    bool ChangesMayBeLost();

    TFontMatrix working_;
    UiServices& ui_;
    bool changed_ = false;

    TFontOverview* overview_ = nullptr;
    TGlyphView* glyph_ = nullptr;
    QLabel* code_ = nullptr;
    QComboBox* standard_ = nullptr;
    QPushButton* apply_ = nullptr;
    QPushButton* clear_ = nullptr;
    QPushButton* selectAll_ = nullptr;
    QPushButton* unselectAll_ = nullptr;
    QPushButton* writeFile_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

// Edits the display's user characters modally on a working copy; on OK copies it back and
// marks the project modified (when one is given). True when the user confirmed.
bool EditFontMatrix(TFontMatrix& font, TAbstractFormController* project, UiServices& ui);

}  // namespace zt
