#pragma once

#include <QMenu>
#include <QPixmap>
#include <QPoint>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "diagnostics/rs485Leds.h"

namespace zt {

// The picture of an LED in one of the sixteen modes: mode 0 unlit, every other mode a colour
// of its own.
QPixmap LedModeIcon(int mode);

// The LEDs of an RS485 LED keyboard as a grid of their pictures: 17 columns of 8 cells, the
// cell in column c and row r showing LED c * 8 + r; cells past the keyboard's highest LED stay
// empty. The mouse selects a rectangle of cells; releasing the button over an LED asks for a
// mode for the selected LEDs.
class TLedGrid final : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kColumns = 17;
    static constexpr int kRows = 8;
    static constexpr int kCellSize = 16;
    static constexpr int kPitch = kCellSize + 1;  // with the grid line

    explicit TLedGrid(QWidget* parent = nullptr);

    void SetModes(const LedModes& modes);
    void SetHighest(int highest);
    int Highest() const { return highest_; }

    // The selected LEDs that the keyboard has, in ascending order.
    std::vector<int> SelectedLeds() const;
    // The centre of the cell that shows the LED, in the grid's coordinates.
    static QPoint CellCentre(int led);

    // The mouse was released over an LED: a mode is wanted for the selection (at that point of
    // the screen).
    std::function<void(const QPoint& globalPosition)> onModeWanted;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    struct Cell {
        int column;
        int row;
    };
    static std::optional<Cell> CellAt(const QPoint& point);
    static int LedOf(const Cell& cell) { return cell.column * kRows + cell.row; }
    bool Selected(const Cell& cell) const;

    LedModes modes_{};
    int highest_ = static_cast<int>(kLedCount) - 1;
    Cell anchor_{0, 0};
    Cell current_{0, 0};
    bool selecting_ = false;
};

// The mode menu: the sixteen mode pictures in four columns of four, each with its number.
// The chosen mode, or none when the menu was closed without a choice.
class TLedModeMenu final : public QMenu {
    Q_OBJECT
  public:
    explicit TLedModeMenu(QWidget* parent = nullptr);

    static std::optional<int> Choose(const QPoint& globalPosition, QWidget* parent);

  private:
    std::optional<int> chosen_;
};

}  // namespace zt
