/*
 * The base of the capture edits. It holds one paragraph whose break is as high as an item, and
 * bounds every insertion by Room, which counts the selection as space. It converts between items
 * and key sequences with the subclass's Factory. It builds the editing and Pause menus. Commands
 * that add items go through TakesOneMore or InsertByUser, which call the onFull_ callback when
 * there is no room. Changes are reported with FireChange.
 */
#include "editCapture.h"

#include <QMenu>

#include "base/sharedstrings.h"
#include "captureBox.h"
#include "captureTexts.h"

namespace zt {
namespace {

// The Pause submenu offers 0,1 s to 1,6 s; a pause longer than a device command holds is
// split by the compilers.
constexpr int kLongestMenuPause = 16;

}  // namespace

TCaptureEdit::TCaptureEdit(QWidget* parent) : TAbstractEdit(parent) {
    // Room counts every element but one, the paragraph break the document keeps.
    ResetDocument();
}

std::unique_ptr<TAbstractEditElement> TCaptureEdit::CreateParagraphBreak() {
    // The break is given the item height, so an empty edit is as high as one with items.
    return std::make_unique<TParBreakEditElement>(3, kCaptureItemHeight);
}

void TCaptureEdit::GetSequence(TKeySequence& sequence) const {
    zt::GetSequence(*this, sequence);
}

void TCaptureEdit::GetSelectionSequence(TKeySequence& sequence) const {
    zt::GetSelectionSequence(*this, sequence);
}

void TCaptureEdit::PlaceIn(QWidget& form, const QRect& place, std::function<void()> onChange) {
    setParent(&form);
    setGeometry(place);
    SetOnChange(std::move(onChange));
}

void TCaptureEdit::SetSequence(const TKeySequence& sequence) {
    // The subclass's factory decides, element by element, whether an item is editable, read-only
    // or left out.
    zt::SetSequence(*this, sequence, Factory());
}

void TCaptureEdit::InsertSequence(const TKeySequence& sequence) {
    // Fullness is read before inserting. Full with nothing taken: no change, only TellFull. Room
    // for part only: the change is reported and the user is told.
    const bool full = IsFull();
    const bool whole = zt::InsertSequence(*this, sequence, Factory(), Room());
    // A full edit that took nothing has not changed.
    if (whole || !full) {
        FireChange();
    }
    if (!whole) {
        TellFull();
    }
}

bool TCaptureEdit::TakesOneMore() {
    if (!IsFull()) {
        return true;
    }
    TellFull();
    return false;
}

void TCaptureEdit::InsertByUser(std::unique_ptr<TAbstractEditElement> item) {
    if (TakesOneMore()) {
        InsertElement(std::move(item));
        FireChange();
    }
}

void TCaptureEdit::TellFull() {
    if (onFull_) {
        onFull_();
    }
}

void TCaptureEdit::Copy() {
    CopySequence(*this);
}

void TCaptureEdit::Cut() {
    CutSequence(*this);
    FireChange();
}

void TCaptureEdit::Paste() {
    // Only clipboard data of TKeyCaptureClipData is inserted; with any other data a change is
    // still reported and nothing is inserted.
    if (const auto* copied = ClipboardData().As<TKeyCaptureClipData>()) {
        InsertSequence(copied->Sequence);
    } else {
        FireChange();
    }
}

void TCaptureEdit::DeleteSelected() {
    DeleteSelection();
    FireChange();
}

void TCaptureEdit::SelectAll() {
    // The selection runs from the start over the element count.
    SetCaretPos(0);
    SetSelLength(GetElementCount());
}

void TCaptureEdit::InsertPause(int tenths) {
    // Going through Factory makes the pause the edit's own item type, and InsertByUser applies the
    // limit.
    InsertByUser(Factory()({ElementKind::Pause, tenths}));
}

std::unique_ptr<QMenu> TCaptureEdit::CreateMenu() {
    auto menu = std::make_unique<QMenu>(this);
    AddEditingCommands(*menu);
    return menu;
}

void TCaptureEdit::PopupMenu(const QPoint& globalPosition) {
    const std::unique_ptr<QMenu> menu = CreateMenu();
    // exec blocks until the menu closes; the menu is destroyed when the function returns.
    menu->exec(globalPosition);
}

void TCaptureEdit::PopupMenuAt(int x, int y) {
    // x and y are viewport coordinates, mapped to the screen for the menu.
    PopupMenu(viewport()->mapToGlobal(QPoint(x, y)));
}

void TCaptureEdit::ShowFocused(bool focused) {
    SetColor(focused ? QColor(Qt::white) : palette().color(QPalette::Button));
}

void TCaptureEdit::AddEditingCommands(QMenu& menu) {
    // A selection can have a negative length (Room takes its absolute value), so the test is for
    // nonzero.
    const bool selection = GetSelLength() != 0;
    menu.addAction(SharedCaption(Shared::Copy), this, [this] { Copy(); })->setEnabled(selection);
    menu.addAction(SharedCaption(Shared::Cut), this, [this] { Cut(); })->setEnabled(selection);
    menu.addAction(SharedCaption(Shared::Paste), this, [this] { Paste(); })
        ->setEnabled(CanPasteSequence());
    menu.addAction(SharedCaption(Shared::Delete), this, [this] { DeleteSelected(); })
        ->setEnabled(selection);
    menu.addAction(SharedCaption(Shared::SelectAllItems), this, [this] { SelectAll(); });
}

void TCaptureEdit::AddPauseMenu(QMenu& menu) {
    QMenu* pauses = menu.addMenu(SharedCaption(Shared::Pause));
    for (int tenths = 1; tenths <= kLongestMenuPause; ++tenths) {
        // The label is made the way PauseText makes its number: 12 tenths gives "1,2 s.".
        pauses->addAction(QStringLiteral("%1,%2 s.").arg(tenths / 10).arg(tenths % 10), this,
                          [this, tenths] { InsertPause(tenths); });
    }
}

}  // namespace zt
