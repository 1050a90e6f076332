/*
 * Two widgets of the font editor. TFontOverview paints the referenced font on every repaint, so a
 * change to its Defined flags shows after update(). Between a press and a release it keeps the
 * pressed cell and a copy of the flags, so each move recomputes the drag rectangle from the state
 * before the press. TGlyphView keeps its own copy of one glyph's dots, set through SetDots and
 * read through Dots; each click toggles a dot and emits DotToggled, leaving it to the receiver to
 * store the result anywhere.
 */
#include "editors/display/fontEditViews.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

namespace zt {
namespace {

using namespace font_edit;

// Where a glyph's 10 x 14 pixels sit inside its 20-pixel cell.
constexpr int kGlyphLeft = 5;
// With these offsets a glyph has 5 pixels on each side of its 20-pixel cell, and 3 above and 3
// below.
constexpr int kGlyphTop = 3;

QRect CellRect(int cell) {
    // Example: cell 17 is at column 1, row 1, so its rectangle is (40, 40, 20, 20).
    const TCellPosition position = CellPosition(cell);
    return {kOverviewOrigin + position.column * kOverviewCell,
            kOverviewOrigin + position.row * kOverviewCell, kOverviewCell, kOverviewCell};
}

void DrawHeaders(QPainter& painter) {
    painter.setPen(Qt::black);
    for (int column = 0; column < kOverviewColumns; ++column) {
        painter.drawText(
            QRect(kOverviewOrigin + column * kOverviewCell, 0, kOverviewCell, kOverviewOrigin),
            Qt::AlignCenter, QString::number(column, 16).toUpper());
    }
    // Row r is labelled in hex with kFirstCode / 16 + r, the high digit of the codes in that row.
    const int firstRow = TFontMatrix::kFirstCode / kOverviewColumns;
    for (int row = 0; row < kOverviewRows; ++row) {
        painter.drawText(
            QRect(0, kOverviewOrigin + row * kOverviewCell, kOverviewOrigin, kOverviewCell),
            Qt::AlignCenter, QString::number(firstRow + row, 16).toUpper());
    }
}

}  // namespace

TFontOverview::TFontOverview(TFontMatrix& font, QWidget* parent) : QWidget(parent), font_(font) {
    // The size is fixed, so the pixel rules in fontEditLayout always match what is drawn.
    setFixedSize(sizeHint());
}

QSize TFontOverview::sizeHint() const {
    return {kOverviewWidth, kOverviewHeight};
}

// The cell is used as given, and the next paint outlines CellRect of it.
void TFontOverview::SetCurrent(int cell) {
    current_ = cell;
    update();
}

void TFontOverview::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    DrawHeaders(painter);
    for (int cell = 0; cell < kCellCount; ++cell) {
        const auto index = static_cast<std::size_t>(cell);
        const bool selected = font_.Defined[index];
        const QRect box = CellRect(cell);
        painter.fillRect(box, selected ? Qt::yellow : Qt::white);
        painter.setPen(Qt::lightGray);
        // Shrunk by one pixel so the 1-pixel outline stays inside its own box.
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        const TDotView dots = UnpackDots(font_.Glyphs[index]);
        const QColor ink = selected ? Qt::red : Qt::black;
        for (int row = 0; row < kDotRows; ++row) {
            for (int column = 0; column < kDotColumns; ++column) {
                if (dots[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]) {
                    painter.fillRect(box.left() + kGlyphLeft + column * kOverviewDot,
                                     box.top() + kGlyphTop + row * kOverviewDot, kOverviewDot,
                                     kOverviewDot, ink);
                }
            }
        }
    }
    painter.setPen(QPen(Qt::blue, 2));
    // A 2-pixel pen on a rectangle inset by one pixel keeps the blue outline inside the current
    // cell.
    painter.drawRect(CellRect(current_).adjusted(1, 1, -1, -1));
}

