/*
 * Paints the fingerprint and touch-key guidance pictures with QPainter onto 55 x 81 white images.
 * Shared helpers draw the sensor, a fingertip with ridge arcs, arrows and status marks. Each
 * picture function combines them inside Picture, which makes the canvas, turns on antialiasing and
 * runs a drawing callable. ModulePictures maps resource names to callables, some of them lambdas
 * that bind arguments for MoveFinger and Transfer, so each image is drawn only when its callable
 * runs.
 */
#include "module_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

namespace {

// Pictures are drawn at these pixel sizes with no scaling, so every coordinate below is a pixel.
constexpr int kWidth = 55;
constexpr int kHeight = 81;

const QColor kSkin(236, 196, 164);
const QColor kSkinEdge(170, 118, 86);
const QColor kRidge(196, 142, 108);
const QColor kSensorBody(70, 76, 88);
const QColor kSensorGlass(120, 170, 210);
const QColor kArrow(30, 90, 180);
const QColor kGood(20, 140, 50);
const QColor kBad(210, 30, 30);

// RGB32 has no alpha, so unlike the menu pictures these are opaque on white.
QImage Canvas() {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The scanner seen from the side: a dark body with its glass window on top.
void DrawSensor(QPainter& p, bool dirty = false) {
    p.setPen(QPen(QColor(40, 44, 52), 1));
    p.setBrush(kSensorBody);
    // Body from y 62 to 77; the glass, drawn after it, runs from y 59 to 63 and so overlaps the
    // body's top by one pixel.
    p.drawRoundedRect(QRectF(6, 62, 43, 15), 3, 3);
    p.setBrush(kSensorGlass);
    p.drawRect(QRectF(13, 59, 29, 4));
    if (dirty) {
        // The stains have no outline and an alpha of 200 of 255; when dirty the painter is left
        // with NoPen, so a caller sets a pen before its next stroke.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(120, 96, 60, 200));
        p.drawEllipse(QPointF(20, 60), 3, 1.5);
        p.drawEllipse(QPointF(33, 61), 4, 1.5);
    }
}

// A fingertip seen from below the nail, its pad facing the viewer, with the print's ridges.
// bottom: where the tip ends; centreX: where it stands.
void DrawFinger(QPainter& p, double centreX, double bottom, bool smudged = false) {
    // The pad is 22 by 44 and ends at bottom; the outline starts 64 above bottom, so at bottom 59
    // it begins at y -5, above the canvas, and the finger seems to reach in from the top.
    const QRectF pad(centreX - 11, bottom - 44, 22, 44);
    QPainterPath finger;
    finger.moveTo(pad.left(), pad.top() - 20);
    finger.lineTo(pad.left(), pad.bottom() - 11);
    // A half circle of radius 11 from the left side round to the right, with its lowest point at
    // bottom.
    finger.arcTo(QRectF(pad.left(), pad.bottom() - 22, 22, 22), 180, 180);
    finger.lineTo(pad.right(), pad.top() - 20);
    p.setPen(QPen(kSkinEdge, 1.2));
    p.setBrush(kSkin);
    p.drawPath(finger);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(smudged ? QColor(150, 120, 100) : kRidge, smudged ? 2.2 : 0.9));
    const QPointF core(centreX, bottom - 16);
    for (int ring = 1; ring <= 5; ++ring) {
        const double rx = 1.8 * ring;
        const double ry = 2.6 * ring;
        // Five arcs with radii 1.8 by 2.6 times the ring, the outer one 9 by 13, centred 16 above
        // the tip; Qt takes angles in sixteenths of a degree, so starting at 20° and sweeping 320°
        // leaves a gap from -20° to 20° on the right.
        p.drawArc(QRectF(core.x() - rx, core.y() - ry, 2 * rx, 2 * ry), 20 * 16, 320 * 16);
    }
}

// A bold arrow from one point to another.
void DrawArrow(QPainter& p, QPointF from, QPointF to, const QColor& colour = kArrow) {
    p.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    const double angle = std::atan2(to.y() - from.y(), to.x() - from.x());
    const double head = 6;
    // The two barbs sit 6 pixels back from the tip, 0.5 radian (about 29°) either side of the
    // shaft's direction; the painter is left with NoPen and the arrow's colour as brush.
    const QPointF left(to.x() - head * std::cos(angle - 0.5), to.y() - head * std::sin(angle - 0.5));
    const QPointF right(to.x() - head * std::cos(angle + 0.5),
                        to.y() - head * std::sin(angle + 0.5));
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(QPolygonF({to, left, right}));
}

void DrawTick(QPainter& p) {
    p.setPen(QPen(kGood, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(35, 13), QPointF(41, 20), QPointF(51, 5)}));
}

