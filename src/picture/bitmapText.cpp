// Text on the device pictures: the captions of keys and glyphs.

#include <QTransform>
#include <algorithm>

#include "picture/bitmap.h"

namespace zt {
namespace {

int QtTextFlags(unsigned flags) {
    int qtFlags = 0;
    if ((flags & kTextCenter) != 0) {
        qtFlags |= Qt::AlignHCenter;
    } else if ((flags & kTextRight) != 0) {
        qtFlags |= Qt::AlignRight;
    } else {
        qtFlags |= Qt::AlignLeft;
    }
    if ((flags & kTextSingleLine) != 0) {
        qtFlags |= Qt::TextSingleLine;
        if ((flags & kTextVCenter) != 0) {
            qtFlags |= Qt::AlignVCenter;
        } else if ((flags & kTextBottom) != 0) {
            qtFlags |= Qt::AlignBottom;
        } else {
            qtFlags |= Qt::AlignTop;
        }
    } else {
        qtFlags |= Qt::AlignTop;
    }
    return qtFlags;
}

}  // namespace

const TBitmap::MadeFont& TBitmap::CurrentFont() {
    const int size = std::max(Font.Size, 1);
    if (!font_.has_value() || font_->name != Font.Name || font_->size != size) {
        QFont font = Font.Name.isEmpty() ? QFont() : QFont(Font.Name);
        font.setPointSize(size);
        font_.reset();
        painterFont_ = nullptr;
        prepared_.Clear();
        wrapped_.Clear();
        const QFontMetrics metrics(font, &image_);
        // A guess at a character's width, for how much of a long text to read first (the
        // metrics' own average weighs every glyph of the font, and costs milliseconds).
        const int typicalWidth = std::max(metrics.horizontalAdvance(QLatin1Char('x')), 1);
        font_.emplace(MadeFont{font, metrics, Font.Name, size, typicalWidth, metrics.maxWidth()});
    }
    return *font_;
}

const TBitmap::PreparedLine& TBitmap::Prepared(const QString& text) {
    const MadeFont& made = CurrentFont();
    return prepared_.GetOrMake(text, [&] {
        QStaticText line(text);
        line.setTextFormat(Qt::PlainText);
        line.prepare(QTransform(), made.font);
        return PreparedLine{line, made.metrics.horizontalAdvance(text)};
    });
}

void TBitmap::DrawText(const QString& text, const TRect& rect, unsigned flags) {
    DrawText(TWholeText(text), rect, flags);
}

void TBitmap::DrawText(const TTextSource& text, const TRect& rect, unsigned flags) {
    if (rect.IsEmpty() || text.Length() == 0) {
        return;
    }
    const MadeFont& made = CurrentFont();
    QPainter& painter = Painter();
    if (painterFont_ != &made.font) {
        painter.setFont(made.font);
        painterFont_ = &made.font;
    }
    painter.setPen(Font.Color);
    if ((flags & kTextSingleLine) == 0 && (flags & kTextWordBreak) != 0) {
        DrawWrapped(painter, text, rect, flags);
        return;
    }
    QString shown = text.Whole();
    if ((flags & kTextWordEllipsis) != 0 && Prepared(shown).width > rect.Width()) {
        shown = made.metrics.elidedText(shown, Qt::ElideRight, rect.Width());
    }
    if (shown.contains(QLatin1Char('\n'))) {
        // Text outside the rectangle is cut off.
        painter.drawText(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()),
                         QtTextFlags(flags), shown);
        return;
    }
    DrawLine(painter, shown, rect, flags, made.metrics);
}

// One line placed by hand: much cheaper than laying it out, and the captions of every key
// are drawn this way.
void TBitmap::DrawLine(QPainter& painter, const QString& text, const TRect& rect, unsigned flags,
                       const QFontMetrics& metrics) {
    const PreparedLine& line = Prepared(text);
    const int width = line.width;
    const int height = metrics.height();
    int x = rect.Left;
    if ((flags & kTextCenter) != 0) {
        x = rect.Left + (rect.Width() - width) / 2;
    } else if ((flags & kTextRight) != 0) {
        x = rect.Right - width;
    }
    int y = rect.Top;
    if ((flags & kTextSingleLine) != 0 && (flags & kTextVCenter) != 0) {
        y = rect.Top + (rect.Height() - height) / 2;
    } else if ((flags & kTextSingleLine) != 0 && (flags & kTextBottom) != 0) {
        y = rect.Bottom - height;
    }
    const bool fits =
        x >= rect.Left && x + width <= rect.Right && y >= rect.Top && y + height <= rect.Bottom;
    if (!fits) {
        painter.setClipRect(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()));
    }
    painter.drawStaticText(QPoint(x, y), line.text);
    if (!fits) {
        painter.setClipping(false);
    }
}

int TBitmap::TextWidth(const QString& text) {
    return Prepared(text).width;
}

int TBitmap::TextWidth(const TTextSource& text, int limit) {
    const MadeFont& made = CurrentFont();
    // A beginning wider than the limit by more than any character is narrower than the whole
    // text: characters only add width, and a pair kerned at the cut takes back less than one.
    const int enough = limit + made.widestCharacter;
    qsizetype count = 2 * (std::max(limit, 0) / made.typicalWidth + 4);
    while (count < text.Length()) {
        const int width = TextWidth(text.Left(count));
        if (width > enough) {
            return width;
        }
        count *= 2;
    }
    return TextWidth(text.Whole());
}

}  // namespace zt
