#pragma once

// The right mouse button over a widget, as the window system delivers it (through the widget's
// window, so that the press also brings the context-menu request X11 sends with it), and the
// pop-up menu it opens. A menu runs its own loop: it is looked at from inside that loop, never
// waited for.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace zt::testing {

enum class RightButton { Press, Release };

// Sends the right button's press or release at the widget's centre and returns the items of
// the menu that was open meanwhile (none: empty). The item named choose, if any, is clicked;
// a menu left open is closed.
inline QStringList RightButtonMenu(QWidget& widget, RightButton action,
                                   const QString& choose = {}) {
    QStringList items;
    QTimer look;
    look.setSingleShot(true);
    look.setInterval(0);
    QObject::connect(&look, &QTimer::timeout, [&items, &choose] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            return;
        }
        QAction* chosen = nullptr;
        for (QAction* item : menu->actions()) {
            items << item->text();
            if (item->text() == choose) {
                chosen = item;
            }
        }
        if (chosen != nullptr) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
        }
        if (menu->isVisible()) {
            menu->close();
        }
    });
    look.start();
    QWidget& window = *widget.window();
    const QPoint at = widget.mapTo(&window, widget.rect().center());
    if (action == RightButton::Press) {
        QTest::mousePress(window.windowHandle(), Qt::RightButton, {}, at);
    } else {
        QTest::mouseRelease(window.windowHandle(), Qt::RightButton, {}, at);
    }
    // No menu ran a loop: the look finds none here.
    QApplication::processEvents();
    return items;
}

// The right button's press over a page that shows something offers "Clear" (its caption
// given), which empties the page; the release, after the menu has gone, opens nothing more.
template <typename IsEmpty>
void ExpectRightPressClears(QWidget& view, const QString& clear, IsEmpty isEmpty) {
    ASSERT_FALSE(isEmpty());
    EXPECT_EQ(RightButtonMenu(view, RightButton::Press, clear), QStringList{clear});
    EXPECT_TRUE(isEmpty());
    EXPECT_EQ(RightButtonMenu(view, RightButton::Release), QStringList{});
}

}  // namespace zt::testing
