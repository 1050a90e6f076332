/*
 * Draws two button pictures as painter calls in 16 × 16 units and pairs them with file names in
 * ButtonPictures. The pixel size is left to the code that renders them.
 */
#include "button_pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kRidge(120, 70, 40);
const QColor kSensor(214, 222, 232);
const QColor kSensorEdge(90, 100, 118);
const QColor kMetal(196, 200, 208);
const QColor kMetalDark(132, 138, 150);
const QColor kFob(40, 110, 190);
const QColor kFobEdge(20, 60, 110);
const QColor kSignal(40, 150, 70);

// Ridges of a fingertip over a sensor window.
void ScanFinger(QPainter& p) {
    p.setPen(QPen(kSensorEdge, 1));
    p.setBrush(kSensor);
    p.drawRoundedRect(QRectF(0.5, 9.5, 15, 6), 1.5, 1.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kRidge, 1.1, Qt::SolidLine, Qt::RoundCap));
    const QPointF centre(8, 9);
    for (int ring = 0; ring < 4; ++ring) {
        // The radii are 1.5, 3.3, 5.1 and 6.9, and each box is 1.25 times as tall as it is wide.
        const double radius = 1.5 + ring * 1.8;
        const QRectF box(centre.x() - radius, centre.y() - radius * 1.25, 2 * radius,
                         2.5 * radius);
        // Open at the bottom, where the finger meets the sensor.
        p.drawArc(box, 200 * 16, -220 * 16);
    }
    p.setPen(QPen(kSensorEdge, 1));
    p.drawLine(QPointF(2, 12.5), QPointF(14, 12.5));
}

// A touch-memory key on its fob, and the reader's signal.
void ReadKey(QPainter& p) {
    p.setPen(QPen(kFobEdge, 1));
    p.setBrush(kFob);
    QPainterPath fob;
    fob.addRoundedRect(QRectF(1.5, 5.5, 9, 9), 3, 3);
    fob.addRect(QRectF(4.5, 1.5, 3, 5));
    // simplified() merges the ring and its overlapping tab into one outline, so no edge is drawn
    // where they overlap.
    p.drawPath(fob.simplified());
    p.setPen(QPen(kMetalDark, 1));
    p.setBrush(kMetal);
    p.drawEllipse(QPointF(6, 10), 3, 3);
    p.setBrush(kMetalDark);
    p.drawEllipse(QPointF(6, 10), 1.2, 1.2);
    p.setPen(QPen(kSignal, 1.1, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Both arcs run from 60° to −60°, bowing to the right of the key; the second is larger and
    // sits farther out.
    p.drawArc(QRectF(8.5, 4.5, 5, 7), 60 * 16, -120 * 16);
    p.drawArc(QRectF(9.5, 2.5, 6, 11), 60 * 16, -120 * 16);
}

}  // namespace

std::vector<MenuPicture> ButtonPictures() {
    return {{"scan_finger", ScanFinger}, {"read_key", ReadKey}};
}
