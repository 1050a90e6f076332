#pragma once

#include "model/datacontainer.h"

namespace zt {

class TAbstractGraphicalPrimitive;

// Copying, cutting and placing the data of the selected primitives relative to one primitive
// p (the key grabbed or the key the pop-up menu was opened on). Cells are project cells: the
// cells of all modules of a project in one grid.

// Fills the list with copies of the selected primitives' data, each with its cell relative to
// p's cell; a key pressed on one of its further cells is re-anchored to that cell. The list
// owns the copies.
void CopySelection(const TAbstractGraphicalPrimitive& p, TCustomDataContainerList& list);
// Copies (when a list is given), then clears the selected primitives' data and empties the
// selection.
void CutSelection(const TAbstractGraphicalPrimitive& p, TCustomDataContainerList* list);
// Whether every item of the list fits at its cell relative to p's cell.
bool CanPasteHere(const TAbstractGraphicalPrimitive& p, const TCustomDataContainerList& list);
// Places every item at its cell relative to p's cell and makes the placed primitives the
// selection. Nothing asks whether the items fit.
void PasteHere(const TAbstractGraphicalPrimitive& p, const TCustomDataContainerList& list);

}  // namespace zt
