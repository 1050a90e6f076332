// The line drawings of the module glyphs, in the glyphs' logical units.

#include "picture/primModuleGlyphs.h"

#include <array>
#include <initializer_list>

#include "picture/contrTemplate.h"
#include "picture/editorContext.h"

namespace zt {
namespace {

// Fixed colours shared by several glyphs; unlike the context colours, they never change.
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kSilver(192, 192, 192);
const QColor kGrey(128, 128, 128);

// Same scaling as for key cells; for example, Part(0.8, 85) gives 68.
std::int32_t Part(double fraction, std::int32_t size) {
    return RoundHalfEven(fraction * size);
}

// Wraps the brace-enclosed point list as a span so call sites can write their points inline; the
// span is valid only for the duration of the call.
void Polyline(TAbstractGraphicalPrimitive& glyph, std::initializer_list<TPoint> points) {
    glyph.DrawPolyline(std::span<const TPoint>(points.begin(), points.size()));
}

// Moves to the start and then draws, which leaves the current position at the end point.
void Line(TAbstractGraphicalPrimitive& glyph, TPoint from, TPoint to) {
    glyph.MoveTo(from.X, from.Y);
    glyph.LineTo(to.X, to.Y);
}

}  // namespace

TModuleGlyph::TModuleGlyph(TEditorContext& context, std::int32_t width, std::int32_t height)
    : TAbstractGraphicalPrimitive(context) {
    SetWidth(width);
    SetHeight(height);
}

TModuleGlyph::TModuleGlyph(TAbstractGraphicalPrimitive& parent, std::int32_t width,
                           std::int32_t height)
    : TAbstractGraphicalPrimitive(TChildOf{parent}) {
    SetWidth(width);
    SetHeight(height);
}

// The point is ignored, and nothing happens when the glyph has no controller.
void TModuleGlyph::DblClick(std::int32_t /*x*/, std::int32_t /*y*/) {
    if (Controller != nullptr) {
        Controller->Edit(*this);
    }
}

// Redraws into the bitmap only when one exists, then invalidates so the frame colour updates on
// screen.
void TModuleGlyph::DoSelect() {
    if (Bitmap() != nullptr) {
        Repaint();
    }
    Invalidate();
}

// Deselection takes the same path because UseFramePen reads Selected() while drawing.
void TModuleGlyph::DoDeselect() {
    DoSelect();
}

void TModuleGlyph::UseFramePen() {
    GetPen() = {Selected() ? Context().Colours().Selected : QColor(Qt::black), 1,
                TPenStyle::Solid};
}

// Redraws and invalidates so that the parts depending on Hot() update; MouseLeave runs the same
// steps, since Draw reads the current state.
void TPlacedReaderGlyph::MouseEnter() {
    if (Bitmap() != nullptr) {
        Draw();
    }
    Invalidate();
}

void TPlacedReaderGlyph::MouseLeave() {
    MouseEnter();
}

// Drawn in fixed units inside an 85 by 590 glyph: a white fill, the outline in the frame pen, then
// black-outlined 10 by 10 lights, four red and three green, at x 54 to 64.
void TMasterPrimitive::Draw() {
    UseFramePen();
    GetBrush() = {Qt::white, TBrushStyle::Solid};
    FillRectangle(0, 0, Width(), Height());
    Polyline(*this, {{82, 587}, {17, 587}, {14, 584}, {6, 442}, {2, 295}, {2, 2}, {82, 2},
                     {82, 587}});
    Polyline(*this, {{82, 562}, {42, 562}, {17, 587}});
    Polyline(*this, {{42, 562}, {40, 531}, {31, 354}, {28, 177}, {2, 130}});
    Line(*this, {2, 26}, {82, 26});
    Polyline(*this, {{17, 2}, {20, 20}, {65, 20}, {68, 2}});
    // The pen is reset to black so the lights never take the selection colour.
    GetPen() = {QColor(Qt::black), 1, TPenStyle::Solid};
    GetBrush() = {kRed, TBrushStyle::Solid};
    for (std::int32_t y : {295, 319, 342, 366}) {
        DrawEllipse(54, y, 64, y + 10);
    }
    GetBrush().Color = kGreen;
    for (std::int32_t y : {466, 490, 513}) {
        DrawEllipse(54, y, 64, y + 10);
    }
}

void TMSRPrimitive::Draw() {
    GetBrush() = {Qt::white, TBrushStyle::Solid};
    FillRectangle(0, 0, Width(), Height());
    UseFramePen();
    // The outline runs from 1 to 147 by 1 to 587, inside the 150 by 590 size set by the
    // constructor.
    Polyline(*this, {{1, 1}, {1, 587}, {147, 587}, {147, 1}, {1, 1}});
    Polyline(*this, {{68, 563}, {30, 549}, {8, 472}, {6, 354}});
    Polyline(*this, {{141, 354}, {139, 472}, {117, 549}, {79, 563}});
    Line(*this, {6, 354}, {6, 26});
    Line(*this, {142, 354}, {142, 26});
    Line(*this, {1, 563}, {68, 563});
    Line(*this, {79, 563}, {147, 563});
    Line(*this, {1, 26}, {64, 26});
    Line(*this, {84, 26}, {147, 26});
    // A closed, narrow outline from x 60 to 88, running from y 11 down to 578.
    Polyline(*this, {{68, 578}, {68, 41}, {60, 11}, {88, 11}, {80, 41}, {80, 578}, {68, 578}});
}

TStubPrimitive::TStubPrimitive(TEditorContext& context) : TModuleGlyph(context, 85, 590) {
    // White is stored as the glyph's colour, and Draw fills from Color().
    SetColor(Qt::white);
}

// Scales with Width and Height, except for the fixed offsets of 2, 3, 26 and 27 from the edges;
// with a width of 85, Part(0.8, w) is 68.
void TStubPrimitive::Draw() {
    const std::int32_t w = Width();
    const std::int32_t h = Height();
    GetBrush() = {Color(), TBrushStyle::Solid};
    FillRectangle(0, 0, w, h);
    UseFramePen();
    Polyline(*this, {{0, h - 3},
                     {Part(0.8, w), h - 3},
                     {Part(0.82, w), Part(0.99, h)},
                     {Part(0.93, w), Part(0.75, h)},
                     {w - 3, Part(0.5, h)},
                     {w - 3, 0},
                     {0, 0},
                     {0, h - 2}});
    Polyline(*this, {{0, h - 27}, {Part(0.5, w), h - 27}, {Part(0.8, w), h - 2}});
    Polyline(*this, {{Part(0.5, w), h - 27},
                     {Part(0.53, w), Part(0.9, h)},
                     {Part(0.63, w), Part(0.6, h)},
                     {Part(0.67, w), Part(0.3, h)},
                     {w - 3, Part(0.22, h)}});
    Line(*this, {w - 3, 26}, {0, 26});
}

// Uses fixed units for the 150 by 400 glyph: a white body, two vertical curves, a red light, and a
// mid-coloured polygon with a small rectangle on it.
void TPYXPrimitive::Draw() {
    const TPictureColours& colours = Context().Colours();
    UseFramePen();
    GetBrush() = {Qt::white, TBrushStyle::Solid};
    DrawRectangle(1, 1, 147, 397);
    Polyline(*this, {{66, 1}, {70, 8}, {72, 12}, {72, 388}, {70, 392}, {66, 398}});
    Polyline(*this, {{82, 1}, {79, 8}, {78, 12}, {78, 388}, {79, 392}, {82, 397}});
    GetBrush().Color = kRed;
    DrawEllipse(90, 192, 106, 208);
    GetPen() = {colours.Mid, 1, TPenStyle::Solid};
    GetBrush().Color = colours.Mid;
    const std::array<TPoint, 5> reader{{{30, 170}, {45, 170}, {55, 200}, {45, 230}, {30, 230}}};
    DrawPolygon(reader);
    // Only the pen colour changes, so the rectangle is filled in the mid colour and outlined in
    // the face colour.
    GetPen().Color = colours.Face;
    DrawRectangle(32, 185, 46, 215);
    Line(*this, {36, 185}, {36, 215});
}

void TPWRPrimitive::Draw() {
    const std::int32_t w = Width();
    const std::int32_t h = Height();
    GetPen() = {QColor(Qt::black), 1, TPenStyle::Solid};
    GetBrush() = {Qt::white, TBrushStyle::Solid};
    FillRectangle(0, 0, w, h);
    Polyline(*this, {{Part(0.08, w), Part(0.07, h)},
                     {Part(0.92, w), Part(0.07, h)},
                     {Part(0.92, w), Part(0.93, h)},
                     {Part(0.08, w), Part(0.93, h)},
                     {Part(0.08, w), Part(0.07, h)}});
    GetBrush().Color = Context().Colours().Mid;
    DrawRectangle(Part(0.11, w), Part(0.085, h), Part(0.89, w), Part(0.45, h));

    // Four columns and two rows make eight boxes, each 35 units square; each light sits 12 to 22
    // units in from its column's left edge.
    const std::array<std::int32_t, 4> columns{Part(0.17, w), Part(0.36, w), Part(0.54, w),
                                              Part(0.72, w)};
    const std::array<std::int32_t, 2> rows{Part(0.65, h), Part(0.8, h)};
    const std::array<std::int32_t, 2> ledRows{Part(0.62, h), Part(0.77, h)};
    SetFontSize(8);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (std::size_t column = 0; column < columns.size(); ++column) {
            const std::int32_t x = columns[column];
            const std::int32_t y = rows[row];
            // The channel boxes keep the grey of the module's panel above them.
            GetBrush() = {Context().Colours().Mid, TBrushStyle::Solid};
            DrawRectangle(x, y, x + 35, y + 35);
            // Odd channels above, even ones below.
            const int channel = static_cast<int>(2 * column + row + 1);
            GetBrush().Style = TBrushStyle::Clear;
            DrawText(QString::number(channel), {x, y, x + 35, y + 35},
                     kTextCenter | kTextVCenter | kTextSingleLine);
        }
    }
    GetBrush() = {kRed, TBrushStyle::Solid};
    // Two lights sit at half the height; with a width of 300, the red one starts at 108 and the
    // green one at 186.
    DrawEllipse(Part(0.36, w), Part(0.5, h), Part(0.36, w) + 10, Part(0.5, h) + 10);
    GetBrush().Color = kGreen;
    DrawEllipse(Part(0.62, w), Part(0.5, h), Part(0.62, w) + 10, Part(0.5, h) + 10);
    for (std::int32_t y : ledRows) {
        for (std::int32_t x : columns) {
            DrawEllipse(x + 12, y, x + 22, y + 10);
        }
    }
    // The frame is drawn last so it lies on top of the fills.
    UseFramePen();
    Polyline(*this, {{1, 1}, {1, h - 3}, {w - 3, h - 3}, {w - 3, 1}, {1, 1}});
    Line(*this, {1, 26}, {w - 3, 26});
    Line(*this, {1, h - 27}, {w - 3, h - 27});
}

