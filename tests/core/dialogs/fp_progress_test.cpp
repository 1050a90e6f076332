/*
 * Tests the key-colour shape of pictures, the search window TfrmFPProgress and the upload form
 * TfrmProgressForm, alone and through QtUiServices. ShapeFromKeyColour turns a picture into a
 * region that leaves out every pixel of the top-left pixel's colour, and the search window takes
 * its outline from that region. Cancel buttons only raise a flag that the next showing clears. A
 * window shown over a running modal dialog is tied to that dialog until it is hidden.
 */
#include "core/dialogs/fp_progress.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include "base/sharedstrings.h"
#include "core/window/img_manager.h"
#include "core/dialogs/progressform.h"
#include "core/qt_ui_services.h"

namespace zt {
namespace {

// Key colour of the hand-made pictures; only this exact value may be cut, as the near-miss pixel
// in the first test checks.
const QColor kFuchsia(255, 0, 255);

class ProgressWindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        RegisterSharedStrings();
        TfrmFPProgress::RegisterTexts();
        TfrmProgressForm::RegisterTexts();
    }
};

// Every pixel of the picture is inside the shape exactly when `inside` says so.
void ExpectShape(const QImage& picture, const std::function<bool(int, int)>& inside) {
    // Every pixel is checked, not a sample, so a run cut one pixel too short or too long fails at
    // its exact coordinates.
    const QRegion shape = ShapeFromKeyColour(picture);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            EXPECT_EQ(shape.contains(QPoint(x, y)), inside(x, y)) << x << "," << y;
        }
    }
}

// The fuchsia frame and both inner runs must be cut. The run at x 8 to 11 on row 3 ends at the
// row's last pixel, so a run reaching the edge must be closed as well.
TEST_F(ProgressWindowTest, KeyColourRunsAreCutFromTheShapeAndNothingElse) {
    QImage picture(12, 6, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int x = 0; x < 12; ++x) {
        picture.setPixelColor(x, 0, kFuchsia);
        picture.setPixelColor(x, 5, kFuchsia);
    }
    for (int y = 0; y < 6; ++y) {
        picture.setPixelColor(0, y, kFuchsia);
        picture.setPixelColor(11, y, kFuchsia);
    }
    for (int x = 4; x <= 6; ++x) {
        picture.setPixelColor(x, 2, kFuchsia);  // a run in the middle of a row
    }
    for (int x = 8; x < 12; ++x) {
        picture.setPixelColor(x, 3, kFuchsia);  // a run that reaches the row's end
    }
    // Almost the key colour is not the key colour.
    picture.setPixelColor(2, 4, QColor(255, 0, 254));
    // The top-left pixel is fuchsia, so the expected shape is simply every pixel of another
    // colour.
    ExpectShape(picture, [&](int x, int y) { return picture.pixelColor(x, y) != kFuchsia; });
}

