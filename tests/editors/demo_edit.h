#pragma once

// A small descendant of the element edit for the widget tests, the benchmark and the demo
// window: macro elements drawn as boxes (characters and pauses; anything else read-only), text
// drawn glyph by glyph, and the keys of a plain text editor.

#include <QFont>
#include <QStaticText>
#include <memory>
#include <string>
#include <vector>

#include "editors/capture/editSequence.h"
#include "editors/elements/editTemplate.h"

namespace zt::edit_test {

// A macro element shown as a rounded box with its text; read-only elements are hatched.
class DemoBoxElement : public TSequenceEditElement {
  public:
    DemoBoxElement(TKeySeqElement element, bool readOnly, const QFont& font);
    void Paint(QPainter& canvas, int x, bool selected, int y, double scale) const override;

    QString Text;

  private:
    QFont font_;
    QStaticText text_;
};

// One character of formatted text, standing on the baseline of its line.
class DemoGlyphElement : public TAbstractEditElement {
  public:
    DemoGlyphElement(QChar character, const QFont& font, QColor color);
    void Paint(QPainter& canvas, int x, bool selected, int y, double scale) const override;

    QChar Character;

  private:
    QFont font_;
    QColor color_;
};

// Makes the box for a macro element: printable characters and pauses of 0..15 tenths are shown,
// everything else is kept read-only.
std::unique_ptr<TSequenceEditElement> MakeDemoBox(const TKeySeqElement& element, const QFont& font);

class DemoEdit : public TAbstractEdit {
  public:
    enum class Typing { MacroBoxes, Glyphs };

    explicit DemoEdit(Typing typing, QWidget* parent = nullptr);

    SequenceElementFactory Factory() const;
    void SetMacro(const TKeySequence& macro) { SetSequence(*this, macro, Factory()); }
    TKeySequence Macro() const;
    // Types text as glyphs ('\r' ends a paragraph) in the given font and colour.
    void AddText(const QString& text, const QFont& font, QColor color);
    // The content: one character per element, '|' for each paragraph break, '#' for a
    // read-only element.
    std::string Text() const;

    // The right-button releases (and menu key presses) that reached the hook, in view
    // coordinates.
    std::vector<QPoint> menuRequests;
    int changes = 0;

  protected:
    std::unique_ptr<TAbstractEditElement> CreateParagraphBreak() override;
    void DoKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void DoKeyPress(std::uint8_t& key) override;
    void DoMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) override;

  private:
    bool Move(int key, bool extend, bool control);
    bool Command(int key);

    Typing typing_;
};

}  // namespace zt::edit_test
