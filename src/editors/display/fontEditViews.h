#pragma once

#include <QWidget>
#include <optional>

#include "editors/display/fontEditLayout.h"

namespace zt {

// The overview of the font editor: every code's character in a grid, the selected ones (those
// sent to the display) on yellow with red dots, the others on white with black dots, the
// current one outlined in blue. A click on a cell asks for it to become current; a double
// click selects or unselects it; a drag with the left button selects the rectangle it spans
// (released outside the grid, it is undone).
class TFontOverview final : public QWidget {
    Q_OBJECT
  public:
    // font: the working copy the editor shows; it outlives the view.
    explicit TFontOverview(TFontMatrix& font, QWidget* parent = nullptr);

    void SetCurrent(int cell);
    int Current() const { return current_; }
    QSize sizeHint() const override;

  signals:
    // A press and release on the same cell: the user picks it.
    void CellClicked(int cell);
    // The pop-up menu was asked for over a cell, or outside the grid (none).
    void MenuRequested(std::optional<int> cell, QPoint globalPosition);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    TFontMatrix& font_;
    int current_ = 0;
    // The drag: the cell pressed and the flags as they were then.
    std::optional<int> pressed_;
    font_edit::TSelection saved_{};
};

// The glyph being edited, one 20-pixel cell per dot; a click sets or clears a dot.
class TGlyphView final : public QWidget {
    Q_OBJECT
  public:
    explicit TGlyphView(QWidget* parent = nullptr);

    const font_edit::TDotView& Dots() const { return dots_; }
    void SetDots(const font_edit::TDotView& dots);
    QSize sizeHint() const override;

  signals:
    void DotToggled();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    font_edit::TDotView dots_{};
};

}  // namespace zt
