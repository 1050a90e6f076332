#pragma once

#include <QColor>
#include <QToolButton>
#include <cstdint>
#include <functional>
#include <optional>

#include "labels/labelToolIcons.h"

class QMenu;

namespace zt {

// Asks the user for any colour, starting from one; none when the user cancels.
using LabelColourChooser = std::function<std::optional<QColor>(const QColor& initial, QWidget*)>;
// The system's colour dialog.
std::optional<QColor> ChooseColourInDialog(const QColor& initial, QWidget* parent);

// A colour button of the key-label editor's toolbar: a click applies the colour it shows; its
// drop-down holds the palette, 40 entries in 8 columns of 5, the first of which opens the
// colour dialog. Choosing another colour than the one shown shows and applies it; choosing the
// colour already shown does nothing.
class TLabelColourButton final : public QToolButton {
  public:
    TLabelColourButton(LabelToolIcon picture, std::uint32_t colour, LabelColourChooser chooser,
                       QWidget* parent = nullptr);

    std::uint32_t Colour() const { return colour_; }
    // Shows a colour without applying it: the toolbar follows the text under the caret.
    void ShowColour(std::uint32_t colour);
    // What choosing a palette entry does (entry 0: the colour dialog).
    void ChooseEntry(int entry);

    std::function<void()> OnApply;

  private:
    void Apply();
    QWidget* MakePalette();

    LabelToolIcon picture_;
    std::uint32_t colour_;
    LabelColourChooser chooser_;
    QMenu* menu_;
};

}  // namespace zt
