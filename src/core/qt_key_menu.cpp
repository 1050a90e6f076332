/*
 * Builds the key pop-up menu as a Qt menu at the pointer, and registers the key edge cursors. Each
 * item's action is enabled from the menu state and recorded in a map from action to item, so the
 * action that exec returns can be turned back into its item. The Make entry opens nested submenus
 * for the single, quad, vertical and horizontal key forms.
 */
#include "core/qt_key_menu.h"

#include <QCursor>
#include <QMenu>
#include <QPixmap>
#include <map>

#include "core/qt_picture_services.h"
#include "picture/edgeCursors.h"

namespace zt {
namespace {

using enum TKeyMenuItem;

QAction* AddItem(QMenu& menu, TKeyMenuItem item, const TKeyMenuState& state,
                 std::map<QAction*, TKeyMenuItem>& items) {
    QAction* action = menu.addAction(QString::fromStdString(TKeyPrimitivePopup::Text(item)));
    action->setEnabled(state.IsEnabled(item));
    items[action] = item;
    return action;
}

QMenu& AddSubmenu(QMenu& menu, TKeyMenuItem item, const TKeyMenuState& state) {
    QMenu* submenu = menu.addMenu(QString::fromStdString(TKeyPrimitivePopup::Text(item)));
    submenu->setEnabled(state.IsEnabled(item));
    return *submenu;
}

}  // namespace

std::optional<TKeyMenuItem> QtKeyMenu::Choose(const TKeyMenuState& state) {
    QMenu menu;
    std::map<QAction*, TKeyMenuItem> items;
    for (TKeyMenuItem item : {Copy, Cut, Paste, Delete}) {
        AddItem(menu, item, state, items);
    }
    QMenu& make = AddSubmenu(menu, Make, state);
    AddItem(make, MakeSingle, state, items);
    QMenu& quad = AddSubmenu(make, MakeQuad, state);
    for (TKeyMenuItem item : {QuadTopLeft, QuadTopRight, QuadBottomLeft, QuadBottomRight}) {
        AddItem(quad, item, state, items);
    }
    QMenu& vertical = AddSubmenu(make, MakeVertical, state);
    for (TKeyMenuItem item : {VerticalTop, VerticalBottom}) {
        AddItem(vertical, item, state, items);
    }
    QMenu& horizontal = AddSubmenu(make, MakeHorizontal, state);
    for (TKeyMenuItem item : {HorizontalLeft, HorizontalRight}) {
        AddItem(horizontal, item, state, items);
    }
    AddItem(menu, SelectAll, state, items);
    AddItem(menu, KeyProperties, state, items);

    // exec blocks until the menu closes and returns null when nothing was chosen. Null is not in
    // the map, so it comes out as no choice.
    QAction* chosen = menu.exec(QCursor::pos());
    const auto found = items.find(chosen);
    if (found == items.end()) {
        return std::nullopt;
    }
    return found->second;
}

void RegisterEdgeCursors(QtPictureServices& services) {
    for (const TEdgeCursor& cursor : EdgeCursorTable) {
        // The lambda keeps a reference into EdgeCursorTable, so the table must outlive the
        // services. Each cursor image is drawn only when the cursor is first asked for.
        services.cursors.RegisterCursor(cursor.Id, [&cursor] {
            return QCursor(QPixmap::fromImage(DrawEdgeCursor(cursor)), cursor.HotX, cursor.HotY);
        });
    }
}

}  // namespace zt
