#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QStaticText>
#include <QString>
#include <optional>
#include <span>

#include "picture/boundedCache.h"
#include "picture/geometry.h"

namespace zt {

enum class TPenStyle : std::uint8_t { Solid, Clear };
enum class TBrushStyle : std::uint8_t { Solid, Clear };

struct TCanvasPen {
    QColor Color = Qt::black;
    int Width = 1;
    TPenStyle Style = TPenStyle::Solid;
};

struct TCanvasBrush {
    QColor Color = Qt::white;
    TBrushStyle Style = TBrushStyle::Solid;
};

struct TCanvasFont {
    QString Name;  // empty: the application's font
    int Size = 8;  // points
    QColor Color = Qt::black;
};

// Flags of DrawText, with the values the drawings are written with.
inline constexpr unsigned kTextCenter = 0x1;
inline constexpr unsigned kTextRight = 0x2;
inline constexpr unsigned kTextVCenter = 0x4;
inline constexpr unsigned kTextBottom = 0x8;
inline constexpr unsigned kTextWordBreak = 0x10;
inline constexpr unsigned kTextSingleLine = 0x20;
inline constexpr unsigned kTextWordEllipsis = 0x40000;

enum class TFloodFillStyle : std::uint8_t {
    Surface,  // fills the area of the given colour that holds the point
    Border,   // fills the area that holds the point up to a border of the given colour
};

// The off-screen picture of one module and the canvas that draws into it. Drawing follows the
// conventions the device pictures are drawn with: a rectangle (x1, y1, x2, y2) covers the
// pixels x1 .. x2 - 1 and y1 .. y2 - 1, a line leaves out its end point, and the pen, brush and
// font stay as they were set until they are set again. Coordinates are pixels.
class TBitmap {
  public:
    // A white picture of the given size (a size below 0 counts as 0). Points and pixels are
    // related at 96 dots per inch on every machine.
    TBitmap(int width, int height);
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    // A new white picture of another size.
    void Reset(int width, int height);
    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    // The picture as drawn so far (drawing resumes with the next call that draws).
    const QImage& Image();

    TCanvasPen Pen;
    TCanvasBrush Brush;
    TCanvasFont Font;

    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    // Outlined with the pen and filled with the brush.
    void Rectangle(int x1, int y1, int x2, int y2);
    // Filled with the brush only.
    void FillRect(int x1, int y1, int x2, int y2);
    void Polyline(std::span<const QPoint> points);
    void Polygon(std::span<const QPoint> points);
    void Ellipse(int x1, int y1, int x2, int y2);
    // Corners are quarters of an ellipse of cornerWidth x cornerHeight.
    void RoundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight);
    void DrawText(const QString& text, const TRect& rect, unsigned flags);
    // Fills with the brush, four-connected.
    void FloodFill(int x, int y, const QColor& colour, TFloodFillStyle style);
    int TextWidth(const QString& text);

    // The painter that draws into the picture, for drawings the methods above do not make
    // (the label sheet's labels). Whoever changes its state saves and restores it.
    QPainter& Canvas() { return Painter(); }

  private:
    QPainter& Painter();
    void EndPainting();
    void UsePen(QPainter& painter) const;
    void UseBrush(QPainter& painter) const;

    // Text: the Qt font made for Font with its metrics, and lines of text laid out once in it
    // (the captions of a keyboard repeat, and laying text out costs more than drawing it).
    struct MadeFont {
        QFont font;
        QFontMetrics metrics;
        QString name;
        int size;
    };
    struct PreparedLine {
        QStaticText text;
        int width;
    };
    const MadeFont& CurrentFont();
    const PreparedLine& Prepared(const QString& text);
    void DrawLine(QPainter& painter, const QString& text, const TRect& rect, unsigned flags,
                  const QFontMetrics& metrics);

    // Rounded rectangles: drawn once at their smallest and copied corner by corner (every
    // key of a keyboard is one, and filling a rounded outline anew costs more than copying).
    struct CornerKey {
        int cornerWidth;
        int cornerHeight;
        QRgb pen;
        QRgb brush;
        bool filled;
        friend bool operator==(const CornerKey&, const CornerKey&) = default;
    };
    struct CornerKeyHash {
        std::size_t operator()(const CornerKey& key) const;
    };
    bool RoundRectFromCorners(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight);
    const QImage& CornerTemplate(int cornerWidth, int cornerHeight, int margin);

    QImage image_;
    std::optional<QPainter> painter_;
    QPoint penPosition_;
    std::optional<MadeFont> font_;
    // The font the painter draws with now.
    const QFont* painterFont_ = nullptr;
    TBoundedCache<QString, PreparedLine> prepared_{1024};
    TBoundedCache<CornerKey, QImage, CornerKeyHash> corners_{64};
};

}  // namespace zt
