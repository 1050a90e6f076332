/*
 * Checks that QtCursorSink calls a registered cursor's factory only on the first request and
 * reuses the result afterwards. Setting the default shape, or a shape that was never registered,
 * unsets the cursor on the target widget.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include "core/qt_picture_services.h"

namespace zt {
namespace {

constexpr int kCrossShape = 7;

TEST(QtCursorSinkTest, DrawsAShapeOnlyWhenFirstAskedForAndKeepsIt) {
    QtCursorSink sink;
    int draws = 0;
    sink.RegisterCursor(kCrossShape, [&draws] {
        ++draws;
        return QCursor(Qt::CrossCursor);
    });
    // Registering a shape must not call the factory yet.
    EXPECT_EQ(draws, 0);

    QWidget window;
    QWidget picture(&window);  // a window keeps a shape set on it; a child gives it back
    sink.SetTarget(&picture);
    sink.SetCursor(kCrossShape);
    EXPECT_EQ(picture.cursor().shape(), Qt::CrossCursor);
    sink.SetCursor(kDefaultCursor);
    EXPECT_FALSE(picture.testAttribute(Qt::WA_SetCursor));
    sink.SetCursor(kCrossShape);
    EXPECT_EQ(picture.cursor().shape(), Qt::CrossCursor);
    // The second request for the shape reuses the first cursor, so the factory ran once.
    EXPECT_EQ(draws, 1);

    sink.SetCursor(kCrossShape + 1);
    EXPECT_FALSE(picture.testAttribute(Qt::WA_SetCursor)) << "an unknown shape is the default";
}

}  // namespace
}  // namespace zt
