// Text broken at its words on the device pictures (the captions of keys): laid out once and
// then only drawn, and of a long text no more read or laid out than the rectangle can show.

#include <QFontMetricsF>
#include <QHashFunctions>
#include <QStringList>
#include <QTextLayout>
#include <QTextLine>
#include <QTextOption>
#include <algorithm>
#include <cmath>

#include "picture/bitmap.h"

namespace zt {
namespace {

// Stands for the unread rest of a long word in a text's beginning; no text holds it.
constexpr QChar kUnreadRest(0xFFFF);

// The characters that must follow the line after the last one shown before a beginning of a
// text is known to lay out like the whole text: where a line may break and how its last
// characters are shaped depend on the next few characters.
constexpr qsizetype kLookAhead = 8;

// The beginning of a text, read until it holds at least `length` characters and ends where a
// word does. A word longer than `longWord` characters keeps only its start, followed by
// kUnreadRest: from the start of a word wider than a line the line shows no further (an
// ellipsis or the edge of the rectangle cuts it), and the text goes on after the word on the
// next line.
struct TextBeginning {
    QString text;
    bool whole;
};

TextBeginning ReadBeginning(const TTextSource& source, qsizetype length, qsizetype longWord) {
    TextBeginning beginning{{}, false};
    QString& text = beginning.text;
    const qsizetype end = source.Length();
    qsizetype at = 0;  // in the source, where `text` goes on
    while (at < end && text.size() < length) {
        // Up to the length in one piece, then the words in it that are too long are cut and
        // the word the piece ends in is read to its end or cut.
        const qsizetype pieceStart = text.size();
        source.Append(text, at, length - pieceStart);
        const qsizetype pieceEnd = text.size();
        qsizetype wordStart = pieceStart;
        qsizetype cutAt = -1;  // in `text`, where a long word's kept start ends
        for (qsizetype index = pieceStart; index < pieceEnd; ++index) {
            if (text[index] == u' ') {
                wordStart = index + 1;
            } else if (index - wordStart == longWord) {
                cutAt = index;
                break;
            }
        }
        const qsizetype sourceAt = at - pieceStart;  // the source index of text[0] in this piece
        if (cutAt < 0) {
            at = sourceAt + pieceEnd;
            if (at >= end || text.back() == u' ') {
                continue;
            }
            // The piece ends inside a word: the rest of it, when the word is not long.
            const qsizetype wordEnd = source.NextSpace(at);
            if (wordEnd - (sourceAt + wordStart) <= longWord) {
                source.Append(text, at, wordEnd - at);
                at = wordEnd;
                continue;
            }
            cutAt = wordStart + longWord;
            if (cutAt > pieceEnd) {
                source.Append(text, at, cutAt - pieceEnd);
            }
        }
        text.truncate(cutAt);
        text += kUnreadRest;
        at = source.NextSpace(sourceAt + cutAt);
    }
    beginning.whole = at >= end;
    return beginning;
}

// The words as shown: with `elide`, every word wider than the room loses its end to an
// ellipsis. The start of a long word must be wider than the room by more than any character
// (kerning at the cut takes back less), else it cannot tell how the word shows and none is
// returned.
std::optional<QString> ShownWords(const QString& beginning, const QFontMetrics& metrics,
                                  int widestCharacter, int width, bool elide) {
    QStringList words = beginning.split(QLatin1Char(' '));
    for (QString& word : words) {
        const bool cut = word.endsWith(kUnreadRest);
        if (cut) {
            word.chop(1);
        }
        const int wordWidth = metrics.horizontalAdvance(word);
        if (cut && wordWidth <= width + widestCharacter) {
            return std::nullopt;
        }
        if (elide && wordWidth > width) {
            word = metrics.elidedText(word, Qt::ElideRight, width);
        }
    }
    return words.join(QLatin1Char(' '));
}

// The text as QPainter::drawText hands it to its layout: a line feed breaks the line, a
// carriage return or a tab is a space.
QString AsLaidOut(QString text) {
    for (QChar& character : text) {
        if (character == u'\r' || character == u'\t') {
            character = u' ';
        } else if (character == u'\n') {
            character = QChar::LineSeparator;
        }
    }
    return text;
}

}  // namespace

std::size_t TBitmap::WrapKeyHash::operator()(const WrapKey& key) const {
    return qHashMulti(0, key.text, key.whole, key.elide, key.width, key.height);
}

void TBitmap::DrawWrapped(QPainter& painter, const TTextSource& text, const TRect& rect,
                          unsigned flags) {
    const MadeFont& made = CurrentFont();
    // Drawing always shortened the words wider than the room when the whole text was wider:
    // a text that is not has no such word, so the whole need not be measured.
    const bool elide = (flags & kTextWordEllipsis) != 0;
    if ((flags & (kTextCenter | kTextRight)) != 0) {
        // Only keys draw broken text, aligned left; other alignments are laid out whole.
        const QString whole = text.Whole();
        painter.drawText(
            QRect(rect.Left, rect.Top, rect.Width(), rect.Height()),
            ((flags & kTextCenter) != 0 ? Qt::AlignHCenter : Qt::AlignRight) | Qt::AlignTop |
                Qt::TextWordWrap,
            elide ? ShownWords(whole, made.metrics, made.widestCharacter, rect.Width(), true)
                        .value_or(whole)
                  : whole);
        return;
    }
    // A beginning is tried first that holds twice the characters of typical width that fill
    // the lines the rectangle shows and the next one, then ever longer ones. Every text that
    // begins the same way is drawn the same way, so a beginning found too short is remembered
    // as such and the next drawing goes on to the longer one at once.
    const qsizetype lines = rect.Height() / std::max(made.metrics.height(), 1) + 2;
    const qsizetype perLine = rect.Width() / made.typicalWidth + 1;
    for (qsizetype length = 2 * lines * perLine, longWord = 2 * perLine + 2;;
         length *= 2, longWord *= 2) {
        const TextBeginning beginning = ReadBeginning(text, length, longWord);
        const WrapKey key{beginning.text, beginning.whole, elide, rect.Width(), rect.Height()};
        const WrappedText& laid =
            wrapped_.GetOrMake(key, [&] { return LayOutWrapped(painter, key, made); });
        if (!laid.shows) {
            continue;
        }
        if (laid.clipped) {
            painter.setClipRect(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()));
        }
        for (const QGlyphRun& glyphs : laid.lines) {
            painter.drawGlyphRun(QPointF(rect.Left, rect.Top), glyphs);
        }
        if (laid.clipped) {
            painter.setClipping(false);
        }
        return;
    }
}

