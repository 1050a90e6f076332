/*
 * Draws a fixed-size grid of LED cells, each painted in the colour of its mode, and lets the user
 * drag out a rectangular selection. Releasing the mouse over a shown LED calls onModeWanted with
 * the global position. TLedModeMenu::Choose pops up buttons for the 16 modes and returns the mode
 * clicked. CellCentre numbers LEDs column by column. Cells whose LED is above highest_ are neither
 * painted nor selected.
 */
#include "diagnostics/ledGrid.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QWidgetAction>
#include <algorithm>
#include <array>

namespace zt {
namespace {

// The lit colour of each mode; mode 0 is unlit.
constexpr std::array<QRgb, 16> kModeColours{
    0xFF3C3C3C, 0xFF20C020, 0xFF90E890, 0xFFE02020, 0xFFF09090, 0xFFF0B000,
    0xFFF8DC80, 0xFF2060F0, 0xFF90B0F8, 0xFF20C8C8, 0xFFD030D0, 0xFFF0F0F0,
    0xFFF07820, 0xFF8040C0, 0xFF208080, 0xFFA0A0A0};

// Four modes per column, so the 16 modes form a 4 × 4 block.
constexpr int kMenuColumns = 4;

}  // namespace

QPixmap LedModeIcon(int mode) {
    const int size = TLedGrid::kCellSize;
    QPixmap icon(size, size);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    // mode & 0x0F wraps any mode into 0–15; e.g. mode 17 is drawn with mode 1's colour.
    const QColor lit = QColor::fromRgba(kModeColours[static_cast<std::size_t>(mode & 0x0F)]);
    painter.setPen(QPen(QColor(40, 40, 40), 1));
    QRadialGradient glow(QPointF(size * 0.4, size * 0.4), size * 0.6);
    // Lit modes get a lighter centre shifted toward the top-left; mode 0 stays flat.
    glow.setColorAt(0, mode == 0 ? lit : lit.lighter(150));
    glow.setColorAt(1, lit);
    painter.setBrush(glow);
    // The 1.5-pixel inset keeps the 1-pixel outline inside the pixmap.
    painter.drawEllipse(QRectF(1.5, 1.5, size - 3, size - 3));
    return icon;
}

TLedGrid::TLedGrid(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize TLedGrid::sizeHint() const {
    // The extra pixel holds the closing grid line drawn at kColumns × kPitch and kRows × kPitch.
    return {kColumns * kPitch + 1, kRows * kPitch + 1};
}

void TLedGrid::SetModes(const LedModes& modes) {
    modes_ = modes;
    update();
}

void TLedGrid::SetHighest(int highest) {
    // Example: -5 becomes 0, and any value past the last LED becomes kLedCount − 1.
    highest_ = std::clamp(highest, 0, static_cast<int>(kLedCount) - 1);
    update();
}

QPoint TLedGrid::CellCentre(int led) {
    // Column-major: LED kRows + 1 is in column 1, row 1; the +1 skips the grid line before the
    // cell.
    const int column = led / kRows;
    const int row = led % kRows;
    return {column * kPitch + 1 + kCellSize / 2, row * kPitch + 1 + kCellSize / 2};
}

std::optional<TLedGrid::Cell> TLedGrid::CellAt(const QPoint& point) {
    // Needed because integer division truncates toward zero: x = −3 would otherwise fall in column
    // 0.
    if (point.x() < 0 || point.y() < 0) {
        return std::nullopt;
    }
    const Cell cell{point.x() / kPitch, point.y() / kPitch};
    if (cell.column >= kColumns || cell.row >= kRows) {
        return std::nullopt;
    }
    return cell;
}

bool TLedGrid::Selected(const Cell& cell) const {
    // minmax makes the rectangle right whichever way the drag went from the anchor.
    const auto [left, right] = std::minmax(anchor_.column, current_.column);
    const auto [top, bottom] = std::minmax(anchor_.row, current_.row);
    return cell.column >= left && cell.column <= right && cell.row >= top && cell.row <= bottom;
}

std::vector<int> TLedGrid::SelectedLeds() const {
    std::vector<int> leds;
    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < kRows; ++row) {
            const Cell cell{column, row};
            // LEDs above highest_ are left out even when inside the rectangle.
            if (Selected(cell) && LedOf(cell) <= highest_) {
                leds.push_back(LedOf(cell));
            }
        }
    }
    return leds;
}

