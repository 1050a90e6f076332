#include "editTemplate.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QWheelEvent>
#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "base/cp1251.h"
#include "editElements.h"

namespace zt {
namespace {

// A turn of the mouse wheel moves the view by a few such lines (a line is about one row of
// capture items).
constexpr int kWheelLineStep = 20;
// One notch of a mouse wheel, in the units of a wheel event's angle.
constexpr int kWheelNotch = 120;

// The characters that a key types, as the bytes a descendant's DoKeyPress receives: printable
// characters that Windows-1251 holds, and Backspace, Tab, Enter and Escape. Delete (0x7F) and
// Ctrl with a key are keys, not text (Ctrl with Alt is AltGr, which does type).
std::string TypedBytes(const QString& text, Qt::KeyboardModifiers modifiers) {
    std::string bytes;
    if ((modifiers & Qt::ControlModifier) != 0 && (modifiers & Qt::AltModifier) == 0) {
        return bytes;
    }
    for (const QChar character : text) {
        const char16_t code = character.unicode();
        if (code == 0x08 || code == 0x09 || code == 0x0D || code == 0x1B) {
            bytes.push_back(static_cast<char>(code));
            continue;
        }
        if (code < 0x20 || code == 0x7F) {
            continue;
        }
        bool lossless = false;
        const std::string converted = Utf8ToCp1251(QString(character).toStdString(), &lossless);
        if (lossless && converted.size() == 1) {
            bytes += converted;
        }
    }
    return bytes;
}

// Windows counts the caret blink time as the time the caret stays on (or off); Qt counts a
// whole cycle. 0 or less: the caret does not blink.
int CaretBlinkInterval() {
    return QGuiApplication::styleHints()->cursorFlashTime() / 2;
}

}  // namespace

TAbstractEdit::TAbstractEdit(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // Every paint covers its whole rectangle itself: no background is erased first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    viewport()->setCursor(Qt::IBeamCursor);
    horizontalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setSingleStep(1);
    connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, this, [this](int action) {
        ScrollByBarAction(*horizontalScrollBar(), action, ExtentWidth());
    });
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this](int action) {
        ScrollByBarAction(*verticalScrollBar(), action, ExtentHeight());
    });
    ApplyScrollBarModes();
    TakePaletteColours();
    connect(&caretTimer_, &QTimer::timeout, this, [this] { Blink(); });
}

TAbstractEdit::~TAbstractEdit() = default;

QSize TAbstractEdit::sizeHint() const {
    return {200, 100};
}

void TAbstractEdit::SetColor(const QColor& color) {
    backColor_ = color;
    viewport()->update();
}

void TAbstractEdit::SetSecondColor(const QColor& color) {
    secondColor_ = color;
    viewport()->update();
}

void TAbstractEdit::SetScrollBars(int mode) {
    if (mode == scrollBars_ || mode < 0 || mode > 3) {
        return;
    }
    scrollBars_ = mode;
    ApplyScrollBarModes();
    RecalcExtent();
    ScrollCaretIntoView();
    viewport()->update();
}

