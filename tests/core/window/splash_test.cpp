/*
 * Builds the splash window from the picture decoded at TfrmSplash::kSize and checks that its label
 * imgLogo holds a pixmap of the window's size covering the whole window.
 */
#include "core/window/splash.h"

#include <gtest/gtest.h>

#include <QLabel>

#include "core/window/img_manager.h"

namespace zt {
namespace {

TEST(SplashTest, ShowsThePictureAtTheWindowsSize) {
    const TImageManager images;
    const TfrmSplash splash(
        images.DecodeAtSize(QString::fromLatin1(TfrmSplash::kPictureName), TfrmSplash::kSize),
        QStringLiteral("www.example.com"));
    const auto* picture = splash.findChild<QLabel*>(QStringLiteral("imgLogo"));
    ASSERT_NE(picture, nullptr);
    ASSERT_FALSE(picture->pixmap().isNull());
    EXPECT_EQ(picture->pixmap().size(), splash.size());
    EXPECT_EQ(picture->geometry(), splash.rect());
}

}  // namespace
}  // namespace zt
