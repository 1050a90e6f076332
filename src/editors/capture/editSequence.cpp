/*
 * Moves key macros between an EditDocument and a TKeySequence. Reading walks the document's
 * elements by index and keeps those that are sequence elements; writing asks the caller's factory
 * for each macro element's edit element. Copy, cut and paste build on these through the program's
 * clipboard, which holds a TKeyCaptureClipData, and pasting goes through InsertSequence with
 * unlimited room.
 */
#include "editSequence.h"

#include <optional>

#include "editors/elements/editDocument.h"

namespace zt {
namespace {

// Both bounds are inclusive; on an empty document last is -1 and nothing is read. Elements that
// are not sequence elements, such as paragraph breaks, fail the dynamic_cast and are skipped.
void AppendElements(const EditDocument& document, int first, int last, TKeySequence& sequence) {
    for (int index = first; index <= last; ++index) {
        const auto* element = dynamic_cast<const TSequenceEditElement*>(document.GetElement(index));
        if (element != nullptr) {
            sequence.Add(element->SequenceElement());
        }
    }
}

}  // namespace

void GetSequence(const EditDocument& document, TKeySequence& sequence) {
    sequence.Clear();
    AppendElements(document, 0, document.GetElementCount() - 1, sequence);
}

void GetSelectionSequence(const EditDocument& document, TKeySequence& sequence) {
    sequence.Clear();
    // Without a selection the sequence is left empty.
    if (document.GetSelLength() != 0) {
        AppendElements(document, document.GetSelStart(), document.GetSelEnd(), sequence);
    }
}

void SetSequence(EditDocument& document, const TKeySequence& sequence,
                 const SequenceElementFactory& factory) {
    EditDocument::UpdateScope update(document);
    document.Clear();
    // Every factory answer is inserted, read-only ones too, unlike in InsertSequence.
    for (const TKeySeqElement& source : sequence) {
        document.InsertElement(factory(source));
    }
}

bool InsertSequence(EditDocument& document, const TKeySequence& sequence,
                    const SequenceElementFactory& factory, int room) {
    // Begun with the first insertion: an edit that has no room is left as it was.
    std::optional<EditDocument::UpdateScope> update;
    for (const TKeySeqElement& source : sequence) {
        std::unique_ptr<TSequenceEditElement> element = factory(source);
        // Skipped elements use no room: with room 2 and a sequence of read-only, key, key, key,
        // two keys go in and the fourth element returns false.
        if (element == nullptr || element->IsReadOnly()) {
            continue;
        }
        // Checked only once an insertable element turns up, so a sequence whose remaining elements
        // are all skipped still returns true at zero room.
        if (room <= 0) {
            return false;
        }
        if (!update) {
            update.emplace(document);
        }
        document.InsertElement(std::move(element));
        --room;
    }
    return true;
}

void CopySequence(const EditDocument& document) {
    if (document.GetSelLength() == 0) {
        return;
    }
    auto data = std::make_unique<TKeyCaptureClipData>();
    GetSelectionSequence(document, data->Sequence);
    ReplaceClipboardData(std::move(data));
}

void CutSequence(EditDocument& document) {
    CopySequence(document);
    document.DeleteSelection();
}

bool CanPasteSequence() {
    return ClipboardData().As<TKeyCaptureClipData>() != nullptr;
}

void PasteSequence(EditDocument& document, const SequenceElementFactory& factory) {
    // InsertSequence's result is dropped; with the default room every insertable element goes in.
    if (const auto* data = ClipboardData().As<TKeyCaptureClipData>()) {
        InsertSequence(document, data->Sequence, factory);
    }
}

}  // namespace zt
