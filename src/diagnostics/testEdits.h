#pragma once

#include <QPlainTextEdit>
#include <QTextCursor>
#include <cstdint>
#include <memory>
#include <string_view>

#include "editors/capture/editAsciiCapture.h"
#include "editors/capture/editKeyCapture.h"

class QMenu;

namespace zt {

// The edits of the device tests' pages. What a device sends keeps arriving for as long as a
// test runs, so each edit holds the newest TCaptureEdit::kCaptureLimit items: the oldest make
// room. A right button press offers "Clear".

// Shows what a keyboard sends: its raw bytes as numbers (decimal, or hexadecimal with
// HexCodes) or its keys going down and up, each event as it came (a press and its release are
// two items, never merged into a click: the test shows what the keyboard did).
class TTestKeyEdit final : public TCustomKeyCaptureEdit {
    Q_OBJECT
  public:
    explicit TTestKeyEdit(QWidget* parent = nullptr);

    void AddByte(std::uint8_t byte);
    void AddKeyEvent(int key, bool down);

    std::unique_ptr<QMenu> CreateMenu() override;

  protected:
    // "Clear" opens as the right button goes down, and at the caret for the menu key.
    void DoMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) override;
    void DoMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// Shows the bytes a serial device sends, each as a decimal number or a "0x" item.
class TTestAsciiEdit final : public TCustomAsciiCaptureEdit {
    Q_OBJECT
  public:
    enum class Form { Decimal, Hexadecimal };

    TTestAsciiEdit(Form form, QWidget* parent = nullptr);

    void AddByte(std::uint8_t byte);

    std::unique_ptr<QMenu> CreateMenu() override;

  protected:
    // "Clear" opens as the right button goes down, and at the caret for the menu key.
    void DoMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) override;
    void DoMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    Form form_;
};

// The notepad page: plain text with a vertical scroll bar and "Clear" on a right button press.
// A device may send for as long as the test runs, so the text is bounded (past kMaxCharacters
// whole lines make room, taken from the end farther from the caret) and keeps no undo history,
// and the view follows what arrives. Its lines are bounded too: a device that sends no line
// break would otherwise build one endless line, laid out again whole at every arrival.
class TTestMemo final : public QPlainTextEdit {
    Q_OBJECT
  public:
    static constexpr int kMaxCharacters = 200000;
    static constexpr int kMaxLineLength = 1024;

    explicit TTestMemo(QWidget* parent = nullptr);

    // Device bytes (Windows-1251, '\n' a line break) inserted at the caret, or appended at the
    // end, as one edit. A line is broken when what stands on it before the new text reaches
    // kMaxLineLength characters; what stood after the caret stays whole after the new text, on
    // a line of its own once the two would pass the bound. A selection the user made stays
    // selected on the same text: while it stands, device text goes on where the last poll left it.
    void InsertDeviceText(std::string_view bytes);
    void AppendDeviceText(std::string_view bytes);

  private:
    // Where device text goes in at the caret.
    QTextCursor CaretFeedPoint() const;
    void InsertAt(QTextCursor at, std::string_view bytes);

    // Drops whole lines until the text is within its bound, first from the end farther from the
    // caret, and never the line being written nor, while others are left, those of the text
    // that just arrived and of the user's selection. Only a line longer than the bound on its
    // own is cut.
    void TrimToBound(const QTextCursor& arrived);

    // Where the last poll's text ended, and the user's cursor as the notepad left it then: while
    // the user keeps that selection, the caret stays on it and device text goes on at arrival_.
    QTextCursor arrival_;
    QTextCursor leftSelection_;
};

}  // namespace zt
