// Text broken at its words: laid out once and drawn as QPainter::drawText draws it, and of a
// long text (a key's caption may hold 65,533 characters) no more read, measured or laid out
// than the rectangle shows.

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <algorithm>

#include "base/cp1251.h"
#include "picture/bitmap.h"
#include "picture/textSource.h"

namespace zt::testing {
namespace {

constexpr qsizetype kLongestCaption = 65533;

struct Look {
    const char* fontName;  // empty: the application's font
    int points;
    int side;  // the text's square in pixels
};

// A key's caption at 50 %, 100 % and 150 %: the font of 10 points and the square of 60 pixels
// inside the key's insets, zoomed; in the fixed-pitch font of a general key and in the
// application's font of the other keys.
constexpr Look kLooks[] = {
    {"Courier New", 5, 30},
    {"Courier New", 10, 60},
    {"Courier New", 15, 90},
    {"", 5, 29},
    {"", 10, 58},
    {"", 15, 87},
};

TRect SquareAt(const Look& look) {
    return {3, 4, 3 + look.side, 4 + look.side};
}

// What drawing the text has always given: every word wider than the room shortened with an
// ellipsis when the whole text is, then QPainter::drawText into the rectangle.
QImage DrawnByQPainter(const QString& text, const Look& look, unsigned flags) {
    TBitmap canvas(look.side + 10, look.side + 10);
    QImage image = canvas.Image();
    QFont font = *look.fontName == '\0' ? QFont() : QFont(QString::fromLatin1(look.fontName));
    font.setPointSize(look.points);
    const QFontMetrics metrics(font, &image);
    const TRect rect = SquareAt(look);
    QString shown = text;
    if ((flags & kTextWordEllipsis) != 0 && metrics.horizontalAdvance(text) > rect.Width()) {
        QStringList words = text.split(QLatin1Char(' '));
        for (QString& word : words) {
            if (metrics.horizontalAdvance(word) > rect.Width()) {
                word = metrics.elidedText(word, Qt::ElideRight, rect.Width());
            }
        }
        shown = words.join(QLatin1Char(' '));
    }
    int alignment = Qt::AlignLeft;
    if ((flags & kTextCenter) != 0) {
        alignment = Qt::AlignHCenter;
    } else if ((flags & kTextRight) != 0) {
        alignment = Qt::AlignRight;
    }
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()),
                     alignment | Qt::AlignTop | Qt::TextWordWrap, shown);
    painter.end();
    return image;
}

QImage DrawnByBitmap(const TTextSource& text, const Look& look, unsigned flags) {
    TBitmap canvas(look.side + 10, look.side + 10);
    canvas.Font.Name = QString::fromLatin1(look.fontName);
    canvas.Font.Size = look.points;
    canvas.DrawText(text, SquareAt(look), flags);
    return canvas.Image();
}

// A text that counts the characters read from it.
class CountedText final : public TTextSource {
  public:
    explicit CountedText(QString text) : text_(std::move(text)) {}
    qsizetype Length() const override { return text_.Length(); }
    void Append(QString& out, qsizetype from, qsizetype count) const override {
        const qsizetype before = out.size();
        text_.Append(out, from, count);
        read += out.size() - before;
    }
    qsizetype NextSpace(qsizetype from) const override { return text_.NextSpace(from); }

    mutable qsizetype read = 0;

  private:
    TWholeText text_;
};

QString Repeated(const QString& piece, qsizetype length) {
    QString text;
    while (text.size() < length) {
        text += piece;
    }
    text.truncate(length);
    return text;
}

// The text followed by words up to the longest caption.
QString Filled(const QString& text) {
    return text + Repeated(QStringLiteral("Sub total "), kLongestCaption - text.size());
}

TEST(BitmapTextTest, TextBrokenAtItsWordsLooksAsQPainterDrawsIt) {
    const QString texts[] = {
        QStringLiteral("Sub total"),
        QStringLiteral("Enter the amount to pay"),
        QStringLiteral("Cash\nCard\nCheque"),
        QStringLiteral("Line one\n\nLine three"),
        QStringLiteral("Supercalifragilistic expialidocious"),
        QStringLiteral("tab\there\rreturn"),
        QString::fromUtf8("Промежуточный итог дня"),
        QStringLiteral("gjpqy gjpqy gjpqy gjpqy gjpqy gjpqy"),
        QStringLiteral("x    y      z"),
    };
    const unsigned alignments[] = {0, kTextCenter, kTextRight};
    for (const Look& look : kLooks) {
        for (const QString& text : texts) {
            for (const unsigned alignment : alignments) {
                for (const unsigned ellipsis : {0u, kTextWordEllipsis}) {
                    const unsigned flags = kTextWordBreak | alignment | ellipsis;
                    EXPECT_EQ(DrawnByBitmap(TWholeText(text), look, flags),
                              DrawnByQPainter(text, look, flags))
                        << look.fontName << " " << look.points << " pt, flags " << flags << ": "
                        << text.toStdString();
                }
            }
        }
    }
}

