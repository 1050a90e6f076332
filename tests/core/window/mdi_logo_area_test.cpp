#include "core/window/mdi_logo_area.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPalette>

namespace zt {
namespace {

// The logo as the area shows it, once it has been drawn: the bottom right corner of a grab of
// the whole area.
QImage ShownLogo(MdiLogoArea& area) {
    area.viewport()->grab();
    QCoreApplication::processEvents();
    const QImage shot = area.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QSize logo(210, 230);
    return shot.copy(
        QRect(QPoint(shot.width() - logo.width(), shot.height() - logo.height()), logo));
}

TEST(MdiLogoAreaTest, ShowsTheLogoInItsBackgroundColourAndFollowsAChangeOfIt) {
    MdiLogoArea area;
    area.resize(400, 320);
    const QColor first = area.palette().color(QPalette::Dark);
    EXPECT_EQ(ShownLogo(area), MdiLogoArea::DrawLogo(first));

    QPalette palette = area.palette();
    const QColor second(40, 90, 60);
    palette.setColor(QPalette::Dark, second);
    area.setPalette(palette);
    EXPECT_EQ(ShownLogo(area), MdiLogoArea::DrawLogo(second));
}

}  // namespace
}  // namespace zt