// The lines are made as QPainter::drawText makes them (qt_format_text): each on a whole pixel,
// until they fill the rectangle's height. A beginning of a longer text lays out as the whole
// text does when the line after the last one shown still ends a few characters before the
// beginning does: everything shown was then decided by what the beginning holds.
TBitmap::WrappedText TBitmap::LayOutWrapped(const QPainter& painter, const WrapKey& key,
                                            const MadeFont& made) {
    const std::optional<QString> shown =
        ShownWords(key.text, made.metrics, made.widestCharacter, key.width, key.elide);
    if (!shown.has_value()) {
        return {};
    }
    const QString laidOut = AsLaidOut(*shown);
    QTextLayout layout(laidOut, painter.font());
    QTextOption option;
    option.setTextDirection(painter.layoutDirection());
    option.setAlignment(Qt::AlignLeft);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);

    const qreal lineWidth = std::max(key.width, 0);
    const qreal leading = QFontMetricsF(painter.font()).leading();
    qreal height = -leading;
    qreal width = 0;
    int shownLines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(lineWidth);
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
        width = std::max(width, line.naturalTextWidth());
        ++shownLines;
        if (height >= key.height) {
            break;
        }
    }
    bool holdsWhatIsShown = key.whole;
    if (!key.whole) {
        QTextLine next = layout.createLine();
        if (next.isValid()) {
            next.setLineWidth(lineWidth);
            holdsWhatIsShown = next.textStart() + next.textLength() + kLookAhead <= laidOut.size();
        }
    }
    layout.endLayout();
    if (!holdsWhatIsShown) {
        return {};
    }
    // Drawing the glyphs as placed gives the pixels that drawing the lines does, for less.
    WrappedText laid{
        true, {}, !QRectF(0, 0, key.width, key.height).contains(QRectF(0, 0, width, height))};
    for (int index = 0; index < shownLines; ++index) {
        laid.lines.append(layout.lineAt(index).glyphRuns());
    }
    return laid;
}

}  // namespace zt
