// Message boxes shown while one of the progress windows is up. Those windows stay on top of
// every other window, so a box must belong to the one that is up to be stacked above it and
// be readable; once the windows are gone, boxes belong to the main window again.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <ostream>
#include <string>
#include <vector>

#include "base/sharedstrings.h"
#include "core/dialogs/fp_progress.h"
#include "core/dialogs/progressform.h"
#include "core/dialogs/touch_progress.h"
#include "core/qt_ui_services.h"
#include "core/window/img_manager.h"

namespace zt {
namespace {

using ShowWindow = void (UiServices::*)();

// One parameter set: the progress windows to show, the class of the window that must own the box,
// and the buttons offered, the button pressed and the answer expected.
struct BoxCase {
    const char* name;
    std::vector<ShowWindow> shown;  // in this order
    const QMetaObject* expectedOwner;
    MessageButtons buttons;
    QMessageBox::StandardButton pressed;
    MessageAnswer expectedAnswer;
};

// Lets gtest print a case by its name, instead of its raw bytes, when an expectation fails.
void PrintTo(const BoxCase& box, std::ostream* out) {
    *out << box.name;
}

// What the box looked like when it came up.
struct OpenedBox {
    // QPointer turns null if the widget is destroyed, so reading it after the box has closed never
    // touches a deleted widget.
    QPointer<QWidget> owner;
    // Recorded while the box is still up; afterwards it is only compared, never dereferenced.
    QWindow* transientParent = nullptr;
};

class MessageBoxOwnerTest : public ::testing::TestWithParam<BoxCase> {
  protected:
    static void SetUpTestSuite() {
        RegisterSharedStrings();
        TfrmProgressForm::RegisterTexts();
        TfrmFPProgress::RegisterTexts();
        TfrmTouchProgress::RegisterTexts();
    }

    // The main window is shown first so it has a window handle for the transient parent check, and
    // it owns the boxes once no progress window is up.
    void SetUp() override {
        mainWindow_.show();
        ui_.SetOwnerWindow(&mainWindow_);
    }

    // Shows a box and answers it with `pressed` as soon as it is up.
    MessageAnswer ShowAndAnswer(MessageButtons buttons, QMessageBox::StandardButton pressed,
                                OpenedBox& opened) {
        // The timer is queued before ShowMessage, which blocks in its own loop. The lambda then
        // finds the box as the active modal widget, records its owner and transient parent, and
        // clicks the button so that ShowMessage returns its answer.
        QTimer::singleShot(0, [&opened, pressed] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // With no box up nothing is recorded, and the owner checks in the test then fail.
            if (box == nullptr) {
                return;
            }
            opened.owner = box->parentWidget();
            opened.transientParent = box->windowHandle()->transientParent();
            box->button(pressed)->click();
        });
        return ui_.ShowMessage("Warning!", "Warnings were found while compiling. Continue anyway?",
                               MessageIcon::Warning, buttons);
    }

    static QWidget* ShownWindowOfClass(const QMetaObject& type) {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // Matches the exact class by meta-object, so a subclass of the wanted window would not
            // count.
            if (widget->metaObject() == &type && widget->isVisible()) {
                return widget;
            }
        }
        return nullptr;
    }

    TImageManager images_;
    QtUiServices ui_{images_};
    QWidget mainWindow_;
};

TEST_P(MessageBoxOwnerTest, ABoxStandsAboveTheProgressWindowThatIsUpAndIsAnsweredAsBefore) {
    const BoxCase& box = GetParam();
    // Windows are shown in the listed order; in the one two-window case, the search window shown
    // second is the expected owner.
    for (const ShowWindow show : box.shown) {
        (ui_.*show)();
    }
    QWidget* window = ShownWindowOfClass(*box.expectedOwner);
    ASSERT_NE(window, nullptr);

    OpenedBox opened;
    EXPECT_EQ(ShowAndAnswer(box.buttons, box.pressed, opened), box.expectedAnswer);
    EXPECT_EQ(opened.owner, window);
    EXPECT_EQ(opened.transientParent, window->windowHandle());

    // The windows go: the next box is the main window's again.
    ui_.HideTouchProgress();
    ui_.HideSearchProgress();
    ui_.HideProgressForm();
    OpenedBox later;
    EXPECT_EQ(ShowAndAnswer(box.buttons, box.pressed, later), box.expectedAnswer);
    EXPECT_EQ(later.owner, &mainWindow_);
    EXPECT_EQ(later.transientParent, mainWindow_.windowHandle());
}

// The name generator returns each case's name, so names must stay valid gtest names made only of
// letters, digits and underscores. The YesNoDefaultNo case checks that pressing Yes still gives
// Yes.
INSTANTIATE_TEST_SUITE_P(
    WhileAWindowIsUp, MessageBoxOwnerTest,
    ::testing::Values(BoxCase{"UploadProgressErrorBox",
                              {&UiServices::ShowProgressForm},
                              &TfrmProgressForm::staticMetaObject,
                              MessageButtons::Ok,
                              QMessageBox::Ok,
                              MessageAnswer::Ok},
                      BoxCase{"UploadProgressQuestionYes",
                              {&UiServices::ShowProgressForm},
                              &TfrmProgressForm::staticMetaObject,
                              MessageButtons::YesNo,
                              QMessageBox::Yes,
                              MessageAnswer::Yes},
                      BoxCase{"UploadProgressQuestionNo",
                              {&UiServices::ShowProgressForm},
                              &TfrmProgressForm::staticMetaObject,
                              MessageButtons::YesNo,
                              QMessageBox::No,
                              MessageAnswer::No},
                      BoxCase{"SearchWindow",
                              {&UiServices::ShowSearchProgress},
                              &TfrmFPProgress::staticMetaObject,
                              MessageButtons::YesNoDefaultNo,
                              QMessageBox::Yes,
                              MessageAnswer::Yes},
                      BoxCase{"TouchWindow",
                              {&UiServices::ShowTouchProgress},
                              &TfrmTouchProgress::staticMetaObject,
                              MessageButtons::Ok,
                              QMessageBox::Ok,
                              MessageAnswer::Ok},
                      BoxCase{"SearchWindowOverUploadProgress",
                              {&UiServices::ShowProgressForm, &UiServices::ShowSearchProgress},
                              &TfrmFPProgress::staticMetaObject,
                              MessageButtons::YesNo,
                              QMessageBox::No,
                              MessageAnswer::No}),
    [](const ::testing::TestParamInfo<BoxCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace zt
