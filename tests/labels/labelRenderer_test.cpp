// The label items and the renderer without a window: what a label looks like once laid out
// and drawn, and how its text takes formats.

#include "labels/labelRenderer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <string>

#include "label_bytes.h"
#include "label_screen.h"
#include "labels/editLabels.h"
#include "labels/labelItem.h"
#include "labels/labelString.h"

namespace zt::testing {
namespace {

const TLabelEditorItem& ItemAt(const TLabelRenderer& renderer, int index) {
    return *renderer.Document().Content().GetItem(index);
}

TEST(LabelRendererTest, LaysEachParagraphOutAsItsAlignmentSays) {
    TLabelRenderer renderer(kScreenDpi);
    // "A" left, "B" right, "C" centred.
    renderer.Layout(LabelBytes("00 02 00 41 0D 00 02 01 42 0D 00 02 02 43"), 200, 100, 1.0);
    const TPargraphList& paragraphs = renderer.Document().Paragraphs();
    ASSERT_EQ(paragraphs.Count(), 3);
    const TLabelEditorItem& a = ItemAt(renderer, 0);
    const TLabelEditorItem& b = ItemAt(renderer, 2);
    const TLabelEditorItem& c = ItemAt(renderer, 4);
    EXPECT_EQ(a.X, 0);
    // A paragraph's end is one pixel wide and ends its line.
    EXPECT_EQ(b.X + b.Width + 1, 200);
    EXPECT_EQ(c.X, (200 - c.Width - 1) / 2);
    EXPECT_GT(a.Width, 0);
    EXPECT_EQ(paragraphs.Get(1)->Top, paragraphs.Get(0)->Height);
    EXPECT_EQ(paragraphs.Get(2)->Top, paragraphs.Get(1)->Top + paragraphs.Get(1)->Height);
}

TEST(LabelRendererTest, MeasuresGlyphsAtTheScaleAndSizesBeyondTheFontRangeAtItsEnds) {
    const auto heightOf = [](const char* size, double scale) {
        TLabelRenderer renderer(kScreenDpi);
        renderer.Layout(LabelBytes(std::string("00 0A ") + size + " 41"), 500, 500, scale);
        return ItemAt(renderer, 0).Height;
    };
    EXPECT_EQ(heightOf("00", 1.0), heightOf("01", 1.0));
    EXPECT_EQ(heightOf("FF", 1.0), heightOf("64", 1.0));
    EXPECT_GT(heightOf("14", 1.0), heightOf("0A", 1.0));
    EXPECT_NEAR(heightOf("0A", 4.0), 4 * heightOf("0A", 1.0), 4);
    EXPECT_GE(heightOf("01", 0.01), 1);
}

TEST(LabelRendererTest, WrapsLinesAtThePageWidthAfterASpace) {
    TLabelRenderer renderer(kScreenDpi);
    renderer.Layout("ABC DEF", 1000, 100, 1.0);
    const int oneLine = renderer.Document().Paragraphs().Get(0)->Height;
    const int wordWidth = ItemAt(renderer, 0).Width * 3;
    renderer.Layout("ABC DEF", wordWidth + 2, 100, 1.0);
    EXPECT_EQ(renderer.Document().Paragraphs().Get(0)->Height, 2 * oneLine);
    EXPECT_EQ(ItemAt(renderer, 4).X, 0);  // "D" starts the second line
}

QImage WhitePage() {
    QImage image(80, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Whether a pixel outside the rectangle is other than white.
bool MarkedOutside(const QImage& image, const QRect& allowed) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!allowed.contains(x, y) && image.pixel(x, y) != qRgb(255, 255, 255)) {
                return true;
            }
        }
    }
    return false;
}

TEST(LabelRendererTest, DrawsTheFrameFilledWithTheLabelsBackground) {
    TLabelRenderer renderer(kScreenDpi);
    QImage image = WhitePage();
    const QRect frame(QPoint(10, 10), QPoint(39, 29));
    {
        QPainter painter(&image);
        // A red background (Windows colour value 0x000000FF) and no text.
        DrawKeyLabel(painter, renderer, LabelBytes("00 05 FF 00 00 00"),
                     {frame, 1, 0, frame, frame, 1.0});
    }
    EXPECT_EQ(image.pixel(10, 10), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(39, 29), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(25, 29), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(20, 20), qRgb(255, 0, 0));
    EXPECT_FALSE(MarkedOutside(image, frame));
}

