#pragma once

#include <cstdint>

#include "picture/pictureTypes.h"

namespace zt {

class TAbstractFormController;
class TAbstractGraphicalPrimitive;

// The one mouse state of all project windows. Every reference is non-owning and is cleared
// when what it refers to is destroyed.
struct TMouseState {
    TDragState DragState = TDragState::Idle;
    TAbstractGraphicalPrimitive* HotPrimitive = nullptr;    // shows hover feedback
    TAbstractGraphicalPrimitive* FocusedModule = nullptr;   // the module last pressed
    TAbstractGraphicalPrimitive* ClickCandidate = nullptr;  // may get a click on release
    // The cell (deepest primitive by hit rectangle) under the last press; during a drag, the
    // cell of the current drop preview.
    TAbstractGraphicalPrimitive* AnchorCell = nullptr;
    TAbstractGraphicalPrimitive* PointerCell = nullptr;  // the cell under the last move
    // The key being dragged: the data go back relative to its cell when the drop fails.
    TAbstractGraphicalPrimitive* DragOrigin = nullptr;
    // Content pixels and tick count (ms) of the last left press on a picture.
    std::int32_t PressX = 0;
    std::int32_t PressY = 0;
    std::uint32_t PressTick = 0;
    // The project whose window runs the rubber band, and what keeps the band going.
    TAbstractFormController* BandForm = nullptr;
    TBandHold BandHold = TBandHold::Alt;
};

}  // namespace zt
