/*
 * Implements the base node of a device picture: linking into a parent's child list and unlinking
 * on destruction, converting logical geometry into pixels, drawing through the nearest bitmap, and
 * forwarding to the data item. Each geometry setter stores logical units and then calls
 * UpdatePixelGeometry, which recomputes the pixel bounds in the parent and the pixel origin inside
 * the bitmap being drawn into. Every drawing helper maps its coordinates with the primitive's
 * scale and pixel origin and draws through Canvas, which searches up the parent chain for a bitmap
 * and throws TBitmapMissing when there is none. The data operations do nothing, or return false or
 * none, when no data item is set.
 */
#include "picture/primTemplate.h"

#include <QPoint>
#include <algorithm>
#include <vector>

#include "model/datacontainer.h"
#include "picture/contrTemplate.h"
#include "picture/editorContext.h"

namespace zt {
namespace {

// No module is anywhere near this size; a larger request is held to it rather than
// allocating without bound.
constexpr std::int32_t kMaxBitmapSide = 16384;

}  // namespace

TAbstractGraphicalPrimitive::TAbstractGraphicalPrimitive(TEditorContext& context)
    : context_(context), children_(context, this), color_(context.Colours().Face) {}

// The context, scale and colour come from the parent. Pixel bounds and origin keep their defaults
// until a geometry setter runs, so a new child reports pixel position 0,0 until then.
TAbstractGraphicalPrimitive::TAbstractGraphicalPrimitive(TChildOf child)
    : context_(child.parent.context_),
      parent_(&child.parent),
      children_(child.parent.context_, this),
      scale_(child.parent.scale_),
      color_(child.parent.color_) {
    // parent_ is set before appending, so the parent's list already holds a fully linked child.
    child.parent.children_.Append(*this);
}

TAbstractGraphicalPrimitive::~TAbstractGraphicalPrimitive() {
    // The context hears of the destruction first, while the primitive is still linked to its
    // parent, its children and its list.
    context_.PrimitiveDestroyed(*this);
    // Children outlive their parent only when someone else owns them (a placed glyph's own
    // controller): they are left without parent and without bitmap.
    for (TAbstractGraphicalPrimitive* child : children_) {
        // With parent_ cleared, a child destroyed later skips its own RemoveItem on this
        // primitive's list, which no longer exists by then.
        child->parent_ = nullptr;
    }
    children_.ClearItems();
    if (parent_ != nullptr) {
        // Unlinks from the parent so that the parent's child list holds no pointer to this object
        // once it is destroyed.
        parent_->children_.RemoveItem(*this);
    }
    if (topLevelList_ != nullptr) {
        topLevelList_->RemoveItem(*this);
    }
}

// Follows parent_ links to the end; a primitive without a parent returns itself.
TAbstractGraphicalPrimitive& TAbstractGraphicalPrimitive::Root() {
    TAbstractGraphicalPrimitive* root = this;
    while (root->parent_ != nullptr) {
        root = root->parent_;
    }
    return *root;
}

TAbstractFormController* TAbstractGraphicalPrimitive::Project() const {
    return Controller != nullptr ? Controller->Project() : nullptr;
}

void TAbstractGraphicalPrimitive::UpdatePixelGeometry() {
    // Example: left_ 10 at scale 1.25 gives 12.5, which rounds to 12 (ties go to even); width_ 66
    // at scale 1.5 gives 99.
    const std::int32_t left = RoundHalfEven(left_ * scale_);
    const std::int32_t top = RoundHalfEven(top_ * scale_);
    pixelBounds_ = {left, top, left + RoundHalfEven(width_ * scale_),
                    top + RoundHalfEven(height_ * scale_)};
    // A primitive that owns a bitmap draws from that bitmap's corner, and so does one without a
    // parent. A child drawing into an ancestor's bitmap adds its own pixel offset to the parent's
    // origin: parent origin 100 plus left 15 gives 115.
    if (bitmap_ != nullptr || parent_ == nullptr) {
        pixelX_ = 0;
        pixelY_ = 0;
    } else {
        pixelX_ = parent_->pixelX_ + left;
        pixelY_ = parent_->pixelY_ + top;
    }
}

void TAbstractGraphicalPrimitive::SetLeft(std::int32_t value) {
    left_ = value;
    UpdatePixelGeometry();
}

void TAbstractGraphicalPrimitive::SetTop(std::int32_t value) {
    top_ = value;
    UpdatePixelGeometry();
}

void TAbstractGraphicalPrimitive::SetWidth(std::int32_t value) {
    width_ = value;
    UpdatePixelGeometry();
}

void TAbstractGraphicalPrimitive::SetHeight(std::int32_t value) {
    height_ = value;
    UpdatePixelGeometry();
}

void TAbstractGraphicalPrimitive::SetScale(double scale) {
    // The negated comparison also rejects NaN, and isfinite rejects infinity, so scale_ stays
    // positive and finite and divisions by it cannot fail.
    if (!(scale > 0.0) || !std::isfinite(scale)) {
        return;
    }
    scale_ = scale;
    if (bitmap_ != nullptr) {
        // Reallocated after scale_ is stored, so the new bitmap takes the pixel size at the new
        // scale.
        AllocateBitmap();
    }
    UpdatePixelGeometry();
    children_.SetScale(scale);
}

void TAbstractGraphicalPrimitive::SetPixelLeft(std::int32_t pixels) {
    // Rounding can change the stored position. Example: 101 pixels at scale 1.5 give 67.33, stored
    // as 67, which maps back to 100.5 and so to pixel left 100.
    left_ = RoundHalfEven(pixels / scale_);
    UpdatePixelGeometry();
    // Without a bitmap of its own, the requested pixel value then replaces the origin that
    // UpdatePixelGeometry computed.
    if (bitmap_ == nullptr) {
        pixelX_ = pixels;
    }
}

void TAbstractGraphicalPrimitive::SetPixelTop(std::int32_t pixels) {
    top_ = RoundHalfEven(pixels / scale_);
    UpdatePixelGeometry();
    if (bitmap_ == nullptr) {
        pixelY_ = pixels;
    }
}

TPoint TAbstractGraphicalPrimitive::AbsoluteOrigin() const {
    TPoint origin;
    // Adds up the pixel Left and Top of itself and of every ancestor. Example: a child at 15,20 in
    // a module at 200,40 gives 215,60.
    for (const TAbstractGraphicalPrimitive* p = this; p != nullptr; p = p->parent_) {
        origin.X += p->pixelBounds_.Left;
        origin.Y += p->pixelBounds_.Top;
    }
    return origin;
}

TRect TAbstractGraphicalPrimitive::LocalToAbsolute(const TRect& rect) const {
    const TPoint origin = AbsoluteOrigin();
    // Each corner is scaled and rounded separately, so the width may differ by one from the
    // rounded logical width.
    return {RoundHalfEven(rect.Left * scale_) + origin.X,
            RoundHalfEven(rect.Top * scale_) + origin.Y,
            RoundHalfEven(rect.Right * scale_) + origin.X,
            RoundHalfEven(rect.Bottom * scale_) + origin.Y};
}

void TAbstractGraphicalPrimitive::Invalidate() {
    if (Controller != nullptr) {
        // Covers the primitive's whole logical area; without a controller nothing is refreshed.
        Controller->InvalidateRect(LocalToAbsolute({0, 0, width_, height_}));
    }
}

TBitmap* TAbstractGraphicalPrimitive::Bitmap() const {
    // Returns the first bitmap found, starting with the primitive itself, so the nearest owner
    // wins.
    for (const TAbstractGraphicalPrimitive* p = this; p != nullptr; p = p->parent_) {
        if (p->bitmap_ != nullptr) {
            return p->bitmap_.get();
        }
    }
    return nullptr;
}

TBitmap& TAbstractGraphicalPrimitive::Canvas() {
    TBitmap* bitmap = Bitmap();
    if (bitmap == nullptr) {
        throw TBitmapMissing();
    }
    return *bitmap;
}

void TAbstractGraphicalPrimitive::EraseChild(TAbstractGraphicalPrimitive& child) {
    TCanvasBrush& brush = GetBrush();
    brush.Color = color_;
    brush.Style = TBrushStyle::Solid;
    // The child's left and top are relative to this primitive, so its rectangle is already in this
    // primitive's logical units. GetBrush throws when there is no bitmap.
    FillRectangle(child.left_, child.top_, child.left_ + child.width_, child.top_ + child.height_);
}

void TAbstractGraphicalPrimitive::AllocateBitmap() {
    // Clamped at both ends: a negative logical size gives an empty bitmap, and 20000 logical units
    // at scale 1 give 16384 pixels.
    const std::int32_t width = std::clamp(RoundHalfEven(width_ * scale_), 0, kMaxBitmapSide);
    const std::int32_t height = std::clamp(RoundHalfEven(height_ * scale_), 0, kMaxBitmapSide);
    // An existing bitmap is reset in place to the new size instead of being replaced.
    if (bitmap_ != nullptr) {
        bitmap_->Reset(width, height);
    } else {
        bitmap_ = std::make_unique<TBitmap>(width, height);
    }
    // The primitive now draws into its own bitmap, so its origin there is the corner.
    pixelX_ = 0;
    pixelY_ = 0;
}

void TAbstractGraphicalPrimitive::Repaint() {
    // While a repaint batch is open, only a request is queued; children are still visited, so each
    // of them queues its own request as well.
    if (context_.Repaints().IsOpen()) {
        context_.Repaints().Request(*this);
    } else if (Bitmap() != nullptr) {
        Draw();
    }
    // By index: a child's drawing never adds children, but a list copy costs every repaint.
    for (std::size_t i = 0; i < children_.Count(); ++i) {
        children_.GetItem(i)->Repaint();
    }
}

void TAbstractGraphicalPrimitive::Draw() {
    TCanvasBrush& brush = GetBrush();
    brush.Color = Qt::white;
    brush.Style = TBrushStyle::Solid;
    FillRectangle(0, 0, width_, height_);
    TCanvasPen& pen = GetPen();
    pen.Color = QColor(255, 0, 0);
    pen.Style = TPenStyle::Solid;
    DrawRectangle(0, 0, width_, height_);
    MoveTo(0, 0);
    LineTo(width_, height_);
    MoveTo(0, height_);
    LineTo(width_, 0);
}

std::int32_t TAbstractGraphicalPrimitive::ToPixelX(std::int32_t x) const {
    // Example: x 10 at scale 1.5 with pixel origin 115 gives 15 + 115 = 130.
    return RoundHalfEven(x * scale_) + pixelX_;
}

std::int32_t TAbstractGraphicalPrimitive::ToPixelY(std::int32_t y) const {
    return RoundHalfEven(y * scale_) + pixelY_;
}

void TAbstractGraphicalPrimitive::MoveTo(std::int32_t x, std::int32_t y) {
    Canvas().MoveTo(ToPixelX(x), ToPixelY(y));
}

void TAbstractGraphicalPrimitive::LineTo(std::int32_t x, std::int32_t y) {
    Canvas().LineTo(ToPixelX(x), ToPixelY(y));
}

void TAbstractGraphicalPrimitive::FloodFill(std::int32_t x, std::int32_t y, const QColor& colour,
                                            TFloodFillStyle style) {
    Canvas().FloodFill(ToPixelX(x), ToPixelY(y), colour, style);
}

void TAbstractGraphicalPrimitive::DrawRectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                                std::int32_t y2) {
    Canvas().Rectangle(ToPixelX(x1), ToPixelY(y1), ToPixelX(x2), ToPixelY(y2));
}