void TCustomer_Display_Primitive::Draw() {
    // The grey areas are filled as shapes of their own before their outlines are drawn, not
    // flooded from a point: at small zooms a point can fall on an outline or an outline can
    // open a gap, and a flood would then do nothing or fill the whole panel.
    UseFramePen();
    // Saved so the frame pen can be restored after each step that draws with a clear pen.
    const TCanvasPen framePen = GetPen();
    GetBrush() = {Qt::white, TBrushStyle::Solid};
    FillRectangle(0, 0, Width(), Height());
    DrawRectangle(1, 1, 506, 647);
    GetBrush().Color = kSilver;
    DrawRectangle(11, 11, 496, 208);
    // The display's face inside the bezel stays white.
    GetPen().Style = TPenStyle::Clear;
    GetBrush().Color = Qt::white;
    const std::array<TPoint, 8> face{
        {{11, 20}, {496, 20}, {496, 52}, {484, 65}, {484, 195}, {22, 195}, {22, 65}, {11, 52}}};
    DrawPolygon(face);
    GetPen() = framePen;
    Line(*this, {11, 20}, {496, 20});
    Polyline(*this, {{11, 52}, {22, 65}, {22, 195}, {484, 195}, {484, 65}, {496, 52}});
    GetBrush().Color = kGrey;
    DrawRectangle(42, 37, 465, 131);
    GetBrush().Color = Qt::white;
    DrawRectangle(193, 200, 315, 216);
    GetBrush().Color = kSilver;
    DrawRectangle(188, 215, 320, 254);
    GetBrush().Color = Qt::white;
    DrawEllipse(235, 240, 273, 260);
    DrawRectangle(235, 250, 273, 260);
    // The white line covers the top edge of the white rectangle, so the ellipse and the rectangle
    // read as one shape.
    GetPen().Color = Qt::white;
    Line(*this, {236, 250}, {272, 250});
    // The neck and the pole.
    GetPen().Style = TPenStyle::Clear;
    GetBrush().Color = kSilver;
    const std::array<TPoint, 6> pole{
        {{235, 260}, {273, 260}, {278, 276}, {278, 585}, {230, 585}, {230, 276}}};
    DrawPolygon(pole);
    GetPen() = framePen;
    // The outlines start at y 259, one unit above the top of the pole polygon.
    Line(*this, {235, 259}, {273, 259});
    Line(*this, {235, 259}, {230, 276});
    Line(*this, {273, 259}, {278, 276});
    Line(*this, {230, 276}, {230, 585});
    Line(*this, {278, 276}, {278, 585});
    GetBrush().Color = kSilver;
    DrawRectangle(50, 585, 458, 637);
    Line(*this, {230, 332}, {278, 332});
    GetBrush().Color = Qt::white;
    // Five white strips, each running from y 276 to 326, across the pole.
    for (const auto& [left, right] : {std::pair{249, 259}, std::pair{238, 247},
                                      std::pair{261, 270}, std::pair{231, 236},
                                      std::pair{272, 277}}) {
        DrawRectangle(left, 276, right, 326);
    }
}

