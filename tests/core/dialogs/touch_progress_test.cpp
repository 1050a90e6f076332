/*
 * Tests the touch-progress window that QtUiServices shows beside the search-progress window. Both
 * windows are found among the visible top-level widgets and compared in size, mask and captions,
 * and each has its own cancel flag and picture. Shown skips touch windows when the search class is
 * asked for, because the touch window is also a TfrmFPProgress. ShowsAPicture scans the picture
 * label for any pixel that is not white. TearDown restores English because one test switches to
 * Russian.
 */
#include "core/dialogs/touch_progress.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QToolButton>
#include <string>
#include <type_traits>
#include <vector>

#include "base/languages.h"
#include "base/sharedstrings.h"
#include "core/window/img_manager.h"
#include "core/qt_ui_services.h"

namespace zt {
namespace {

class TouchProgressTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        RegisterSharedStrings();
        TfrmFPProgress::RegisterTexts();
        TfrmTouchProgress::RegisterTexts();
    }
    void TearDown() override { Strings().SetLanguage(StringTable::kEnglish); }

    template <typename Window>
    static Window* Shown() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* window = qobject_cast<Window*>(widget);
            // is_same_v is decided at compile time; when the touch class is asked for, any visible
            // match counts.
            if (window != nullptr && window->isVisible() &&
                (std::is_same_v<Window, TfrmTouchProgress> ||
                 qobject_cast<TfrmTouchProgress*>(widget) == nullptr)) {
                return window;
            }
        }
        return nullptr;
    }

    // True when the picture area shows something besides white.
    static bool ShowsAPicture(const TfrmFPProgress& window) {
        for (const QLabel* label : window.findChildren<QLabel*>()) {
            // Only the label at (6,20) sized 55 by 81 is inspected, the same size every module
            // picture is checked to have below.
            if (label->geometry() != QRect(6, 20, 55, 81)) {
                continue;
            }
            const QImage image = label->pixmap().toImage();
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    if (image.pixelColor(x, y) != Qt::white) {
                        return true;
                    }
                }
            }
        }
        return false;
    }

    TImageManager images;
};

TEST_F(TouchProgressTest, TheTouchWindowIsTheSearchWindowsTwinWithACancelOfItsOwn) {
    QtUiServices ui(images);
    ui.HideTouchProgress();  // before any show: nothing happens
    EXPECT_FALSE(ui.TouchCancelled());

    // Both windows are open at once, so their states can be told apart.
    ui.ShowSearchProgress();
    ui.ShowTouchProgress();
    TfrmFPProgress* search = Shown<TfrmFPProgress>();
    TfrmTouchProgress* touch = Shown<TfrmTouchProgress>();
    ASSERT_NE(search, nullptr);
    ASSERT_NE(touch, nullptr);
    ASSERT_NE(static_cast<TfrmFPProgress*>(touch), search);
    EXPECT_EQ(touch->size(), search->size());
    EXPECT_EQ(touch->mask(), search->mask());
    // The cancel caption is laid out vertically, one letter per line.
    EXPECT_EQ(touch->findChild<QToolButton*>()->text(), QStringLiteral("C\na\nn\nc\ne\nl"));
    EXPECT_EQ(touch->windowTitle(), QStringLiteral("Working...."));

    // Clicking the touch window's cancel sets only its own flag; showing the window again clears
    // it.
    touch->findChild<QToolButton*>()->click();
    EXPECT_TRUE(ui.TouchCancelled());
    EXPECT_FALSE(ui.SearchCancelled());
    ui.ShowTouchProgress();
    EXPECT_FALSE(ui.TouchCancelled());

    // Setting a picture by name fills only the touch window's picture; an empty name blanks it
    // again.
    ui.SetTouchPicture("touch_jpg");
    ui.SetTouchComment("Touch Key");
    ui.SetTouchProgress(40, 100);
    EXPECT_TRUE(ShowsAPicture(*touch));
    EXPECT_FALSE(ShowsAPicture(*search));
    ui.SetTouchPicture("");
    EXPECT_FALSE(ShowsAPicture(*touch));

    // Hiding the touch window leaves the search window shown.
    ui.HideTouchProgress();
    EXPECT_FALSE(touch->isVisible());
    EXPECT_TRUE(search->isVisible());
    ui.HideSearchProgress();
}

TEST_F(TouchProgressTest, TheCaptionSpeaksTheLanguageOfTheRun) {
    Strings().SetLanguage(StringTable::kRussian);
    // Built after the switch to Russian, so the caption comes from that table.
    TfrmTouchProgress window{QImage()};
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Выполняется..."));
}

TEST_F(TouchProgressTest, EveryPictureTheModuleWindowsShowIsCarried) {
    const std::vector<std::string> names{
        "spr0_jpg",   "spr1_jpg",   "spr2_jpg",   "spr5_jpg",   "spr6_jpg",   "spr7_jpg",
        "spr8_jpg",   "spr11_jpg",  "spr12_jpg",  "spr15_jpg",  "spr16_jpg",  "spr18_jpg",
        "spr19_jpg",  "progr0_jpg", "progr1_jpg", "progr2_jpg", "touch_jpg",  "search_jpg"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // Every named image must exist in the manager and be 55 by 81, the size of the picture
        // label.
        const QImage* picture = images.GetImage(QString::fromStdString(name));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->size(), QSize(55, 81));
    }
}

}  // namespace
}  // namespace zt