void TAbstractGraphicalPrimitive::DrawRectangle(const TRect& rect) {
    DrawRectangle(rect.Left, rect.Top, rect.Right, rect.Bottom);
}

void TAbstractGraphicalPrimitive::FillRectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                                std::int32_t y2) {
    Canvas().FillRect(ToPixelX(x1), ToPixelY(y1), ToPixelX(x2), ToPixelY(y2));
}

void TAbstractGraphicalPrimitive::FillRectangle(const TRect& rect) {
    FillRectangle(rect.Left, rect.Top, rect.Right, rect.Bottom);
}

namespace {

std::vector<QPoint> ToPixelPoints(std::span<const TPoint> points, double scale, std::int32_t x0,
                                  std::int32_t y0) {
    // Reserved up front because the output has exactly one pixel point for each input point.
    std::vector<QPoint> pixels;
    pixels.reserve(points.size());
    for (const TPoint& point : points) {
        pixels.emplace_back(RoundHalfEven(point.X * scale) + x0,
                            RoundHalfEven(point.Y * scale) + y0);
    }
    return pixels;
}

}  // namespace

void TAbstractGraphicalPrimitive::DrawPolyline(std::span<const TPoint> points) {
    TBitmap& canvas = Canvas();
    canvas.Polyline(ToPixelPoints(points, scale_, pixelX_, pixelY_));
}

