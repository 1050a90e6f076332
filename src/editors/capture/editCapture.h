#pragma once

#include <QPoint>
#include <QRect>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

#include "editSequence.h"
#include "editors/elements/editTemplate.h"
#include "files/keyBounds.h"

class QMenu;

namespace zt {

// What the key macro edits and the character macro edits share: one paragraph of items as
// high as a capture item, each item standing for one macro element; reading and writing the
// macro; the editing commands of their pop-up menus; and the bound on what a capture or the
// user may put into them.
class TCaptureEdit : public TAbstractEdit {
    Q_OBJECT
  public:
    // The most items a capture, typing or a menu command fills an edit with. A macro compiles
    // to at most 255 bytes, so a capture that reaches 1000 is a device flooding the port: the
    // capture stops there. Never more than a key's sequence may hold in a project file, so
    // that what the edit makes can be saved and opened again. A macro read from a file may
    // hold more; it is shown whole, and nothing adds to it.
    static constexpr int kCaptureLimit =
        static_cast<int>(std::min<std::size_t>(1000, kMaxKeySequenceLength));

    explicit TCaptureEdit(QWidget* parent = nullptr);

    // Makes the item of a macro element as this edit shows it: an item it can edit, a
    // read-only one that keeps what it cannot show, or none.
    virtual SequenceElementFactory Factory() const = 0;

    // The macro of all items (read-only ones included), and of the selected ones.
    void GetSequence(TKeySequence& sequence) const;
    void GetSelectionSequence(TKeySequence& sequence) const;
    // Replaces the items by those of the macro.
    void SetSequence(const TKeySequence& sequence);
    // Inserts the macro's elements at the caret in place of the selection (those it cannot
    // show are left out) as far as the edit has room, and reports the change. When some are
    // left out for want of room, the user is told (SetOnFull).
    void InsertSequence(const TKeySequence& sequence);

    // The menus' editing commands; all but Copy and SelectAll report a change.
    void Copy();
    void Cut();
    void Paste();
    void DeleteSelected();
    void SelectAll();
    void InsertPause(int tenths);

    // Makes the edit a child of a form at a place there, telling onChange of every change.
    void PlaceIn(QWidget& form, const QRect& place, std::function<void()> onChange);

    // How many more items the edit takes at the caret, kCaptureLimit in all: the selection,
    // which an insertion replaces, counts as room. None (or less) when it is full.
    int Room() const { return kCaptureLimit - (GetElementCount() - 1) + std::abs(GetSelLength()); }
    // A capture, typing and the menus may add no more items.
    bool IsFull() const { return Room() <= 0; }
    // How the user is told that typing or a menu command found the edit full: the message a
    // capture that fills the edit shows. Nothing is told until it is set.
    void SetOnFull(std::function<void()> onFull) { onFull_ = std::move(onFull); }

    // The pop-up menu as it would show now (its items enabled and shown as the edit's state
    // allows), not yet shown. The base holds the editing commands.
    virtual std::unique_ptr<QMenu> CreateMenu();

  protected:
    std::unique_ptr<TAbstractEditElement> CreateParagraphBreak() override;
    // Whether one more item fits in place of the selection; when it does not, the user is
    // told. Every command that adds an item asks first.
    bool TakesOneMore();
    // Inserts the item the user asked for unless the edit is full; reports the change.
    void InsertByUser(std::unique_ptr<TAbstractEditElement> item);
    // Shows the pop-up menu at a point of the screen and runs the chosen command.
    virtual void PopupMenu(const QPoint& globalPosition);
    // The menu of a right-button release at a point of the view.
    void PopupMenuAt(int x, int y);
    // White while the edit has the focus, the colour of buttons otherwise.
    void ShowFocused(bool focused);

    // Copy, Cut, Paste, Delete and Select All, enabled as the selection and the clipboard
    // allow.
    void AddEditingCommands(QMenu& menu);
    // The Pause submenu: 0,1 s to 1,6 s.
    void AddPauseMenu(QMenu& menu);

  private:
    void TellFull();

    std::function<void()> onFull_;
};

}  // namespace zt
