#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "asciiCaptureItem.h"
#include "editCapture.h"

class QMenu;

namespace zt {

class TAsciiCaptureEditItem;
class TRS232_Capture;

// An edit of a character macro: one box per character, raw byte or pause, in one paragraph.
// The base of the character edits and of the serial and RS485 test dialogs' edits.
class TCustomAsciiCaptureEdit : public TCaptureEdit {
    Q_OBJECT
  public:
    explicit TCustomAsciiCaptureEdit(QWidget* parent = nullptr);

    // Inserts at the caret the item of a byte (AsciiItemOf); reports no change by itself.
    void AddCharItem(std::uint8_t byte, int kind = kKindFromByte);
    // A byte that a capture received: added as AddCharItem decides. False, with nothing
    // added, when the edit already holds kCaptureLimit items.
    bool AddCapturedByte(std::uint8_t byte);

    // The item at an index; none for the paragraph break and outside the edit.
    TAsciiCaptureEditItem* GetItem(int index) const;

    // Characters, raw bytes and pauses as items; anything else read-only.
    SequenceElementFactory Factory() const override;
};

// The character macro edit of the RS232 key editor and track editor. Typing inserts the
// characters typed (Backspace, Enter and Space as items of their own, not as editing keys);
// with Ctrl held two hexadecimal digits make a raw byte; the arrow, Home, End and page keys
// move the caret (with Shift they select) and Delete deletes (Ctrl+Delete backwards). The
// pop-up menu of the right button copies, cuts, pastes, deletes, selects all and inserts
// pauses. Typing and the menu add no more than kCaptureLimit items (SetOnFull tells). Every
// change, the completed updates included, is reported. Its background is white while it has
// the focus and the button colour otherwise.
class TAsciiCaptureEdit : public TCustomAsciiCaptureEdit {
    Q_OBJECT
  public:
    explicit TAsciiCaptureEdit(QWidget* parent = nullptr);

    // The editing commands and the Pause submenu.
    std::unique_ptr<QMenu> CreateMenu() override;

  protected:
    void DoKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void DoKeyPress(std::uint8_t& key) override;
    void DoMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) override;
    void AfterChange() override;
    void DoEnter() override;
    void DoExit() override;

  private:
    // A navigation or delete key; false for any other.
    bool MoveOrDelete(int key, bool extend, bool control);
    // The first digit of a new raw byte, or the second of the incomplete one before the caret.
    void EnterHexDigit(int digit);
};

// Sends what the character capture receives into the character edit that has the focus at
// that moment (none: the byte is dropped). An edit that is full stops the capture.
void FeedCaptureIntoFocusedEdit(TRS232_Capture& capture,
                                std::function<TCustomAsciiCaptureEdit*()> focusedEdit);

}  // namespace zt
