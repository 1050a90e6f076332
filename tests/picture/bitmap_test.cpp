/*
 * Checks TBitmap's drawing against expected pixels, either as text masks of one colour or as whole
 * images drawn directly with QPainter. Shapes, lines and fills are expected to stop short of their
 * far edges. Flood fills are checked in both styles, and text is checked for staying inside its
 * rectangle. The graphical primitives are checked for scaling logical coordinates into their
 * owner's bitmap, for raising TBitmapMissing when they have no bitmap, and for painting a
 * placeholder.
 */
#include "picture/bitmap.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <array>
#include <string>

#include "picture_fixture.h"

namespace zt::testing {
namespace {

// The image's rows as text: '#' where the pixel has the colour, '.' elsewhere.
std::string Mask(TBitmap& bitmap, QColor colour) {
    // Each pixel is compared exactly with the colour, so anti-aliased shades count as '.'. A 6 x 5
    // bitmap gives five rows of six characters, each row ending in '\n'.
    const QImage& image = bitmap.Image();
    std::string rows;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            rows += image.pixelColor(x, y) == colour ? '#' : '.';
        }
        rows += '\n';
    }
    return rows;
}

TEST(BitmapTest, ShapesCoverUpToButNotIncludingTheirFarEdges) {
    struct Case {
        const char* name;
        void (*draw)(TBitmap&);
        const char* mask;
    };
    // A rectangle from (1, 1) to (5, 4) covers columns 1..4 and rows 1..3. Column 5 and row 4, its
    // far edges, stay empty.
    const Case cases[] = {
        {"rectangle outline",
         [](TBitmap& b) {
             b.Brush.Style = TBrushStyle::Clear;
             b.Rectangle(1, 1, 5, 4);
         },
         "......\n.####.\n.#..#.\n.####.\n......\n"},
        {"filled rectangle",
         [](TBitmap& b) {
             b.Pen.Style = TPenStyle::Clear;
             b.Brush.Color = Qt::black;
             b.FillRect(1, 1, 5, 4);
         },
         "......\n.####.\n.####.\n.####.\n......\n"},
        {"rectangle without pen is one pixel smaller",
         [](TBitmap& b) {
             b.Pen.Style = TPenStyle::Clear;
             b.Brush.Color = Qt::black;
             // Without a pen the fill stops one pixel earlier on each far edge, covering columns
             // 1..3 and rows 1..2.
             b.Rectangle(1, 1, 5, 4);
         },
         "......\n.###..\n.###..\n......\n......\n"},
        {"line leaves out its end point",
         [](TBitmap& b) {
             b.MoveTo(0, 2);
             b.LineTo(5, 2);
         },
         "......\n......\n#####.\n......\n......\n"},
        {"polyline leaves out its last point",
         [](TBitmap& b) {
             // The mask shows column 1 on rows 0..3 and row 3 on columns 1..3, so the end point
             // (4, 3) is left out.
             const std::array<QPoint, 3> points{QPoint(1, 0), QPoint(1, 3), QPoint(4, 3)};
             b.Polyline(points);
         },
         ".#....\n.#....\n.#....\n.###..\n......\n"},
        {"clear brush fills nothing",
         [](TBitmap& b) {
             b.Brush.Style = TBrushStyle::Clear;
             b.FillRect(0, 0, 6, 5);
         },
         "......\n......\n......\n......\n......\n"},
    };
    for (const Case& c : cases) {
        // A fresh bitmap for each case keeps one drawing from reaching the next; the clear-brush
        // case shows it starts with no black.
        TBitmap bitmap(6, 5);
        c.draw(bitmap);
        EXPECT_EQ(Mask(bitmap, Qt::black), c.mask) << c.name;
    }
}

