#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "picture/picturePainter.h"
#include "picture_fixture.h"

namespace zt::testing {
namespace {

TEST(PicturePainterTest, ModulesAreCopiedOneToOneAndTheRestIsBackground) {
    PictureServices services;
    TestProject project(services.context);
    TestMasterController& master = project.AddMaster();      // 85 x 590
    TestMatrixController& matrix = project.AddMatrix(2, 2);  // 152 x 194
    project.Relayout();
    master.Primitive()->Repaint();
    matrix.Body().Repaint();
    // Marks two pixels of the matrix: (0, 0), and (50, 20), which a window scrolled by
    // (50, 20) shows where it shows (0, 0) unscrolled.
    matrix.Body().Bitmap()->Brush = {Qt::green, TBrushStyle::Solid};
    matrix.Body().Bitmap()->FillRect(0, 0, 1, 1);
    matrix.Body().Bitmap()->FillRect(50, 20, 51, 21);

    const QColor background(Qt::magenta);
    for (const TPoint scroll : {TPoint{0, 0}, TPoint{50, 20}}) {
        QImage window(300, 250, QImage::Format_RGB32);
        window.fill(Qt::cyan);  // nothing in the picture has this colour
        QPainter painter(&window);
        PaintPicture(painter, project, {0, 0, 300, 250}, scroll, background);
        painter.end();
        const int matrixLeft = 85 - scroll.X;
        EXPECT_EQ(window.pixelColor(85, 0), QColor(Qt::green));
        EXPECT_EQ(window.pixelColor(matrixLeft + 152, 5), background);  // right of the content
        EXPECT_EQ(window.pixelColor(matrixLeft + 10, 194 - scroll.Y), background);  // below it
        EXPECT_NE(window.pixelColor(matrixLeft - 1, 240), background);  // the taller master
        for (int x = 0; x < 300; ++x) {
            EXPECT_NE(window.pixelColor(x, 100), QColor(Qt::cyan)) << x;  // nothing left over
        }
    }
}

TEST(PicturePainterTest, BandIsAOnePixelBlackFrame) {
    QImage window(10, 10, QImage::Format_RGB32);
    window.fill(Qt::white);
    QPainter painter(&window);
    PaintBandFrame(painter, {2, 2, 6, 5});
    painter.end();
    EXPECT_EQ(window.pixelColor(2, 2), QColor(Qt::black));
    EXPECT_EQ(window.pixelColor(5, 4), QColor(Qt::black));
    EXPECT_EQ(window.pixelColor(6, 4), QColor(Qt::white));
    EXPECT_EQ(window.pixelColor(3, 3), QColor(Qt::white));
}

}  // namespace
}  // namespace zt::testing
