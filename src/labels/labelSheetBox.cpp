/*
 * A scroll area that shows a label sheet's bitmap, in which the scroll bars' values are the sheet
 * pixel at the viewport's top-left. Painting copies only the part of the bitmap inside the damaged
 * area and fills whatever lies beside the sheet with grey. Mouse events are moved into sheet
 * pixels and handed to the sheet. The constructor routes the sheet controller's invalidations to
 * InvalidateSheet, so a primitive's repaint shows in the viewport. After each Build, SheetChanged
 * must run to set the scroll ranges from the new size.
 */
#include "labels/labelSheetBox.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include "core/qt_mouse_input.h"
#include "labels/labelSheet.h"

namespace zt {
namespace {

// The view around a sheet smaller than itself.
const QColor kBesideSheet(0x80, 0x80, 0x80);
constexpr int kScrollStep = 20;

}  // namespace

TLabelSheetBox::TLabelSheetBox(TLabelSheet& sheet, QWidget* parent)
    : QAbstractScrollArea(parent), sheet_(sheet) {
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    // paintEvent covers every pixel of the area, with the image or the grey, so Qt need not clear
    // the area first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // With tracking on, moves without a button still reach the sheet, and these are what light a
    // label's frame under the pointer.
    viewport()->setMouseTracking(true);
    horizontalScrollBar()->setSingleStep(kScrollStep);
    verticalScrollBar()->setSingleStep(kScrollStep);
    // The sheet's controller keeps this callback, which captures the box.
    sheet_.Controller().OnInvalidate = [this](const TRect& rect) { InvalidateSheet(rect); };
}

QSize TLabelSheetBox::sizeHint() const {
    const TSize size = sheet_.Size();
    return {size.Width, size.Height};
}

QPoint TLabelSheetBox::ScrollPosition() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

TPoint TLabelSheetBox::SheetPoint(QPoint viewPoint) const {
    const QPoint sheet = viewPoint + ScrollPosition();
    return {sheet.x(), sheet.y()};
}

void TLabelSheetBox::SheetChanged() {
    UpdateScrollBars();
    viewport()->update();
}

void TLabelSheetBox::UpdateScrollBars() {
    const TSize size = sheet_.Size();
    const QSize view = viewport()->size();
    // A sheet 800 pixels wide in a 600-pixel view scrolls from 0 to 200; a sheet narrower than the
    // view gets the range 0 to 0 and does not scroll.
    horizontalScrollBar()->setRange(0, std::max(0, size.Width - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setRange(0, std::max(0, size.Height - view.height()));
    verticalScrollBar()->setPageStep(view.height());
}

void TLabelSheetBox::InvalidateSheet(const TRect& rect) {
    const QPoint scroll = ScrollPosition();
    // Sheet pixels become view pixels by taking off the scroll offset.
    viewport()->update(
        QRect(rect.Left - scroll.x(), rect.Top - scroll.y(), rect.Width(), rect.Height()));
}

void TLabelSheetBox::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect area = event->rect();
    const QPoint scroll = ScrollPosition();
    const QImage& image = sheet_.Image();
    // In view coordinates, the sheet starts at the negated scroll position.
    const QRect sheetInView(-scroll, image.size());
    // Only the part of the sheet in the area is copied.
    const QRect shown = area.intersected(sheetInView);
    if (!shown.isEmpty()) {
        // The source rectangle is the shown part moved back into sheet pixels.
        painter.drawImage(shown.topLeft(), image, shown.translated(scroll));
    }
    // Anything left over lies outside the sheet, as when the view is larger than it.
    const QRegion beside = QRegion(area).subtracted(QRegion(sheetInView));
    for (const QRect& part : beside) {
        painter.fillRect(part, kBesideSheet);
    }
}

void TLabelSheetBox::resizeEvent(QResizeEvent* event) {
    // The base class is called first, and then the ranges follow the viewport's new size.
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void TLabelSheetBox::mousePressEvent(QMouseEvent* event) {
    TMouseButton button;
    // Buttons that ButtonOf does not map are not passed on.
    if (ButtonOf(event->button(), button)) {
        sheet_.Press(button, ShiftOf(*event), SheetPoint(event->position().toPoint()));
    }
}

void TLabelSheetBox::mouseMoveEvent(QMouseEvent* event) {
    sheet_.Move(ShiftOf(*event), SheetPoint(event->position().toPoint()));
}

void TLabelSheetBox::mouseReleaseEvent(QMouseEvent* event) {
    TMouseButton button;
    if (ButtonOf(event->button(), button)) {
        sheet_.Release(button, ShiftOf(*event), SheetPoint(event->position().toPoint()));
    }
}

// The second press of a double click edits the label under it; it is not a press as well, so
// that no press waits for a release that the editor's window takes.
void TLabelSheetBox::mouseDoubleClickEvent(QMouseEvent* event) {
    // Double clicks with any other button do nothing.
    if (event->button() == Qt::LeftButton) {
        sheet_.DoubleClick(SheetPoint(event->position().toPoint()));
    }
}

}  // namespace zt
