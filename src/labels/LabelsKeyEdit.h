#pragma once

#include <QDialog>
#include <cstdint>
#include <string>
#include <string_view>

#include "labels/labelColourButton.h"
#include "labels/labelUndo.h"

class QComboBox;
class QLabel;
class QToolBar;
class QToolButton;

namespace zt {

class TLabelEdit;

// The key-label editor: one key's label at a chosen zoom, with a toolbar for zoom, font,
// size, bold, italic, underline, alignment, undo, text colour and background, and Ok and
// Cancel. The editor works on its own copy of the label; Ok hands the edited label back. A
// change that would make the label longer than a key may hold (kMaxKeyStringBytes, as the
// file stores it) is not made: the label stays as it was and a line under it says why.
class TfrmLabelsKeyEdit final : public QDialog {
  public:
    // width and height: the label's size in pixels at zoom 100 %; glyphs are measured at
    // dotsPerInch.
    TfrmLabelsKeyEdit(std::string_view label, double width, double height, double dotsPerInch,
                      LabelColourChooser chooser = {}, QWidget* parent = nullptr);
    ~TfrmLabelsKeyEdit() override;

    // The label as it stands in the editor.
    std::string Result() const;
    TLabelEdit& Edit() const { return *edit_; }
    // Why the last change was not made; empty when it was.
    QString Message() const;

  protected:
    // Enter in the size box applies the size typed there.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Enter that no box takes (the zoom and font lists pass it on) stops here: it never
    // presses Ok.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void BuildToolbar(QToolBar& toolbar, LabelColourChooser chooser);
    QToolButton* AddButton(QToolBar& toolbar, const char* name, LabelToolIcon picture,
                           const QString& hint, bool checkable);
    void ShowLabel(std::string_view label);
    double Zoom() const;
    void ChangeZoom();
    void RecordChange();
    // Takes back a change that made the label too long, to the label, caret and selection as
    // they were before it.
    void RefuseChange();
    void Undo();
    void SyncToolbar();
    void ApplyTypedSize();
    void ApplyFontName();
    void ApplyBackground();
    void FocusEdit();

    bool updating_ = true;
    TLabelEdit* edit_ = nullptr;
    double labelWidth_;
    double labelHeight_;
    TUnDoList undoList_;
    std::string lastLabel_;
    int lastCaret_ = 0;
    int lastSelLength_ = 0;
    // The caret and selection as the user last left them: where a refused change puts them
    // back.
    int caretBefore_ = 0;
    int selLengthBefore_ = 0;

    QComboBox* cbScale_ = nullptr;
    QComboBox* cbFontName_ = nullptr;
    QComboBox* cbFontSize_ = nullptr;
    QToolButton* tbBold_ = nullptr;
    QToolButton* tbItalic_ = nullptr;
    QToolButton* tbUnderline_ = nullptr;
    QToolButton* tbLeft_ = nullptr;
    QToolButton* tbCenter_ = nullptr;
    QToolButton* tbRight_ = nullptr;
    QToolButton* tbUndo_ = nullptr;
    TLabelColourButton* tbTextColor_ = nullptr;
    TLabelColourButton* tbCanvasColor_ = nullptr;
    QLabel* message_ = nullptr;
};

// Opens the key-label editor modally on a label of width x height pixels (at zoom 100 %) and
// destroys it when it closes. True when the user confirmed a change, which label then holds;
// a label confirmed without a change (or with edits that come back to what it meant) keeps its
// bytes as they were.
bool EditKeyLabel(std::string& label, double width, double height, double dotsPerInch,
                  QWidget* parent = nullptr, LabelColourChooser chooser = {});

}  // namespace zt
