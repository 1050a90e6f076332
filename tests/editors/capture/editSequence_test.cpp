/*
 * Tests of the sequence edit helpers: SetSequence fills a document with one element per macro
 * item, made by a factory, and GetSequence reads the items back in order. Cut, copy and paste move
 * a selection through the program's clipboard, which all tests share. A test that pastes therefore
 * fills that clipboard itself first, or replaces it. MakeMacroElement decides per item whether the
 * edit can show it. Items it cannot show stay in the document as read-only elements, so a macro
 * read from a file comes back unchanged.
 */
#include "editors/capture/editSequence.h"

#include <gtest/gtest.h>

#include <memory>

#include "edit_fixtures.h"
#include "editors/elements/editDocument.h"

namespace zt {
namespace {

using edit_test::RecordingDocument;

// An edit of characters and pauses, like the character macro edits: printable characters and
// pauses of 0..15 tenths are shown, anything else is kept read-only.
class MacroElement : public TSequenceEditElement {
  public:
    using TSequenceEditElement::SetSequenceElement;
    using TSequenceEditElement::TSequenceEditElement;
};

std::unique_ptr<TSequenceEditElement> MakeMacroElement(const TKeySeqElement& source) {
    // Shown means a character of 0x20..0xFF or a pause of 0..15 tenths. Char(0x0D), Pause(16), a
    // device command or a key item are all made read-only through the second constructor argument.
    const bool shown =
        (source.Kind == ElementKind::Character && source.Value >= 0x20 && source.Value <= 0xFF) ||
        (source.Kind == ElementKind::Pause && source.Value >= 0 && source.Value <= 15);
    auto element = std::make_unique<MacroElement>(source, !shown);
    element->Width = 10;
    element->Height = 20;
    return element;
}

TKeySequence Macro(std::initializer_list<TKeySeqElement> elements) {
    TKeySequence sequence;
    for (const TKeySeqElement& element : elements) {
        sequence.Add(element);
    }
    return sequence;
}

constexpr TKeySeqElement Char(int value) {
    return {ElementKind::Character, value};
}

// A macro from a damaged file: a device command and a key number no key table has.
const TKeySequence kDamagedMacro = Macro({Char('a'),
                                          {ElementKind::DeviceCommand, 0x1B},
                                          Char('b'),
                                          {ElementKind::KeyDown, 300},
                                          {ElementKind::Pause, 5}});

TEST(EditSequence, MacroFromAFileComesBackWholeWithWhatTheEditCannotShowReadOnly) {
    RecordingDocument document;
    SetSequence(document, kDamagedMacro, MakeMacroElement);

    // The five macro items give six elements: the document holds one element beyond its items, so
    // the last index checked is 4.
    ASSERT_EQ(document.GetElementCount(), 6);
    EXPECT_FALSE(document.GetElement(0)->IsReadOnly());
    EXPECT_TRUE(document.GetElement(1)->IsReadOnly());
    EXPECT_FALSE(document.GetElement(2)->IsReadOnly());
    EXPECT_TRUE(document.GetElement(3)->IsReadOnly());
    EXPECT_FALSE(document.GetElement(4)->IsReadOnly());
    TKeySequence readBack;
    GetSequence(document, readBack);
    EXPECT_TRUE(readBack.HasSameElements(kDamagedMacro));
}

TEST(EditSequence, ReadOnlyElementsStayWhenTheUserEditsAroundThem) {
    RecordingDocument document;
    SetSequence(document, kDamagedMacro, MakeMacroElement);
    document.SetCaretPos(0);
    // After the a is deleted, the command sits at position 0, so caret position 1 lies between the
    // command and the b.
    document.DeleteForward();  // a
    document.SetCaretPos(1);
    document.InsertElement(MakeMacroElement(Char('x')));  // between the command and b
    document.MoveTextEnd(false);
    // The caret is at the end, so DeleteBack removes the pause, not the read-only key 300 before
    // it.
    document.DeleteBack();  // the pause

    TKeySequence readBack;
    GetSequence(document, readBack);
    EXPECT_TRUE(readBack.HasSameElements(Macro(
        {{ElementKind::DeviceCommand, 0x1B}, Char('x'), Char('b'), {ElementKind::KeyDown, 300}})));

    // What a read-only element holds cannot be changed.
    auto& command = dynamic_cast<MacroElement&>(*document.GetElement(0));
    // A read-only element ignores a new value, so it still reports the device command.
    command.SetSequenceElement(Char('c'));
    EXPECT_EQ(command.SequenceElement(), (TKeySeqElement{ElementKind::DeviceCommand, 0x1B}));
}

TEST(EditSequence, CutAndPasteMoveTheSelectionThroughTheProgramsClipboard) {
    RecordingDocument document;
    SetSequence(document, Macro({Char('a'), Char('b'), Char('c'), Char('d')}), MakeMacroElement);
    document.SetCaretPos(1);
    document.SetSelLength(2);  // b c
    CutSequence(document);
    ASSERT_TRUE(CanPasteSequence());
    document.MoveTextEnd(false);
    // The cut leaves a d, and pasting b c at the end gives a d b c. The caret ends after the
    // pasted items, at 2 + 2 = 4.
    PasteSequence(document, MakeMacroElement);

    TKeySequence readBack;
    GetSequence(document, readBack);
    EXPECT_TRUE(readBack.HasSameElements(Macro({Char('a'), Char('d'), Char('b'), Char('c')})));
    EXPECT_EQ(document.CaretPos(), 4);
}

TEST(EditSequence, PasteLeavesOutWhatTheEditCannotShow) {
    RecordingDocument source;
    SetSequence(source, kDamagedMacro, MakeMacroElement);
    source.SetCaretPos(0);
    // Five elements select every item of the damaged macro. The paste then drops the two the
    // factory makes read-only.
    source.SetSelLength(5);
    CopySequence(source);

    RecordingDocument target;
    PasteSequence(target, MakeMacroElement);
    TKeySequence readBack;
    GetSequence(target, readBack);
    EXPECT_TRUE(readBack.HasSameElements(Macro({Char('a'), Char('b'), {ElementKind::Pause, 5}})));
}

TEST(EditSequence, NothingToPasteWhenTheClipboardHoldsSomethingElse) {
    // Bare clipboard data holds no sequence, so CanPasteSequence is false and the paste adds
    // nothing.
    ReplaceClipboardData(std::make_unique<TAbstractClipboardData>());
    EXPECT_FALSE(CanPasteSequence());
    RecordingDocument document;
    PasteSequence(document, MakeMacroElement);
    EXPECT_EQ(document.GetElementCount(), 1);

    // Copying without a selection leaves the clipboard as it was.
    CopySequence(document);
    EXPECT_FALSE(CanPasteSequence());
}

}  // namespace
}  // namespace zt