void TKYNPrimitive::Draw() {
    const std::int32_t w = Width();
    const std::int32_t h = Height();
    GetBrush() = {Context().Colours().Dark, TBrushStyle::Solid};
    // When selected, the glyph gets a blue outline over a dark fill; otherwise it gets the dark
    // fill with no outline.
    if (Selected()) {
        GetPen() = {QColor(0, 0, 255), 1, TPenStyle::Solid};
        DrawRectangle(0, 0, w, h);
    } else {
        FillRectangle(0, 0, w, h);
    }
    GetBrush().Color = Qt::black;
    FillRectangle(4, 2, w - 4, h - 4);
    GetBrush().Color = QColor(128, 128, 0);
    FillRectangle(6, 11, w - 6, h - 6);
    if (!Hot()) {
        return;
    }
    // Fourteen four-point curves in fixed units inside the 50 by 70 glyph, drawn only while Hot().
    static constexpr std::array<std::array<TPoint, 4>, 14> kPrint{{
        {{{25, 15}, {27, 17}, {29, 18}, {31, 17}}},
        {{{21, 16}, {25, 19}, {29, 22}, {34, 19}}},
        {{{17, 18}, {23, 23}, {28, 26}, {36, 22}}},
        {{{15, 21}, {22, 27}, {29, 30}, {38, 25}}},
        {{{13, 24}, {21, 30}, {29, 33}, {39, 28}}},
        {{{12, 27}, {20, 33}, {28, 36}, {39, 31}}},
        {{{11, 30}, {20, 36}, {28, 39}, {40, 34}}},
        {{{10, 33}, {19, 39}, {28, 42}, {40, 37}}},
        {{{10, 36}, {19, 42}, {27, 45}, {39, 40}}},
        {{{10, 39}, {19, 45}, {27, 48}, {39, 43}}},
        {{{11, 42}, {19, 48}, {27, 51}, {38, 46}}},
        {{{12, 45}, {20, 51}, {27, 54}, {37, 49}}},
        {{{13, 48}, {20, 54}, {26, 57}, {35, 52}}},
        {{{16, 53}, {20, 56}, {24, 57}, {29, 56}}},
    }};
    GetPen() = {QColor(Qt::black), 1, TPenStyle::Solid};
    for (const auto& line : kPrint) {
        DrawPolyline(line);
    }
}

void TTouchPrimitive::Draw() {
    const TPictureColours& colours = Context().Colours();
    const std::int32_t w = Width();
    const std::int32_t h = Height();
    UseFramePen();
    GetBrush() = {colours.Dark, TBrushStyle::Solid};
    // A dark disc with two hot-coloured rings drawn in the frame pen; while hot, the rings are
    // drawn again in silver with a black pen.
    DrawEllipse(0, 0, w, h);
    GetBrush().Color = colours.Hot;
    DrawEllipse(4, 4, w - 4, h - 4);
    DrawEllipse(6, 6, w - 6, h - 6);
    if (Hot()) {
        GetPen() = {QColor(Qt::black), 1, TPenStyle::Solid};
        GetBrush().Color = kSilver;
        DrawEllipse(4, 4, w - 4, h - 4);
        DrawEllipse(6, 6, w - 6, h - 6);
    }
}

}  // namespace zt
