#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <memory>
#include <string_view>

#include "editors/elements/editDocument.h"
#include "labels/labelContent.h"
#include "labels/labelFonts.h"

class QPainter;

namespace zt {

// A label held without a window: the element document with the label's items.
class TLabelDocument final : public EditDocument {
  public:
    explicit TLabelDocument(TLabelFonts& fonts);

    TLabelContent& Content() { return content_; }
    const TLabelContent& Content() const { return content_; }

    std::unique_ptr<TAbstractEditElement> CreateParagraphBreak() override;

  protected:
    void SelectionChanged() override { content_.FollowCaret(); }

  private:
    TLabelContent content_;
};

// Lays key-label strings out and paints them onto any painter: the label sheet on the screen,
// the print preview and the printed pages. Glyphs are measured at the renderer's resolution
// (the screen's); a scale turns those pixels into the target's (1 on the sheet at true size,
// printer dots per inch x zoom / screen dots per inch on paper).
class TLabelRenderer {
  public:
    explicit TLabelRenderer(double dotsPerInch);
    TLabelRenderer(const TLabelRenderer&) = delete;
    TLabelRenderer& operator=(const TLabelRenderer&) = delete;

    double DotsPerInch() const { return fonts_.DotsPerInch(); }

    // Reads the label and lays its lines out to wrap at pageWidth target pixels, its fonts at
    // the scale.
    void Layout(std::string_view label, int pageWidth, int pageHeight, double scale);
    // The background of the label laid out last.
    QColor Background() const;
    // Paints the text laid out last with the page's top-left corner at origin. Neither the
    // background nor a frame is drawn, and no clip is set: characters that cannot reach into
    // the painter's own clip are left out.
    void PaintText(QPainter& painter, QPoint origin) const;

    const TLabelDocument& Document() const { return document_; }

  private:
    TLabelFonts fonts_;
    TLabelDocument document_;
};

// Where and how one label is drawn. Rectangles are target pixels; a frame rectangle is the
// outline itself, its right and bottom edges included.
struct TLabelDrawing {
    QRect frame;
    int penWidth = 1;
    // The width and height of the ellipse that rounds each corner; 0: square corners.
    int cornerDiameter = 0;
    // The page the text is laid out on (its top-left corner is where the text starts, its
    // width where lines wrap) and the rectangle the text is clipped to.
    QRect page;
    QRect clip;
    double scale = 1.0;
};

// Draws a label: its frame in black filled with the label's background, then its text,
// clipped. The painter's state is left as it was.
void DrawKeyLabel(QPainter& painter, TLabelRenderer& renderer, std::string_view label,
                  const TLabelDrawing& drawing);

}  // namespace zt
