#include "diagnostics/testEdits.h"

#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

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

// The device's text as it lands at the cursor (in place of its selection), with a line break
// wherever the line would pass kMaxLineLength. What stands after the cursor stays after the new
// text, so it moves on to each new line and takes its part of every line; when it fills a line
// on its own it is left out of the count, else each new line would hold one character.
QString WithBoundedLines(std::string_view bytes, const QTextCursor& at) {
    const QString text = QString::fromStdString(Cp1251ToUtf8(bytes));
    QTextCursor end(at.document());
    end.setPosition(at.selectionEnd());
    const int after = end.block().length() - 1 - end.positionInBlock();
    const int room = after < TTestMemo::kMaxLineLength ? TTestMemo::kMaxLineLength - after
                                                       : TTestMemo::kMaxLineLength;
    QTextCursor start(at.document());
    start.setPosition(at.selectionStart());
    int column = start.positionInBlock();
    QString lines;
    lines.reserve(text.size() + text.size() / room + 1);
    for (const QChar character : text) {
        if (character == u'\n') {
            column = 0;
        } else if (column >= room) {
            lines += u'\n';
            column = 1;
        } else {
            ++column;
        }
        lines += character;
    }
    return lines;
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
    insertPlainText(WithBoundedLines(bytes, textCursor()));
    TrimToBound();
    ensureCursorVisible();
}

void TTestMemo::AppendDeviceText(std::string_view bytes) {
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    end.insertText(WithBoundedLines(bytes, end));
    TrimToBound();
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void TTestMemo::TrimToBound() {
    const int excess = document()->characterCount() - kMaxCharacters;
    if (excess <= 0) {
        return;
    }
    // The line that holds the last character that must go goes whole, with its line break,
    // unless it is the line still being written.
    const QTextBlock lastToGo = document()->findBlock(excess - 1);
    const int end = lastToGo.next().isValid() ? lastToGo.next().position() : excess;
    QTextCursor start(document());
    start.setPosition(end, QTextCursor::KeepAnchor);
    start.removeSelectedText();
}

}  // namespace zt
