/*
 * Tests TImageManager, which finds a picture by a name whose suffix part chooses the decoder, and
 * caches the decoded image whatever the case of the name. DecodeAtSize decodes the file again at a
 * requested size without changing that cache. The fixture writes one valid JPEG, one valid BMP and
 * two files that must fail to decode into a temporary directory that serves as the prefix. A
 * default-constructed manager finds the program's own pictures.
 */
#include "core/window/img_manager.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace zt {
namespace {

class ImageManagerTest : public ::testing::Test {
protected:
    // An 8x6 solid red picture is saved under upper-case names, while the tests ask for them in
    // lower case.
    void SetUp() override {
        QImage picture(8, 6, QImage::Format_RGB32);
        picture.fill(Qt::red);
        ASSERT_TRUE(picture.save(dir_.filePath(QStringLiteral("PHOTO_JPG")), "JPG"));
        ASSERT_TRUE(picture.save(dir_.filePath(QStringLiteral("ICON_BMP")), "BMP"));
        // A bitmap stored under a JPEG name: the name decides the decoder, so it fails.
        ASSERT_TRUE(picture.save(dir_.filePath(QStringLiteral("WRONG_JPG")), "BMP"));
        // Bytes that do not form a decodable JPEG, under a JPEG name.
        QFile broken(dir_.filePath(QStringLiteral("BROKEN_JPG")));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("\xFF\xD8\xFF not really a jpeg");
    }
    // The prefix is passed with its trailing slash.
    QString Prefix() const { return dir_.path() + QLatin1Char('/'); }
    QTemporaryDir dir_;
};

TEST_F(ImageManagerTest, DecodesByNameAndCachesWithoutRegardToCase) {
    TImageManager images(Prefix());
    const QImage* photo = images.GetImage(QStringLiteral("photo_jpg"));
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->size(), QSize(8, 6));
    // The same pointer for the upper-case name shows the image came from the cache and was not
    // decoded again.
    EXPECT_EQ(images.GetImage(QStringLiteral("PHOTO_JPG")), photo);
    EXPECT_NE(images.GetImage(QStringLiteral("icon_bmp")), nullptr);
}

TEST_F(ImageManagerTest, MissingShortOrUndecodableNamesGiveNothing) {
    TImageManager images(Prefix());
    // A name too short to carry a suffix part, a missing file, a broken JPEG and a BMP under a
    // JPEG name each give null.
    EXPECT_EQ(images.GetImage(QStringLiteral("abcd")), nullptr);
    EXPECT_EQ(images.GetImage(QStringLiteral("missing_jpg")), nullptr);
    EXPECT_EQ(images.GetImage(QStringLiteral("broken_jpg")), nullptr);
    EXPECT_EQ(images.GetImage(QStringLiteral("wrong_jpg")), nullptr);
}

TEST_F(ImageManagerTest, DecodesAtAnAskedSizeWithoutTouchingTheCache) {
    TImageManager images(Prefix());
    const QImage* photo = images.GetImage(QStringLiteral("photo_jpg"));
    ASSERT_NE(photo, nullptr);
    // Asking for the original 8x6 size also returns a separate decoded copy.
    for (const QSize size : {QSize(4, 3), QSize(16, 12), QSize(8, 6)}) {
        const QImage decoded = images.DecodeAtSize(QStringLiteral("photo_jpg"), size);
        EXPECT_EQ(decoded.size(), size);
        // The centre pixel is compared with thresholds, not exact values, so JPEG loss and scaling
        // still pass.
        const QColor middle = decoded.pixelColor(size.width() / 2, size.height() / 2);
        EXPECT_GT(middle.red(), 240) << "the red picture stays red";
        EXPECT_LT(middle.green(), 16);
    }
    // The cached pointer and its 8x6 size stay the same after the sized decodes.
    EXPECT_EQ(images.GetImage(QStringLiteral("PHOTO_JPG")), photo);
    EXPECT_EQ(photo->size(), QSize(8, 6));
    // A failing sized decode gives a null QImage, not an exception.
    for (const char* name : {"abcd", "missing_jpg", "broken_jpg", "wrong_jpg"}) {
        EXPECT_TRUE(images.DecodeAtSize(QString::fromLatin1(name), QSize(4, 3)).isNull()) << name;
    }
}

// Without a prefix, the manager finds the pictures the program carries, including the link icons
// and the search picture that the startup tests look up.
TEST(ProgramPicturesTest, TheProgramCarriesItsOwnPictures) {
    TImageManager images;
    for (const char* name : {"splashlogo_jpg", "search_jpg", "ps2_bmp", "usb_bmp", "rs485_bmp",
                             "fpback_bmp"}) {
        EXPECT_NE(images.GetImage(QString::fromLatin1(name)), nullptr) << name;
    }
}

}  // namespace
}  // namespace zt
