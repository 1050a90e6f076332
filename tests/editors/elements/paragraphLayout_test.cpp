/*
 * Checks LayoutParagraph, which places a paragraph's elements on wrapped lines in place, setting
 * their positions and sizes, and returns the paragraph's height, width and whether anything must
 * be painted again. The table cases build paragraphs from short test strings through MakeParagraph
 * and compare the fixture's Lines rendering of every element's line and left edge. The remaining
 * tests check the shared baseline, the size a break takes and the repaint flags that a second
 * layout of the same paragraph leaves.
 */
#include "editors/elements/paragraphLayout.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "edit_fixtures.h"
#include "editors/elements/editElements.h"

namespace zt {
namespace {

using edit_test::ElementFor;
using edit_test::kTextDescent;
using edit_test::kTextHeight;
using edit_test::Lines;

using Paragraph = std::vector<std::unique_ptr<TAbstractEditElement>>;

// The elements of a test text followed by a paragraph break of the base size (3 by 10).
Paragraph MakeParagraph(const std::string& text) {
    Paragraph paragraph;
    for (const char character : text) {
        // Every '_' becomes a space, the 5-wide word separator of the table below, so test strings
        // stay readable.
        paragraph.push_back(ElementFor(character == '_' ? ' ' : character));
    }
    // Each test paragraph ends in a break, so even an empty text gives one element and one line.
    paragraph.push_back(std::make_unique<TParBreakEditElement>());
    return paragraph;
}

// Letters are 10 wide, '_' word separators 5, the break 3; lines are 20 high. Expected lines are
// "top-bottom:" and each element's left edge.
struct LayoutCase {
    // Shown as the test's name through LayoutCaseName, so it must be a valid gtest name made of
    // letters and digits.
    const char* name;
    const char* text;
    ParagraphAlignment alignment;
    // Width of the line in pixels; zero leaves no room, so every element takes a line of its own.
    int wrapWidth;
    // Expected Lines output: lines separated by spaces, each "top-bottom:" followed by the left
    // edges in element order, the break included.
    const char* lines;
};

std::string LayoutCaseName(const ::testing::TestParamInfo<LayoutCase>& info) {
    return info.param.name;
}

class ParagraphLayoutTable : public ::testing::TestWithParam<LayoutCase> {};

// Lays the paragraph out once and compares the whole placement as one string, so a failure shows
// every line at once.
TEST_P(ParagraphLayoutTable, PlacesEveryElement) {
    const LayoutCase& c = GetParam();
    Paragraph paragraph = MakeParagraph(c.text);
    LayoutParagraph(paragraph, c.alignment, c.wrapWidth);
    EXPECT_EQ(Lines(paragraph), c.lines);
}

constexpr auto kLeft = ParagraphAlignment::Left;
constexpr auto kRight = ParagraphAlignment::Right;
constexpr auto kCentre = ParagraphAlignment::Centre;
constexpr auto kJustify = ParagraphAlignment::Justify;

// For "ab_cd" at width 35: a, b and the separator end at 25, c ends at 35 and fits, d would end at
// 45, so the line breaks after the separator and c, d and the break start again at 0. At width 45
// the word fits, but the 3-wide break would end at 48, so the break takes cd down with it.
INSTANTIATE_TEST_SUITE_P(LineBreaking, ParagraphLayoutTable,
                         ::testing::Values(LayoutCase{"WrapsAfterTheLastWordSeparator", "ab_cd",
                                                      kLeft, 35, "0-20:0,10,20 20-40:0,10,20"},
                                           LayoutCase{"BreakThatOverflowsTakesItsWordDown", "ab_cd",
                                                      kLeft, 45, "0-20:0,10,20 20-40:0,10,20"},
                                           LayoutCase{
                                               "BreakThatOverflowsWithoutSeparatorStandsAlone",
                                               "abcd", kLeft, 40, "0-20:0,10,20,30 20-40:0"},
                                           LayoutCase{"CutsAWordThatHasNoSeparator", "abcdef",
                                                      kLeft, 35, "0-20:0,10,20 20-40:0,10,20,30"},
                                           LayoutCase{"WideElementStandsAloneOnItsLine", "aWb",
                                                      kLeft, 50, "0-20:0 20-40:0 40-60:0,10"},
                                           LayoutCase{"TrailingSeparatorsHangPastTheEdge", "ab___",
                                                      kLeft, 25, "0-20:0,10,20,25,30 20-40:0"},
                                           LayoutCase{"NoWidthGivesOneElementPerLine", "ab", kLeft,
                                                      0, "0-20:0 20-40:0 40-60:0"}),
                         LayoutCaseName);

// In "ab_cd" the line uses 48 of 50 pixels (four letters, one separator, the break), so Right
// shifts every edge by the 2 free pixels and Centre by 1. In the three-word justified case the
// first line holds 45 pixels before its trailing separator, and the 5 left over widen the one
// inner separator to 10, pushing c to 30. An overfull W stays at 0 while the break on its own line
// goes to 50 - 3 = 47.
INSTANTIATE_TEST_SUITE_P(
    Alignment, ParagraphLayoutTable,
    ::testing::Values(
        LayoutCase{"Left", "ab_cd", kLeft, 50, "0-20:0,10,20,25,35,45"},
        LayoutCase{"RightTakesTheFreeWidth", "ab_cd", kRight, 50, "0-20:2,12,22,27,37,47"},
        LayoutCase{"CentreTakesHalfOfIt", "ab_cd", kCentre, 50, "0-20:1,11,21,26,36,46"},
        LayoutCase{"RightLeavesAnOverfullLineAtTheLeftEdge", "W", kRight, 50, "0-20:0 20-40:47"},
        LayoutCase{"JustifiedLastLineKeepsItsWidth", "ab_cd", kJustify, 50,
                   "0-20:0,10,20,25,35,45"},
        LayoutCase{"JustifySpreadsTheFreeWidthOverTheSeparators", "ab_cd_ef", kJustify, 50,
                   "0-20:0,10,20,30,40,50 20-40:0,10,20"},
        LayoutCase{"JustifyWithoutSeparatorStretchesNothing", "abcdef", kJustify, 40,
                   "0-20:0,10,20,30 20-40:0,10,20"},
        // Gaps of 7.5 put the b and the second gap at 16.5 and 26.5: halves go to the even
        // neighbour.
        LayoutCase{"JustifiedPositionsRoundHalvesToEven", "9_b_c_d", kJustify, 44,
                   "0-20:0,9,16,26,34,44 20-40:0,10"}),
    LayoutCaseName);

TEST(ParagraphLayout, ElementsOfDifferentSizesShareTheBaselineOfTheLine) {
    Paragraph paragraph;
    paragraph.push_back(std::make_unique<edit_test::BoxElement>('a', 10, 20, 4));
    paragraph.push_back(std::make_unique<edit_test::BoxElement>('b', 10, 30, 6));
    paragraph.push_back(std::make_unique<edit_test::BoxElement>('c', 10, 10, 0));
    paragraph.push_back(std::make_unique<TParBreakEditElement>());
    // Wrap width 100 holds all three boxes on one line.
    const ParagraphLayoutResult result = LayoutParagraph(paragraph, kLeft, 100);

    // Line 30 high with a descent of 6: the baseline is at 24.
    EXPECT_EQ(result.Height, 30);
    // a is 20 high with a descent of 4, so its bottom sits 4 below the baseline: Y = 24 + 4 - 20 =
    // 8.
    EXPECT_EQ(paragraph[0]->Y, 24 + 4 - 20);
    // b is the tallest, so its top is the line's top.
    EXPECT_EQ(paragraph[1]->Y, 0);
    // c has no descent, so its bottom rests on the baseline: 14 + 10 = 24.
    EXPECT_EQ(paragraph[2]->Y, 24 - 10);
    // The break takes the size of the element before it.
    EXPECT_EQ(paragraph[3]->Height, 10);
    // Same height and no descent, like c, so the same Y of 14.
    EXPECT_EQ(paragraph[3]->Y, 14);
}

TEST(ParagraphLayout, EmptyParagraphIsAsHighAsItsBreakAndABreakAfterTextAsTheText) {
    Paragraph empty = MakeParagraph("");
    // With no text before it the break keeps its own height.
    EXPECT_EQ(LayoutParagraph(empty, kLeft, 100).Height, edit_test::kBreakHeight);

    Paragraph text = MakeParagraph("ab");
    const ParagraphLayoutResult result = LayoutParagraph(text, kLeft, 100);
    EXPECT_EQ(result.Height, kTextHeight);
    EXPECT_EQ(text.back()->Height, kTextHeight);
    EXPECT_EQ(text.back()->Descent, kTextDescent);
    // Width 23 is the two 10-wide letters plus the 3-wide break.
    EXPECT_EQ(result.Width, 23);
}

TEST(ParagraphLayout, OnlyElementsThatMovedOrChangedAreToBePaintedAgain) {
    Paragraph paragraph = MakeParagraph("abc");
    LayoutParagraph(paragraph, kLeft, 100);
    for (const auto& element : paragraph) {
        // Clears the flags the first layout left, so each later check sees only what the next
        // layout sets.
        element->NeedsRepaint = false;
    }
    // Nothing moved or changed, so the result asks for no repaint.
    EXPECT_FALSE(LayoutParagraph(paragraph, kLeft, 100).NeedsRepaint);

    paragraph[1]->Width = 15;  // b grows: c and the break move, a stays
    EXPECT_TRUE(LayoutParagraph(paragraph, kLeft, 100).NeedsRepaint);
    // a keeps its place and b keeps its left edge; b's width was set directly without
    // NeedsMeasure, so b is not flagged either.
    EXPECT_FALSE(paragraph[0]->NeedsRepaint);
    EXPECT_FALSE(paragraph[1]->NeedsRepaint);
    EXPECT_TRUE(paragraph[2]->NeedsRepaint);
    EXPECT_TRUE(paragraph[3]->NeedsRepaint);

    paragraph[2]->NeedsRepaint = false;
    paragraph[3]->NeedsRepaint = false;
    paragraph[0]->NeedsMeasure = true;  // measured again: painted again even where it stands
    LayoutParagraph(paragraph, kLeft, 100);
    EXPECT_TRUE(paragraph[0]->NeedsRepaint);
    // Layout clears NeedsMeasure once it has measured the element.
    EXPECT_FALSE(paragraph[0]->NeedsMeasure);
    // c did not move in this run, so it stays unflagged.
    EXPECT_FALSE(paragraph[2]->NeedsRepaint);
}

}  // namespace
}  // namespace zt
