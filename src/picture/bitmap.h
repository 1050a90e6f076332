#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QStaticText>
#include <QString>
#include <optional>
#include <span>

#include "picture/boundedCache.h"
#include "picture/geometry.h"
#include "picture/textSource.h"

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
    // The same for a text read from its beginning: text broken at its words is laid out only
    // as far as the rectangle can show it (what lies beyond cannot change what is seen), so a
    // long text costs what a short one does.
    void DrawText(const TTextSource& text, const TRect& rect, unsigned flags);
    // Fills with the brush, four-connected.
    void FloodFill(int x, int y, const QColor& colour, TFloodFillStyle style);
    int TextWidth(const QString& text);
    // The text's width when it is at most `limit`, else a width above `limit`: of a long text
    // only as much is measured as it takes to tell.
    int TextWidth(const TTextSource& text, int limit);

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
        // Asked for every long text drawn.
        int typicalWidth;
        int widestCharacter;
    };
    struct PreparedLine {
        QStaticText text;
        int width;
    };
    const MadeFont& CurrentFont();
    const PreparedLine& Prepared(const QString& text);
    void DrawLine(QPainter& painter, const QString& text, const TRect& rect, unsigned flags,
                  const QFontMetrics& metrics);

    // Text broken at its words and aligned left, laid out as QPainter::drawText lays it
    // out, once per text and rectangle size in the current font, and then only drawn. A long
    // text is laid out from a beginning that holds every line the rectangle shows; when a
    // beginning does not, the entry says so and a longer one is read.
    struct WrapKey {
        QString text;  // the beginning read (bitmapWrappedText.cpp)
        bool whole;    // the text itself, not a beginning of a longer one
        bool elide;    // whether words wider than the room lose their ends
        int width;
        int height;
        friend bool operator==(const WrapKey&, const WrapKey&) = default;
    };
    struct WrapKeyHash {
        std::size_t operator()(const WrapKey& key) const;
    };
    struct WrappedText {
        bool shows = false;      // false: the beginning was too short to tell what is shown
        QList<QGlyphRun> lines;  // the glyphs of the lines that reach into the rectangle
        bool clipped = false;    // whether they reach beyond it
    };
    void DrawWrapped(QPainter& painter, const TTextSource& text, const TRect& rect, unsigned flags);
    WrappedText LayOutWrapped(const QPainter& painter, const WrapKey& key, const MadeFont& made);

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
    TBoundedCache<WrapKey, WrappedText, WrapKeyHash> wrapped_{1024};
    TBoundedCache<CornerKey, QImage, CornerKeyHash> corners_{64};
};

}  // namespace zt
