/*
 * Paints a logo into the bottom right corner of an MDI client area. DrawLogo renders the same
 * figure twice into a fixed-size image: first offset as a darker shadow, then as a lighter
 * highlight, both shades derived from the background colour. paintEvent draws the cached image
 * only while it matches the current Dark palette colour. Otherwise it schedules a zero-delay timer
 * that rebuilds the image and repaints just the logo's rectangle. logoPending_ makes several
 * paints before the timer fires queue one rebuild.
 */
#include "mdi_logo_area.h"

#include <QPainter>
#include <QPainterPath>
#include <QPaintEvent>
#include <QTimer>
#include <cmath>
#include <numbers>

namespace zt {
namespace {

constexpr QSize kLogoSize(210, 230);

// Multiplies each RGB component by factor, rounds it and caps it at 255. For example, 1.3 turns
// 220 into 286, capped to 255, and 0.75 turns 100 into 75. The result is always opaque.
QColor Scaled(const QColor& colour, double factor) {
    const auto scale = [factor](int component) {
        return std::min(255, static_cast<int>(std::lround(component * factor)));
    };
    return QColor(scale(colour.red()), scale(colour.green()), scale(colour.blue()));
}

// Every point of the figure is turned by -13 degrees about (81, 81) and moved by 16.
QPointF Turned(double x, double y) {
    const double angle = -13.0 * std::numbers::pi / 180.0;
    const double dx = x - 81.0;
    const double dy = y - 81.0;
    // Rotates the offset from (81, 81), rounds it to whole pixels and shifts it so that point
    // lands at (97, 97).
    return {std::round(std::cos(angle) * dx - std::sin(angle) * dy) + 97.0,
            std::round(std::sin(angle) * dx + std::cos(angle) * dy) + 97.0};
}

void DrawFigure(QPainter& painter, const QColor& colour, int x0, int y0) {
    painter.setPen(QPen(colour, 2));
    // One closed tile outline whose far corner is pulled in from (50, 50) to (43, 43).
    static constexpr QPoint kTile[] = {{0, 0}, {50, 0}, {43, 43}, {0, 50}, {0, 0}};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // Tiles are 50 pixels wide on a 54-pixel pitch, leaving 4-pixel gaps.
            const int cornerX = x0 + 54 * i;
            const int cornerY = y0 + 54 * j;
            QPainterPath path(Turned(cornerX + kTile[0].x(), cornerY + kTile[0].y()));
            for (int k = 1; k < 5; ++k) {
                path.lineTo(Turned(cornerX + kTile[k].x(), cornerY + kTile[k].y()));
            }
            painter.drawPath(path);
        }
    }
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(40);
    painter.setFont(font);
    const int textHeight = QFontMetrics(font).height();
    // Rows at top - 5, top + 49 and top + 103 are 54 pixels apart, matching the tile pitch.
    const int top = y0 + 42 - textHeight;
    struct Letter {
        QChar letter;
        int x;
        int y;
    };
    const Letter letters[] = {{QLatin1Char('K'), x0 + 12, top + 49},
                              {QLatin1Char('O'), x0 + 66, top + 49},
                              {QLatin1Char('V'), x0 + 118, top + 49},
                              {QLatin1Char('R'), x0 + 66, top - 5},
                              {QLatin1Char('A'), x0 + 66, top + 103}};
    for (const Letter& letter : letters) {
        const QPointF at = Turned(letter.x, letter.y);
        // Each letter is rotated about its own turned anchor. save and restore stop the transforms
        // from adding up across letters.
        painter.save();
        painter.translate(at);
        painter.rotate(-13.0);
        painter.drawText(QRectF(0, 0, 40, textHeight), Qt::AlignLeft | Qt::AlignTop,
                         QString(letter.letter));
        painter.restore();
    }
}

}  // namespace

MdiLogoArea::MdiLogoArea(QWidget* parent) : QMdiArea(parent) {
    setBackground(palette().brush(QPalette::Dark));
}

QImage MdiLogoArea::DrawLogo(const QColor& background) {
    // The RGB32 format has no transparency, so the fill supplies every pixel the figure leaves.
    QImage logo(kLogoSize, QImage::Format_RGB32);
    logo.fill(background);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    // The shadow goes first at (3, 3), so it peeks out 2 pixels below and right of the highlight.
    DrawFigure(painter, Scaled(background, 0.75), 3, 3);
    DrawFigure(painter, Scaled(background, 1.3), 1, 1);
    return logo;
}

void MdiLogoArea::paintEvent(QPaintEvent* event) {
    QMdiArea::paintEvent(event);
    const QColor background = palette().color(QPalette::Dark);
    // After a palette change the stale logo is not drawn at all until the rebuild.
    if (logo_.isNull() || logoBackground_ != background) {
        DrawLogoAfterThisFrame();
        return;
    }
    QPainter painter(viewport());
    painter.drawImage(LogoPlace(), logo_);
}

void MdiLogoArea::DrawLogoAfterThisFrame() {
    // The first frame of the main window goes out without the logo, which follows at once:
    // drawing it is among the dearest steps of start-up.
    if (logoPending_) {
        return;
    }
    logoPending_ = true;
    // With this as the context, the callback is dropped if the area is destroyed first.
    QTimer::singleShot(0, this, [this] {
        logoPending_ = false;
        logoBackground_ = palette().color(QPalette::Dark);
        logo_ = DrawLogo(logoBackground_);
        viewport()->update(QRect(LogoPlace(), logo_.size()));
    });
}

QPoint MdiLogoArea::LogoPlace() const {
    const QRect area = viewport()->rect();
    // For a rect at the origin, right() + 1 is its width, so the logo's edges meet the viewport's.
    // A viewport smaller than the logo gives negative coordinates and a clipped logo.
    return {area.right() + 1 - kLogoSize.width(), area.bottom() + 1 - kLogoSize.height()};
}

}  // namespace zt