void TAbstractGraphicalPrimitive::DrawPolygon(std::span<const TPoint> points) {
    TBitmap& canvas = Canvas();
    canvas.Polygon(ToPixelPoints(points, scale_, pixelX_, pixelY_));
}

void TAbstractGraphicalPrimitive::DrawEllipse(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                              std::int32_t y2) {
    Canvas().Ellipse(ToPixelX(x1), ToPixelY(y1), ToPixelX(x2), ToPixelY(y2));
}

void TAbstractGraphicalPrimitive::DrawRoundRect(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                                std::int32_t y2, std::int32_t cornerWidth,
                                                std::int32_t cornerHeight) {
    Canvas().RoundRect(ToPixelX(x1), ToPixelY(y1), ToPixelX(x2), ToPixelY(y2), cornerWidth,
                       cornerHeight);
}

void TAbstractGraphicalPrimitive::DrawText(const QString& text, const TRect& rect, unsigned flags) {
    DrawText(TWholeText(text), rect, flags);
}

void TAbstractGraphicalPrimitive::DrawText(const TTextSource& text, const TRect& rect,
                                           unsigned flags) {
    // The rectangle's corners are mapped one by one, like every other helper's coordinates.
    Canvas().DrawText(
        text,
        {ToPixelX(rect.Left), ToPixelY(rect.Top), ToPixelX(rect.Right), ToPixelY(rect.Bottom)},
        flags | kTextWordEllipsis);
}

