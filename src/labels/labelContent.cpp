/*
 * Keeps the label state of an element edit, while the document holds the items. It makes items in
 * the typing format, loads and saves KeyLabel strings through them, and reads and changes their
 * formats. Load fills the document inside one update, and Save walks its paragraphs back into a
 * KeyLabel. ApplyToSelection is the single path by which attribute changes reach either the
 * selected items or Typing. FollowCaret keeps Typing in step with the text at the caret only when
 * caret or selection moved since its last call, so a format chosen without a selection lasts until
 * the caret moves.
 */
#include "labels/labelContent.h"

#include "editors/elements/editDocument.h"
#include "labels/labelItem.h"

namespace zt {

TLabelContent::TLabelContent(EditDocument& document, TLabelFonts& fonts)
    : document_(&document), fonts_(&fonts) {}

// The new item copies Typing, so callers set Typing before calling; it is measured here so it can
// be inserted straight away.
std::unique_ptr<TLabelEditorItem> TLabelContent::MakeItem(std::uint8_t character,
                                                          bool paragraphEnd) const {
    auto item = std::make_unique<TLabelEditorItem>(*fonts_, character, Typing, paragraphEnd);
    item->Measure(document_->Scale());
    return item;
}

TLabelEditorItem* TLabelContent::GetItem(int index) const {
    // An element that is not a label item comes back as nullptr through the cast.
    return dynamic_cast<TLabelEditorItem*>(document_->GetElement(index));
}

void TLabelContent::Load(const KeyLabel& label) {
    EditDocument& document = *document_;
    // Every insert and split happens inside this one update scope, which ends when Load returns.
    const EditDocument::UpdateScope update(document);
    document.Clear();
    Background = label.Background;
    for (std::size_t i = 0; i < label.Paragraphs.size(); ++i) {
        const LabelParagraph& paragraph = label.Paragraphs[i];
        for (const LabelCharacter& character : paragraph.Characters) {
            // Set before each MakeItem because the item copies Typing when it is made.
            Typing = character.Format;
            document.InsertElement(MakeItem(character.Char));
        }
        document.SetAlignment(static_cast<ParagraphAlignment>(paragraph.Alignment));
        // A label with n paragraphs gets n - 1 splits: with three, splits follow only the first
        // and second, and the last end is the document's own.
        if (i + 1 < label.Paragraphs.size()) {
            // The new paragraph's end is made in the typing format.
            Typing = paragraph.BreakFormat;
            document.SplitParagraph();
        }
    }
    // The document's last paragraph end stays from before: it takes the format the string
    // ended with, so that an empty last line is as high as that font.
    Typing = label.Paragraphs.back().BreakFormat;
    // The document's final paragraph end was not made through MakeItem in this load, so its format
    // and size are set here.
    if (TLabelEditorItem* last = GetItem(document.GetElementCount() - 1)) {
        last->Format = Typing;
        last->Measure(document.Scale());
        last->Changed();
    }
    // The format was set here, not chosen by the user: wherever the caret is put next, typing
    // goes on in the format of the text there.
    followedCaret_ = -1;
}

KeyLabel TLabelContent::Save() const {
    KeyLabel label;
    label.Background = Background;
    // Cleared so the label holds exactly one paragraph per document paragraph.
    label.Paragraphs.clear();
    const TPargraphList& paragraphs = document_->Paragraphs();
    for (int i = 0; i < paragraphs.Count(); ++i) {
        const TParagraphData& data = *paragraphs.Get(i);
        LabelParagraph& paragraph = label.Paragraphs.emplace_back();
        paragraph.Alignment = static_cast<std::uint8_t>(data.Alignment);
        for (const auto& element : data.Elements()) {
            // Elements that are not label items are skipped, not written.
            const auto* item = dynamic_cast<const TLabelEditorItem*>(element.get());
            if (item == nullptr) {
                continue;
            }
            // The paragraph's end item supplies its BreakFormat; a paragraph without one keeps the
            // default BreakFormat.
            if (item->IsParagraphEnd()) {
                paragraph.BreakFormat = item->Format;
            } else {
                paragraph.Characters.push_back({item->Char, item->Format});
            }
        }
    }
    return label;
}

LabelFormat TLabelContent::GetAttributes() const {
    // Without a selection Typing answers, even where it differs from the text before the caret.
    if (document_->GetSelLength() == 0) {
        return Typing;
    }
    return FormatOfText();
}

LabelFormat TLabelContent::FormatOfText() const {
    const EditDocument& document = *document_;
    if (document.GetSelLength() != 0) {
        // The loop includes GetSelEnd, and the first non-end item wins: a selection of a paragraph
        // end and then "ab" reports the format of "a".
        for (int index = document.GetSelStart(); index <= document.GetSelEnd(); ++index) {
            const TLabelEditorItem* item = GetItem(index);
            if (item != nullptr && !item->IsParagraphEnd()) {
                return item->Format;
            }
        }
        return Typing;
    }
    // At the start of the document no item lies before the caret, so Typing answers.
    if (document.CaretPos() > 0) {
        if (const TLabelEditorItem* before = GetItem(document.CaretPos() - 1)) {
            return before->Format;
        }
    }
    return Typing;
}

void TLabelContent::FollowCaret() {
    const EditDocument& document = *document_;
    // Both caret and selection length must match to skip, so repeated calls keep a user-chosen
    // Typing; Load's -1 forces the next call to follow.
    if (document.CaretPos() == followedCaret_ && document.GetSelLength() == followedSelection_) {
        return;
    }
    followedCaret_ = document.CaretPos();
    followedSelection_ = document.GetSelLength();
    Typing = FormatOfText();
}

void TLabelContent::ApplyToSelection(const std::function<void(LabelFormat&)>& change) {
    EditDocument& document = *document_;
    const int caret = document.CaretPos();
    const int selection = document.GetSelLength();
    // An update already open belongs to the caller, so this call neither ends it nor restores the
    // selection.
    const bool began = !document.Updating();
    if (began) {
        document.BeginUpdate();
    }
    // With a selection, every selected item, paragraph ends included, is changed, measured and
    // marked changed; without one only Typing changes.
    if (selection != 0) {
        for (int index = document.GetSelStart(); index <= document.GetSelEnd(); ++index) {
            if (TLabelEditorItem* item = GetItem(index)) {
                change(item->Format);
                item->Measure(document.Scale());
                item->Changed();
            }
        }
    } else {
        change(Typing);
    }
    if (began) {
        document.EndUpdate();
        // Every update ends with an empty selection: the user's comes back.
        if (selection != 0) {
            // Restored from the caret and length read before the update began.
            document.SetCaretPos(caret);
            document.SetSelLength(selection);
        }
    }
}

void TLabelContent::ApplyAttributes(unsigned mask, const LabelFormat& values) {
    // Only attributes whose bit is in mask are copied: kApplyFontSize | kApplyColor (10) sets size
    // and colour and leaves name and style.
    ApplyToSelection([mask, &values](LabelFormat& format) {
        if ((mask & kApplyFontName) != 0) {
            format.FontName = values.FontName;
        }
        if ((mask & kApplyFontSize) != 0) {
            format.FontSize = values.FontSize;
        }
        if ((mask & kApplyStyle) != 0) {
            format.Style = values.Style;
        }
        if ((mask & kApplyColor) != 0) {
            format.Color = values.Color;
        }
    });
}

void TLabelContent::SetStyleBit(std::uint8_t bit, bool on) {
    ApplyToSelection([bit, on](LabelFormat& format) {
        // Only the given bit moves: Style 0b011 with bit 0b010 switched off becomes 0b001.
        format.Style = on ? static_cast<std::uint8_t>(format.Style | bit)
                          : static_cast<std::uint8_t>(format.Style & ~bit);
    });
}

void TLabelContent::Remeasure() {
    EditDocument& document = *document_;
    // Every item is measured at the current scale and marked changed inside one update.
    const EditDocument::UpdateScope update(document);
    for (int index = 0; index < document.GetElementCount(); ++index) {
        if (TLabelEditorItem* item = GetItem(index)) {
            item->Measure(document.Scale());
            item->Changed();
        }
    }
}

}  // namespace zt
