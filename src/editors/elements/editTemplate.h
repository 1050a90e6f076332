#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QTimer>
#include <cstdint>
#include <functional>

#include "editDocument.h"

class QScrollBar;
class QWheelEvent;

namespace zt {

// The element edit control: a custom-drawn, multi-paragraph editor whose content is a sequence
// of elements that measure and paint themselves (EditDocument holds the content and the editing
// logic). The control adds the window: scrolling, the blinking caret, painting, focus, mouse
// selection, and the hooks through which descendants give keys their meaning. It binds no key
// itself: a descendant decides what an element is and what each key does.
//
// Keys reach a descendant as DoKeyDown (a Qt::Key and the modifiers) and then, for keys that
// type a character, DoKeyPress (the character as a Windows-1251 byte; Enter is 0x0D, Backspace
// 0x08, Tab 0x09, Escape 0x1B). Setting the key to 0 consumes it; a key that no hook consumes
// goes on to the parent, so a dialog still sees Enter and Escape. Tab always moves the focus.
class TAbstractEdit : public QAbstractScrollArea, public EditDocument {
    Q_OBJECT
  public:
    explicit TAbstractEdit(QWidget* parent = nullptr);
    ~TAbstractEdit() override;

    // The background, and the colour of the area outside the page (when PageWidth and
    // PageHeight are both set).
    QColor Color() const { return backColor_; }
    void SetColor(const QColor& color);
    QColor SecondColor() const { return secondColor_; }
    void SetSecondColor(const QColor& color);

    // Which scroll bars are shown: 0 none, 1 horizontal, 2 vertical, 3 both. A bar is enabled
    // only while the content does not fit.
    int ScrollBars() const { return scrollBars_; }
    void SetScrollBars(int mode);

    bool CaretEnabled() const { return caretEnabled_; }
    void SetCaretEnabled(bool enabled);

    // HitTest at a point of the view.
    int HitTestClient(int x, int y) const;

    // Fired by descendants when the user changed the content.
    void SetOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

    std::int32_t ClientWidth() const override;
    std::int32_t ClientHeight() const override;
    void ScrollCaretIntoView() override;

    QSize sizeHint() const override;

  protected:
    // The descendants' hooks, all empty here. Coordinates are those of the view. A descendant
    // opens its menu in DoMouseUp for the right button, at (x, y): the menu key sends the same
    // at the caret, so that the menu can be reached from the keyboard.
    virtual void DoKeyPress(std::uint8_t& key);
    virtual void DoKeyDown(int& key, Qt::KeyboardModifiers shift);
    virtual void DoMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    virtual void DoMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    virtual void DoEnter();
    virtual void DoExit();

    void FireChange();

    // EditDocument's view hooks.
    void InvalidateBand(std::int32_t top, std::int32_t bottom) override;
    void InvalidateAll() override;
    void ExtentChanged(std::int32_t width, std::int32_t height) override;
    void CaretMoved() override;

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // A click on a scroll bar's arrow moves the view by one pixel, a click beside its slider by
    // a hundredth of the content and one pixel; the slider keeps the size of the view.
    void ScrollByBarAction(QScrollBar& bar, int action, std::int32_t extent);
    QPoint ScrollPosition() const;
    // A rectangle of the document as the view shows it.
    QRect ToView(const EditRect& rect) const;
    void ApplyScrollBarModes();
    void UpdateScrollBars();
    void TakePaletteColours();
    void SetCaretVisible(bool visible);
    void RestartBlink();
    void Blink();
    void PaintFocusFrame();

    QColor backColor_{Qt::white};
    QColor secondColor_{Qt::white};
    int scrollBars_ = 0;
    bool caretEnabled_ = true;
    bool mouseSelecting_ = false;
    // Where the caret was last shown, in document coordinates, to take it away from there.
    EditRect shownCaret_;
    QTimer caretTimer_;
    std::function<void()> onChange_;
};

}  // namespace zt