TEST_F(ProgressWindowTest, TheKeyIsWhateverColourTheTopLeftPixelHas) {
    QImage picture(5, 3, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    picture.setPixelColor(2, 1, kFuchsia);
    picture.setPixelColor(3, 1, Qt::white);
    // Blue fills the picture, top-left included, so blue is the key; only the fuchsia and white
    // pixels on row 1 stay inside.
    ExpectShape(picture, [](int x, int y) { return y == 1 && (x == 2 || x == 3); });
}

TEST_F(ProgressWindowTest, TheSearchWindowTakesItsOutlineFromItsBackground) {
    TImageManager images;
    const QImage* background = images.GetImage(QStringLiteral("fpback_bmp"));
    ASSERT_NE(background, nullptr);
    TfrmFPProgress window(*background);
    // The corner pixel must fall outside the mask and the centre (93, 60) inside it.
    EXPECT_EQ(window.size(), QSize(186, 120));
    EXPECT_FALSE(window.mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(window.mask().contains(QPoint(93, 60)));
}

TEST_F(ProgressWindowTest, ShowingTheSearchWindowAgainClearsCancelAndComment) {
    // A null image is enough here, since this test looks at the flag and the labels, not the
    // outline.
    TfrmFPProgress window{QImage()};
    window.ShowProgress();
    window.SetComment(QStringLiteral("COM1"));
    window.findChild<QToolButton*>()->click();
    EXPECT_TRUE(window.Cancelled());
    EXPECT_TRUE(window.isVisible());  // Cancel only raises the flag

    // A second ShowProgress must reset the flag and remove the old comment from every label.
    window.ShowProgress();
    EXPECT_FALSE(window.Cancelled());
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        EXPECT_NE(label->text(), QStringLiteral("COM1"));
    }
}

// On a desktop, a window outside a running modal dialog takes no clicks: the Cancel button of a
// finger capture or key read started in a user dialog would do nothing.
TEST_F(ProgressWindowTest, TheWindowShownOverAModalDialogBelongsToItUntilItIsHidden) {
    TfrmFPProgress window{QImage()};
    QDialog dialog;
    QWindow* owner = nullptr;
    QWindow* ownerWhileShown = nullptr;
    // The lambda runs inside dialog.exec(), while that dialog is the running modal one. It records
    // both owners, then hides the window before rejecting, so exec returns and the test goes on.
    QTimer::singleShot(0, [&] {
        window.ShowProgress();
        owner = dialog.windowHandle();
        ownerWhileShown = window.windowHandle()->transientParent();
        window.hide();
        dialog.reject();
    });
    dialog.exec();
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(ownerWhileShown, owner);
    // Hiding the window clears its transient parent again.
    EXPECT_EQ(window.windowHandle()->transientParent(), nullptr);

    // Without a modal dialog the window stands on its own.
    window.ShowProgress();
    EXPECT_EQ(window.windowHandle()->transientParent(), nullptr);
}

// Returns the first visible top-level widget of that class, or nullptr; hidden instances are
// skipped.
template <typename Window>
Window* OpenWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<Window*>(widget); window && window->isVisible()) {
            return window;
        }
    }
    return nullptr;
}

TEST_F(ProgressWindowTest, SearchServicesCreateTheWindowOnFirstShowOnly) {
    TImageManager images;
    QtUiServices ui(images);
    // Hiding before anything was shown is allowed and leaves both queries false.
    ui.HideSearchProgress();
    EXPECT_FALSE(ui.SearchProgressVisible());
    EXPECT_FALSE(ui.SearchCancelled());

    ui.ShowSearchProgress();
    ui.SetSearchPicture("search_jpg");
    ui.SetSearchProgress(2, 3);
    ASSERT_TRUE(ui.SearchProgressVisible());
    // The ASSERT above makes sure a visible window exists before this lookup is dereferenced.
    OpenWindow<TfrmFPProgress>()->findChild<QToolButton*>()->click();
    EXPECT_TRUE(ui.SearchCancelled());
    ui.ShowSearchProgress();
    EXPECT_FALSE(ui.SearchCancelled());
    ui.HideSearchProgress();
    EXPECT_FALSE(ui.SearchProgressVisible());
}

TEST_F(ProgressWindowTest, ProgressFormDisablesTheMainWindowWhileShown) {
    TImageManager images;
    QtUiServices ui(images);
    QWidget owner;
    // The widget set here is the one the form disables while shown and enables again when hidden.
    ui.SetOwnerWindow(&owner);
    ui.ShowProgressForm();
    EXPECT_FALSE(owner.isEnabled());
    TfrmProgressForm* form = OpenWindow<TfrmProgressForm>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->size(), QSize(278, 30));
    EXPECT_FALSE(ui.ProgressCancelled());
    form->findChild<QPushButton*>()->click();
    EXPECT_TRUE(ui.ProgressCancelled());

    ui.HideProgressForm();
    EXPECT_TRUE(owner.isEnabled());
    // A new showing starts uncancelled even though the last one was cancelled.
    ui.ShowProgressForm();
    EXPECT_FALSE(ui.ProgressCancelled());
    ui.HideProgressForm();
}

}  // namespace
}  // namespace zt
