/*
 * Translates Qt's modifier and button flags into the pictures' shift state, and a single Qt button
 * into the pictures' button type. Each table pairs a Qt flag with its shift flag, and the loops
 * add every one that is set. For example, Shift held with the left button pressed gives a state
 * holding Shift and Left; other modifiers and buttons are dropped.
 */
#include "core/qt_mouse_input.h"

#include <QMouseEvent>
#include <utility>

namespace zt {

TShiftState ShiftOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    static constexpr std::pair<Qt::KeyboardModifier, TShiftFlag> kModifiers[] = {
        {Qt::ShiftModifier, TShiftFlag::Shift},
        {Qt::AltModifier, TShiftFlag::Alt},
        {Qt::ControlModifier, TShiftFlag::Ctrl},
    };
    static constexpr std::pair<Qt::MouseButton, TShiftFlag> kButtons[] = {
        {Qt::LeftButton, TShiftFlag::Left},
        {Qt::RightButton, TShiftFlag::Right},
        {Qt::MiddleButton, TShiftFlag::Middle},
    };
    TShiftState shift;
    for (const auto& [modifier, flag] : kModifiers) {
        if (modifiers.testFlag(modifier)) {
            shift = shift.With(flag);
        }
    }
    for (const auto& [button, flag] : kButtons) {
        if (buttons.testFlag(button)) {
            shift = shift.With(flag);
        }
    }
    return shift;
}

TShiftState ShiftOf(const QMouseEvent& event) {
    return ShiftOf(event.modifiers(), event.buttons());
}

// Only the left, right and middle buttons map. For any other button the output is left unchanged
// and false is returned.
bool ButtonOf(Qt::MouseButton qtButton, TMouseButton& button) {
    switch (qtButton) {
        case Qt::LeftButton:
            button = TMouseButton::Left;
            return true;
        case Qt::RightButton:
            button = TMouseButton::Right;
            return true;
        case Qt::MiddleButton:
            button = TMouseButton::Middle;
            return true;
        default:
            return false;
    }
}

}  // namespace zt
