#include "picture/geometry.h"

#include <gtest/gtest.h>

#include "picture/colours.h"
#include "picture_fixture.h"

namespace zt::testing {
namespace {

TEST(RoundHalfEvenTest, TiesGoToTheEvenNeighbour) {
    struct Case {
        double value;
        int rounded;
    };
    for (const Case& c : {Case{2.5, 2}, Case{3.5, 4}, Case{4.5, 4}, Case{7.5, 8}, Case{49.5, 50},
                          Case{-2.5, -2}, Case{-3.5, -4}, Case{2.4999, 2}, Case{2.5001, 3},
                          Case{1e12, 2147483647}, Case{-1e12, -2147483647 - 1}}) {
        EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
    }
}

class GeometryTest : public ::testing::Test {
  protected:
    PictureServices services;
};

TEST_F(GeometryTest, ChildPixelsFollowTheScaleWithEveryValueRoundedOnItsOwn) {
    // Each case: a module at a scale, holding a child at (left, top) of width x height.
    struct Case {
        double scale;
        int left, top, width, height;
        TRect bounds;  // pixel bounds relative to the module
    };
    for (const Case& c : {
             Case{1.5, 5, 0, 3, 1, {8, 0, 12, 2}},            // round(7.5) = 8, + round(4.5) = 4
             Case{0.75, 66, 66, 66, 66, {50, 50, 100, 100}},  // 49.5 -> 50 both ways
             Case{0.75, 10, 32, 66, 66, {8, 24, 58, 74}},     // 7.5 -> 8
             Case{0.5, 5, 3, 5, 3, {2, 2, 4, 4}},             // 2.5 -> 2, 1.5 -> 2
             Case{1.0, -4, 7, 10, 10, {-4, 7, 6, 17}},
         }) {
        TestModule module(services.context, 200, 200, c.scale);
        TAbstractGraphicalPrimitive child(TChildOf{module});
        child.SetLeft(c.left);
        child.SetTop(c.top);
        child.SetWidth(c.width);
        child.SetHeight(c.height);
        EXPECT_EQ(child.GetPixelBounds(), c.bounds) << c.scale << " " << c.left;
        EXPECT_EQ(child.PixelX(), c.bounds.Left);
        EXPECT_EQ(child.PixelY(), c.bounds.Top);
    }
}

TEST_F(GeometryTest, ChildBeforeItsPositionDrawsAtTheOwnerOrigin) {
    TestModule module(services.context, 100, 100);
    TAbstractGraphicalPrimitive middle(TChildOf{module});
    middle.SetLeft(20);
    middle.SetTop(10);
    TAbstractGraphicalPrimitive inner(TChildOf{middle});
    EXPECT_EQ(inner.PixelX(), 0);
    inner.SetLeft(5);
    inner.SetTop(1);
    // A non-owner's pixel origin adds up to the nearest bitmap owner.
    EXPECT_EQ(inner.PixelX(), 25);
    EXPECT_EQ(inner.PixelY(), 11);
    EXPECT_EQ(inner.Bitmap(), module.Bitmap());
    EXPECT_EQ(&inner.Root(), &module);
}

TEST_F(GeometryTest, LocalToAbsoluteAddsEveryAncestorsPixelPosition) {
    TestModule module(services.context, 400, 300, 1.5);
    module.SetPixelLeft(85);  // placed right of an 85-pixel module
    TAbstractGraphicalPrimitive key(TChildOf{module});
    key.SetLeft(76);
    key.SetTop(32);
    EXPECT_EQ(module.Left(), 57);   // round(85 / 1.5) = round(56.67)
    EXPECT_EQ(module.PixelX(), 0);  // an owner draws at its bitmap's origin
    // Module at round(57 x 1.5) = 86 (ties to even), key at 114 and 48.
    EXPECT_EQ(key.AbsoluteOrigin(), (TPoint{86 + 114, 48}));
    EXPECT_EQ(key.LocalToAbsolute({0, 0, 66, 66}), (TRect{200, 48, 299, 147}));
}

TEST_F(GeometryTest, SetPixelLeftOfAChildMovesItsDrawingOrigin) {
    TestModule module(services.context, 400, 300, 0.75);
    TAbstractGraphicalPrimitive child(TChildOf{module});
    child.SetPixelLeft(31);
    EXPECT_EQ(child.Left(), 41);  // round(41.33)
    EXPECT_EQ(child.PixelX(), 31);
    EXPECT_EQ(child.GetPixelLeft(), 31);  // round(30.75)
}

TEST_F(GeometryTest, ScaleReachesEveryChildAndRenewsOwnBitmaps) {
    TestModule module(services.context, 100, 50);
    TAbstractGraphicalPrimitive child(TChildOf{module});
    child.SetLeft(10);
    TBitmap* bitmap = module.Bitmap();
    module.SetScale(1.5);
    EXPECT_EQ(module.Bitmap(), bitmap);  // the same object, which children keep reaching
    EXPECT_EQ(bitmap->Width(), 150);
    EXPECT_EQ(bitmap->Height(), 75);
    EXPECT_EQ(child.Scale(), 1.5);
    EXPECT_EQ(child.PixelX(), 15);
    // A zoom of zero never reaches the primitives.
    module.SetScale(0.0);
    module.SetScale(-1.0);
    EXPECT_EQ(module.Scale(), 1.5);
}

TEST(PictureColoursTest, DeepScreensGetPaleHoverShallowOnesYellow) {
    EXPECT_EQ(ChoosePictureColours(32).Hot, QColor(224, 224, 255));
    EXPECT_EQ(ChoosePictureColours(16).Face, QColor(240, 240, 240));
    EXPECT_EQ(ChoosePictureColours(15).Hot, QColor(255, 255, 0));
    EXPECT_EQ(ChoosePictureColours(8).Dark, QColor(128, 128, 128));
}

}  // namespace
}  // namespace zt::testing
