#pragma once

#include <QChar>
#include <QFont>
#include <QFontMetrics>
#include <cstdint>
#include <string>
#include <tuple>

#include "picture/boundedCache.h"

namespace zt {

// The fonts in which label characters are measured and drawn. Sizes are pixels: a font of so
// many points at a scale is round(points x scale x dots per inch / 72) pixels high, the same
// on the screen it is measured for and on a printer page whose scale turns screen pixels into
// printer pixels. A label keeps sizes as it read them; outside 1..100 points they are drawn
// at the nearest of the two, and never below one pixel.
class TLabelFonts {
  public:
    struct Font {
        QFont font;
        QFontMetrics metrics;
    };

    // The resolution the labels are measured at: the screen's, for true size.
    explicit TLabelFonts(double dotsPerInch);

    double DotsPerInch() const { return dotsPerInch_; }
    int PixelSize(std::int32_t points, double scale) const;

    // The font of a Windows-1251 family name at a pixel size with style bits. The reference
    // holds until the next call.
    const Font& Get(const std::string& name, int pixelSize, std::uint8_t style);

    // The character a label byte stands for.
    static QChar CharacterOf(std::uint8_t byte);

  private:
    using Key = std::tuple<std::string, int, std::uint8_t>;
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    double dotsPerInch_;
    TBoundedCache<Key, Font, KeyHash> fonts_{256};
};

}  // namespace zt