void TLedGrid::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QPalette& colours = palette();
    painter.fillRect(rect(), colours.color(QPalette::Base));
    painter.setPen(colours.color(QPalette::Mid));
    for (int column = 0; column <= kColumns; ++column) {
        painter.drawLine(column * kPitch, 0, column * kPitch, kRows * kPitch);
    }
    for (int row = 0; row <= kRows; ++row) {
        painter.drawLine(0, row * kPitch, kColumns * kPitch, row * kPitch);
    }
    // The highlight comes from the Disabled colour group while the widget is disabled.
    const QColor highlight = colours.color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                           QPalette::Highlight);
    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < kRows; ++row) {
            const Cell cell{column, row};
            const int led = LedOf(cell);
            // Such cells keep only the background and grid lines.
            if (led > highest_) {
                continue;
            }
            // The box starts one pixel inside the cell, past the grid line.
            const QRect box(column * kPitch + 1, row * kPitch + 1, kCellSize, kCellSize);
            if (Selected(cell)) {
                painter.fillRect(box, highlight);
            }
            painter.drawPixmap(box.topLeft(), LedModeIcon(modes_[static_cast<std::size_t>(led)]));
        }
    }
}

void TLedGrid::mousePressEvent(QMouseEvent* event) {
    if (const auto cell = CellAt(event->position().toPoint())) {
        // With Shift held, the old anchor stays and the selection grows from it.
        if (!(event->modifiers() & Qt::ShiftModifier)) {
            anchor_ = *cell;
        }
        current_ = *cell;
        // Any button moves the current cell, but only the left button goes on to drag.
        selecting_ = event->button() == Qt::LeftButton;
        update();
    }
}

void TLedGrid::mouseMoveEvent(QMouseEvent* event) {
    if (!selecting_) {
        return;
    }
    if (const auto cell = CellAt(event->position().toPoint())) {
        current_ = *cell;
        update();
    }
}

void TLedGrid::mouseReleaseEvent(QMouseEvent* event) {
    selecting_ = false;
    const auto cell = CellAt(event->position().toPoint());
    // A release of any button over a shown LED asks for the mode menu; a release outside the grid
    // or over a hidden cell asks nothing.
    if (cell && LedOf(*cell) <= highest_ && onModeWanted) {
        onModeWanted(event->globalPosition().toPoint());
    }
}

TLedModeMenu::TLedModeMenu(QWidget* parent) : QMenu(parent) {
    auto* panel = new QWidget(this);
    auto* layout = new QGridLayout(panel);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(1);
    for (int mode = 0; mode < static_cast<int>(kModeColours.size()); ++mode) {
        auto* button = new QToolButton(panel);
        button->setIcon(LedModeIcon(mode));
        button->setText(QString::number(mode));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setAutoRaise(true);
        button->setObjectName(QStringLiteral("mode%1").arg(mode));
        // A new column after every fourth mode.
        layout->addWidget(button, mode % kMenuColumns, mode / kMenuColumns);
        connect(button, &QToolButton::clicked, this, [this, mode] {
            // Set before close so Choose can read it once exec returns.
            chosen_ = mode;
            close();
        });
    }
    auto* action = new QWidgetAction(this);
    action->setDefaultWidget(panel);
    addAction(action);
}

std::optional<int> TLedModeMenu::Choose(const QPoint& globalPosition, QWidget* parent) {
    TLedModeMenu menu(parent);
    menu.exec(globalPosition);
    // chosen_ is set only by a button's click, so closing the menu any other way returns it unset.
    return menu.chosen_;
}

}  // namespace zt
