#pragma once

#include <QPoint>
#include <QRect>
#include <functional>
#include <memory>

#include "editSequence.h"
#include "editors/elements/editTemplate.h"

class QMenu;

namespace zt {

// What the key macro edits and the character macro edits share: one paragraph of items as
// high as a capture item, each item standing for one macro element; reading and writing the
// macro; the editing commands of their pop-up menus; and the bound on what a capture may put
// into them.
class TCaptureEdit : public TAbstractEdit {
    Q_OBJECT
  public:
    // The most items a capture fills an edit with. A macro compiles to at most 255 bytes, so a
    // capture that reaches this is a device flooding the port: the capture stops there.
    static constexpr int kCaptureLimit = 1000;

    explicit TCaptureEdit(QWidget* parent = nullptr);

    // Makes the item of a macro element as this edit shows it: an item it can edit, a
    // read-only one that keeps what it cannot show, or none.
    virtual SequenceElementFactory Factory() const = 0;

    // The macro of all items (read-only ones included), and of the selected ones.
    void GetSequence(TKeySequence& sequence) const;
    void GetSelectionSequence(TKeySequence& sequence) const;
    // Replaces the items by those of the macro.
    void SetSequence(const TKeySequence& sequence);
    // Inserts the macro's elements at the caret (those it cannot show are left out) and
    // reports the change.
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

    // A capture may add no more items.
    bool IsFull() const { return GetElementCount() - 1 >= kCaptureLimit; }

    // The pop-up menu as it would show now (its items enabled and shown as the edit's state
    // allows), not yet shown. The base holds the editing commands.
    virtual std::unique_ptr<QMenu> CreateMenu();

  protected:
    std::unique_ptr<TAbstractEditElement> CreateParagraphBreak() override;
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
};

}  // namespace zt
