// The boxes of the capture edits' items: rectangles with corners rounded as quarters of an
// 8 by 8 circle.

#include "editors/capture/captureBox.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace zt {
namespace {

TEST(CaptureBoxTest, ABoxHasTheCornersOfAnEightPixelCircleAlikeAtAllFourCorners) {
    const QColor ground(212, 208, 200);
    const QColor frame(Qt::black);
    const QColor inside(Qt::white);
    // A box of 20 by 23 at (1, 1) on a canvas of the edit's ground.
    QImage canvas(22, 25, QImage::Format_RGB32);
    canvas.fill(ground);
    {
        QPainter painter(&canvas);
        DrawRoundedBox(painter, QRect(1, 1, 20, 23), frame, inside);
    }
    // The top left corner, row by row from the box's top left pixel; the other corners are its
    // mirror images.
    const char* corner[] = {
        "...FF",
        ".FFii",
        ".Fiii",
        "Fiiii",
        "Fiiii",
    };
    const auto colourOf = [&](char pixel) {
        return pixel == '.' ? ground : pixel == 'F' ? frame : inside;
    };
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            const QColor wanted = colourOf(corner[row][column]);
            SCOPED_TRACE(::testing::Message() << "row " << row << ", column " << column);
            EXPECT_EQ(canvas.pixelColor(1 + column, 1 + row), wanted);
            EXPECT_EQ(canvas.pixelColor(20 - column, 1 + row), wanted);
            EXPECT_EQ(canvas.pixelColor(1 + column, 23 - row), wanted);
            EXPECT_EQ(canvas.pixelColor(20 - column, 23 - row), wanted);
        }
    }
    // Straight edges between the corners, and nothing drawn outside the box.
    EXPECT_EQ(canvas.pixelColor(10, 1), frame);
    EXPECT_EQ(canvas.pixelColor(1, 12), frame);
    EXPECT_EQ(canvas.pixelColor(10, 12), inside);
    EXPECT_EQ(canvas.pixelColor(0, 12), ground);
    EXPECT_EQ(canvas.pixelColor(21, 12), ground);
    EXPECT_EQ(canvas.pixelColor(10, 24), ground);
}

}  // namespace
}  // namespace zt
