#pragma once

#include <functional>
#include <limits>
#include <memory>

#include "editors/elements/editElements.h"
#include "model/clipTemplate.h"
#include "model/dataAbstractKey.h"

namespace zt {

class EditDocument;

// An element of an edit that stands for one element of a key macro (a key event, a pause, a
// set-1 code, a character, a byte). The edits read their macros back from these elements.
class TSequenceEditElement : public TAbstractEditElement {
  public:
    // readOnly: the edit cannot show or change this macro element (a device command, a value
    // out of range read from a file); it is kept and written back as it came.
    explicit TSequenceEditElement(TKeySeqElement element, bool readOnly = false)
        : element_(element), readOnly_(readOnly) {}

    const TKeySeqElement& SequenceElement() const { return element_; }
    bool IsReadOnly() const override { return readOnly_; }

  protected:
    // For descendants that turn an element into another (a key down into a click). A read-only
    // element keeps what it holds.
    void SetSequenceElement(TKeySeqElement element) {
        if (!readOnly_) {
            element_ = element;
        }
    }

  private:
    TKeySeqElement element_;
    bool readOnly_;
};

// Makes an edit's element for a macro element: one the edit shows, a read-only one for what it
// cannot show but must keep, or nullptr for what it leaves out.
using SequenceElementFactory =
    std::function<std::unique_ptr<TSequenceEditElement>(const TKeySeqElement&)>;

// The macro elements of the whole document, or of the selection, in order. Elements that do not
// stand for a macro element (paragraph breaks) are passed over.
void GetSequence(const EditDocument& document, TKeySequence& sequence);
void GetSelectionSequence(const EditDocument& document, TKeySequence& sequence);

// Replaces the content by the sequence's elements, in one update. Read-only elements are kept,
// so a macro read from a file comes back whole.
void SetSequence(EditDocument& document, const TKeySequence& sequence,
                 const SequenceElementFactory& factory);
// Inserts the sequence's elements at the caret in place of the selection, in one update:
// pasting. Elements the edit cannot show are left out, as the factory's read-only answers say;
// of the others no more than room go in (none, and the edit is not touched, when there is no
// room). False when some were left out for want of room.
bool InsertSequence(EditDocument& document, const TKeySequence& sequence,
                    const SequenceElementFactory& factory,
                    int room = std::numeric_limits<int>::max());

// What the macro edits copy and paste, inside the program only: one key macro.
class TKeyCaptureClipData : public TAbstractClipboardData {
  public:
    TKeySequence Sequence;
};

// Copying puts the selection's macro elements into the program's clipboard (nothing without a
// selection); cutting copies and then deletes the selection. Pasting inserts the clipboard's
// macro at the caret; whether there is one to paste.
void CopySequence(const EditDocument& document);
void CutSequence(EditDocument& document);
bool CanPasteSequence();
void PasteSequence(EditDocument& document, const SequenceElementFactory& factory);

}  // namespace zt
