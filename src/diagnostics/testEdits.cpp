#include "diagnostics/testEdits.h"

#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "base/cp1251.h"
#include "base/sharedstrings.h"
#include "editors/capture/captureTexts.h"

namespace zt {
namespace {

// When an edit is full, this many of its oldest items go at once, so that a steady stream
// does not shift the whole content at every byte.
constexpr int kRoomMade = 100;

// Keeps the edit below its bound before one more item comes.
void MakeRoom(TCaptureEdit& edit) {
    if (edit.IsFull()) {
        edit.DeleteRange(0, kRoomMade);
    }
}

// The device's text as it lands at `at`: its lines, each broken where it would pass
// kMaxLineLength, and whether what stood after `at` on its line goes on to a line of its own.
struct BoundedText {
    QString lines;
    bool restOnItsOwnLine = false;
};

// Only what stands before `at` on its line counts, so the device's lines are as long wherever
// the caret stands. What stands after it (the rest) follows the new text whole; once the two
// would pass the bound together, the rest moves on to a line of its own and stays there, so
// that how the bytes fall into polls changes nothing.
BoundedText WithBoundedLines(std::string_view bytes, const QTextCursor& at) {
    const QString text = QString::fromStdString(Cp1251ToUtf8(bytes));
    const int rest = at.block().length() - 1 - at.positionInBlock();
    int column = at.positionInBlock();
    BoundedText bounded;
    bounded.lines.reserve(text.size() + text.size() / TTestMemo::kMaxLineLength + 1);
    for (const QChar character : text) {
        if (character == u'\n') {
            column = 0;
        } else if (column >= TTestMemo::kMaxLineLength) {
            bounded.lines += u'\n';
            column = 1;
        } else {
            ++column;
        }
        bounded.lines += character;
        if (column > 0 && column + rest > TTestMemo::kMaxLineLength) {
            bounded.restOnItsOwnLine = true;
        }
    }
    return bounded;
}

// Where a position lands once `count` characters went in at `start`. One at `start` itself
// stays unless it moves with the text.
int Shifted(int position, int start, int count, bool stays) {
    return position < start || (position == start && stays) ? position : position + count;
}

int LineStart(const QTextDocument& text, int position) {
    return text.findBlock(position).position();
}

// Where the line that holds `position` ends: its line break, or the end of the text.
int LineEnd(const QTextDocument& text, int position) {
    const QTextBlock line = text.findBlock(position);
    return line.position() + line.length() - 1;
}

void Remove(QTextDocument& text, int from, int to) {
    QTextCursor range(&text);
    // Within an edit block, placing a cursor does not lay out the line it lands in.
    range.beginEditBlock();
    range.setPosition(from);
    range.setPosition(to, QTextCursor::KeepAnchor);
    range.removeSelectedText();
    range.endEditBlock();
}

// Removes whole lines from the front of [from, to), both starts of lines, until `excess`
// characters have gone or none is left there; returns what is still to go.
int DropLeadingLines(QTextDocument& text, int from, int to, int excess) {
    if (excess <= 0 || from >= to) {
        return excess;
    }
    const int cut = from + excess >= to ? to : LineEnd(text, from + excess - 1) + 1;
    Remove(text, from, cut);
    return excess - (cut - from);
}

// Removes whole lines from the end of the text, each with the line break before it, back to
// `from` (the end of a line) at most; returns what is still to go.
int DropTrailingLines(QTextDocument& text, int from, int excess) {
    const int end = text.characterCount() - 1;
    if (excess <= 0 || from >= end) {
        return excess;
    }
    const int cut = end - excess <= from ? from : LineStart(text, end - excess) - 1;
    Remove(text, cut, end);
    return excess - (end - cut);
}

std::unique_ptr<QMenu> ClearMenu(QWidget& owner, std::function<void()> clear) {
    auto menu = std::make_unique<QMenu>(&owner);
    menu->addAction(SharedCaption(Shared::Clear), &owner, std::move(clear));
    return menu;
}

}  // namespace

TTestKeyEdit::TTestKeyEdit(QWidget* parent) : TCustomKeyCaptureEdit(parent) {
    SetScrollBars(2);
}

void TTestKeyEdit::AddByte(std::uint8_t byte) {
    MakeRoom(*this);
    AddCodeItem(byte);
}

void TTestKeyEdit::AddKeyEvent(int key, bool down) {
    MakeRoom(*this);
    InsertKeyItem(down ? ElementKind::KeyDown : ElementKind::KeyUp, key);
    FireChange();
}

std::unique_ptr<QMenu> TTestKeyEdit::CreateMenu() {
    return ClearMenu(*this, [this] { Clear(); });
}

void TTestKeyEdit::DoMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers /*shift*/, int x,
                               int y) {
    if (button == Qt::RightButton) {
        PopupMenuAt(x, y);
    }
}

// Only the menu key comes here with the right button (mouseReleaseEvent keeps the button's own
// release away).
void TTestKeyEdit::DoMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers /*shift*/, int x,
                             int y) {
    if (button == Qt::RightButton) {
        PopupMenuAt(x, y);
    }
}

void TTestKeyEdit::mouseReleaseEvent(QMouseEvent* event) {
    // The right button's press opened the menu; its release must not open it again.
    if (event->button() != Qt::RightButton) {
        TCustomKeyCaptureEdit::mouseReleaseEvent(event);
    }
}

TTestAsciiEdit::TTestAsciiEdit(Form form, QWidget* parent)
    : TCustomAsciiCaptureEdit(parent), form_(form) {
    SetScrollBars(2);
}

