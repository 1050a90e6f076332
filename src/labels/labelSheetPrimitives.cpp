/*
 * Defines the sheet's primitives. A key label draws only a one-pixel frame over its box, coloured
 * blue when selected, lime when under the pointer and white otherwise. Every state change redraws
 * that frame and invalidates it. The controller hands the invalidated rectangles to OnInvalidate.
 */
#include "labels/labelSheetPrimitives.h"

#include "labels/labelSheet.h"

namespace zt {
namespace {

const QColor kSelectedFrame(0, 0, 255);
const QColor kHotFrame(0, 255, 0);
const QColor kPlainFrame(255, 255, 255);

}  // namespace

TKeyLabelPrimitive::TKeyLabelPrimitive(TChildOf parent, TLabelSheet& sheet,
                                       TContainerAbstractKey& key)
    : TAbstractGraphicalPrimitive(parent), sheet_(&sheet), key_(&key) {}

void TKeyLabelPrimitive::DblClick(std::int32_t /*x*/, std::int32_t /*y*/) {
    sheet_->EditLabel(*this);
}

void TKeyLabelPrimitive::Draw() {
    TCanvasPen& pen = GetPen();
    pen.Style = TPenStyle::Solid;
    pen.Width = 1;
    // Selection wins over hover; the white frame matches the sheet's white fill, so an unmarked
    // label shows no frame.
    pen.Color = Selected() ? kSelectedFrame : (Hot() ? kHotFrame : kPlainFrame);
    GetBrush().Style = TBrushStyle::Clear;
    DrawRectangle(0, 0, Width() - 1, Height() - 1);
}

void TKeyLabelPrimitive::ShowFrame() {
    Draw();
    // Invalidate is what sends the new frame through the controller to the view.
    Invalidate();
}

TLabelController::TLabelController(TAbstractFormController& project)
    : TAbstractPrimitiveConroller(project, nullptr, nullptr) {}

void TLabelController::InvalidateRect(const TRect& rect) {
    // Until the view sets the callback, invalidations are dropped.
    if (OnInvalidate) {
        OnInvalidate(rect);
    }
}

}  // namespace zt