// Each stroke spans size either way from the centre, so size 6 makes a 12-pixel cross.
void DrawCross(QPainter& p, QPointF centre, double size) {
    p.setPen(QPen(kBad, 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre + QPointF(-size, -size), centre + QPointF(size, size));
    p.drawLine(centre + QPointF(-size, size), centre + QPointF(size, -size));
}

void DrawExclamation(QPainter& p, QPointF centre) {
    p.setPen(QPen(QColor(200, 120, 0), 1));
    p.setBrush(QColor(255, 200, 40));
    p.drawPolygon(QPolygonF({centre + QPointF(0, -9), centre + QPointF(9, 7),
                             centre + QPointF(-9, 7)}));
    p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre + QPointF(0, -4), centre + QPointF(0, 1));
    // With a 2-pixel round-cap pen the point becomes a round dot below the bar.
    p.drawPoint(centre + QPointF(0, 4.5));
}

template <typename Draw>
QImage Picture(Draw draw) {
    // Every picture passes through here, so the white canvas and antialiasing are common to all;
    // draw may be any callable taking the painter, capturing lambdas included.
    QImage image = Canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return image;
}

QImage GoodImage() {
    return Picture([](QPainter& p) {
        DrawSensor(p);
        DrawFinger(p, 22, 46);
        DrawTick(p);
    });
}

QImage NoFinger() {
    return Picture([](QPainter& p) {
        DrawSensor(p);
        p.setPen(QPen(QColor(150, 150, 160), 1.2, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(16, 16, 22, 40), 10, 10);
        DrawCross(p, QPointF(27, 36), 6);
    });
}

QImage PressHarder() {
    return Picture([](QPainter& p) {
        DrawSensor(p);
        // At bottom 59 the tip meets the glass's top edge.
        DrawFinger(p, 27.5, 59);
        DrawArrow(p, QPointF(8, 14), QPointF(8, 40));
        DrawArrow(p, QPointF(47, 14), QPointF(47, 40));
    });
}

// The finger beside its place, with an arrow to where it belongs.
QImage MoveFinger(QPointF offset, QPointF arrowFrom, QPointF arrowTo) {
    return Picture([=](QPainter& p) {
        DrawSensor(p);
        p.setPen(QPen(QColor(150, 150, 160), 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        // The dashed rectangle is exactly the pad DrawFinger gives at centre 27.5 and bottom 59 (x
        // 16.5 to 38.5, y 15 to 59), so offset is how far the finger stands from its place.
        p.drawRoundedRect(QRectF(16.5, 15, 22, 44), 10, 10);
        DrawFinger(p, 27.5 + offset.x(), 59 + offset.y());
        DrawArrow(p, arrowFrom, arrowTo);
    });
}

QImage BadQuality() {
    return Picture([](QPainter& p) {
        DrawSensor(p);
        DrawFinger(p, 24, 59, true);
        DrawExclamation(p, QPointF(44, 14));
    });
}

QImage PutFinger() {
    return Picture([](QPainter& p) {
        DrawSensor(p);
        // The tip at y 40 hovers 19 pixels above the glass.
        DrawFinger(p, 27.5, 40);
        DrawArrow(p, QPointF(46, 30), QPointF(46, 54));
    });
}

QImage RemoveFinger() {
    return Picture([](QPainter& p) {
        DrawSensor(p);
        DrawFinger(p, 24, 59);
        DrawArrow(p, QPointF(46, 50), QPointF(46, 14));
    });
}

QImage ScanFailed() {
    return Picture([](QPainter& p) {
        DrawSensor(p);
        DrawFinger(p, 22, 46, true);
        DrawCross(p, QPointF(43, 12), 6);
    });
}

QImage CleanSensor() {
    return Picture([](QPainter& p) {
        DrawSensor(p, true);
        // A cloth wiping the glass.
        p.setPen(QPen(QColor(40, 100, 150), 1));
        p.setBrush(QColor(120, 200, 240));
        p.drawPolygon(QPolygonF({QPointF(14, 44), QPointF(38, 38), QPointF(42, 52),
                                 QPointF(18, 57)}));
        DrawArrow(p, QPointF(10, 30), QPointF(44, 22));
    });
}

QImage KeepFinger() {
    return Picture([](QPainter& p) {
        DrawSensor(p);
        DrawFinger(p, 24, 59);
        // An hourglass: stay until it has run.
        p.setPen(QPen(QColor(90, 60, 20), 1.2));
        p.setBrush(QColor(250, 220, 140));
        p.drawPolygon(QPolygonF({QPointF(40, 4), QPointF(52, 4), QPointF(46, 12)}));
        p.drawPolygon(QPolygonF({QPointF(40, 20), QPointF(52, 20), QPointF(46, 12)}));
    });
}

// Data on its way from the computer to the keyboard: a packet at one of three places.
QImage Transfer(int frame) {
    return Picture([frame](QPainter& p) {
        // The computer's screen at the top, the keyboard at the bottom.
        p.setPen(QPen(QColor(40, 44, 52), 1.2));
        p.setBrush(QColor(210, 220, 235));
        p.drawRoundedRect(QRectF(10, 3, 35, 22), 2, 2);
        p.setBrush(QColor(60, 120, 200));
        p.drawRect(QRectF(13, 6, 29, 16));
        p.setBrush(QColor(210, 214, 222));
        p.drawRoundedRect(QRectF(4, 60, 47, 17), 3, 3);
        p.setBrush(Qt::white);
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 6; ++column) {
                p.drawRect(QRectF(7 + column * 7.2, 63 + row * 6.5, 5.5, 4.5));
            }
        }
        p.setPen(QPen(QColor(160, 160, 170), 2, Qt::DotLine));
        p.drawLine(QPointF(27.5, 27), QPointF(27.5, 58));
        p.setPen(QPen(QColor(20, 90, 40), 1));
        for (int step = 0; step < 3; ++step) {
            p.setBrush(step == frame ? QColor(40, 190, 80) : QColor(220, 235, 225));
            // Slots at y 29, 39 and 49 sit on the line at x 27.5, the canvas's middle; only the
            // slot equal to frame is lit, so a frame outside 0 to 2 lights none.
            p.drawRoundedRect(QRectF(21.5, 29 + step * 10, 12, 7), 2, 2);
        }
    });
}

QImage TouchKey() {
    return Picture([](QPainter& p) {
        // The reader's socket below, the key on its fob coming down to it.
        p.setPen(QPen(QColor(40, 44, 52), 1));
        p.setBrush(kSensorBody);
        p.drawRoundedRect(QRectF(8, 64, 39, 13), 3, 3);
        QRadialGradient socket(QPointF(27.5, 64), 12);
        socket.setColorAt(0, QColor(230, 230, 235));
        socket.setColorAt(1, QColor(120, 124, 132));
        p.setBrush(socket);
        p.drawEllipse(QPointF(27.5, 64), 11, 4);
        p.setBrush(QColor(40, 110, 190));
        p.drawRoundedRect(QRectF(20, 6, 15, 26), 5, 5);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(27.5, 11), 2.5, 2.5);
        // The gradient's centre sits up and left of the disc's centre (27.5, 40), so the highlight
        // is off-centre.
        QRadialGradient metal(QPointF(25, 38), 10);
        metal.setColorAt(0, QColor(250, 250, 252));
        metal.setColorAt(1, QColor(130, 134, 142));
        p.setBrush(metal);
        p.drawEllipse(QPointF(27.5, 40), 10, 10);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(100, 104, 112), 1));
        p.drawEllipse(QPointF(27.5, 40), 6.5, 6.5);
        DrawArrow(p, QPointF(46, 36), QPointF(46, 58));
    });
}

}  // namespace

