#pragma once

// Key input as the user gives it to a window: the keyboard focus taken as a click takes it,
// key strokes that carry the scan codes the window system puts in its key events, typed text
// and list entries chosen with the keyboard.

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QWidget>
#include <cstdint>

#include "editors/capture/capture_fixtures.h"

namespace zt::editor_test {

constexpr std::uint32_t kXkb = 8;  // X11 key codes are Linux key codes plus 8
constexpr std::uint32_t kLinuxA = 30;
constexpr std::uint32_t kLinuxB = 48;

// Gives the widget the keyboard focus, as a click into it does: a macro edit that had it
// stops capturing every key.
inline void Focus(QWidget& widget) {
    widget.activateWindow();
    widget.setFocus();
    QApplication::processEvents();
}

// A key pressed and released on the local keyboard while the edit has the focus.
inline void Stroke(QWidget& edit, int qtKey, std::uint32_t linuxCode) {
    Focus(edit);
    capture_test::SendKey(edit, QEvent::KeyPress, qtKey, linuxCode + kXkb);
    capture_test::SendKey(edit, QEvent::KeyRelease, qtKey, linuxCode + kXkb);
}

// Types text that may hold letters beyond ASCII, one key per character.
inline void TypeText(QWidget& widget, const QString& text) {
    Focus(widget);
    for (const QChar character : text) {
        QTest::sendKeyEvent(QTest::Click, &widget, Qt::Key_unknown, QString(character),
                            Qt::NoModifier);
    }
}

inline void PressKey(QWidget& widget, Qt::Key key,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    Focus(widget);
    QTest::keyClick(&widget, key, modifiers);
}

// Chooses the list's entry with the keyboard, counting from the top.
inline void ChooseEntry(QComboBox& list, int index) {
    PressKey(list, Qt::Key_Home);
    for (int i = 0; i < index; ++i) {
        PressKey(list, Qt::Key_Down);
    }
}

}  // namespace zt::editor_test