TEST(BitmapTest, FloodFillFillsTheAreaOfTheColourOrUpToTheBorder) {
    TBitmap bitmap(7, 5);
    bitmap.Brush.Style = TBrushStyle::Clear;
    bitmap.Rectangle(0, 0, 5, 5);  // a black box with a white inside, white right of it
    bitmap.Brush = {Qt::black, TBrushStyle::Solid};
    // A Surface fill replaces the connected white area holding (2, 2). The box's black outline
    // bounds it, so columns 0..4 end up black and the white columns 5..6 stay untouched.
    bitmap.FloodFill(2, 2, Qt::white, TFloodFillStyle::Surface);
    EXPECT_EQ(Mask(bitmap, Qt::black), "#####..\n#####..\n#####..\n#####..\n#####..\n");

    TBitmap bordered(7, 5);
    bordered.Brush.Style = TBrushStyle::Clear;
    bordered.Pen.Color = Qt::red;
    bordered.Rectangle(0, 0, 5, 5);
    bordered.Brush = {Qt::blue, TBrushStyle::Solid};
    // A Border fill spreads until it meets red, so only the inside (columns 1..3, rows 1..3) turns
    // blue.
    bordered.FloodFill(2, 2, Qt::red, TFloodFillStyle::Border);
    EXPECT_EQ(Mask(bordered, Qt::blue), ".......\n.###...\n.###...\n.###...\n.......\n");
    // A point outside the picture, or a fill with the colour already there, changes nothing.
    bordered.FloodFill(9, 2, Qt::red, TFloodFillStyle::Border);
    // The bitmap is 7 wide, so x = 9 lies outside it, and this fill finds blue already at the
    // point.
    bordered.FloodFill(2, 2, Qt::blue, TFloodFillStyle::Surface);
    EXPECT_EQ(Mask(bordered, Qt::blue), ".......\n.###...\n.###...\n.###...\n.......\n");
}

TEST(BitmapTest, TextIsCutToItsRectangle) {
    TBitmap bitmap(40, 20);
    bitmap.Font.Size = 10;
    bitmap.DrawText(QStringLiteral("A very long caption that cannot fit"), {5, 5, 25, 15},
                    kTextCenter | kTextVCenter | kTextSingleLine | kTextWordEllipsis);
    const QImage& image = bitmap.Image();
    bool inked = false;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The rectangle's right and bottom edges are exclusive: ink may fall only on x 5..24
            // and y 5..14.
            const bool inside = x >= 5 && x < 25 && y >= 5 && y < 15;
            if (image.pixelColor(x, y) != Qt::white) {
                EXPECT_TRUE(inside) << x << "," << y;
                inked = true;
            }
        }
    }
    // Without this check, a call that drew nothing would pass the loop above.
    EXPECT_TRUE(inked);
    EXPECT_GT(bitmap.TextWidth(QStringLiteral("WW")), bitmap.TextWidth(QStringLiteral("W")));
}