void TAbstractEdit::ApplyScrollBarModes() {
    setHorizontalScrollBarPolicy((scrollBars_ & 1) != 0 ? Qt::ScrollBarAlwaysOn
                                                        : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy((scrollBars_ & 2) != 0 ? Qt::ScrollBarAlwaysOn
                                                      : Qt::ScrollBarAlwaysOff);
}

void TAbstractEdit::SetCaretEnabled(bool enabled) {
    if (!enabled) {
        SetCaretVisible(false);
    }
    caretEnabled_ = enabled;
    if (enabled && hasFocus()) {
        SetCaretVisible(true);
    }
}

std::int32_t TAbstractEdit::ClientWidth() const {
    return viewport()->width();
}
std::int32_t TAbstractEdit::ClientHeight() const {
    return viewport()->height();
}

QPoint TAbstractEdit::ScrollPosition() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

QRect TAbstractEdit::ToView(const EditRect& rect) const {
    const QPoint scroll = ScrollPosition();
    return {rect.Left - scroll.x(), rect.Top - scroll.y(), rect.Width(), rect.Height()};
}

int TAbstractEdit::HitTestClient(int x, int y) const {
    const QPoint scroll = ScrollPosition();
    return HitTest(x + scroll.x(), y + scroll.y());
}

void TAbstractEdit::ScrollCaretIntoView() {
    const EditRect caret = GetElementRect(CaretPos());
    if (caret.IsEmpty()) {
        return;
    }
    QScrollBar& horizontal = *horizontalScrollBar();
    QScrollBar& vertical = *verticalScrollBar();
    horizontal.setValue(ScrollToShow(horizontal.value(), ClientWidth(), caret.Left, caret.Right));
    vertical.setValue(ScrollToShow(vertical.value(), ClientHeight(), caret.Top, caret.Bottom));
}

void TAbstractEdit::ExtentChanged(std::int32_t /*width*/, std::int32_t /*height*/) {
    UpdateScrollBars();
}

// A bar is enabled while the content is larger than the view; its page is the view.
void TAbstractEdit::UpdateScrollBars() {
    const auto apply = [](QScrollBar& bar, std::int32_t extent, std::int32_t view) {
        const bool enabled = extent > view;
        bar.setEnabled(enabled);
        bar.setRange(0, enabled ? extent - view : 0);
        bar.setPageStep(std::max(view, 1));
    };
    apply(*horizontalScrollBar(), ExtentWidth(), ClientWidth());
    apply(*verticalScrollBar(), ExtentHeight(), ClientHeight());
}

void TAbstractEdit::ScrollByBarAction(QScrollBar& bar, int action, std::int32_t extent) {
    // Called before the bar takes the new position: its value is still the old one.
    const int page = static_cast<int>(std::max<std::int32_t>(extent, 0) / 100 + 1);
    switch (action) {
        case QAbstractSlider::SliderPageStepAdd:
            bar.setSliderPosition(std::min(bar.value() + page, bar.maximum()));
            break;
        case QAbstractSlider::SliderPageStepSub:
            bar.setSliderPosition(std::max(bar.value() - page, bar.minimum()));
            break;
        default:
            break;
    }
}

void TAbstractEdit::wheelEvent(QWheelEvent* event) {
    // The bars' line step is a pixel: the wheel keeps steps a reader can follow.
    const QPoint turn = event->angleDelta();
    const int lines = QGuiApplication::styleHints()->wheelScrollLines();
    for (auto [bar, delta] : {std::pair{verticalScrollBar(), turn.y()},
                              std::pair{horizontalScrollBar(), turn.x()}}) {
        if (delta != 0 && bar->isEnabled()) {
            bar->setValue(bar->value() - delta * lines * kWheelLineStep / kWheelNotch);
        }
    }
    event->accept();
}

void TAbstractEdit::InvalidateBand(std::int32_t top, std::int32_t bottom) {
    const int scroll = ScrollPosition().y();
    const std::int64_t viewTop = std::max<std::int64_t>(std::int64_t{top} - scroll, 0);
    const std::int64_t viewBottom =
        std::min<std::int64_t>(std::int64_t{bottom} - scroll, viewport()->height());
    if (viewBottom > viewTop) {
        viewport()->update(0, static_cast<int>(viewTop), viewport()->width(),
                           static_cast<int>(viewBottom - viewTop));
    }
}

void TAbstractEdit::InvalidateAll() {
    viewport()->update();
}

void TAbstractEdit::CaretMoved() {
    if (CaretShown()) {
        viewport()->update(ToView(shownCaret_));
        shownCaret_ = GetElementRect(CaretPos());
        viewport()->update(ToView(shownCaret_));
    }
    RestartBlink();
}

void TAbstractEdit::SetCaretVisible(bool visible) {
    if (Updating() || (visible && !caretEnabled_)) {
        return;
    }
    viewport()->update(ToView(shownCaret_));
    SetCaretShown(visible);
    shownCaret_ = GetElementRect(CaretPos());
    viewport()->update(ToView(shownCaret_));
}

void TAbstractEdit::RestartBlink() {
    const int interval = CaretBlinkInterval();
    if (interval > 0 && isVisible()) {
        caretTimer_.start(interval);  // a moved caret stays visible for a whole period
    } else {
        caretTimer_.stop();
    }
    if (caretEnabled_ && hasFocus() && !CaretShown()) {
        SetCaretVisible(true);
    }
}

void TAbstractEdit::Blink() {
    if (!caretEnabled_) {
        return;
    }
    SetCaretVisible(!CaretShown() && hasFocus());
}

void TAbstractEdit::TakePaletteColours() {
    SetColors({palette().color(QPalette::Highlight), palette().color(QPalette::HighlightedText)});
}

void TAbstractEdit::FireChange() {
    if (onChange_) {
        onChange_();
    }
}

void TAbstractEdit::DoKeyPress(std::uint8_t& /*key*/) {}
void TAbstractEdit::DoKeyDown(int& /*key*/, Qt::KeyboardModifiers /*shift*/) {}
void TAbstractEdit::DoMouseDown(Qt::MouseButton /*button*/, Qt::KeyboardModifiers /*shift*/,
                                int /*x*/, int /*y*/) {}
void TAbstractEdit::DoMouseUp(Qt::MouseButton /*button*/, Qt::KeyboardModifiers /*shift*/,
                              int /*x*/, int /*y*/) {}
void TAbstractEdit::DoEnter() {}
void TAbstractEdit::DoExit() {}

bool TAbstractEdit::event(QEvent* event) {
    const bool result = QAbstractScrollArea::event(event);
    if (event->type() == QEvent::Paint && hasFocus()) {
        PaintFocusFrame();
    }
    return result;
}

// The frame turns to the highlight colour while the control has the focus, so that a keyboard
// user sees where typing goes.
void TAbstractEdit::PaintFocusFrame() {
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 0));
    painter.setBrush(Qt::NoBrush);
    const int width = std::max(frameWidth(), 1);
    for (int i = 0; i < width; ++i) {
        painter.drawRect(rect().adjusted(i, i, -1 - i, -1 - i));
    }
}

