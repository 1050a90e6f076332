#pragma once

#include <QColor>
#include <QString>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>

#include "picture/bitmap.h"
#include "picture/geometry.h"
#include "picture/pictureTypes.h"
#include "picture/primLists.h"

namespace zt {

class TAbstractDataContainer;
class TAbstractFormController;
class TAbstractPrimitiveConroller;
class TEditorContext;

// Raised by drawing on a primitive that has no bitmap to draw into.
class TBitmapMissing : public std::logic_error {
  public:
    TBitmapMissing() : std::logic_error("Bitmap is missing") {}
};

class TAbstractGraphicalPrimitive;

// The parent that a child primitive is created in.
struct TChildOf {
    TAbstractGraphicalPrimitive& parent;
};

// One node of a device picture: a module's top-level primitive or a part drawn inside it (a
// key, a reader glyph on the interface module). Geometry is in logical units (a key cell is
// 66 x 66) relative to the parent's origin; a primitive draws at its scale into the bitmap of
// the nearest primitive that owns one (a module owns its own). A primitive owns its bitmap
// and its child list but not its children, its controller or its data. Destroying a primitive
// clears every reference that the pictures keep to it.
class TAbstractGraphicalPrimitive {
  public:
    // A primitive without parent (a module, or a glyph before it is placed); scale 1.0.
    explicit TAbstractGraphicalPrimitive(TEditorContext& context);
    // A child: appended to the parent's children, with the parent's colour and scale, drawing
    // into the parent's bitmap.
    explicit TAbstractGraphicalPrimitive(TChildOf child);
    virtual ~TAbstractGraphicalPrimitive();
    TAbstractGraphicalPrimitive(const TAbstractGraphicalPrimitive&) = delete;
    TAbstractGraphicalPrimitive& operator=(const TAbstractGraphicalPrimitive&) = delete;

    TEditorContext& Context() const { return context_; }
    TAbstractGraphicalPrimitive* Parent() const { return parent_; }
    // The top of its tree: itself without parent.
    TAbstractGraphicalPrimitive& Root();
    TAbstractGraphicalPrimitiveList& Children() { return children_; }
    const TAbstractGraphicalPrimitiveList& Children() const { return children_; }

    // The controller that serves it and the data item it shows (neither owned; either may
    // be none).
    TAbstractPrimitiveConroller* Controller = nullptr;
    TAbstractDataContainer* Data = nullptr;
    // The project of its controller, none without one.
    TAbstractFormController* Project() const;

    // A module's top-level primitive: laid out by the project window and focused as a module.
    bool IsModule = false;
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    const QColor& Color() const { return color_; }
    void SetColor(const QColor& color) { color_ = color; }
    // Hover feedback and selection marks; they change only through the mouse state machine
    // and the selection.
    bool Hot() const { return hot_; }
    bool Selected() const { return selected_; }

    // Geometry. None of these repaints.
    std::int32_t Left() const { return left_; }
    std::int32_t Top() const { return top_; }
    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    double Scale() const { return scale_; }
    void SetLeft(std::int32_t value);
    void SetTop(std::int32_t value);
    void SetWidth(std::int32_t value);
    void SetHeight(std::int32_t value);
    // Every child takes the scale too; a primitive that owns its bitmap gets a new white one
    // of the new size. A scale that is not above zero is ignored.
    void SetScale(double scale);
    // Pixel position of its origin inside the bitmap it draws into.
    std::int32_t PixelX() const { return pixelX_; }
    std::int32_t PixelY() const { return pixelY_; }
    // Fields in pixels: round(value x scale), ties to even.
    std::int32_t GetPixelLeft() const { return pixelBounds_.Left; }
    std::int32_t GetPixelTop() const { return pixelBounds_.Top; }
    std::int32_t GetPixelWidth() const { return pixelBounds_.Width(); }
    std::int32_t GetPixelHeight() const { return pixelBounds_.Height(); }
    // Places the primitive at a pixel position in its parent (the project window lays its
    // modules out this way).
    void SetPixelLeft(std::int32_t pixels);
    void SetPixelTop(std::int32_t pixels);
    // Pixel bounds relative to the parent.
    const TRect& GetPixelBounds() const { return pixelBounds_; }
    // The primitive's origin in the pixels of the project window's content.
    TPoint AbsoluteOrigin() const;
    // A rectangle in its logical units as pixels of the window's content.
    TRect LocalToAbsolute(const TRect& rect) const;
    // Asks the project window to refresh the primitive's area.
    void Invalidate();

    bool OwnsBitmap() const { return bitmap_ != nullptr; }
    // The bitmap it draws into (its own or the nearest ancestor's), none when there is none.
    TBitmap* Bitmap() const;

