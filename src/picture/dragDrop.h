#pragma once

#include "model/datacontainer.h"

namespace zt {

class TAbstractGraphicalPrimitive;
class TEditorContext;

// Moving key data with the mouse, inside one project or into another project's window. The
// data leave their cells when the drag starts and travel in the drag buffer; while the
// pointer moves from cell to cell they are placed as a preview wherever all of them fit; when
// the drag ends they stay at the last preview or go back to the cells they came from.
// Nothing leaves the program: no system drag and drop, no system clipboard.
class TKeyDrag {
  public:
    explicit TKeyDrag(TEditorContext& context) : context_(context) {}

    // Starts dragging the selection when the grabbed key is selected and can be dragged.
    void Start(TAbstractGraphicalPrimitive& grabbed);
    // Shows the data at the target cell when they all fit there.
    void Preview(TAbstractGraphicalPrimitive& target);
    // The button was released: the data stay at the preview, or go back.
    void Finish();
    // The drag is called off (Escape, the mouse taken away, a window closing): the preview
    // is removed and the data go back where they came from.
    void Cancel();
    // The data that travel, with cells relative to the grabbed key's cell.
    TCustomDataContainerList& Buffer() { return buffer_; }

  private:
    void PutBack();

    TEditorContext& context_;
    TCustomDataContainerList buffer_;
};

}  // namespace zt
