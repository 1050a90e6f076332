/*
 * Plays step strings through RunSteps on a RecordingDocument and checks what the document holds
 * afterwards: its paragraphs as text with '|' for each break, the caret, the signed selection
 * length and, where a case gives them, the paragraph alignments. Two tables cover caret motion and
 * selection, and editing. A fixture wraps three words at 35 pixels to test vertical and page
 * moves, hit testing and line boxes. Standalone tests check the hook notices that end each update,
 * element lookup, relayout after an element changes, the bands an edit repaints, breaks supplied
 * by a descendant, and ScrollToShow.
 */
#include "editors/elements/editDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "edit_fixtures.h"
#include "editors/elements/editElements.h"

namespace zt {
namespace {

using edit_test::Alignments;
using edit_test::Describe;
using edit_test::RecordingDocument;
using edit_test::RunSteps;

// Edit steps on a document wide enough for one line per paragraph; what it holds afterwards,
// '|' for each paragraph break, with the caret and the signed selection.
struct EditCase {
    // Becomes the reported test name through CaseName, so it must be unique within its
    // instantiation and made only of letters and digits, as gtest requires.
    const char* name;
    const char* steps;
    const char* content;
    // Index of the element the caret stands before, counting each paragraph break as one element.
    int caret;
    // Anchor minus caret: after "type:abcd +left +left" the caret is 2 and the anchor 4, giving 2;
    // moving right from 0 to 2 gives -2.
    int selLength;
    const char* alignments = nullptr;  // checked when given
};

// Passed as the name generator to both instantiations below, so failures name the case rather than
// its position.
std::string CaseName(const ::testing::TestParamInfo<EditCase>& info) {
    return info.param.name;
}

class EditSequenceTable : public ::testing::TestWithParam<EditCase> {};

// Each case starts from a fresh document, so steps from one case never leak into another.
TEST_P(EditSequenceTable, EndsWithTheExpectedContentCaretAndSelection) {
    const EditCase& c = GetParam();
    RecordingDocument document;
    RunSteps(document, c.steps);
    EXPECT_EQ(Describe(document), c.content);
    EXPECT_EQ(document.CaretPos(), c.caret);
    EXPECT_EQ(document.GetSelLength(), c.selLength);
    if (c.alignments != nullptr) {
        EXPECT_EQ(Alignments(document), c.alignments);
    }
}

// In SelectAllStopsBeforeTheFinalBreak, "abcd|" has elements 0 to 4 with the break at 4, and
// sel:99 from caret 0 is cut to 4, so the final break is never selected.
INSTANTIATE_TEST_SUITE_P(
    CaretAndSelection, EditSequenceTable,
    ::testing::Values(
        EditCase{"EmptyDocumentHoldsOnlyItsBreak", "bottom back del +right +left", "|", 0, 0},
        EditCase{"TypingInsertsBeforeTheCaret", "type:abc left type:x", "abxc|", 3, 0},
        EditCase{"ShiftLeftSelectsBackFromTheAnchor", "type:abcd +left +left", "abcd|", 2, 2},
        EditCase{"ShiftRightGivesANegativeLength", "type:abcd top +right +right", "abcd|", 2, -2},
        EditCase{"ShiftBackShrinksTheSelection", "type:abcd +left +left +right", "abcd|", 3, 1},
        EditCase{"MovingWithoutShiftDropsTheSelection", "type:abcd +left +left left", "abcd|", 1,
                 0},
        EditCase{"SelectAllStopsBeforeTheFinalBreak", "type:abcd caret:0 sel:99", "abcd|", 0, 4},
        EditCase{"SelectionStopsAtTheStart", "type:ab sel:-99", "ab|", 2, -2},
        EditCase{"CaretOutsideTheDocumentIsIgnored", "type:ab caret:-1 caret:3 caret:99", "ab|", 2,
                 0},
        EditCase{"HomeGoesToTheLineStart", "type:abcd home", "abcd|", 0, 0},
        EditCase{"EndGoesBeforeTheParagraphBreak", "type:ab|cd top end", "ab|cd|", 2, 0},
        EditCase{"EndOnTheLastLineGoesBeforeTheFinalBreak", "type:abcd top end", "abcd|", 4, 0},
        EditCase{"ShiftEndSelectsToTheLineEnd", "type:abcd top +end", "abcd|", 4, -4},
        EditCase{"UpPastTheEndOfAShorterLineStopsAtItsEnd", "type:ab|cdef up", "ab|cdef|", 2, 0},
        EditCase{"DownPastTheEndOfAShorterLineStopsAtItsEnd", "type:abcd|ef|gh top end down",
                 "abcd|ef|gh|", 7, 0}),
    CaseName);

// Range steps take a start and a count: on "ab|cd" (a0 b1 |2 c3 d4 |5), range:1,3 removes b, the
// break and c, leaving "ad|". The merged paragraph keeps the first paragraph's alignment, as the
// "C" here shows.
INSTANTIATE_TEST_SUITE_P(
    Editing, EditSequenceTable,
    ::testing::Values(
        EditCase{"TypingReplacesTheSelection", "type:abcd +left +left type:x", "abx|", 3, 0},
        EditCase{"BackspaceDeletesTheSelection", "type:abcd top +right +right back", "cd|", 0, 0},
        EditCase{"DeleteBeforeTheFinalBreakDoesNothing", "type:ab del", "ab|", 2, 0},
        EditCase{"BackspaceAtAParagraphStartJoinsItToTheOneBefore", "type:ab|cd left left back",
                 "abcd|", 2, 0},
        EditCase{"DeleteAtAParagraphEndJoinsTheNextOne", "type:ab|cd top right right del", "abcd|",
                 2, 0},
        EditCase{"SplitKeepsTheCaretBeforeTheSameElement", "type:abcd left left split", "ab|cd|", 3,
                 0, "LL"},
        EditCase{"SplitParagraphsKeepTheAlignment", "type:abcd align:R left left split", "ab|cd|",
                 3, 0, "RR"},
        EditCase{"RangeAcrossABreakMergesIntoTheFirstParagraph",
                 "type:ab|cd align:R top align:C range:1,3", "ad|", 0, 0, "C"},
        EditCase{"RangeOverWholeParagraphsDeletesThem", "type:ab|cd|ef top range:1,6", "af|", 0, 0},
        EditCase{"RangeAtTheEndLeavesTheFinalBreak", "type:ab|cd range:3,99", "ab||", 3, 0},
        EditCase{"RangeOverManyParagraphsJoinsItsPartialEnds",
                 "type:ab|c|d||e|fg|hi align:C up align:J top align:R bottom range:1,10", "ag|hi|",
                 5, 0, "RC"},
        EditCase{"RangeEndingBeforeABreakKeepsTheFirstParagraphsBreak",
                 "type:ab|c|d|ef top align:R range:1,5", "a|ef|", 0, 0, "RL"},
        EditCase{"RangeFromAParagraphStartJoinsTheParagraphAfterIt",
                 "type:ab|cd|ef|gh align:C up align:J top down align:R bottom range:3,6", "ab|gh|",
                 5, 0, "LR"},
        EditCase{"RangeOverTheWholeDocumentLeavesTheFirstParagraphEmpty",
                 "type:ab|c||d|ef align:C top align:J range:0,99", "|", 0, 0, "J"},
        EditCase{"RangeBeforeTheCaretMovesItBack", "type:abcd range:0,2", "cd|", 2, 0},
        EditCase{"RangeOutsideTheDocumentDoesNothing", "type:ab range:-1,2 range:3,1 range:0,0",
                 "ab|", 2, 0},
        EditCase{"ClearKeepsTheFirstParagraphsAlignment", "type:ab|cd top align:R clear", "|", 0, 0,
                 "R"},
        EditCase{"AlignmentReachesEveryParagraphOfTheSelection",
                 "type:ab|cd|ef caret:1 sel:4 align:J", "ab|cd|ef|", 1, 0, "JJL"},
        EditCase{"AnUpdateIsEndedByWhoBeganIt", "begin type:ab sel:-1 commit", "ab|", 2, 0},
        EditCase{"CaretSetInsideAnUpdateIsWhereTheNextElementGoes",
                 "type:abc begin caret:0 type:x commit", "xabc|", 1, 0}),
    CaseName);

// "ab cd ef" wrapped at 35 pixels: lines "ab ", "cd " and "ef" with the final break (indexes
// 0-2, 3-5, 6-8); each line is 20 high.
class WrappedDocument : public ::testing::Test {
  protected:
    // The underscores in the step stand for the spaces in "ab cd ef"; narrowing the page to 35
    // pixels then wraps it onto three lines.
    void SetUp() override {
        RunSteps(document, "type:ab_cd_ef");
        document.SetPageWidth(35);
    }
    // Steps build on the same document, so each call starts from wherever the previous one left
    // the caret.
    int After(const char* steps) {
        RunSteps(document, steps);
        return document.CaretPos();
    }
    RecordingDocument document;
};

// Columns carry over between lines: after "top right" the caret is at 1, so down lands on 4;
// bottom goes to the final break at 8, column 2, so up lands on 5.
TEST_F(WrappedDocument, VerticalMovesKeepTheColumn) {
    EXPECT_EQ(After("top down"), 3);
    EXPECT_EQ(After("down"), 6);
    EXPECT_EQ(After("down"), 6);  // already on the last line
    EXPECT_EQ(After("top right down"), 4);
    EXPECT_EQ(After("bottom up"), 5);
    EXPECT_EQ(After("up up"), 2);
    EXPECT_EQ(After("up"), 2);  // already on the first line
}

TEST_F(WrappedDocument, LineEndStopsBeforeTheTrailingSeparator) {
    EXPECT_EQ(After("top end"), 2);
    EXPECT_EQ(After("top down end"), 5);
    EXPECT_EQ(After("bottom home"), 6);
}

TEST_F(WrappedDocument, PageMovesGoAViewHeightFurther) {
    document.clientHeight = 40;
    EXPECT_EQ(After("top pgdn"), 6);
    EXPECT_EQ(After("bottom pgup"), 2);
}

TEST_F(WrappedDocument, HitTestFindsTheElementAtAPoint) {
    // Each element is 10 pixels wide, and the lines cover y 0-20, 20-40 and 40-60.
    const struct {
        int x, y, index;
    } points[] = {
        {15, 5, 1},     // on b
        {10, 5, 0},     // a's right edge belongs to a
        {11, 5, 1},     // just past it
        {1000, 5, 3},   // right of the first line: the first element of the next one
        {-1, 25, 3},    // left of the second line: its first element
        {1000, 50, 8},  // right of the last line: the final break
        {5, 10000, 6},  // below the text: the last line
        {5, -50, 0},    // above it: the first line
    };
    for (const auto& point : points) {
        EXPECT_EQ(document.HitTest(point.x, point.y), point.index) << point.x << "," << point.y;
    }
}

TEST_F(WrappedDocument, ElementRectIsItsLineBox) {
    // EditRect is Left, Top, Right, Bottom: d is the second element of the middle line, so it
    // spans x 10-20 and y 20-40. Indexes 9 and -1 lie outside the nine elements and give an empty
    // rect, and the extent covers three lines of 20.
    EXPECT_EQ(document.GetElementRect(4), (EditRect{10, 20, 20, 40}));
    EXPECT_EQ(document.GetElementRect(9), EditRect{});
    EXPECT_EQ(document.GetElementRect(-1), EditRect{});
    EXPECT_EQ(document.ExtentHeight(), 60);
}

// Typing over the "c" selected with +left replaces it within one update, which ends with the four
// notices in this order and no selection left.
TEST(EditDocument, EveryUpdateEndsWithChangeThenSelectionNotices) {
    RecordingDocument document;
    RunSteps(document, "type:abc +left");
    document.hooks.clear();
    RunSteps(document, "type:x");
    EXPECT_EQ(document.hooks, (std::vector<std::string>{"before", "scroll", "after", "selection"}));
    EXPECT_EQ(document.GetSelLength(), 0);

    // Inside a caller's update nothing is announced until the caller ends it.
    document.hooks.clear();
    // Every step here changes the document, yet nothing is announced while the begin is open.
    RunSteps(document, "begin type:yz back split align:R");
    EXPECT_TRUE(document.hooks.empty());
    RunSteps(document, "commit");
    EXPECT_EQ(document.hooks, (std::vector<std::string>{"before", "scroll", "after", "selection"}));
}

TEST(EditDocument, ElementsAreFoundInEveryParagraph) {
    RecordingDocument document;
    // Eight typed elements plus the final break make nine, including the empty paragraph between
    // the two adjacent breaks.
    RunSteps(document, "type:ab|c||de");
    const std::string expected = "ab|c||de|";
    ASSERT_EQ(document.GetElementCount(), static_cast<int>(expected.size()));
    for (int i = 0; i < document.GetElementCount(); ++i) {
        const TAbstractEditElement* element = document.GetElement(i);
        ASSERT_NE(element, nullptr) << i;
        EXPECT_EQ(element->Kind == EditElementKind::ParagraphBreak, expected[i] == '|') << i;
    }
    // Indexes just outside 0..count-1 give null instead of an element.
    EXPECT_EQ(document.GetElement(-1), nullptr);
    EXPECT_EQ(document.GetElement(document.GetElementCount()), nullptr);
}

TEST(EditDocument, ChangedElementIsLaidOutAgainInAnUpdateOfItsOwn) {
    RecordingDocument document;
    RunSteps(document, "type:ab");
    document.hooks.clear();
    TAbstractEditElement& a = *document.GetElement(0);
    // Widening a to 50 and calling Changed relays the line out, so b moves to x 50. The hooks show
    // this happening in one complete update that the test never began.
    a.Width = 50;
    a.Changed();
    EXPECT_EQ(document.GetElement(1)->X, 50);
    EXPECT_EQ(document.hooks, (std::vector<std::string>{"before", "scroll", "after", "selection"}));
}

// A document that records the bands it asks to paint again.
class BandDocument : public RecordingDocument {
  public:
    // Top and bottom of each band passed to InvalidateBand, in call order.
    std::vector<std::pair<int, int>> bands;

