#pragma once

// A modal window driven as a user drives it: from inside its own loop, once it is shown.

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace zt::testing {

// The shown top-level window of that class; none when none is shown.
template <typename Form>
Form* ShownWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* form = dynamic_cast<Form*>(widget);
        if (form != nullptr && form->isVisible()) {
            return form;
        }
    }
    return nullptr;
}

// Calls open, which shows a Form modally (perhaps after exchanges with a device that let
// events through), and drives the form once it is shown; a form that the driving leaves open
// is rejected. Returns whether a form was shown.
template <typename Form>
bool WithModal(const std::function<void()>& open, const std::function<void(Form&)>& drive) {
    bool shown = false;
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        Form* form = ShownWindow<Form>();
        if (form == nullptr) {
            return;
        }
        watch.stop();
        shown = true;
        drive(*form);
        if (form->isVisible()) {
            form->reject();
        }
    });
    watch.start();
    open();
    return shown;
}

}  // namespace zt::testing
