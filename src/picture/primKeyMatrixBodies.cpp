/*
 * Draws the bodies of key matrices and QEL keyboards into their primitives' bitmaps. A VANT-style
 * body takes its width from the caller, while a QEL keyboard takes its size, key field and case
 * outline from a constant table chosen by its kind. On a change of selection, a VANT-style body
 * redraws only its frame and a QEL keyboard redraws its whole outline over the existing pixels;
 * both invalidate afterwards so the window repaints. The pen colour is read from Selected() at
 * drawing time, so one routine serves both select and deselect.
 */
#include "picture/primKeyMatrixBodies.h"

#include <array>

#include "picture/editorContext.h"

namespace zt {
namespace {

// Every VANT-style body has this height, whatever width it is given.
constexpr std::int32_t kVantHeight = 590;

// The case outline is a 12-point polyline whose last point repeats the first, so drawing it closes
// the case.
struct QelOutline {
    std::int32_t width;
    std::int32_t height;
    TRect keyField;
    std::array<TPoint, 12> outline;
};

constexpr QelOutline kQel105{1034,
                             564,
                             {18, 70, 1016, 540},
                             {{{18, 3},
                               {1016, 3},
                               {1016, 12},
                               {1031, 12},
                               {1031, 552},
                               {682, 558},
                               {517, 561},
                               {341, 558},
                               {3, 552},
                               {3, 12},
                               {18, 12},
                               {18, 3}}}};

constexpr QelOutline kQel128{1100,
                             630,
                             {18, 70, 1082, 606},
                             {{{18, 3},
                               {1082, 3},
                               {1082, 12},
                               {1097, 12},
                               {1097, 618},
                               {726, 624},
                               {550, 627},
                               {363, 624},
                               {3, 618},
                               {3, 12},
                               {18, 12},
                               {18, 3}}}};

// Keys105 gets the 105-key table; any other kind gets the 128-key table.
const QelOutline& OutlineOf(TQELKeyboardPrimitive::Kind kind) {
    return kind == TQELKeyboardPrimitive::Kind::Keys105 ? kQel105 : kQel128;
}

}  // namespace

TCustomVANTKeyMatrixPrimitive::TCustomVANTKeyMatrixPrimitive(TEditorContext& context,
                                                             std::int32_t width)
    : TAbstractGraphicalPrimitive(context) {
    SetWidth(width);
    SetHeight(kVantHeight);
    SetColor(Qt::white);
}

// The white fill covers the whole body first, so the frame is drawn on a clean board.
void TCustomVANTKeyMatrixPrimitive::Draw() {
    GetBrush() = {Qt::white, TBrushStyle::Solid};
    FillRectangle(0, 0, Width(), Height());
    DrawFrame();
}

void TCustomVANTKeyMatrixPrimitive::DrawFrame() {
    // The frame's colour follows the focus; the pen is set anew on each call, so a redraw after a
    // change of selection picks up the new colour.
    GetPen() = {Selected() ? Context().Colours().Selected : QColor(Qt::black), 1,
                TPenStyle::Solid};
    // A clear brush makes DrawRectangle draw the outline only, leaving the board inside untouched.
    GetBrush().Style = TBrushStyle::Clear;
    DrawRectangle(2, 2, Width() - 2, Height() - 3);
    MoveTo(2, 26);
    LineTo(Width() - 2, 26);
    // The second rule sits a fixed distance above the bottom edge: with the height of 590 it lies
    // at 562.
    MoveTo(2, Height() - 28);
    LineTo(Width() - 2, Height() - 28);
}

void TCustomVANTKeyMatrixPrimitive::DoSelect() {
    // Only the frame is redrawn, with no white fill, so the rest of the bitmap stays as it is;
    // without a bitmap there is nothing to draw into, and only the invalidation happens.
    if (Bitmap() != nullptr) {
        DrawFrame();
    }
    Invalidate();
}

void TCustomVANTKeyMatrixPrimitive::DoDeselect() {
    // Deselecting needs the same work, because DrawFrame picks the colour from Selected() itself.
    DoSelect();
}

TQELKeyboardPrimitive::TQELKeyboardPrimitive(TEditorContext& context, Kind kind)
    : TAbstractGraphicalPrimitive(context), kind_(kind) {
    SetWidth(OutlineOf(kind).width);
    SetHeight(OutlineOf(kind).height);
}

void TQELKeyboardPrimitive::Draw() {
    const QelOutline& outline = OutlineOf(kind_);
    // The key field is drawn first, in the dark colour, so the case outline drawn next lies on top
    // of it.
    GetPen() = {Context().Colours().Dark, 2, TPenStyle::Solid};
    GetBrush().Style = TBrushStyle::Clear;
    DrawRectangle(outline.keyField);
    // The case shows the focus as the VANT boards do.
    GetPen() = {Selected() ? Context().Colours().Selected : QColor(Qt::black), 2,
                TPenStyle::Solid};
    DrawPolyline(outline.outline);
    GetPen().Width = 1;
    GetBrush() = {QColor(255, 0, 0), TBrushStyle::Solid};
    // Four red LEDs, each 10 pixels across, stand 30 pixels apart: for i = 3 the ellipse spans 203
    // to 213.
    for (std::int32_t i = 0; i < 4; ++i) {
        DrawEllipse(113 + 30 * i, 33, 123 + 30 * i, 43);
    }
    GetBrush().Color = QColor(0, 128, 0);
    // Three green LEDs follow at fixed places, each again 10 pixels wide.
    for (std::int32_t x : {330, 360, 390}) {
        DrawEllipse(x, 33, x + 10, 43);
    }
}

void TQELKeyboardPrimitive::DoSelect() {
    // Draw fills no background, so it repaints the outline over the existing pixels in the new
    // focus colour.
    if (Bitmap() != nullptr) {
        Draw();
    }
    Invalidate();
}

void TQELKeyboardPrimitive::DoDeselect() {
    DoSelect();
}

}  // namespace zt
