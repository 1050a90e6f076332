/*
 * Keeps the shared selection list in step with each primitive's selected_ flag and with one owning
 * project, selectionProject_. Most editing calls first run EnsureProject, which clears when the
 * active project differs. BeginPlacement pins a project and lets Add skip that check until
 * EndPlacement. During a rubber band, Add, Remove and Clear edit only pending_; BeginBand copies
 * the members into snapshot_, and ApplyBand reconciles items_ with pending_. EndBand or CancelBand
 * leaves band mode, and PrimitiveDestroyed scrubs a dying primitive from all three lists.
 */
#include "picture/selection.h"

#include <algorithm>

#include "model/ContentManagement.h"
#include "picture/contrTemplate.h"
#include "picture/editorContext.h"
#include "picture/formController.h"
#include "picture/primTemplate.h"

namespace zt {
namespace {

// Membership is by address, with a linear search.
bool Holds(const TCustomGraphicalPrimitivesList::Items& items,
           const TAbstractGraphicalPrimitive& primitive) {
    return std::find(items.begin(), items.end(), &primitive) != items.end();
}

}  // namespace

// Outside band mode, Clear makes the active project the selection's project, so after one clear
// this check passes until another window becomes active.
void TSelectedPrimitivesList::EnsureProject() {
    if (context_.Services().activeProject.ActiveProject() != selectionProject_) {
        Clear();
    }
}

void TSelectedPrimitivesList::MarkSelected(TAbstractGraphicalPrimitive& primitive) {
    primitive.selected_ = true;
    primitive.DoSelect();
}

void TSelectedPrimitivesList::MarkDeselected(TAbstractGraphicalPrimitive& primitive) {
    primitive.selected_ = false;
    primitive.DoDeselect();
}

void TSelectedPrimitivesList::BeginPlacement(TAbstractFormController& project) {
    Clear();
    // Without this the selection would belong to the active project while holding another
    // project's primitives, and no later step in the active window would ever empty it.
    selectionProject_ = &project;
    placing_ = true;
}

void TSelectedPrimitivesList::Add(TAbstractGraphicalPrimitive& primitive) {
    if (bandMode_) {
        if (!Holds(pending_, primitive)) {
            pending_.push_back(&primitive);
        }
        return;
    }
    // While placing, the check is skipped, so primitives placed into the pinned project join it
    // even when another project's window is active.
    if (!placing_) {
        EnsureProject();
    }
    // Each half has its own guard. An already marked primitive gets no second DoSelect, and an
    // already listed one is not appended twice.
    if (!primitive.Selected()) {
        MarkSelected(primitive);
    }
    if (!Contains(primitive)) {
        Append(primitive);
    }
}

void TSelectedPrimitivesList::Toggle(TAbstractGraphicalPrimitive& primitive) {
    EnsureProject();
    if (primitive.Selected()) {
        Remove(primitive);
    } else {
        Add(primitive);
    }
}

void TSelectedPrimitivesList::Remove(TAbstractGraphicalPrimitive& primitive) {
    if (bandMode_) {
        std::erase(pending_, &primitive);
        return;
    }
    EnsureProject();
    MarkDeselected(primitive);
    RemoveItem(primitive);
}

void TSelectedPrimitivesList::Forget(TAbstractGraphicalPrimitive& primitive) {
    RemoveItem(primitive);
}

void TSelectedPrimitivesList::SelectOnly(TAbstractGraphicalPrimitive& primitive) {
    EnsureProject();
    // The members are copied because the loop still needs them after ClearItems. The target is not
    // unmarked, so if it was a member, Add only re-appends it. Example: members A, B, C with
    // target B end as [B], with A and C unmarked.
    const Items members = items_;
    ClearItems();
    for (TAbstractGraphicalPrimitive* member : members) {
        if (member != &primitive) {
            MarkDeselected(*member);
        }
    }
    Add(primitive);
}

void TSelectedPrimitivesList::RemoveAllMembers() {
    // Taken out first, so that a primitive that hears of its deselection finds the
    // selection already without it.
    const Items members = items_;
    ClearItems();
    for (TAbstractGraphicalPrimitive* member : members) {
        MarkDeselected(*member);
    }
}

void TSelectedPrimitivesList::Clear() {
    if (bandMode_) {
        pending_.clear();
        return;
    }
    // The project is taken before emptying, so a Clear from EnsureProject hands the selection to
    // the window now active.
    selectionProject_ = context_.Services().activeProject.ActiveProject();
    RemoveAllMembers();
}

void TSelectedPrimitivesList::BeginBand() {
    // A band can be the first thing done in a window just activated: the selection must
    // belong to that window's project before the band takes its snapshot, or every step of
    // the band would empty its proposal again.
    EnsureProject();
    // pending_ stays empty until RestoreSnapshot copies the snapshot in or Add fills it.
    snapshot_ = items_;
    bandMode_ = true;
}

void TSelectedPrimitivesList::RestoreSnapshot() {
    pending_ = snapshot_;
}

void TSelectedPrimitivesList::ApplyBand() {
    EnsureProject();
    // The walk goes backwards, so removing a member leaves the indexes still to be visited
    // unchanged.
    for (std::size_t i = items_.size(); i-- > 0;) {
        TAbstractGraphicalPrimitive* member = items_[i];
        if (!Holds(pending_, *member)) {
            RemoveItem(*member);
            MarkDeselected(*member);
        }
    }
    // Surviving members keep their order, and new proposals follow in proposal order. Example:
    // selection A, B with proposal C, A becomes A, C.
    for (TAbstractGraphicalPrimitive* proposed : pending_) {
        if (!Contains(*proposed)) {
            MarkSelected(*proposed);
            Append(*proposed);
        }
    }
}

void TSelectedPrimitivesList::CancelBand() {
    // Band mode ends first. If EnsureProject inside ApplyBand clears, it then empties the real
    // selection rather than just the proposal.
    bandMode_ = false;
    TMouseState& mouse = context_.Mouse();
    mouse.AnchorCell = nullptr;
    mouse.PointerCell = nullptr;
    RestoreSnapshot();
    ApplyBand();
    snapshot_.clear();
    pending_.clear();
}

void TSelectedPrimitivesList::EndBand() {
    bandMode_ = false;
    TMouseState& mouse = context_.Mouse();
    mouse.AnchorCell = nullptr;
    mouse.PointerCell = nullptr;
    snapshot_.clear();
    pending_.clear();
    // The proposal is not applied here, so the selection stays as the last ApplyBand left it.
    NotifySelectionChanged();
}

void TSelectedPrimitivesList::NotifySelectionChanged() {
    const TEditorServices& services = context_.Services();
    services.selectionObserver.SelectionChanged();
    TAbstractFormController* active = services.activeProject.ActiveProject();
    if (active != nullptr) {
        if (const TAbstractContentManager* manager = active->ContentManager()) {
            UpdateContentEditor(*manager);
        }
    }
    context_.SetActiveProjectForm(active);
}

void TSelectedPrimitivesList::DeleteSelectedPrimitives() {
    // The loop walks a copy because ClearData can change items_ while it runs.
    const Items members = items_;
    for (TAbstractGraphicalPrimitive* member : members) {
        // A member whose clearing freed another member is no longer in the selection.
        if (Contains(*member) && member->Controller != nullptr) {
            member->Controller->ClearData(*member);
        }
    }
    Clear();
}

void TSelectedPrimitivesList::PrimitiveDestroyed(TAbstractGraphicalPrimitive& primitive) {
    RemoveItem(primitive);
    // A running band may hold the primitive in its snapshot or its proposal. Nothing is unmarked,
    // since the primitive is going away.
    std::erase(snapshot_, &primitive);
    std::erase(pending_, &primitive);
}

void TSelectedPrimitivesList::ProjectClosing(const TAbstractFormController& project) {
    // Only the owning project's closing matters. With null, the next EnsureProject clears unless
    // no project is active either.
    if (selectionProject_ == &project) {
        selectionProject_ = nullptr;
    }
}

}  // namespace zt