TEST(BitmapTest, RoundRectanglesCopiedFromTheirCornersMatchOnesDrawnWhole) {
    struct Case {
        int x1, y1, x2, y2, corner;
        bool filled;
    };
    for (const Case& c :
         {Case{1, 1, 65, 65, 10, true}, Case{0, 0, 99, 99, 10, true}, Case{3, 2, 40, 70, 10, false},
          Case{1, 1, 32, 32, 5, true}, Case{2, 2, 21, 19, 10, true}, Case{0, 0, 64, 30, 20, true},
          Case{5, 5, 12, 12, 10, true}}) {
        // The reference image is drawn by QPainter with a zero-width (cosmetic) pen and a corner
        // radius of half the corner size.
        QImage whole(110, 110, QImage::Format_RGB32);
        whole.fill(Qt::white);
        {
            QPainter painter(&whole);
            painter.setPen(QPen(Qt::blue, 0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
            painter.setBrush(c.filled ? QBrush(QColor(240, 240, 240)) : QBrush(Qt::NoBrush));
            // The width and height subtract 1 because a QPainter outline covers x..x+width. For
            // (1, 1, 65, 65), QRect(1, 1, 63, 63) spans pixels 1..64, matching RoundRect's
            // exclusive far edge.
            painter.drawRoundedRect(QRect(c.x1, c.y1, c.x2 - c.x1 - 1, c.y2 - c.y1 - 1),
                                    c.corner / 2.0, c.corner / 2.0);
        }
        TBitmap bitmap(110, 110);
        bitmap.Pen.Color = Qt::blue;
        bitmap.Brush = {QColor(240, 240, 240), c.filled ? TBrushStyle::Solid : TBrushStyle::Clear};
        bitmap.RoundRect(c.x1, c.y1, c.x2, c.y2, c.corner, c.corner);
        EXPECT_EQ(bitmap.Image(), whole) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    }
}

class PrimitiveDrawingTest : public ::testing::Test {
  protected:
    PictureServices services;
};

TEST_F(PrimitiveDrawingTest, RoundCornersKeepTheirPixelSizeAtEveryScale) {
    for (const double scale : {0.5, 1.0, 1.5}) {
        TestModule module(services.context, 100, 100, scale);
        module.GetPen().Color = Qt::black;
        module.GetBrush().Style = TBrushStyle::Clear;
        module.DrawRoundRect(0, 0, 100, 100, 10, 10);
        const QImage& image = module.Bitmap()->Image();
        // At scales 0.5, 1.0 and 1.5 the side is 50, 100 and 150 pixels.
        const int side = RoundHalfEven(100 * scale);
        // The straight edge starts 5 pixels (half the corner) from the corner at every zoom.
        EXPECT_NE(image.pixelColor(1, 0), Qt::black) << scale;
        EXPECT_EQ(image.pixelColor(6, 0), Qt::black) << scale;
        // This pixel mirrors pixel 6, measured from the far pixel at side - 1.
        EXPECT_EQ(image.pixelColor(side - 7, 0), Qt::black) << scale;
        EXPECT_NE(image.pixelColor(side - 2, 0), Qt::black) << scale;
    }
}

TEST_F(PrimitiveDrawingTest, LogicalRectanglesLandAtScaledPixelsOfTheOwnersBitmap) {
    TestModule module(services.context, 20, 10, 1.5);
    TAbstractGraphicalPrimitive child(TChildOf{module});
    child.SetLeft(5);
    child.GetBrush() = {Qt::black, TBrushStyle::Solid};
    child.FillRectangle(0, 0, 3, 2);  // pixels 8 .. 11 (round(7.5), round(12)), rows 0 .. 2
    const QImage& image = module.Bitmap()->Image();
    // Columns 6 and 7 and columns 12 and 13 lie just outside the expected span on either side.
    for (int x = 6; x < 14; ++x) {
        EXPECT_EQ(image.pixelColor(x, 1) == Qt::black, x >= 8 && x < 12) << x;
    }
    EXPECT_NE(image.pixelColor(9, 3), Qt::black);
    child.SetFontSize(10);
    // The font size is scaled like the coordinates: 10 x 1.5 = 15.
    EXPECT_EQ(child.GetFont().Size, 15);
}

TEST_F(PrimitiveDrawingTest, DrawingWithoutBitmapRaisesBitmapIsMissing) {
    TAbstractGraphicalPrimitive orphan(services.context);
    orphan.SetWidth(10);
    orphan.SetHeight(10);
    // A try block is used so the message text can be checked as well as the exception type.
    try {
        orphan.GetPen();
        FAIL() << "no exception";
    } catch (const TBitmapMissing& error) {
        EXPECT_STREQ(error.what(), "Bitmap is missing");
    }
    EXPECT_THROW(orphan.Draw(), TBitmapMissing);
    // Repainting something that has nowhere to draw does nothing.
    EXPECT_NO_THROW(orphan.Repaint());
}

TEST_F(PrimitiveDrawingTest, PlaceholderIsAWhiteBoxWithARedFrameAndDiagonals) {
    TestModule module(services.context, 10, 10);
    module.Repaint();
    const QImage& image = module.Bitmap()->Image();
    const QColor red(255, 0, 0);
    // The corner and the middle of the right edge lie on the frame, (5, 5) lies where the
    // diagonals cross, and (2, 6) lies off the frame and both diagonals.
    EXPECT_EQ(image.pixelColor(0, 0), red);
    EXPECT_EQ(image.pixelColor(9, 5), red);
    EXPECT_EQ(image.pixelColor(5, 5), red);
    EXPECT_EQ(image.pixelColor(2, 6), QColor(Qt::white));
}

}  // namespace
}  // namespace zt::testing