  protected:
    // Only records the band here; the test cares about which bands were asked for, not about
    // painting.
    void InvalidateBand(std::int32_t top, std::int32_t bottom) override {
        bands.emplace_back(top, bottom);
    }
};

TEST(EditDocument, AnEditPaintsAgainOnlyTheLinesItChanged) {
    BandDocument document;
    // Elements are a0 b1 |2 c3 d4, so caret 4 is before d; the paragraphs occupy the bands 0-20,
    // 20-40 and 40-60.
    RunSteps(document, "type:ab|cd|ef caret:4");  // before d in the second paragraph
    document.bands.clear();
    RunSteps(document, "type:x");
    ASSERT_FALSE(document.bands.empty());
    // Every band must lie within the second paragraph (20-40) or start at 60 or below, so the
    // first and third paragraphs are never repainted.
    for (const auto& [top, bottom] : document.bands) {
        EXPECT_GE(top, 20) << "the first paragraph was painted again";
        EXPECT_TRUE(bottom <= 40 || top >= 60) << top << "-" << bottom;
    }
}

// A document whose breaks are as high as capture items.
class TallBreakDocument : public RecordingDocument {
  public:
    // The document is rebuilt here because a virtual call made while the base is still being
    // constructed cannot reach this override; the first assertion of the test below depends on it.
    TallBreakDocument() { ResetDocument(); }
    std::unique_ptr<TAbstractEditElement> CreateParagraphBreak() override {
        // The second argument shows up as each break's Height, which is 23 in the test below.
        return std::make_unique<TParBreakEditElement>(3, 23);
    }
};

TEST(EditDocument, DescendantsBreaksStartTheDocumentAndEveryParagraph) {
    TallBreakDocument document;
    EXPECT_EQ(document.GetElement(0)->Height, 23);
    // The empty document's only line is its break, so the break's height becomes the whole extent.
    EXPECT_EQ(document.ExtentHeight(), 23);
    RunSteps(document, "split");
    EXPECT_EQ(document.GetElement(0)->Height, 23);
    EXPECT_EQ(document.GetElement(1)->Height, 23);
}

// Arguments are the current offset, the view height, and the item's top and bottom. In the third
// case, bottom 150 minus height 100 gives 50; in the last, the 200-high item cannot fit, so the
// offset of 70 is left alone.
TEST(EditDocument, ScrollToShowMovesTheViewAsLittleAsPossible) {
    EXPECT_EQ(ScrollToShow(0, 100, 20, 40), 0);     // already seen
    EXPECT_EQ(ScrollToShow(50, 100, 20, 40), 20);   // above: its top comes to the view's top
    EXPECT_EQ(ScrollToShow(0, 100, 130, 150), 50);  // below: its bottom to the view's bottom
    EXPECT_EQ(ScrollToShow(70, 100, 0, 200), 70);   // larger than the view: stays
}

}  // namespace
}  // namespace zt