void TTestAsciiEdit::AddByte(std::uint8_t byte) {
    MakeRoom(*this);
    AddCharItem(byte, form_ == Form::Decimal ? kKindDecimal
                                             : static_cast<int>(ElementKind::RawByte));
}

std::unique_ptr<QMenu> TTestAsciiEdit::CreateMenu() {
    return ClearMenu(*this, [this] { Clear(); });
}

void TTestAsciiEdit::DoMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers /*shift*/, int x,
                                 int y) {
    if (button == Qt::RightButton) {
        PopupMenuAt(x, y);
    }
}

// Only the menu key comes here with the right button (mouseReleaseEvent keeps the button's own
// release away).
void TTestAsciiEdit::DoMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers /*shift*/, int x,
                               int y) {
    if (button == Qt::RightButton) {
        PopupMenuAt(x, y);
    }
}

void TTestAsciiEdit::mouseReleaseEvent(QMouseEvent* event) {
    // The right button's press opened the menu; its release must not open it again.
    if (event->button() != Qt::RightButton) {
        TCustomAsciiCaptureEdit::mouseReleaseEvent(event);
    }
}

TTestMemo::TTestMemo(QWidget* parent) : QPlainTextEdit(parent) {
    // Every byte a device sends would be a step of the history, kept for as long as the test
    // runs, and so would every trim.
    setUndoRedoEnabled(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const std::unique_ptr<QMenu> menu = ClearMenu(*this, [this] { clear(); });
        menu->exec(viewport()->mapToGlobal(at));
    });
}

void TTestMemo::InsertDeviceText(std::string_view bytes) {
    InsertAt(CaretFeedPoint(), bytes);
    ensureCursorVisible();
}

void TTestMemo::AppendDeviceText(std::string_view bytes) {
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    InsertAt(end, bytes);
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

QTextCursor TTestMemo::CaretFeedPoint() const {
    const QTextCursor caret = textCursor();
    if (caret.hasSelection() && caret.anchor() == leftSelection_.anchor() &&
        caret.position() == leftSelection_.position()) {
        return arrival_;
    }
    QTextCursor at = caret;
    at.clearSelection();
    return at;
}

void TTestMemo::InsertAt(QTextCursor at, std::string_view bytes) {
    const BoundedText text = WithBoundedLines(bytes, at);
    if (text.lines.isEmpty()) {
        return;
    }
    // Read before the edit, which moves the widget's cursor as it pleases.
    const QTextCursor user = textCursor();
    const int anchor = user.anchor();
    const int position = user.position();
    const bool selected = user.hasSelection();
    const int start = at.position();
    // One edit, in which placing the cursors below lays out no line ahead of the paint.
    at.beginEditBlock();
    at.insertText(text.restOnItsOwnLine ? text.lines + u'\n' : text.lines);
    const int count = at.position() - start;

    QTextCursor arrived(document());
    arrived.setPosition(start);
    arrived.setPosition(start + static_cast<int>(text.lines.size()), QTextCursor::KeepAnchor);
    QTextCursor kept(document());
    if (!selected) {
        // A caret where the text went in ends after it (before the rest's line break).
        kept.setPosition(position == start ? arrived.position()
                                           : Shifted(position, start, count, false));
    } else {
        // The selected text stays selected; one that ends where the text goes in stays put.
        const bool endsThere = std::max(anchor, position) == start;
        kept.setPosition(Shifted(anchor, start, count, endsThere));
        kept.setPosition(Shifted(position, start, count, endsThere), QTextCursor::KeepAnchor);
    }
    at.endEditBlock();
    // Most polls leave the user's cursor where the edit moved it; setting it then would only cost.
    if (kept.anchor() != textCursor().anchor() || kept.position() != textCursor().position()) {
        setTextCursor(kept);
    }

    TrimToBound(arrived);
    arrival_ = arrived;
    arrival_.clearSelection();
    leftSelection_ = textCursor();
}

void TTestMemo::TrimToBound(const QTextCursor& arrived) {
    QTextDocument& text = *document();
    int excess = text.characterCount() - kMaxCharacters;
    if (excess <= 0) {
        return;
    }
    // Follows the edits below, as `arrived` does.
    const QTextCursor user = textCursor();
    const auto dropAbove = [&] {
        const int kept = std::min(arrived.selectionStart(), user.selectionStart());
        excess = DropLeadingLines(text, 0, LineStart(text, kept), excess);
    };
    const auto dropBelow = [&] {
        const int kept = std::max(arrived.selectionEnd(), user.selectionEnd());
        excess = DropTrailingLines(text, LineEnd(text, kept), excess);
    };
    // Lines go from the end farther from the caret first: with the caret at the top, what
    // arrived stands there and the oldest lines are at the bottom.
    if (user.position() >= text.characterCount() - 1 - user.position()) {
        dropAbove();
        dropBelow();
    } else {
        dropBelow();
        dropAbove();
    }
    // What is kept passes the bound on its own: what arrived between the selection and the line
    // being written goes first, oldest first, then any other line.
    if (user.selectionEnd() < LineStart(text, arrived.position())) {
        excess = DropLeadingLines(text, LineEnd(text, user.selectionEnd()) + 1,
                                  LineStart(text, arrived.position()), excess);
    }
    excess = DropLeadingLines(text, 0, LineStart(text, arrived.position()), excess);
    excess = DropTrailingLines(text, LineEnd(text, arrived.position()), excess);
    if (excess > 0) {
        Remove(text, 0, excess);
    }
}

}  // namespace zt
