// Filling an area of a picture up to its border or of one colour (the customer display's
// glyph is coloured this way).

#include <cstdint>
#include <vector>

#include "picture/bitmap.h"

namespace zt {

void TBitmap::FloodFill(int x, int y, const QColor& colour, TFloodFillStyle style) {
    if (Brush.Style == TBrushStyle::Clear || !image_.rect().contains(x, y)) {
        return;
    }
    EndPainting();
    const QRgb key = colour.rgb() & 0xFFFFFFu;
    const QRgb fill = Brush.Color.rgb();
    const int width = image_.width();
    const int height = image_.height();
    const auto pixel = [this](int px, int py) -> QRgb& {
        return reinterpret_cast<QRgb*>(image_.scanLine(py))[px];
    };
    const auto fillable = [&](int px, int py) {
        const bool matches = (pixel(px, py) & 0xFFFFFFu) == key;
        return style == TFloodFillStyle::Surface ? matches : !matches;
    };
    // Each pixel is taken at most once, so the fill ends even when the brush has the
    // colour being filled.
    std::vector<std::uint8_t> visited(static_cast<std::size_t>(width) * height, 0);
    const auto seen = [&](int px, int py) -> std::uint8_t& {
        return visited[static_cast<std::size_t>(py) * width + px];
    };
    std::vector<QPoint> pending{QPoint(x, y)};
    while (!pending.empty()) {
        const QPoint start = pending.back();
        pending.pop_back();
        if (seen(start.x(), start.y()) != 0 || !fillable(start.x(), start.y())) {
            continue;
        }
        // Fill the run of the row that holds the point, and queue the rows above and below.
        int left = start.x();
        while (left > 0 && seen(left - 1, start.y()) == 0 && fillable(left - 1, start.y())) {
            --left;
        }
        int right = start.x();
        while (right + 1 < width && seen(right + 1, start.y()) == 0 &&
               fillable(right + 1, start.y())) {
            ++right;
        }
        for (int px = left; px <= right; ++px) {
            seen(px, start.y()) = 1;
            pixel(px, start.y()) = fill;
        }
        // One seed per run of fillable pixels in each neighbouring row.
        for (const int py : {start.y() - 1, start.y() + 1}) {
            if (py < 0 || py >= height) {
                continue;
            }
            bool inRun = false;
            for (int px = left; px <= right; ++px) {
                const bool open = seen(px, py) == 0 && fillable(px, py);
                if (open && !inRun) {
                    pending.emplace_back(px, py);
                }
                inRun = open;
            }
        }
    }
}

}  // namespace zt
