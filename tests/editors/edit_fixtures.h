#pragma once

// Elements of fixed size and a document that records what it asks of its view, for the tests
// of the element edit without a window.

#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "editors/elements/editDocument.h"
#include "editors/elements/editElements.h"

namespace zt::edit_test {

// Sizes of the elements that text in the tests stands for.
inline constexpr int kLetterWidth = 10;
inline constexpr int kWideWidth = 100;  // upper-case letters: wider than most test lines
inline constexpr int kSpaceWidth = 5;
inline constexpr int kTextHeight = 20;
inline constexpr int kTextDescent = 4;
inline constexpr int kBreakHeight = 10;  // TParBreakEditElement's own height

// A box of fixed size with a one-character label; it can report its birth and death to a set of
// live ids.
class BoxElement : public TAbstractEditElement {
  public:
    BoxElement(char label, int width, int height, int descent = 0,
               EditElementKind kind = EditElementKind::Ordinary);
    ~BoxElement() override;

    // From now on the element's id is in live for as long as the element exists.
    void Track(int id, std::set<int>* live);

    void Paint(QPainter& canvas, int x, bool selected, int y, double scale) const override;

    char Label;
    int Id = -1;

  private:
    std::set<int>* live_ = nullptr;
};

// The element a character of test text stands for: a-z letters, A-Z wide letters, digits as
// wide as their value, ' ' a word separator.
std::unique_ptr<BoxElement> ElementFor(char character);

// A document without a window that records its hooks, in order.
class RecordingDocument : public EditDocument {
  public:
    RecordingDocument() { SetPageWidth(1000); }

    std::int32_t ClientHeight() const override { return clientHeight; }
    void ScrollCaretIntoView() override { hooks.push_back("scroll"); }

    std::int32_t clientHeight = 0;
    std::vector<std::string> hooks;
    int bandsInvalidated = 0;

  protected:
    void BeforeChange() override { hooks.push_back("before"); }
    void AfterChange() override { hooks.push_back("after"); }
    void SelectionChanged() override { hooks.push_back("selection"); }
    void InvalidateBand(std::int32_t, std::int32_t) override { ++bandsInvalidated; }
};

// Runs edit steps written as words separated by blanks:
//   type:TEXT     inserts an element per character ('|' ends the paragraph instead)
//   left right up down home end top bottom pgup pgdn   caret movement; a leading '+' extends
//   back del delsel clear split    editing
//   caret:N sel:N range:S,N        SetCaretPos, SetSelLength, DeleteRange
//   align:L|R|C|J                  SetAlignment
//   begin commit                   BeginUpdate, EndUpdate
void RunSteps(EditDocument& document, const std::string& steps);

// The content as text: each element's label, '|' for a paragraph break.
std::string Describe(const EditDocument& document);
// Each paragraph's alignment as one letter: L, R, C or J.
std::string Alignments(const EditDocument& document);
// The lines of a paragraph: "top-bottom:x,x,x" for each line, separated by blanks.
std::string Lines(std::span<const std::unique_ptr<TAbstractEditElement>> elements);

}  // namespace zt::edit_test