TEST(BitmapTextTest, ALongTextShowsWhatItAlwaysShowedAndOrdinaryOnesAreReadOnlyAsFarAsShown) {
    struct Case {
        const char* name;
        QString text;
        bool ordinary;  // words and line breaks: read no further than the rectangle shows
    };
    const Case cases[] = {
        {"words", Repeated(QStringLiteral("Sub total "), kLongestCaption), true},
        {"Cyrillic words", Repeated(QString::fromUtf8("Итог дня "), kLongestCaption), true},
        {"short lines", Repeated(QStringLiteral("F1\nEnter\n"), kLongestCaption), true},
        {"long words", Repeated(QStringLiteral("Supercalifragilistic "), kLongestCaption), true},
        // A word no line holds, read no further than it shows: what follows it shows too.
        {"one word among words",
         QStringLiteral("Sub ") + QString(40000, u'x') +
             Repeated(QStringLiteral(" total"), kLongestCaption - 40004),
         true},
        {"one word", QString(kLongestCaption - 11, u'x') + " tail words", true},
        // Shapes that a beginning cannot tell, read further: a run of spaces that ends a line,
        // a chain of words no line may break, a word whose start takes no room.
        {"spaces", Filled(QStringLiteral("a") + QString(1000, u' ') + "b c d e "), false},
        {"unbreakable", Filled(Repeated(QStringLiteral("w )"), 6000) + "\nnext line "), false},
        {"line breaks", Filled(QStringLiteral("F1\n\nTotal") + QString(3000, u'\n') + "late "),
         false},
    };
    for (const Case& test : cases) {
        ASSERT_EQ(test.text.size(), kLongestCaption) << test.name;
        for (const Look& look : kLooks) {
            const unsigned flags = kTextWordBreak | kTextWordEllipsis;
            const CountedText text(test.text);
            EXPECT_EQ(DrawnByBitmap(text, look, flags), DrawnByQPainter(test.text, look, flags))
                << test.name << ", " << look.fontName << " " << look.points << " pt";
            if (test.ordinary) {
                EXPECT_LT(text.read, 1000) << test.name << ", " << look.points << " pt";
            }
        }
    }
}

TEST(BitmapTextTest, ALongTextIsMeasuredOnlyAsFarAsItTakesToTellItIsWiderThanTheLimit) {
    TBitmap canvas(10, 10);
    canvas.Font.Name = QStringLiteral("Courier New");
    canvas.Font.Size = 10;
    const int limit = 60;
    struct Case {
        QString text;
        bool exact;  // at most the limit wide: measured whole
    };
    const Case cases[] = {
        {QStringLiteral("F1"), true},
        {QStringLiteral("Enter"), true},
        {QStringLiteral("Sub total"), false},
        {Repeated(QStringLiteral("Sub total "), kLongestCaption), false},
        // Characters that take no room: only the whole tells the width.
        {QString(kLongestCaption - 2, u'\n') + "F1", true},
    };
    for (const Case& test : cases) {
        const CountedText text(test.text);
        const int width = canvas.TextWidth(text, limit);
        const int whole = canvas.TextWidth(test.text);
        if (test.exact) {
            EXPECT_EQ(width, whole) << test.text.size();
        } else {
            EXPECT_GT(width, limit) << test.text.size();
            EXPECT_GT(whole, limit) << test.text.size();
            EXPECT_LT(text.read, 1000) << test.text.size();
        }
    }
}

TEST(TextSourceTest, ACaptionsBytesAreConvertedAsTheyAreRead) {
    // Latin, Cyrillic, the byte without a character of its own, punctuation of the upper half.
    const std::string bytes = "Sub \xC8\xF2\xEE\xE3 \x98\x85  \xB9";
    const TCp1251Text caption(bytes);
    ASSERT_EQ(caption.Length(), static_cast<qsizetype>(bytes.size()));
    struct Case {
        qsizetype from;
        qsizetype count;
    };
    const Case cases[] = {{0, 3}, {4, 4}, {0, 100}, {9, 2}, {13, 5}, {14, 0}, {20, 3}};
    for (const Case& test : cases) {
        QString read = QStringLiteral(">");
        caption.Append(read, test.from, test.count);
        const std::size_t from = std::min(static_cast<std::size_t>(test.from), bytes.size());
        EXPECT_EQ(read.toStdString(), ">" + Cp1251ToUtf8(std::string_view(bytes).substr(
                                                from, static_cast<std::size_t>(test.count))))
            << test.from << "+" << test.count;
    }
    const std::pair<qsizetype, qsizetype> spaces[] = {{0, 3},   {3, 3},   {4, 8},  {9, 11},
                                                      {12, 12}, {13, 14}, {20, 14}};
    for (const auto& [from, space] : spaces) {
        EXPECT_EQ(caption.NextSpace(from), space) << from;
    }
}

}  // namespace
}  // namespace zt::testing
