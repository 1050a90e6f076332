/*
 * Runs the key cell pop-up menu. It registers the menu texts once, works out which items are
 * enabled from the selection, the clipboard and the key's shape, shows the menu through the
 * presenter and carries out the choice. Open keeps the key in target_ while the presenter waits,
 * and PrimitiveDestroyed clears it, so a key destroyed in the meantime is not acted on. Execute
 * recomputes the state before acting, so it runs only items that StateFor enables.
 */
#include "picture/keyPopup.h"

#include <memory>

#include "base/languages.h"
#include "base/sharedstrings.h"
#include "model/clipTemplate.h"
#include "model/dataAbstractKey.h"
#include "picture/contrTemplate.h"
#include "picture/dataTransfer.h"
#include "picture/editorContext.h"
#include "picture/formController.h"
#include "picture/primKeys.h"

namespace zt {
namespace {

struct ItemText {
    TKeyMenuItem item;
    const char* english;
    const char* russian;
};

// The items with texts of their own; the others use the shared texts.
constexpr std::array<ItemText, 14> kOwnTexts{{
    {TKeyMenuItem::Make, "Make", "Создать клавишу"},
    {TKeyMenuItem::MakeSingle, "Single", "Одинарную"},
    {TKeyMenuItem::MakeQuad, "Quad", "Четверную"},
    {TKeyMenuItem::QuadTopLeft, "Quad TOP LEFT", "Четверную ВВЕРХ, ВЛЕВО"},
    {TKeyMenuItem::QuadTopRight, "Quad TOP RIGHT", "Четверную ВВЕРХ, ВПРАВО"},
    {TKeyMenuItem::QuadBottomLeft, "Quad BOTTOM LEFT", "Четверную ВНИЗ, ВЛЕВО"},
    {TKeyMenuItem::QuadBottomRight, "Quad BOTTOM RIGHT", "Четверную ВНИЗ, ВПРАВО"},
    {TKeyMenuItem::MakeVertical, "Vertical", "Вертикальную"},
    {TKeyMenuItem::VerticalTop, "Vertical TOP", "Вертикальную вверх"},
    {TKeyMenuItem::VerticalBottom, "Vertical BOTTOM", "Вертикальную вниз"},
    {TKeyMenuItem::MakeHorizontal, "Horizontal", "Горизонтальную"},
    {TKeyMenuItem::HorizontalLeft, "Horizontal LEFT", "Горизонтальную ВЛЕВО"},
    {TKeyMenuItem::HorizontalRight, "Horizontal RIGHT", "Горизонтальную ВПРАВО"},
    {TKeyMenuItem::KeyProperties, "Key(s) propperty", "Параметры клавиши(клавиш)"},
}};

// Text ids of the items in kOwnTexts, indexed by the item's value. They stay zero until
// RegisterTexts runs, and the five items with shared texts never get one.
std::array<int, kKeyMenuItemCount> ownTextIds{};

// The shape each "Make" leaf gives the key.
struct MakeLeaf {
    TKeyMenuItem item;
    std::uint8_t shape;
};
// The nine leaves that set a shape; Execute's default branch is reached only by these.
constexpr std::array<MakeLeaf, 9> kMakeLeaves{{
    {TKeyMenuItem::MakeSingle, goCenter},
    {TKeyMenuItem::QuadTopLeft, goTopLeft},
    {TKeyMenuItem::QuadTopRight, goTopRight},
    {TKeyMenuItem::QuadBottomLeft, goBottomLeft},
    {TKeyMenuItem::QuadBottomRight, goBottomRight},
    {TKeyMenuItem::VerticalTop, goTop},
    {TKeyMenuItem::VerticalBottom, goBottom},
    {TKeyMenuItem::HorizontalLeft, goLeft},
    {TKeyMenuItem::HorizontalRight, goRight},
}};

// A submenu of shapes: its items, and the shapes that make the key already of its kind.
struct ShapeGroup {
    TKeyMenuItem parent;
    std::array<TKeyMenuItem, 4> items;
    std::size_t count;
};
// count says how many of the four slots are used. The pair groups leave two slots
// value-initialized, and StateFor's loop never reads them.
constexpr std::array<ShapeGroup, 3> kShapeGroups{{
    {TKeyMenuItem::MakeQuad,
     {TKeyMenuItem::QuadTopLeft, TKeyMenuItem::QuadTopRight, TKeyMenuItem::QuadBottomLeft,
      TKeyMenuItem::QuadBottomRight},
     4},
    {TKeyMenuItem::MakeVertical, {TKeyMenuItem::VerticalTop, TKeyMenuItem::VerticalBottom}, 2},
    {TKeyMenuItem::MakeHorizontal,
     {TKeyMenuItem::HorizontalLeft, TKeyMenuItem::HorizontalRight},
     2},
}};

// Answers goCenter for any item that is not a leaf, the same shape as MakeSingle.
std::uint8_t ShapeOf(TKeyMenuItem item) {
    for (const MakeLeaf& leaf : kMakeLeaves) {
        if (leaf.item == item) {
            return leaf.shape;
        }
    }
    return goCenter;
}

// A key with no project is changed without any project being marked.
void MarkModified(const TAbstractKeyPrimitive& target) {
    if (TAbstractFormController* project = target.Project()) {
        project->SetModified();
    }
}

}  // namespace

void TKeyPrimitivePopup::RegisterTexts() {
    for (const ItemText& text : kOwnTexts) {
        ownTextIds[static_cast<std::size_t>(text.item)] = RegisterText(text.english, text.russian);
    }
}

std::string TKeyPrimitivePopup::Text(TKeyMenuItem item) {
    switch (item) {
        case TKeyMenuItem::Copy:
            return SharedText(Shared::Copy);
        case TKeyMenuItem::Cut:
            return SharedText(Shared::Cut);
        case TKeyMenuItem::Paste:
            return SharedText(Shared::Paste);
        case TKeyMenuItem::Delete:
            return SharedText(Shared::Delete);
        case TKeyMenuItem::SelectAll:
            return SharedText(Shared::SelectAllItems);
        default:
            return zt::Text(ownTextIds[static_cast<std::size_t>(item)]);
    }
}

void TKeyPrimitivePopup::Open(TAbstractKeyPrimitive& target) {
    if (presenter_ == nullptr) {
        return;
    }
    target_ = &target;
    // target_ is set before Choose so that PrimitiveDestroyed can null it if the key is destroyed
    // while the menu is open. It is read back before the item is carried out.
    const std::optional<TKeyMenuItem> chosen = presenter_->Choose(StateFor(target));
    // The key may have gone while the menu was open (its window closed).
    TAbstractKeyPrimitive* still = target_;
    target_ = nullptr;
    if (chosen.has_value() && still != nullptr) {
        Execute(*still, *chosen);
    }
}

bool TKeyPrimitivePopup::SelectionHoldsOnlyKeys() const {
    const TSelectedPrimitivesList& selection = context_.Selection();
    // An empty selection counts as not holding only keys, so Copy, Cut and Delete are off when
    // nothing is selected.
    if (selection.IsEmpty()) {
        return false;
    }
    for (const TAbstractGraphicalPrimitive* member : selection) {
        if (dynamic_cast<const TAbstractKeyPrimitive*>(member) == nullptr) {
            return false;
        }
    }
    return true;
}

TKeyMenuState TKeyPrimitivePopup::StateFor(const TAbstractKeyPrimitive& target) const {
    TKeyMenuState state;
    const bool onlyKeys = SelectionHoldsOnlyKeys();
    state.Set(TKeyMenuItem::Copy, onlyKeys);
    state.Set(TKeyMenuItem::Cut, onlyKeys);
    state.Set(TKeyMenuItem::Delete, onlyKeys);
    const auto* clip = context_.Services().clipboard.As<TClipKeyContainerList>();
    // Paste needs the clipboard to hold a key list, and that list must fit at this key.
    state.Set(TKeyMenuItem::Paste, clip != nullptr && CanPasteHere(target, clip->Keys));

    const TContainerAbstractKey* key = target.Key();
    const bool used = target.Used();
    const std::uint8_t shape = key != nullptr ? key->Shape : std::uint8_t{goCenter};
    // Each leaf is offered when the key can take that shape at its own column and row. Without a
    // key data object, every leaf starts off.
    for (const MakeLeaf& leaf : kMakeLeaves) {
        state.Set(leaf.item,
                  key != nullptr && target.CanApplyShape(key->Col, key->Row, leaf.shape));
    }
    // Must follow the leaf loop, because it reads the leaf states. A parent is offered when any of
    // its children is, except when a used key already has a shape of the group. For example, a
    // used key of shape goTop disables MakeVertical even if VerticalBottom is allowed.
    for (const ShapeGroup& group : kShapeGroups) {
        bool any = false;
        bool already = false;
        for (std::size_t i = 0; i < group.count; ++i) {
            any = any || state.IsEnabled(group.items[i]);
            already = already || ShapeOf(group.items[i]) == shape;
        }
        state.Set(group.parent, any && !(used && already));
    }
    // Overwrites the leaf result. Single is offered for an unused key, or for a used key of any
    // other shape, whatever CanApplyShape said.
    state.Set(TKeyMenuItem::MakeSingle, !used || shape != goCenter);
    state.Set(TKeyMenuItem::Make, true);
    state.Set(TKeyMenuItem::SelectAll, true);
    state.Set(TKeyMenuItem::KeyProperties, true);
    return state;
}

void TKeyPrimitivePopup::Execute(TAbstractKeyPrimitive& target, TKeyMenuItem item) {
    // Checked again here, so an item from a scripted presenter or a stale menu that the current
    // state would not offer does nothing.
    if (!StateFor(target).IsEnabled(item)) {
        return;
    }
    switch (item) {
        case TKeyMenuItem::Copy:
            Copy(target, false);
            break;
        case TKeyMenuItem::Cut:
            Copy(target, true);
            MarkModified(target);
            break;
        case TKeyMenuItem::Paste:
            Paste(target);
            break;
        case TKeyMenuItem::Delete:
            // Passing no list to CutSelection is how Delete differs from Cut, which passes the
            // clipboard's list.
            CutSelection(target, nullptr);
            MarkModified(target);
            break;
        case TKeyMenuItem::SelectAll:
            SelectAll(target);
            break;
        case TKeyMenuItem::KeyProperties:
            EditKey(target);
            break;
        case TKeyMenuItem::Make:
        case TKeyMenuItem::MakeQuad:
        case TKeyMenuItem::MakeVertical:
        case TKeyMenuItem::MakeHorizontal:
            break;  // submenus
        default:
            Make(target, ShapeOf(item));
            break;
    }
}

void TKeyPrimitivePopup::Copy(TAbstractKeyPrimitive& target, bool cut) {
    // The list is filled before it replaces the clipboard content. Copy itself marks nothing; for
    // Cut, Execute marks the project.
    auto clip = std::make_unique<TClipKeyContainerList>();
    if (cut) {
        CutSelection(target, &clip->Keys);
    } else {
        CopySelection(target, clip->Keys);
    }
    context_.Services().clipboard.Replace(std::move(clip));
}

void TKeyPrimitivePopup::Paste(TAbstractKeyPrimitive& target) {
    const auto* clip = context_.Services().clipboard.As<TClipKeyContainerList>();
    // When the clipboard holds something other than a key list, nothing is pasted and nothing is
    // marked.
    if (clip == nullptr) {
        return;
    }
    PasteHere(target, clip->Keys);
    MarkModified(target);
}

void TKeyPrimitivePopup::Make(TAbstractKeyPrimitive& target, int shape) {
    // The key is marked used before its shape is set. The bitmap is repainted only when one
    // exists, while Invalidate runs either way.
    target.SetUsed(true);
    target.SetShape(shape);
    if (target.Bitmap() != nullptr) {
        target.Repaint();
    }
    target.Invalidate();
    MarkModified(target);
}

void TKeyPrimitivePopup::SelectAll(TAbstractKeyPrimitive& target) {
    TSelectedPrimitivesList& selection = context_.Selection();
    // The old selection is dropped, and observers are notified once, after every key has been
    // added.
    selection.Clear();
    // Only the keys the user sees: a cell covered by a merged key is never written through
    // the selection.
    for (TAbstractGraphicalPrimitive* child : target.Root().Children()) {
        const auto* key = dynamic_cast<const TAbstractKeyPrimitive*>(child);
        if (key != nullptr && key->Used() && key->Visible()) {
            selection.Add(*child);
        }
    }
    selection.NotifySelectionChanged();
}

void TKeyPrimitivePopup::EditKey(TAbstractKeyPrimitive& target) {
    if (!target.Used()) {
        // A key is made at the empty position.
        target.SetUsed(true);
        MarkModified(target);
    }
    if (target.Bitmap() != nullptr) {
        target.Repaint();
    }
    target.Invalidate();
    // Selects only this key unless it is already selected; in that case, any wider selection is
    // kept for the editor.
    if (!target.Selected()) {
        context_.Selection().SelectOnly(target);
    }
    // Without a controller, the key is still made and selected, but no editor opens.
    if (target.Controller != nullptr) {
        target.Controller->Edit(target);
    }
}

void TKeyPrimitivePopup::PrimitiveDestroyed(const TAbstractGraphicalPrimitive& primitive) {
    if (target_ == &primitive) {
        target_ = nullptr;
    }
}

}  // namespace zt