void TFontOverview::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const std::optional<int> cell = OverviewCellAt(at.x(), at.y());
    // Only a left press inside the grid starts a drag; any other press leaves pressed_ empty.
    if (event->button() != Qt::LeftButton || !cell) {
        return;
    }
    saved_ = font_.Defined;
    pressed_ = cell;
    // The pressed cell is marked at once, so it shows as selected while the button is held.
    font_.Defined[static_cast<std::size_t>(*cell)] = true;
    update();
}

void TFontOverview::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const std::optional<int> cell = OverviewCellAt(at.x(), at.y());
    // Without a press inside the grid nothing changes. A move outside the grid keeps the last
    // rectangle until the release decides.
    if (!pressed_ || !cell) {
        return;
    }
    font_.Defined = DragSelection(saved_, *pressed_, *cell);
    update();
}

void TFontOverview::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) {
        return;
    }
    // pressed_ is cleared before anything else, so later moves do nothing whichever branch runs
    // below.
    const int pressed = *pressed_;
    pressed_.reset();
    const QPoint at = event->position().toPoint();
    const std::optional<int> cell = OverviewCellAt(at.x(), at.y());
    if (!cell) {
        // If the release is neither outside the grid nor on the pressed cell, the drag's rectangle
        // stays as drawn.
        font_.Defined = saved_;
    } else if (*cell == pressed) {
        // A plain click changes no selection: it picks the cell.
        font_.Defined[static_cast<std::size_t>(pressed)] =
            saved_[static_cast<std::size_t>(pressed)];
    }
    update();
    // An empty cell never equals pressed, so a release outside the grid emits nothing.
    if (cell == pressed) {
        emit CellClicked(pressed);
    }
}

// Qt delivers press, release, double click, release. The first click has already emitted
// CellClicked. The second release finds pressed_ empty and is ignored, so only this toggle
// applies.
void TFontOverview::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const std::optional<int> cell = OverviewCellAt(at.x(), at.y());
    if (event->button() != Qt::LeftButton || !cell) {
        return;
    }
    const auto index = static_cast<std::size_t>(*cell);
    font_.Defined[index] = !font_.Defined[index];
    update();
}

void TFontOverview::contextMenuEvent(QContextMenuEvent* event) {
    // The cell is empty when the menu is asked for outside the grid.
    emit MenuRequested(OverviewCellAt(event->pos().x(), event->pos().y()), event->globalPos());
}

TGlyphView::TGlyphView(QWidget* parent) : QWidget(parent) {
    setFixedSize(sizeHint());
}

QSize TGlyphView::sizeHint() const {
    // One extra pixel on each axis leaves room for the right and bottom edges of the last cells'
    // outlines: 5 * 20 + 1 = 101 wide.
    return {kDotColumns * kGlyphCell + 1, kDotRows * kGlyphCell + 1};
}

void TGlyphView::SetDots(const TDotView& dots) {
    dots_ = dots;
    update();
}

void TGlyphView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    for (int row = 0; row < kDotRows; ++row) {
        for (int column = 0; column < kDotColumns; ++column) {
            const QRect cell(column * kGlyphCell, row * kGlyphCell, kGlyphCell, kGlyphCell);
            if (dots_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]) {
                painter.fillRect(cell, Qt::black);
            }
            // Neighbouring cells share edges, so their outlines are drawn over one another.
            painter.setPen(Qt::gray);
            painter.drawRect(cell);
        }
    }
}

void TGlyphView::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const std::optional<TCellPosition> dot = GlyphDotAt(at.x(), at.y());
    if (event->button() != Qt::LeftButton || !dot) {
        return;
    }
    // A reference, so the toggle writes straight into dots_.
    bool& shown = dots_[static_cast<std::size_t>(dot->row)][static_cast<std::size_t>(dot->column)];
    shown = !shown;
    update();
    // The view changes only its own copy; whoever receives DotToggled reads Dots to store it.
    emit DotToggled();
}

}  // namespace zt
