#pragma once

#include <QAbstractScrollArea>

#include "picture/geometry.h"

namespace zt {

class TLabelSheet;

// The scrolled view of a label sheet: shows the sheet's bitmap and hands the mouse to it in
// sheet pixels. It takes no keys and no focus.
class TLabelSheetBox final : public QAbstractScrollArea {
  public:
    explicit TLabelSheetBox(TLabelSheet& sheet, QWidget* parent = nullptr);

    // The sheet was built anew: its size sets the scroll ranges.
    void SheetChanged();
    // Shows a rectangle of sheet pixels again.
    void InvalidateSheet(const TRect& rect);
    // The sheet pixel under a point of the view.
    TPoint SheetPoint(QPoint viewPoint) const;

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    QPoint ScrollPosition() const;
    void UpdateScrollBars();

    TLabelSheet& sheet_;
};

}  // namespace zt
