#pragma once

#include <QDialog>
#include <memory>

#include "labels/labelSheet.h"
#include "labels/labelSheetCommands.h"
#include "labels/labelToolIcons.h"

class QToolBar;
class QToolButton;

namespace zt {

class TLabelSheetBox;

// The label sheet of one key matrix: its labels at true size, as they will be cut from paper,
// each edited in the key-label editor by a double click; a toolbar prints them, previews them,
// sets the printer up and, for protected keys only, sets the labels' shape.
class TfrmLabelsKeyView final : public QDialog {
  public:
    TfrmLabelsKeyView(TKeyMatrixData& matrix, TAbstractFormController& project, double dotsPerInch,
                      TLabelSheetCommands commands, TLabelEditorEntry editor,
                      QWidget* parent = nullptr);
    ~TfrmLabelsKeyView() override;

    TLabelSheet& Sheet() { return sheet_; }
    TLabelSheetBox& Box() const { return *box_; }

  private:
    QToolButton* AddButton(QToolBar& toolbar, const char* name, LabelToolIcon icon,
                           const QString& hint);
    void EditLabelParams();

    TLabelSheet sheet_;
    TLabelSheetCommands commands_;
    TLabelSheetBox* box_ = nullptr;
};

// The resolution labels are shown at true size on a screen: its physical dots per inch, or,
// where the screen does not tell a believable one, its logical resolution.
double LabelScreenDotsPerInch(const QWidget* near);

// Shows the label sheet of a key matrix modally and destroys it when it closes. Label edits
// and label parameters mark the project modified.
void ShowLabelsKeyView(TKeyMatrixData& matrix, TAbstractFormController& project,
                       const TLabelSheetCommands& commands, QWidget* parent = nullptr);

}  // namespace zt
