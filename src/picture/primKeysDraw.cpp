// How key cells look: a key face with its caption, or an empty position (a socket with a plus
// sign; the plate of a sealed key shows its screws).

#include "picture/editorContext.h"
#include "picture/primKeys.h"

namespace zt {
namespace {

// Converts a fraction of the cell's width or height into whole pixels, so the socket and plate
// keep their proportions at any cell size; for example, Part(0.2, 50) gives 10.
std::int32_t Part(double fraction, std::int32_t size) {
    return RoundHalfEven(fraction * size);
}

}  // namespace

// Clears the whole cell with the primitive's own colour so nothing earlier shows through, then
// leaves a black pen for the outlines drawn after it.
void TAbstractKeyPrimitive::DrawBackground() {
    GetBrush() = {Color(), TBrushStyle::Solid};
    FillRectangle(0, 0, Width(), Height());
    GetPen() = {QColor(Qt::black), 1, TPenStyle::Solid};
}

// The pen marks the selection and the brush marks the hover; square corners cover the full cell,
// while the rounded face starts one pixel in from the left and top.
void TAbstractKeyPrimitive::DrawFace(bool squareCorners) {
    const TPictureColours& colours = Context().Colours();
    GetPen() = {Selected() ? colours.Selected : QColor(Qt::black), 1, TPenStyle::Solid};
    GetBrush() = {Hot() ? colours.Hot : colours.Face, TBrushStyle::Solid};
    if (squareCorners) {
        DrawRectangle(0, 0, Width(), Height());
    } else {
        DrawRoundRect(1, 1, Width() - 1, Height() - 1, 10, 10);
    }
}

// The two rules differ only when the caption exactly fills the room: with a width of 74 and a room
// of 74, RoomOrLess keeps one line and LessThanRoom wraps the words.
bool TAbstractKeyPrimitive::CaptionOnOneLine(std::int32_t captionWidth, std::int32_t room,
                                             TCaptionRoom rule) {
    return rule == TCaptionRoom::RoomOrLess ? captionWidth <= room : captionWidth < room;
}

// Draws with a clear brush so the face colour stays behind the text; the font name changes only
// when the look names one, while the size is always set to 10.
void TAbstractKeyPrimitive::DrawCaption(const TKeyLook& look) {
    GetPen() = {QColor(Qt::black), 1, TPenStyle::Solid};
    GetBrush().Style = TBrushStyle::Clear;
    if (!look.fontName.isEmpty()) {
        GetFont().Name = look.fontName;
    }
    SetFontSize(10);
    // A long caption is converted, measured and laid out only as far as the key shows it.
    const TCp1251Text caption = CaptionText();
    const std::int32_t w = Width();
    const std::int32_t h = Height();
    const std::int32_t inset = look.captionInset;
    // The room is the width minus the inset on both sides; for example, a width of 80 with an
    // inset of 3 leaves 74.
    const std::int32_t room = w - 2 * inset;
    // A caption that fits is centred both ways on a single line; otherwise it is word-wrapped
    // inside the same inset rectangle.
    const unsigned flags = CaptionOnOneLine(TextWidth(caption, room), room, look.captionRoom)
                               ? kTextCenter | kTextVCenter | kTextSingleLine
                               : kTextWordBreak;
    DrawText(caption, {inset, inset, w - inset, h - inset}, flags);
}

// Called only for empty positions; a face that is in use shows the hover through DrawFace instead.
void TAbstractKeyPrimitive::FillHot() {
    if (!Hot()) {
        return;
    }
    const QColor& hot = Context().Colours().Hot;
    GetPen() = {hot, 1, TPenStyle::Solid};
    GetBrush() = {hot, TBrushStyle::Solid};
    FillRectangle(0, 0, Width() - 1, Height() - 1);
}

namespace {

// The socket with a plus sign of an empty position.
void DrawSocket(TAbstractKeyPrimitive& key) {
    const TPictureColours& colours = key.Context().Colours();
    const std::int32_t w = key.Width();
    const std::int32_t h = key.Height();
    // The brush is held by reference, so the later steps change only its colour and it stays
    // solid.
    TCanvasBrush& brush = key.GetBrush();
    brush = {colours.Dark, TBrushStyle::Solid};
    // The layers go as follows: a dark square from 20% to 80%, mid-colour strips along its four
    // sides that leave dark corners, a face-coloured square from 30% to 70%, and a dark block with
    // a face-coloured plus cut out of it. With a 50 by 50 cell, the outer square runs from 10 to
    // 40.
    key.FillRectangle(Part(0.2, w), Part(0.2, h), Part(0.8, w), Part(0.8, h));
    brush.Color = colours.Mid;
    key.FillRectangle(Part(0.2, w) + 1, Part(0.3, h), Part(0.3, w) + 1, Part(0.7, h));
    key.FillRectangle(Part(0.7, w), Part(0.3, h), Part(0.8, w) - 1, Part(0.7, h));
    key.FillRectangle(Part(0.3, w), Part(0.2, h) + 1, Part(0.7, w), Part(0.3, h));
    key.FillRectangle(Part(0.3, w), Part(0.7, h), Part(0.7, w), Part(0.8, h) - 1);
    brush.Color = colours.Face;
    key.FillRectangle(Part(0.3, w), Part(0.3, h), Part(0.7, w), Part(0.7, h));
    brush.Color = colours.Dark;
    key.FillRectangle(Part(0.38, w), Part(0.4, h), Part(0.62, w), Part(0.6, h) - 1);
    brush.Color = colours.Face;
    key.FillRectangle(Part(0.42, w), Part(0.48, h), Part(0.58, w), Part(0.52, h));
    key.FillRectangle(Part(0.48, w), Part(0.42, h), Part(0.52, w), Part(0.58, h));
}

// The plate of an empty sealed position: a rounded plate, four screws and a ring.
void DrawPlate(TAbstractKeyPrimitive& key) {
    const TPictureColours& colours = key.Context().Colours();
    const std::int32_t w = key.Width();
    const std::int32_t h = key.Height();
    // Sets the pen and brush together; when both have the same colour, the shape is drawn solid
    // with no visible outline.
    const auto use = [&key](const QColor& pen, const QColor& brush) {
        key.GetPen() = {pen, 1, TPenStyle::Solid};
        key.GetBrush() = {brush, TBrushStyle::Solid};
    };
    use(colours.Dark, colours.Dark);
    key.DrawRoundRect(Part(0.2, w), Part(0.2, h), Part(0.8, w), Part(0.8, h), 5, 5);
    use(colours.Face, colours.Face);
    key.DrawRoundRect(Part(0.22, w), Part(0.22, h), Part(0.78, w), Part(0.78, h), 5, 5);
    use(colours.Dark, colours.Dark);
    // The screws are mirrored from each edge; with a width of 100, near0 is 28 and near1 is 35, so
    // the screws span 28 to 35 and 65 to 72.
    const std::int32_t near0 = Part(0.28, w);
    const std::int32_t near1 = Part(0.35, w);
    const std::int32_t nearY0 = Part(0.28, h);
    const std::int32_t nearY1 = Part(0.35, h);
    key.DrawEllipse(near0, nearY0, near1, nearY1);
    key.DrawEllipse(near0, h - nearY1, near1, h - nearY0);
    key.DrawEllipse(w - near1, nearY0, w - near0, nearY1);
    key.DrawEllipse(w - near1, h - nearY1, w - near0, h - nearY0);
    use(colours.Dark, colours.Face);
    // The ring is filled with the face colour and outlined in dark, running from 33% to 67% of the
    // cell on each axis.
    key.DrawEllipse(Part(0.33, w), Part(0.33, h), w - Part(0.33, w), h - Part(0.33, h));
}

}  // namespace

// An invisible key draws nothing. A key in use gets its face and caption and returns. An empty
// position gets the hover fill and then the look's own empty drawing, which draws over the
// background.
void TAbstractKeyPrimitive::DrawKey(const TKeyLook& look) {
    if (!Visible()) {
        return;
    }
    DrawBackground();
    if (Used()) {
        DrawFace(look.squareCorners);
        DrawCaption(look);
        return;
    }
    FillHot();
    look.drawEmpty(*this);
}

void TGeneralKeyPrimitive::Draw() {
    // General keys use rounded corners, Courier New and an inset of 3; a caption that exactly fits
    // stays on one line, and an empty position shows the socket.
    DrawKey({false, QStringLiteral("Courier New"), 3, TCaptionRoom::RoomOrLess, DrawSocket});
}

void TProtectedKeyPrimitive::Draw() {
    // Sealed keys use square corners, keep the current font and an inset of 4; a caption must be
    // strictly narrower than the room, and an empty position shows the plate.
    DrawKey({true, {}, 4, TCaptionRoom::LessThanRoom, DrawPlate});
}

void TGeneralLedKeyPrimitive::Draw() {
    // Set up like a general key, but with no font, an inset of 4 and the strict fit; the empty
    // socket gets an extra green dot with a red outline below the plus, spanning 45% to 55% of the
    // width.
    DrawKey({false, {}, 4, TCaptionRoom::LessThanRoom, [](TAbstractKeyPrimitive& key) {
                 DrawSocket(key);
                 const std::int32_t w = key.Width();
                 const std::int32_t h = key.Height();
                 key.GetBrush() = {QColor(0, 128, 0), TBrushStyle::Solid};
                 key.GetPen() = {QColor(255, 0, 0), 1, TPenStyle::Solid};
                 key.DrawEllipse(Part(0.45, w), Part(0.6, h), Part(0.55, w), Part(0.7, h));
             }});
}

}  // namespace zt
