/*
 * Builds the key-label editor's toolbar colour button. Its icon is the tool picture tinted with
 * the shown colour, and its drop-down menu holds a single widget action with a grid of palette
 * swatches. A click on the main button calls Apply, which only fires OnApply. A swatch click
 * closes the menu and goes through ChooseEntry: for entry 0 it first asks the chooser, and it
 * shows and applies the colour only when it differs from colour_. ShowColour changes the shown
 * colour and icon without firing OnApply.
 */
#include "labels/labelColourButton.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QWidgetAction>

#include "labels/labelColours.h"
#include "labels/labelEditorValues.h"
#include "labels/labelTexts.h"

namespace zt {
namespace {

// Side of each swatch icon in pixels; the filled square is inset one pixel inside a grey one-pixel
// frame.
constexpr int kSwatchSide = 16;

QIcon Swatch(int entry) {
    QPixmap pixmap(kSwatchSide, kSwatchSide);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // Entry 0 gets a gradient instead of a palette fill, since PaletteColour(0) returns 0 and has
    // no colour of its own.
    if (entry == 0) {
        // The free choice: a small rainbow.
        QLinearGradient rainbow(0, 0, kSwatchSide, 0);
        rainbow.setColorAt(0.0, Qt::red);
        rainbow.setColorAt(0.33, Qt::green);
        rainbow.setColorAt(0.66, Qt::blue);
        rainbow.setColorAt(1.0, Qt::magenta);
        painter.fillRect(1, 1, kSwatchSide - 2, kSwatchSide - 2, rainbow);
    } else {
        painter.fillRect(1, 1, kSwatchSide - 2, kSwatchSide - 2,
                         ColorOfLabelValue(PaletteColour(entry)));
    }
    painter.setPen(QColor(128, 128, 128));
    painter.drawRect(0, 0, kSwatchSide - 1, kSwatchSide - 1);
    return QIcon(pixmap);
}

}  // namespace

// An invalid QColor from the dialog means the user cancelled; it becomes nullopt so the caller
// leaves its colour as it is.
std::optional<QColor> ChooseColourInDialog(const QColor& initial, QWidget* parent) {
    const QColor chosen = QColorDialog::getColor(initial, parent);
    if (!chosen.isValid()) {
        return std::nullopt;
    }
    return chosen;
}

TLabelColourButton::TLabelColourButton(LabelToolIcon picture, std::uint32_t colour,
                                       LabelColourChooser chooser, QWidget* parent)
    : QToolButton(parent),
      picture_(picture),
      colour_(colour),
      chooser_(chooser ? std::move(chooser) : LabelColourChooser(ChooseColourInDialog)),
      menu_(new QMenu(this)) {
    setAutoRaise(true);
    setPopupMode(QToolButton::MenuButtonPopup);
    setIcon(LabelToolPicture(picture_, ColorOfLabelValue(colour_)));
    // The menu owns the action, and QWidgetAction takes ownership of the palette widget set as its
    // default widget.
    auto* palette = new QWidgetAction(menu_);
    palette->setDefaultWidget(MakePalette());
    menu_->addAction(palette);
    setMenu(menu_);
    // The main part of the split button applies the shown colour without opening the menu.
    connect(this, &QToolButton::clicked, this, [this] { Apply(); });
}

QWidget* TLabelColourButton::MakePalette() {
    auto* palette = new QWidget;
    auto* grid = new QGridLayout(palette);
    grid->setSpacing(1);
    grid->setContentsMargins(3, 3, 3, 3);
    for (int entry = 0; entry < kPaletteEntries; ++entry) {
        auto* swatch = new QToolButton(palette);
        swatch->setObjectName(QStringLiteral("paletteEntry%1").arg(entry));
        swatch->setAutoRaise(true);
        swatch->setIcon(Swatch(entry));
        swatch->setFixedSize(20, 20);
        if (entry == 0) {
            swatch->setToolTip(LabelTextOf(LabelText::OtherColour));
        }
        // Entries run down the columns: a column holds five.
        grid->addWidget(swatch, entry % kPaletteRows, entry / kPaletteRows);
        connect(swatch, &QToolButton::clicked, this, [this, entry] {
            // The menu is closed first, so it is gone before entry 0's colour dialog opens.
            menu_->close();
            ChooseEntry(entry);
        });
    }
    return palette;
}

void TLabelColourButton::ShowColour(std::uint32_t colour) {
    // Repaints the icon only when the value really changes.
    if (colour != colour_) {
        colour_ = colour;
        setIcon(LabelToolPicture(picture_, ColorOfLabelValue(colour_)));
    }
}

void TLabelColourButton::ChooseEntry(int entry) {
    std::uint32_t chosen = PaletteColour(entry);
    if (entry == 0) {
        // The dialog starts from the shown colour and is parented to the button's top-level
        // window.
        const std::optional<QColor> free = chooser_(ColorOfLabelValue(colour_), window());
        if (!free.has_value()) {
            return;
        }
        // The dialog's choice becomes a label value whose top byte is zero.
        chosen = LabelValueOfColor(*free);
    }
    // Full 32-bit values are compared, so a shown colour with a non-zero top byte never equals a
    // dialog choice and is replaced.
    if (chosen == colour_) {
        return;
    }
    ShowColour(chosen);
    Apply();
}

// With no OnApply set, clicks and choices only change what is shown.
void TLabelColourButton::Apply() {
    if (OnApply) {
        OnApply();
    }
}

}  // namespace zt