std::vector<NamedPicture> ModulePictures() {
    // Each call of draw makes a fresh image; the lambdas bind MoveFinger's offset and arrow and
    // Transfer's frame, e.g. offset (0, -14) puts the tip at y 45, above its place, with an arrow
    // pointing down.
    return {
        {"SPR0_JPG", GoodImage},
        {"SPR1_JPG", NoFinger},
        {"SPR2_JPG", PressHarder},
        {"SPR5_JPG", [] { return MoveFinger({0, -14}, {8, 14}, {8, 40}); }},
        {"SPR6_JPG", [] { return MoveFinger({0, 10}, {8, 40}, {8, 14}); }},
        {"SPR7_JPG", [] { return MoveFinger({-10, 0}, {30, 8}, {52, 8}); }},
        {"SPR8_JPG", [] { return MoveFinger({10, 0}, {25, 8}, {3, 8}); }},
        {"SPR11_JPG", BadQuality},
        {"SPR12_JPG", PutFinger},
        {"SPR15_JPG", RemoveFinger},
        {"SPR16_JPG", ScanFailed},
        {"SPR18_JPG", CleanSensor},
        {"SPR19_JPG", KeepFinger},
        {"PROGR0_JPG", [] { return Transfer(0); }},
        {"PROGR1_JPG", [] { return Transfer(1); }},
        {"PROGR2_JPG", [] { return Transfer(2); }},
        {"TOUCH_JPG", TouchKey},
    };
}