TEST(LabelRendererTest, RoundsTheFrameCornersWithTheEllipseGiven) {
    TLabelRenderer renderer(kScreenDpi);
    QImage image = WhitePage();
    const QRect frame(QPoint(10, 10), QPoint(59, 49));
    {
        QPainter painter(&image);
        DrawKeyLabel(painter, renderer, "", {frame, 1, 16, frame, frame, 1.0});
    }
    EXPECT_EQ(image.pixel(10, 10), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(59, 49), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(35, 10), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(10, 30), qRgb(0, 0, 0));
}

TEST(LabelRendererTest, DrawsTheTextInsideItsClipOnly) {
    TLabelRenderer renderer(kScreenDpi);
    QImage image = WhitePage();
    const QRect frame(QPoint(20, 20), QPoint(49, 39));
    const QRect clip(20, 20, 30, 20);
    {
        QPainter painter(&image);
        // 36-point letters overflow a box 30 pixels wide.
        DrawKeyLabel(painter, renderer, LabelBytes("00 0A 24 'WWW' 0D 'WWW'"),
                     {frame, 1, 0, QRect(20, 20, 30, 20), clip, 1.0});
    }
    EXPECT_FALSE(MarkedOutside(image, clip));
    int dark = 0;
    for (int y = 22; y < 38; ++y) {
        for (int x = 22; x < 48; ++x) {
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 20);
}

// A paint device of the white page's size that draws nothing and counts the characters its
// painter hands on.
class CharacterCountingDevice final : public QPaintDevice {
  public:
    int Characters() const { return engine_.characters; }
    QPaintEngine* paintEngine() const override { return &engine_; }

  protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth:
                return 80;
            case PdmHeight:
                return 60;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return static_cast<int>(kScreenDpi);
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return static_cast<int>(devicePixelRatioFScale());
            case PdmDepth:
                return 32;
            case PdmNumColors:
                return 1 << 24;
            default:
                return 21;  // the size in millimetres
        }
    }

  private:
    struct Engine final : QPaintEngine {
        Engine() : QPaintEngine(AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath&) override {}
        void drawTextItem(const QPointF&, const QTextItem& item) override {
            characters += static_cast<int>(item.text().size());
        }
        Type type() const override { return User; }
        int characters = 0;
    };
    mutable Engine engine_;
};

// The sheet, the preview and the pages draw each key's label into its small frame. A long
// label's thousands of characters are not all handed to the painter to be clipped away, and
// the frame shows what drawing every one of them shows, at the painter's scale too.
TEST(LabelRendererTest, ALongLabelInASmallFrameDrawsOnlyTheCharactersThatCanShowThere) {
    // Italic 20-point words with a Cyrillic capital that reaches high: hundreds of lines.
    std::string label = LabelBytes("00 07 01 00 0A 14 00 08 01");
    while (label.size() < 3000) {
        label += "\xC9WAVE" + std::to_string(label.size()) + " ";  // "ЙWAVE..."
    }
    for (const double painterScale : {1.0, 0.5, 2.0}) {
        SCOPED_TRACE(painterScale);
        TLabelRenderer renderer(kScreenDpi);
        // The page covers the whole image at the painter's scale; the frame lies outside it.
        const int width = static_cast<int>(80 / painterScale);
        const int height = static_cast<int>(60 / painterScale);
        const QRect page(0, 0, width, height);
        const TLabelDrawing drawing{page.adjusted(-1, -1, 1, 1), 1, 0, page, page, 1.0};

        CharacterCountingDevice counting;
        {
            QPainter painter(&counting);
            painter.scale(painterScale, painterScale);
            DrawKeyLabel(painter, renderer, label, drawing);
        }
        EXPECT_GT(counting.Characters(), 0);
        EXPECT_LT(counting.Characters(), static_cast<int>(label.size()) / 10);

        QImage shown = WhitePage();
        {
            QPainter painter(&shown);
            painter.scale(painterScale, painterScale);
            DrawKeyLabel(painter, renderer, label, drawing);
        }
        QImage whole = WhitePage();
        {
            QPainter painter(&whole);
            painter.scale(painterScale, painterScale);
            renderer.PaintText(painter, page.topLeft());  // no clip: every character
        }
        EXPECT_TRUE(shown == whole);
    }
}