    // Overridable behaviour.
    // Fills the child's rectangle with this primitive's colour.
    virtual void EraseChild(TAbstractGraphicalPrimitive& child);
    // Gives the primitive a white bitmap of its own at its pixel size.
    virtual void AllocateBitmap();
    // Draws now (or queues the drawing while a repaint batch is open), then repaints the
    // children, index 0 first. Only the bitmap changes; callers invalidate the window.
    virtual void Repaint();
    // The rectangle, relative to the parent, in which the primitive counts as the cell under
    // the pointer.
    virtual TRect GetHitRect() const { return pixelBounds_; }
    virtual bool CanSelect() const { return false; }
    virtual bool CanDrag() const { return false; }
    // Mouse notifications with pixels relative to the primitive's own pixel bounds.
    virtual void MouseMove(TShiftState /*shift*/, std::int32_t /*x*/, std::int32_t /*y*/) {}
    virtual void MouseEnter() {}
    virtual void MouseLeave() {}
    // True when the primitive takes the press for itself (no selection, no drag).
    virtual bool MouseDown(TMouseButton /*button*/, TShiftState /*shift*/, std::int32_t /*x*/,
                           std::int32_t /*y*/) {
        return false;
    }
    virtual void MouseUp(TMouseButton /*button*/, TShiftState /*shift*/, std::int32_t /*x*/,
                         std::int32_t /*y*/) {}
    virtual void Click(std::int32_t /*x*/, std::int32_t /*y*/) {}
    virtual void DblClick(std::int32_t /*x*/, std::int32_t /*y*/) {}
    // The drawing; the base draws a placeholder: a white box with a red frame and diagonals.
    virtual void Draw();
    virtual void DoSelect() {}
    virtual void DoDeselect() {}

    // Drawing helpers in logical units, drawn with the bitmap's current pen and brush. Each
    // coordinate becomes round(v x scale) plus the pixel origin on its own.
    void MoveTo(std::int32_t x, std::int32_t y);
    void LineTo(std::int32_t x, std::int32_t y);
    void FloodFill(std::int32_t x, std::int32_t y, const QColor& colour, TFloodFillStyle style);
    void DrawRectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    void DrawRectangle(const TRect& rect);
    void FillRectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    void FillRectangle(const TRect& rect);
    void DrawPolyline(std::span<const TPoint> points);
    void DrawPolygon(std::span<const TPoint> points);
    void DrawEllipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    // The corner ellipse keeps its size in pixels at every scale.
    void DrawRoundRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                       std::int32_t cornerWidth, std::int32_t cornerHeight);
    // Always with word ellipsis added to the flags.
    void DrawText(const QString& text, const TRect& rect, unsigned flags);
    // A long text is read only as far as the rectangle can show it (TBitmap::DrawText).
    void DrawText(const TTextSource& text, const TRect& rect, unsigned flags);
    // Font size in points at this scale: round(points x scale).
    void SetFontSize(int points);
    // The pixels of a text in the bitmap's current font.
    int TextWidth(const QString& text);
    // The same when it is at most `limit`, else a width above `limit` (TBitmap::TextWidth).
    int TextWidth(const TTextSource& text, int limit);
    // The bitmap's brush, pen and font; TBitmapMissing without a bitmap.
    TCanvasBrush& GetBrush();
    TCanvasPen& GetPen();
    TCanvasFont& GetFont();

    // The data item's operations; nothing (or false, none) without a data item.
    void AssignPrimitiveData(const TAbstractDataContainer& source);
    bool PrimitiveDataCanAccept(const TAbstractDataContainer& source) const;
    void ClearPrimitiveData();
    std::unique_ptr<TAbstractDataContainer> ClonePrimitiveData() const;
    bool IsPrimitiveDataEmpty() const;

    // The mouse state machine (the label sheet calls these directly).
    void HandleMouseDown(TMouseButton button, TShiftState shift, std::int32_t x, std::int32_t y);
    void HandleMouseMove(TShiftState shift, std::int32_t x, std::int32_t y);
    void HandleMouseUp(TMouseButton button, TShiftState shift, std::int32_t x, std::int32_t y);
    void HandleClick(std::int32_t x, std::int32_t y);
    void HandleDblClick(std::int32_t x, std::int32_t y);
    // Hover: the primitive becomes (stops being) the hot one and hears of it.
    void MakeHot();
    void ClearHot();

  private:
    friend class TAbstractGraphicalPrimitiveList;  // top-level list membership
    friend class TSelectedPrimitivesList;          // writes Selected
    friend class TKeyDrag;                         // clears Hot when a drag starts

    TBitmap& Canvas();
    std::int32_t ToPixelX(std::int32_t x) const;
    std::int32_t ToPixelY(std::int32_t y) const;
    void UpdatePixelGeometry();

    TEditorContext& context_;
    TAbstractGraphicalPrimitive* parent_ = nullptr;
    TAbstractGraphicalPrimitiveList children_;
    // The top-level list the primitive stands in, if any.
    TAbstractGraphicalPrimitiveList* topLevelList_ = nullptr;
    std::unique_ptr<TBitmap> bitmap_;

    std::int32_t left_ = 0;
    std::int32_t top_ = 0;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    double scale_ = 1.0;
    std::int32_t pixelX_ = 0;
    std::int32_t pixelY_ = 0;
    // Kept with the fields, since hit tests read it for every item under the pointer.
    TRect pixelBounds_;
    QColor color_;
    bool visible_ = true;
    bool hot_ = false;
    bool selected_ = false;
};

}  // namespace zt
