#pragma once

// The interface property dialogs driven as a user drives them: from inside their modal loop,
// with mouse clicks and arrow keys.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "editors/interfaces/interfaceDialogBuilder.h"

namespace zt::testing {

using Drive = std::function<void(QDialog&)>;

inline QDialog* OpenInterfaceDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && dynamic_cast<TInterfaceDialog*>(widget) != nullptr) {
            return static_cast<QDialog*>(widget);
        }
    }
    return nullptr;
}

// Calls open, which shows a dialog modally, and drives the dialog from inside its loop; a
// dialog that the driving leaves open is cancelled. Returns whether a dialog opened.
inline bool WithDialog(const std::function<void()>& open, const Drive& drive) {
    bool opened = false;
    QTimer::singleShot(0, [&] {
        QDialog* dialog = OpenInterfaceDialog();
        if (dialog == nullptr) {
            return;
        }
        opened = true;
        drive(*dialog);
        if (dialog->isVisible()) {
            dialog->reject();
        }
    });
    open();
    return opened;
}

inline QAbstractButton* ButtonOf(QDialog& dialog, const QString& text) {
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        if (button->text() == text) {
            return button;
        }
    }
    return nullptr;
}

inline QPushButton* OkOf(QDialog& dialog) {
    return dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
}

inline QComboBox* ListOf(QDialog& dialog, const QString& label) {
    for (QLabel* candidate : dialog.findChildren<QLabel*>()) {
        if (candidate->text() == label) {
            return qobject_cast<QComboBox*>(candidate->buddy());
        }
    }
    return nullptr;
}

// Clicks near the left end, where a radio button or check box has its mark whatever width
// the layout gives it.
inline void Click(QAbstractButton* button) {
    ASSERT_NE(button, nullptr);
    const int x = std::min(10, button->width() / 2);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(x, button->height() / 2));
}

// Chooses an entry of a list with the arrow keys, as a user without a mouse does.
inline void Choose(QDialog& dialog, const QString& label, const QString& entry) {
    QComboBox* list = ListOf(dialog, label);
    ASSERT_NE(list, nullptr) << label.toStdString();
    ASSERT_GE(list->findText(entry), 0) << entry.toStdString();
    list->setFocus();
    const Qt::Key towards =
        list->findText(entry) > list->currentIndex() ? Qt::Key_Down : Qt::Key_Up;
    while (list->currentText() != entry) {
        QTest::keyClick(list, towards);
    }
}

inline Drive ChooseIn(const QString& label, const QString& entry) {
    return [label, entry](QDialog& dialog) { Choose(dialog, label, entry); };
}

inline Drive ClickOn(const QString& text) {
    return [text](QDialog& dialog) { Click(ButtonOf(dialog, text)); };
}

}  // namespace zt::testing
