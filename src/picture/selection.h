#pragma once

#include <vector>

#include "picture/primLists.h"

namespace zt {

class TAbstractFormController;
class TEditorContext;

// The one selection of primitives, shared by every project window, in selection order. Its
// members belong to one project, the selection's project: an operation marked (E) first
// empties the selection when the user has moved on to another project window since.
//
// While a rubber band runs (band mode) changes go to the band's proposal (Pending), which
// ApplyBand turns into the selection; Snapshot keeps the selection as it was when the band
// began.
class TSelectedPrimitivesList : public TCustomGraphicalPrimitivesList {
  public:
    explicit TSelectedPrimitivesList(TEditorContext& context) : context_(context) {}

    // Empties the selection when the active project is no longer the selection's project.
    void EnsureProject();
    // The only writers of a primitive's Selected mark; each tells the primitive.
    void MarkSelected(TAbstractGraphicalPrimitive& primitive);
    void MarkDeselected(TAbstractGraphicalPrimitive& primitive);

    // Empties the selection for placing data into a project: what is placed until
    // EndPlacement becomes the selection, which then belongs to that project whichever
    // window is active (keys going back into their window after a drag into another one).
    void BeginPlacement(TAbstractFormController& project);
    void EndPlacement() { placing_ = false; }

    // (E) Marks and appends; in band mode, adds to the proposal.
    void Add(TAbstractGraphicalPrimitive& primitive);
    // (E) Remove when selected, else Add.
    void Toggle(TAbstractGraphicalPrimitive& primitive);
    // (E) Unmarks and removes; in band mode, takes it out of the proposal.
    void Remove(TAbstractGraphicalPrimitive& primitive);
    // Takes a member out without unmarking it or telling anyone.
    void Forget(TAbstractGraphicalPrimitive& primitive);
    // (E) The primitive alone.
    void SelectOnly(TAbstractGraphicalPrimitive& primitive);
    // Unmarks and removes every member (the selection's project becomes the active one); in
    // band mode only empties the proposal.
    void Clear();

    void BeginBand();
    void RestoreSnapshot();
    // (E) Makes the proposal the selection.
    void ApplyBand();
    // Goes back to the selection as it was when the band began.
    void CancelBand();
    // Keeps the band's selection and tells the editors.
    void EndBand();
    bool BandMode() const { return bandMode_; }
    const Items& Snapshot() const { return snapshot_; }
    const Items& Pending() const { return pending_; }

    // Tells every window that the selection changed, lets the content editor of the active
    // project follow it, and remembers the active project window.
    void NotifySelectionChanged();
    // Clears the data of every member through its controller, then empties the selection
    // without telling anyone.
    void DeleteSelectedPrimitives();

    TAbstractFormController* SelectionProject() const { return selectionProject_; }
    // Drops every reference to a primitive that is being destroyed.
    void PrimitiveDestroyed(TAbstractGraphicalPrimitive& primitive);
    void ProjectClosing(const TAbstractFormController& project);

  private:
    void RemoveAllMembers();

    TEditorContext& context_;
    Items snapshot_;
    Items pending_;
    bool bandMode_ = false;
    bool placing_ = false;
    TAbstractFormController* selectionProject_ = nullptr;
};

}  // namespace zt