void TAbstractEdit::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect area = event->rect();
    painter.fillRect(area, backColor_);
    const QPoint scroll = ScrollPosition();
    if (PageWidth() != 0 && PageHeight() != 0) {
        const int pageRight = PageWidth() - scroll.x();
        const int pageBottom = PageHeight() - scroll.y();
        const QRect rightOfPage(pageRight, area.top(), area.right() + 1 - pageRight,
                                pageBottom - area.top());
        const QRect belowPage(area.left(), pageBottom, area.width(),
                              area.bottom() + 1 - pageBottom);
        painter.fillRect(rightOfPage.intersected(area), secondColor_);
        painter.fillRect(belowPage.intersected(area), secondColor_);
    }
    painter.translate(area.topLeft());
    const EditRect clip{area.left() + scroll.x(), area.top() + scroll.y(),
                        area.right() + 1 + scroll.x(), area.bottom() + 1 + scroll.y()};
    Paint(painter, clip);
}

void TAbstractEdit::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // Lines wrap at the new width, and both bars take the new page even when the content's size
    // stays.
    RecalcExtent();
    viewport()->update();
}

void TAbstractEdit::scrollContentsBy(int dx, int dy) {
    viewport()->scroll(dx, dy);
}

void TAbstractEdit::keyPressEvent(QKeyEvent* event) {
    int key = event->key();
    DoKeyDown(key, event->modifiers());
    bool consumed = key == 0;
    for (const char byte : TypedBytes(event->text(), event->modifiers())) {
        auto character = static_cast<std::uint8_t>(byte);
        DoKeyPress(character);
        consumed = consumed || character == 0;
    }
    event->setAccepted(consumed);
}

void TAbstractEdit::mousePressEvent(QMouseEvent* event) {
    mouseSelecting_ = true;
    setFocus(Qt::MouseFocusReason);
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        const int index = HitTestClient(at.x(), at.y());
        SetSelLength(0);
        SetCaretPos(index);
    }
    DoMouseDown(event->button(), event->modifiers(), at.x(), at.y());
}

void TAbstractEdit::mouseMoveEvent(QMouseEvent* event) {
    if (!mouseSelecting_ || (event->buttons() & Qt::LeftButton) == 0) {
        return;
    }
    const QPoint at = event->position().toPoint();
    const int index = HitTestClient(at.x(), at.y());
    if (index != CaretPos()) {
        const int anchor = CaretPos() + GetSelLength();
        SetSelLength(0);
        SetCaretPos(index);
        SetSelLength(anchor - CaretPos());
    }
}

void TAbstractEdit::mouseReleaseEvent(QMouseEvent* event) {
    mouseSelecting_ = false;
    const QPoint at = event->position().toPoint();
    DoMouseUp(event->button(), event->modifiers(), at.x(), at.y());
}

// Descendants open their menus on a right-button release. The menu key does the same at the
// caret, so that the menus can be reached without a mouse; the press of the right button, which
// X11 reports as a menu request too, is left to the release.
void TAbstractEdit::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    if (event->reason() != QContextMenuEvent::Keyboard) {
        return;
    }
    const QRect caret = ToView(GetElementRect(CaretPos()));
    DoMouseUp(Qt::RightButton, event->modifiers(), caret.left(), caret.bottom());
}

void TAbstractEdit::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    update();  // the focus frame
    SetCaretVisible(true);
    RestartBlink();
    DoEnter();
}

void TAbstractEdit::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    update();
    SetCaretVisible(false);
    DoExit();
}

void TAbstractEdit::showEvent(QShowEvent* event) {
    QAbstractScrollArea::showEvent(event);
    RestartBlink();
}

void TAbstractEdit::hideEvent(QHideEvent* event) {
    QAbstractScrollArea::hideEvent(event);
    caretTimer_.stop();
}

void TAbstractEdit::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        TakePaletteColours();
        viewport()->update();
    }
}

}  // namespace zt
