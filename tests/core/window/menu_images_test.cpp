/*
 * Checks the list of menu pictures behind MenuImage. Each index from 0 below kMenuImageCount must
 * give an icon at 16 and 32 pixels whose 16-pixel picture is not blank and differs from every
 * earlier one. Indexes outside that range must give a null icon.
 */
#include "core/window/menu_images.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <vector>

namespace zt {
namespace {

// Returns true at the first pixel with nonzero alpha; a fully transparent or empty image gives
// false.
bool HasVisiblePixels(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0) {
                return true;
            }
        }
    }
    return false;
}

TEST(MenuImageTest, EveryIndexOfTheListHasAPictureOfItsOwnAtBothDensities) {
    std::vector<QImage> seen;
    for (int index = 0; index < kMenuImageCount; ++index) {
        const QIcon icon = MenuImage(index);
        ASSERT_FALSE(icon.isNull()) << index;
        EXPECT_EQ(icon.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32)})) << index;
        const QImage picture = icon.pixmap(QSize(16, 16), 1.0).toImage();
        EXPECT_TRUE(HasVisiblePixels(picture)) << index;
        // Each picture is compared with all earlier ones, so two indexes sharing one picture are
        // both named.
        for (std::size_t other = 0; other < seen.size(); ++other) {
            EXPECT_NE(picture, seen[other]) << index << " looks like " << other;
        }
        seen.push_back(picture);
    }
}

TEST(MenuImageTest, IndexesOutsideTheListHaveNoPicture) {
    // -1 and kMenuImageCount sit just outside either end of the range.
    for (const int index : {-1, kMenuImageCount, 1000}) {
        EXPECT_TRUE(MenuImage(index).isNull()) << index;
    }
}

}  // namespace
}  // namespace zt