// A label held in a document, to work on its text as the label edit does.
struct LabelText {
    explicit LabelText(const std::string& bytes) {
        document.BeginUpdate();
        document.Content().Load(ReadKeyLabel(bytes));
        document.EndUpdate();
    }
    std::string Saved() const { return WriteKeyLabel(document.Content().Save()); }

    TLabelFonts fonts{kScreenDpi};
    TLabelDocument document{fonts};
};

TEST(LabelContentTest, AFreshLabelEndsWithAParagraphEndOfItsOwnKind) {
    // The element document makes its first paragraph end before the label classes exist;
    // they make it again as a label item, measured in the default font.
    TLabelFonts fonts(kScreenDpi);
    TLabelDocument document(fonts);
    TLabelEdit edit(kScreenDpi);
    const TLabelDocument& shown = document;
    for (const TLabelContent* content : {&shown.Content(), &edit.Content()}) {
        ASSERT_EQ(content->Save().Paragraphs.size(), 1u);
        const TLabelEditorItem* end = content->GetItem(0);
        ASSERT_NE(end, nullptr);
        EXPECT_TRUE(end->IsParagraphEnd());
        EXPECT_GT(end->Height, 0);
    }
    EXPECT_EQ(edit.GetAlignment(), ParagraphAlignment::Centre);
}

TEST(LabelContentTest, LoadsAndSavesWhatTheStringHolds) {
    for (const char* bytes : {"", "41 42", "00 02 00 41 0D 00 06 01 0D 00 02 01 00 06 00 42",
                              "00 05 11 22 33 00 00 0A 0C 0D 0D 00 04 05 'Arial' 43 20 44",
                              "00 06 01 41 0D 00 06 00 0D"}) {
        const std::string string = LabelBytes(bytes);
        LabelText text(string);
        EXPECT_EQ(DescribeLabel(text.document.Content().Save()),
                  DescribeLabel(ReadKeyLabel(string)))
            << bytes;
        EXPECT_EQ(HexOf(text.Saved()), HexOf(CanonicalKeyLabel(string))) << bytes;
    }
}

TEST(LabelContentTest, AStyleChangeOfAMixedSelectionChangesOnlyThatBitOfEachCharacter) {
    // "A" italic, "B" bold, "C" plain.
    LabelText text(LabelBytes("00 07 01 41 00 07 00 00 06 01 42 00 06 00 43"));
    text.document.SetCaretPos(0);
    text.document.SetSelLength(3);
    text.document.Content().SetStyleBit(kLabelUnderline, true);
    EXPECT_EQ(DescribeLabel(text.document.Content().Save()), "C[A{i u}B{b u}C{u}]");
    EXPECT_EQ(text.document.GetSelLength(), 3);
    text.document.Content().SetStyleBit(kLabelBold, false);
    EXPECT_EQ(DescribeLabel(text.document.Content().Save()), "C[A{i u}B{u}C{u}]");
}

TEST(LabelContentTest, AttributesWithoutASelectionGoToWhatIsTypedNext) {
    LabelText text("AB");
    TLabelContent& content = text.document.Content();
    text.document.SetCaretPos(2);
    LabelFormat bigRed;
    bigRed.FontSize = 20;
    bigRed.Color = 0x0000FF;
    content.ApplyAttributes(kApplyFontSize | kApplyColor, bigRed);
    EXPECT_EQ(text.Saved(), "AB");
    EXPECT_EQ(content.GetAttributes().FontSize, 20);
    text.document.InsertElement(content.MakeItem('C'));
    EXPECT_EQ(DescribeLabel(content.Save()), "C[ABC{20 #000000FF}]");

    // Moving the caret takes up the format of the text there.
    text.document.MoveLeft(false);
    text.document.MoveLeft(false);
    EXPECT_EQ(content.GetAttributes(), LabelFormat{});
}

TEST(LabelContentTest, AttributesOfASelectionAreThoseOfItsFirstCharacter) {
    LabelText text(LabelBytes("41 0D 00 06 01 42 00 06 00 43"));
    text.document.SetCaretPos(1);  // the first paragraph's end, then "B"
    text.document.SetSelLength(3);
    EXPECT_EQ(text.document.Content().GetAttributes().Style, kLabelBold);
    LabelFormat arial;
    arial.FontName = "Arial";
    text.document.Content().ApplyAttributes(kApplyFontName, arial);
    EXPECT_EQ(DescribeLabel(text.document.Content().Save()),
              "C[A]{'Arial'} / C[B{b 'Arial'}C{'Arial'}]");
}

}  // namespace
}  // namespace zt::testing
