/*
 * Lays out a project's modules as one row of pixels and one grid of cells, and sends cell-based
 * drops to the module owning each cell. Relayout gives each visible module its pixel place and its
 * first project column. ControllerAt, CanDropData and DropData read those origins, so they follow
 * the latest Relayout. ClosePicture, also run by the destructor, tells the editor context before
 * freeing primitives and controllers.
 */
#include "picture/formController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "picture/editorContext.h"
#include "picture/formView.h"
#include "picture/primTemplate.h"

namespace zt {
namespace {

bool FitsInt32(std::int64_t value) {
    return value >= std::numeric_limits<std::int32_t>::min() &&
           value <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace

TAbstractFormController::TAbstractFormController(TEditorContext& context)
    : context_(context), primitives_(context, nullptr) {}

TAbstractFormController::~TAbstractFormController() {
    ClosePicture();
}

void TAbstractFormController::ClosePicture() {
    if (pictureClosed_) {
        return;
    }
    pictureClosed_ = true;
    // The context drops its references and calls off any drag while the primitives still exist;
    // resetting them first would leave it holding freed primitives.
    context_.ProjectClosing(*this);
    primitives_.Reset();
    controllers_.Clear();
}

void TAbstractFormController::Relayout() {
    contentWidth_ = 0;
    contentHeight_ = 0;
    primitives_.Reset();
    std::int32_t column = 0;
    for (const auto& controller : controllers_) {
        // Every controller is marked not laid out first, so a module hidden since the last layout
        // no longer owns cells in ControllerAt.
        controller->LaidOut = false;
        TAbstractGraphicalPrimitive* module = controller->Primitive();
        // Glyphs placed on another module stand in that module's picture, not in the row.
        if (module == nullptr || !module->IsModule || !module->Visible()) {
            continue;
        }
        module->SetPixelLeft(contentWidth_);
        module->SetPixelTop(0);
        contentWidth_ += module->GetPixelWidth();
        contentHeight_ = std::max(contentHeight_, module->GetPixelHeight());
        primitives_.Add(*module);
        controller->OriginX = column;
        controller->OriginY = 0;
        controller->LaidOut = true;
        // Example: modules of 4 and 6 columns, 100 and 150 pixels wide, get origins 0 and 4, pixel
        // lefts 0 and 100, and a content width of 250.
        column += controller->GetColumns();
    }
    if (view_ != nullptr) {
        view_->ContentResized({contentWidth_, contentHeight_});
    }
}

TAbstractPrimitiveConroller* TAbstractFormController::ControllerAt(std::int64_t column,
                                                                   std::int64_t row) const {
    if (column < 0 || row < 0) {
        return nullptr;
    }
    for (const auto& controller : controllers_) {
        // A module the layout left out (hidden) has no cells.
        if (controller->LaidOut && controller->GetColumns() > 0 &&
            column < std::int64_t{controller->GetOriginX()} + controller->GetColumns()) {
            return controller.get();
        }
    }
    return nullptr;
}

bool TAbstractFormController::CanDropData(std::int32_t column, std::int32_t row,
                                          const TCustomDataContainerList& list) const {
    for (std::size_t i = 0; i < list.Count(); ++i) {
        const TAbstractDataContainer& item = list.GetItem(i);
        // 64-bit sums keep an int32 anchor plus an item offset from overflowing. A result outside
        // the int32 range, or over no module, makes the whole list unfit. An empty list fits
        // anywhere.
        const std::int64_t itemColumn = std::int64_t{column} + item.Col;
        const std::int64_t itemRow = std::int64_t{row} + item.Row;
        TAbstractPrimitiveConroller* controller = ControllerAt(itemColumn, itemRow);
        if (controller == nullptr || !FitsInt32(itemColumn) || !FitsInt32(itemRow) ||
            !controller->CanDrop(static_cast<std::int32_t>(itemColumn - controller->GetOriginX()),
                                 static_cast<std::int32_t>(itemRow - controller->GetOriginY()),
                                 item)) {
            return false;
        }
    }
    return true;
}

void TAbstractFormController::DropData(bool select, std::int32_t column, std::int32_t row,
                                       const TCustomDataContainerList& list) {
    TSelectedPrimitivesList& selection = context_.Selection();
    if (select) {
        selection.BeginPlacement(*this);
    }
    for (std::size_t i = 0; i < list.Count(); ++i) {
        const TAbstractDataContainer& item = list.GetItem(i);
        const std::int64_t itemColumn = std::int64_t{column} + item.Col;
        const std::int64_t itemRow = std::int64_t{row} + item.Row;
        TAbstractPrimitiveConroller* controller = ControllerAt(itemColumn, itemRow);
        // Unlike CanDropData, there is no CanDrop check here; only cells over no module or outside
        // the 32-bit range are skipped.
        if (controller == nullptr || !FitsInt32(itemColumn) || !FitsInt32(itemRow)) {
            continue;
        }
        controller->DropData(select,
                             static_cast<std::int32_t>(itemColumn - controller->GetOriginX()),
                             static_cast<std::int32_t>(itemRow - controller->GetOriginY()), item);
    }
    if (select) {
        selection.EndPlacement();
    }
}

void TAbstractFormController::InvalidateArea(const TRect& contentRect) {
    if (view_ != nullptr) {
        view_->InvalidateArea(contentRect);
    }
}

void TAbstractFormController::ScrollIntoView(const TRect& contentRect) {
    if (view_ == nullptr) {
        return;
    }
    const TPoint position = view_->ScrollPosition();
    const TSize client = view_->ClientSize();
    TPoint target = position;
    if (contentRect.Left < position.X) {
        target.X = contentRect.Left;
    } else if (contentRect.Left > position.X + client.Width) {
        // A rectangle starting past the view's right edge is scrolled so that its right edge meets
        // the view's: scroll 100, width 200, rect 350..380 gives target 180. A rectangle starting
        // inside the view does not scroll, even if it overhangs.
        target.X = contentRect.Right - client.Width;
    }
    if (contentRect.Top < position.Y) {
        target.Y = contentRect.Top;
    } else if (contentRect.Top > position.Y + client.Height) {
        target.Y = contentRect.Bottom - client.Height;
    }
    if (target != position) {
        view_->ScrollTo(target);
    }
}

void TAbstractFormController::SetScale(double scale) {
    if (!(scale > 0.0) || !std::isfinite(scale)) {
        return;
    }
    scale_ = scale;
    // Every module, the hidden ones too, so that a module shown later has the scale.
    for (const auto& controller : controllers_) {
        TAbstractGraphicalPrimitive* module = controller->Primitive();
        if (module != nullptr && module->IsModule) {
            module->SetScale(scale);
            module->Repaint();
        }
    }
    // Relayout runs after every module has its new scale, so the pixel places it computes use the
    // scaled sizes.
    Relayout();
    if (view_ != nullptr) {
        view_->InvalidateAll();
    }
}

}  // namespace zt