void TAbstractGraphicalPrimitive::SetFontSize(int points) {
    // Example: 9 points at scale 1.5 give 13.5, which rounds to 14.
    GetFont().Size = RoundHalfEven(points * scale_);
}

int TAbstractGraphicalPrimitive::TextWidth(const QString& text) {
    return Canvas().TextWidth(text);
}

int TAbstractGraphicalPrimitive::TextWidth(const TTextSource& text, int limit) {
    return Canvas().TextWidth(text, limit);
}

TCanvasBrush& TAbstractGraphicalPrimitive::GetBrush() {
    return Canvas().Brush;
}

TCanvasPen& TAbstractGraphicalPrimitive::GetPen() {
    return Canvas().Pen;
}

TCanvasFont& TAbstractGraphicalPrimitive::GetFont() {
    return Canvas().Font;
}

void TAbstractGraphicalPrimitive::AssignPrimitiveData(const TAbstractDataContainer& source) {
    // Without a data item the source is ignored.
    if (Data != nullptr) {
        Data->Assign(source);
    }
}

bool TAbstractGraphicalPrimitive::PrimitiveDataCanAccept(
    const TAbstractDataContainer& source) const {
    return Data != nullptr && Data->CanAssign(source);
}

void TAbstractGraphicalPrimitive::ClearPrimitiveData() {
    if (Data != nullptr) {
        Data->Clear();
    }
}

std::unique_ptr<TAbstractDataContainer> TAbstractGraphicalPrimitive::ClonePrimitiveData() const {
    // Without a data item the result is an empty pointer, so callers must check it before using
    // it.
    return Data != nullptr ? Data->Clone() : nullptr;
}

bool TAbstractGraphicalPrimitive::IsPrimitiveDataEmpty() const {
    // A primitive without a data item counts as not empty.
    return Data != nullptr && Data->IsEmpty();
}

}  // namespace zt
