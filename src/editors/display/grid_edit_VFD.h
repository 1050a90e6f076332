#pragma once

#include <QDialog>
#include <QWidget>

#include "model/dataVFD.h"

class QComboBox;
class QPushButton;

namespace zt {

class TAbstractFormController;
class UiServices;

// The screen-saver picture: every dot and mark of both lines; a click sets or clears the one
// under the mouse.
class TGridView final : public QWidget {
    Q_OBJECT
  public:
    // grid: the working copy the editor shows; it outlives the view.
    explicit TGridView(TGridMatrix& grid, QWidget* parent = nullptr);
    QSize sizeHint() const override;

  signals:
    void Toggled();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    TGridMatrix& grid_;
};

// The editor of a display's user screen saver on a working copy: its picture, how the display
// brings it onto the screen, and what an upload does with it. Closing with changes asks
// first, unless by OK.
class TfrmGridEdit_VFD final : public QDialog {
    Q_OBJECT
  public:
    // ui answers the question before changes are lost.
    TfrmGridEdit_VFD(const TGridMatrix& grid, UiServices& ui, QWidget* parent = nullptr);

    const TGridMatrix& Working() const { return working_; }
    bool Changed() const { return changed_; }

    TGridView& Picture() const { return *picture_; }
    QPushButton& SelectAllButton() const { return *selectAll_; }
    QPushButton& ClearButton() const { return *clear_; }
    QComboBox& OutputList() const { return *output_; }
    QComboBox& ActionList() const { return *action_; }
    QPushButton& OkButton() const { return *ok_; }

    void accept() override;
    void done(int result) override;

  private:
    TGridMatrix working_;
    UiServices& ui_;
    bool changed_ = false;

    TGridView* picture_ = nullptr;
    QPushButton* selectAll_ = nullptr;
    QPushButton* clear_ = nullptr;
    QComboBox* output_ = nullptr;
    QComboBox* action_ = nullptr;
    QPushButton* ok_ = nullptr;
};

// Edits the display's user screen saver modally on a working copy; on OK copies it back and
// marks the project modified (when one is given). True when the user confirmed.
bool EditGridMatrix(TGridMatrix& grid, TAbstractFormController* project, UiServices& ui);

}  // namespace zt
