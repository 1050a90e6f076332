/*
 * Draws every label of a key matrix into one bitmap held by a root primitive and keeps a
 * selectable primitive per used key. Build sizes the root from the labels' extent and draws an
 * unused key's cell as a grey outline. It gives each used key a primitive, placed at its box, and
 * draws the label through DrawKeyLabel. Mouse calls go to the root primitive. A double click on a
 * label comes back through the primitive to EditLabel. The sheet's stub observers are declared
 * before context_, so they exist when SheetServices is given them.
 */
#include "labels/labelSheet.h"

#include <QPainter>
#include <algorithm>

#include "labels/labelSheetGeometry.h"
#include "model/dataKeyMatrix.h"
#include "picture/bitmap.h"
#include "picture/formController.h"

namespace zt {
namespace {

const QColor kEmptyCell(0xC0, 0xC0, 0xC0);

// The sheet's services: those of the project's pictures, but the sheet's selection is its
// own and tells no one.
TEditorServices SheetServices(const TEditorServices& pictures, TActiveProjectSource& active,
                              TSelectionObserver& observer, TCursorSink& cursors) {
    // The clock, ui, clipboard and colour depth come from the pictures; the active project,
    // selection observer and cursor sink are the sheet's stubs.
    return {pictures.clock,      active, observer, cursors, pictures.ui, pictures.clipboard,
            pictures.colourDepth};
}

QRect ToQRect(const TRect& rect) {
    return QRect(rect.Left, rect.Top, rect.Width(), rect.Height());
}

// A frame given as Windows draws it (right and bottom edges outside) as the pixels it covers.
QRect OutlineOf(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    // A QRect built from two points includes both corners, so one is taken off: (10, 10, 20, 20)
    // covers pixels 10 to 19.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

}  // namespace

TLabelSheet::TLabelSheet(TKeyMatrixData& matrix, TAbstractFormController& project,
                         double dotsPerInch, TLabelEditorEntry editor)
    : matrix_(&matrix),
      project_(&project),
      editor_(std::move(editor)),
      context_(SheetServices(project.Context().Services(), noActiveProject_, noSelectionNews_,
                             noCursors_)),
      root_(std::make_unique<TLabelSheetRoot>(context_)),
      controller_(project),
      renderer_(dotsPerInch) {
    // An empty sheet until it is built.
    root_->AllocateBitmap();
}

TLabelSheet::~TLabelSheet() = default;

const QImage& TLabelSheet::Image() {
    return root_->Bitmap()->Image();
}

void TLabelSheet::Build() {
    // The list holds only the primitives of this build; they are made again below for the used
    // keys.
    labels_.clear();
    const double pixelsPerCm = PixelsPerCentimetre(renderer_.DotsPerInch());
    const TSize extent = SheetLabelsExtent(*matrix_, pixelsPerCm);
    // SheetBoxOf adds the margin at the left and top, so the second margin is the one on the right
    // and bottom.
    root_->SetWidth(extent.Width + 2 * kSheetMargin);
    root_->SetHeight(extent.Height + 2 * kSheetMargin);
    root_->AllocateBitmap();
    for (TContainerAbstractKey* key : KeysWithLabels(*matrix_)) {
        const TRect box = SheetBoxOf(LabelPlaceOf(*matrix_, *key, kSheetSpread), pixelsPerCm);
        // An unused key gets only an outline and no primitive, so it cannot be selected or edited.
        if (!key->Used) {
            DrawEmptyCell(box);
            continue;
        }
        auto& label = *labels_.emplace_back(
            std::make_unique<TKeyLabelPrimitive>(TChildOf{*root_}, *this, *key));
        label.SetLeft(box.Left);
        label.SetTop(box.Top);
        label.SetWidth(box.Width());
        label.SetHeight(box.Height());
        // The controller is the one the view's OnInvalidate is set on, so this label's repaints
        // reach the window.
        label.Controller = &controller_;
        DrawLabel(label);
    }
}

void TLabelSheet::DrawEmptyCell(const TRect& box) {
    TBitmap& bitmap = *root_->Bitmap();
    bitmap.Pen = {kEmptyCell, 1, TPenStyle::Solid};
    bitmap.Brush.Style = TBrushStyle::Clear;
    // Rectangle takes the right and bottom edges outside, as SheetBoxOf gives them.
    bitmap.Rectangle(box.Left, box.Top, box.Right, box.Bottom);
}

void TLabelSheet::DrawLabel(TKeyLabelPrimitive& label) {
    // The box is rebuilt from the primitive's place, so a redraw after an edit lands where Build
    // drew the label.
    const TRect box{label.Left(), label.Top(), label.Left() + label.Width(),
                    label.Top() + label.Height()};
    QPainter& canvas = root_->Bitmap()->Canvas();
    // What the label showed before goes first.
    canvas.fillRect(ToQRect(box), Qt::white);
    TLabelDrawing drawing;
    if (!matrix_->Protected) {
        // The frame keeps clear of the box's outermost pixels, where the primitive strokes its own
        // frame: a box from 5 to 105 gives OutlineOf(6, 6, 103, 103), which covers pixels 6 to
        // 102.
        drawing.frame = OutlineOf(box.Left + 1, box.Top + 1, box.Right - 2, box.Bottom - 2);
        drawing.page = ToQRect(box);
        drawing.clip = ToQRect(box);
    } else {
        // The page takes the shrunk size and the fonts take the same factor, so a protected label
        // wraps as it would at full size.
        const TProtectedLabelBox shrunk = ProtectedLabelBoxOf(
            box, matrix_->LabelScale, matrix_->LabelRadius, renderer_.DotsPerInch());
        if (shrunk.Frame.IsEmpty()) {
            // The white fill above is still shown.
            label.Repaint();
            return;  // a label scaled to nothing (a damaged file) shows its frame only
        }
        const TRect& frame = shrunk.Frame;
        drawing.frame = OutlineOf(frame.Left, frame.Top, frame.Right, frame.Bottom);
        drawing.cornerDiameter = shrunk.Corner;
        drawing.page = QRect(frame.Left, frame.Top, shrunk.Width, shrunk.Height);
        drawing.clip = ToQRect(frame);
        drawing.scale = shrunk.Scale;
    }
    DrawKeyLabel(canvas, renderer_, label.Key().Label, drawing);
    label.Repaint();
}

void TLabelSheet::EditLabel(TKeyLabelPrimitive& label) {
    std::string text = label.Key().Label;
    // The editor works on a copy, so a missing editor or a cancelled edit leaves the key's label
    // as it was.
    if (!editor_ || !editor_(text, label.Width(), label.Height())) {
        return;
    }
    label.Key().Label = std::move(text);
    // The project is marked and the bitmap redrawn before Invalidate, so the view picks up the new
    // pixels.
    project_->SetModified();
    DrawLabel(label);
    label.Invalidate();
}

void TLabelSheet::Press(TMouseButton button, TShiftState shift, TPoint point) {
    root_->HandleMouseDown(button, shift, point.X, point.Y);
}

void TLabelSheet::Move(TShiftState shift, TPoint point) {
    root_->HandleMouseMove(shift, point.X, point.Y);
}

void TLabelSheet::Release(TMouseButton button, TShiftState shift, TPoint point) {
    root_->HandleMouseUp(button, shift, point.X, point.Y);
}

void TLabelSheet::DoubleClick(TPoint point) {
    root_->HandleDblClick(point.X, point.Y);
}

}  // namespace zt
