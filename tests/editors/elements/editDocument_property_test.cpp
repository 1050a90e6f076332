// Random edit sequences against a plain model of the document: after every step the document
// must hold exactly the elements the model holds (none lost, none freed while held), with the
// caret and the selection inside it and its layout current.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "edit_fixtures.h"
#include "editors/elements/editDocument.h"
#include "editors/elements/editElements.h"

namespace zt {
namespace {

using edit_test::BoxElement;

// A document whose every element, paragraph breaks included, reports its life to a set of ids.
class TrackedDocument : public EditDocument {
  public:
    // ResetDocument is called in this body, after live_ is bound, so that virtual calls it makes
    // reach this class's CreateParagraphBreak. From a base constructor they would not.
    explicit TrackedDocument(std::set<int>& live) : live_(live) { ResetDocument(); }

    std::unique_ptr<TAbstractEditElement> CreateParagraphBreak() override {
        // Breaks are boxes 3 wide and 10 high of kind ParagraphBreak. Their ids start at one
        // million, far above the ids of inserted elements, which count up from 0 by one per
        // insert.
        auto element = std::make_unique<BoxElement>('|', 3, 10, 0, EditElementKind::ParagraphBreak);
        element->Track(nextId++, &live_);
        return element;
    }
    std::int32_t ClientHeight() const override { return clientHeight; }

    // Step 7 reads this before SplitParagraph to learn the id of the break the document is about
    // to make.
    int nextId = 1'000'000;  // breaks; inserted elements count from 0
    std::int32_t clientHeight = 0;

  private:
    std::set<int>& live_;
};

// The document as a flat list: element ids, each paragraph break carrying its paragraph's
// alignment.
struct Token {
    int id;
    bool isBreak;
    ParagraphAlignment alignment;
    friend bool operator==(const Token&, const Token&) = default;
};

// The expected document kept as a flat vector. caret indexes tokens, and selLength is signed:
// positive reaches right from the caret, negative reaches left. callerUpdate is true while the
// test holds a BeginUpdate.
class Model {
  public:
    std::vector<Token> tokens;
    int caret = 0;
    int selLength = 0;
    bool callerUpdate = false;

    int Count() const { return static_cast<int>(tokens.size()); }
    // Both ends are inclusive. With caret 4 and selLength 2 the selection is 4..5; with selLength
    // -2 it is 2..3.
    int SelStart() const { return selLength > 0 ? caret : caret + selLength; }
    int SelEnd() const { return selLength > 0 ? caret + selLength - 1 : caret - 1; }
    // The break that ends the paragraph holding an index.
    int BreakOf(int index) const {
        // Stops because the last token is always a break: DeleteRange never erases it.
        while (!tokens[static_cast<std::size_t>(index)].isBreak) {
            ++index;
        }
        return index;
    }

    void SetCaret(int index) {
        // An index that is out of range, or equal to the caret, changes nothing. A move outside a
        // caller update drops the selection.
        if (index == caret || index < 0 || index >= Count()) {
            return;
        }
        if (!callerUpdate) {
            selLength = 0;
        }
        caret = index;
        // Inside a caller update the selection's length is kept but its far end is clamped. With 5
        // tokens, caret moved to 4 with selLength 2: clamp(6, 0, 4) - 4 = 0.
        selLength = std::clamp(caret + selLength, 0, Count() - 1) - caret;
    }
    void SetSel(long long length) {
        // The sum is taken in long long so that caret + INT32_MAX cannot overflow. With caret 3
        // and 10 tokens, INT32_MAX clamps to 9, giving 6.
        selLength = static_cast<int>(std::clamp<long long>(caret + length, 0, Count() - 1) - caret);
    }
    // Every editing step ends an update of its own unless the caller holds one.
    void EndOwnUpdate() {
        if (!callerUpdate) {
            selLength = 0;
        }
    }
    void Insert(int id) {
        // Typing over a selection replaces it; the caret then moves past the new token.
        DeleteSelection();
        tokens.insert(tokens.begin() + caret, Token{id, false, ParagraphAlignment::Left});
        ++caret;
    }
    void DeleteRange(int start, int count) {
        // A start outside the document, or a count that is not positive, changes nothing, not even
        // the selection.
        if (start < 0 || start >= Count()) {
            return;
        }
        count = std::min(count, Count() - start);
        if (count <= 0) {
            return;
        }
        selLength = 0;
        // Example: 6 tokens, start 2, count 10. The count is cut to 4 and end to 5, so tokens 2..4
        // go and the final break at 5 stays.
        const int end = std::min(start + count, Count() - 1);  // the final break stays
        const int ownBreak = BreakOf(start);
        if (ownBreak < end) {
            // Paragraphs merge into the first one, which keeps its break and its alignment.
            tokens[static_cast<std::size_t>(BreakOf(end))] =
                tokens[static_cast<std::size_t>(ownBreak)];
        }
        tokens.erase(tokens.begin() + start, tokens.begin() + end);
        const int deleted = end - start;
        // A caret after the range shifts left by the number deleted. A caret inside the range
        // lands on start.
        if (caret >= start + deleted) {
            caret -= deleted;
        } else if (caret > start) {
            caret = start;
        }
        caret = std::min(caret, Count() - 1);
    }
    void DeleteSelection() {
        // Nothing happens when there is no selection, or when only the final break remains.
        if (selLength == 0 || Count() <= 1) {
            return;
        }
        const int start = std::clamp(SelStart(), 0, Count() - 1);
        const int end = std::clamp(SelEnd(), 0, Count() - 1);
        DeleteRange(start, end - start + 1);
        caret = start;
    }
    void Split(int breakId) {
        // The new break copies the alignment of the paragraph it splits. It goes in before the
        // caret, so the elements before the caret become a paragraph of their own.
        const ParagraphAlignment alignment =
            tokens[static_cast<std::size_t>(BreakOf(caret))].alignment;
        tokens.insert(tokens.begin() + caret, Token{breakId, true, alignment});
        ++caret;
    }
    void Align(ParagraphAlignment alignment) {
        int first = caret;
        int last = caret;
        // With caret 5 and selLength -3, tokens 2..4 are covered. Every break from there through
        // the end of the paragraph holding 4 takes the alignment.
        if (selLength != 0) {
            first = std::min(caret, caret + selLength);
            last = std::max(caret, caret + selLength) - 1;
        }
        for (int i = first; i <= BreakOf(last); ++i) {
            if (tokens[static_cast<std::size_t>(i)].isBreak) {
                tokens[static_cast<std::size_t>(i)].alignment = alignment;
            }
        }
    }
};

void TokensOf(const EditDocument& document, std::vector<Token>& tokens) {
    tokens.clear();
    const TPargraphList& paragraphs = document.Paragraphs();
    for (int p = 0; p < paragraphs.Count(); ++p) {
        const TParagraphData& paragraph = *paragraphs.Get(p);
        for (int i = 0; i < paragraph.Count(); ++i) {
            // The static_cast holds because both inserted elements and breaks are BoxElements
            // here. The last element of a paragraph is its break.
            const auto& element = static_cast<const BoxElement&>(*paragraph.GetElement(i));
            const bool isBreak = i + 1 == paragraph.Count();
            tokens.push_back(
                {element.Id, isBreak, isBreak ? paragraph.Alignment : ParagraphAlignment::Left});
        }
    }
}

// The first rule of the structure every document keeps (inside updates too) that it breaks;
// empty when it keeps them all.
std::string StructureProblem(const EditDocument& document) {
    const int count = document.GetElementCount();
    const int caret = document.CaretPos();
    // far is the selection's other end, the anchor. Like the caret, it must be a valid index.
    const int far = caret + document.GetSelLength();
    if (count < 1) {
        return "the document holds no element";
    }
    if (caret < 0 || caret >= count || far < 0 || far >= count) {
        return "caret " + std::to_string(caret) + " or selection end " + std::to_string(far) +
               " outside 0.." + std::to_string(count - 1);
    }
    const TPargraphList& paragraphs = document.Paragraphs();
    int index = 0;
    for (int p = 0; p < paragraphs.Count(); ++p) {
        const TParagraphData& paragraph = *paragraphs.Get(p);
        // FirstIndex must equal the number of elements in all earlier paragraphs.
        if (paragraph.Count() < 1 || paragraph.FirstIndex != index) {
            return "paragraph " + std::to_string(p) + " is empty or its first index is stale";
        }
        for (int i = 0; i < paragraph.Count(); ++i) {
            const TAbstractEditElement& element = *paragraph.GetElement(i);
            if (element.Paragraph != &paragraph ||
                (element.Kind == EditElementKind::ParagraphBreak) != (i + 1 == paragraph.Count())) {
                return "paragraph " + std::to_string(p) + " does not end with its one break";
            }
        }
        index += paragraph.Count();
    }
    return {};
}

// What layout writes into an element, plus its paragraph's Top. It is compared before and after
// laying out again.
struct Place {
    int x, y, lineTop, lineBottom, top;
    friend bool operator==(const Place&, const Place&) = default;
};

void CollectPlaces(const EditDocument& document, std::vector<Place>& places) {
    places.clear();
    const TPargraphList& paragraphs = document.Paragraphs();
    for (int p = 0; p < paragraphs.Count(); ++p) {
        const TParagraphData& paragraph = *paragraphs.Get(p);
        for (const auto& element : paragraph.Elements()) {
            places.push_back(
                {element->X, element->Y, element->LineTop, element->LineBottom, paragraph.Top});
        }
    }
}

class RandomEdits {
  public:
    // live_ is declared before document_, so it already exists when the document's constructor
    // tracks its first break. The model starts from the tokens the document opened with.
    RandomEdits(std::uint32_t seed) : random_(seed), document_(live_) {
        TokensOf(document_, model_.tokens);
    }

    void Run(int steps) {
        // The loop stops at the first fatal failure, so the log ends with the step that broke a
        // rule. Each step is logged before Check, so the failure message includes it.
        for (int step = 0; step < steps && !::testing::Test::HasFatalFailure(); ++step) {
            const std::string what = Step();
            log_ << what << ' ';
            Check();
        }
        // A sequence left inside a caller update is closed here so that the final check includes
        // the layout. Ending the update drops the selection.
        if (model_.callerUpdate) {
            document_.EndUpdate();
            model_.callerUpdate = false;
            model_.selLength = 0;
            Check();
        }
    }

  private:
    // Both bounds are inclusive.
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    std::unique_ptr<BoxElement> NewElement() {
        // One new element in five is a break opportunity. Widths from 0 to 60 include elements of
        // no width.
        const bool separator = Pick(0, 4) == 0;
        auto element = std::make_unique<BoxElement>(
            'x', Pick(0, 60), Pick(1, 30), Pick(0, 5),
            separator ? EditElementKind::BreakOpportunity : EditElementKind::Ordinary);
        element->Track(nextId_, &live_);
        return element;
    }

    std::string Step() {
        const int count = document_.GetElementCount();
        // Cases 20 and 21 fall to the default and draw again, so each numbered case has its share
        // of the draws.
        switch (Pick(0, 21)) {
            case 0:
            case 1:
            case 2: {
                // The id is taken before NewElement, because nextId_ only moves on after the
                // insert.
                const int id = nextId_;
                document_.InsertElement(NewElement());
                ++nextId_;
                model_.Insert(id);
                model_.EndOwnUpdate();
                return "insert";
            }
            case 3:
                document_.DeleteBack();
                // DeleteBack removes the selection if there is one, and otherwise the element
                // before the caret. At caret 0 nothing is removed.
                if (model_.selLength != 0) {
                    model_.DeleteSelection();
                } else if (model_.caret > 0) {
                    model_.DeleteRange(model_.caret - 1, 1);
                }
                model_.selLength = 0;
                return "back";
            case 4:
                document_.DeleteForward();
                if (model_.selLength != 0) {
                    model_.DeleteSelection();
                } else if (model_.caret + 1 < model_.Count()) {
                    model_.DeleteRange(model_.caret, 1);
                }
                model_.selLength = 0;
                return "del";
            case 5: {
                // Starts and lengths reach past both ends, to exercise the ranges the document
                // must refuse.
                const int start = Pick(-2, count + 1);
                const int length = Pick(-2, count + 2);
                document_.DeleteRange(start, length);
                model_.DeleteRange(start, length);
                // The update ends, and the selection drops, only when Model::DeleteRange passed
                // its early returns and deleted something.
                if (start >= 0 && start < count && std::min(length, count - start) > 0) {
                    model_.EndOwnUpdate();
                }
                return "range:" + std::to_string(start) + "," + std::to_string(length);
            }
            case 6:
                document_.DeleteSelection();
                // This is the same test as Model::DeleteSelection's early return.
                if (model_.selLength != 0 && model_.Count() > 1) {
                    model_.DeleteSelection();
                    model_.EndOwnUpdate();
                }
                return "delsel";
            case 7: {
                const int breakId = document_.nextId;
                document_.SplitParagraph();
                model_.Split(breakId);
                model_.EndOwnUpdate();
                return "split";
            }
            case 8: {
                const auto alignment = static_cast<ParagraphAlignment>(Pick(0, 3));
                document_.SetAlignment(alignment);
                model_.Align(alignment);
                model_.EndOwnUpdate();
                return "align";
            }
            case 9:
                // Only one draw in ten clears the document; the rest draw again, so most sequences
                // keep their content.
                if (Pick(0, 9) == 0) {
                    document_.Clear();
                    model_.selLength = 0;
                    // Clear is modelled as deleting everything but the final break, with the caret
                    // at 0.
                    model_.DeleteRange(0, model_.Count() - 1);
                    model_.caret = 0;
                    model_.EndOwnUpdate();
                    return "clear";
                }
                return Step();
            case 10: {
                // Indices from -2 to count+1 include ones out of range, which the document must
                // ignore as the model does.
                const int index = Pick(-2, count + 1);
                document_.SetCaretPos(index);
                model_.SetCaret(index);
                return "caret:" + std::to_string(index);
            }
            case 11: {
                // One draw in 21 tries an extreme length, to check that clamping does not
                // overflow.
                const int length = Pick(0, 20) == 0 ? (Pick(0, 1) ? INT32_MAX : INT32_MIN)
                                                    : Pick(-count - 2, count + 2);
                document_.SetSelLength(length);
                model_.SetSel(length);
                return "sel:" + std::to_string(length);
            }
            case 12:
            case 13: {
                const bool extend = Pick(0, 1) == 1;
                const bool left = Pick(0, 1) == 1;
                // anchor is the selection's far end before the move. The caret moves with the
                // selection collapsed; when extending, the new selection reaches back to the old
                // anchor. Example: caret 3 and selLength 2 give anchor 5; after "+left" the caret
                // is 2 and selLength is 3.
                const int anchor = model_.caret + model_.selLength;
                model_.SetSel(0);
                model_.SetCaret(left ? model_.caret - 1 : model_.caret + 1);
                if (extend) {
                    model_.SetSel(anchor - model_.caret);
                }
                left ? document_.MoveLeft(extend) : document_.MoveRight(extend);
                return std::string(extend ? "+" : "") + (left ? "left" : "right");
            }
            case 14:
            case 15:
                return GeometricMove();
            case 16: {
                const int x = Pick(-20, 400);
                const int y = Pick(-20, 400);
                // Points from -20 to 400 land both inside and outside the laid-out area; either
                // way the hit must be an index of an element held before this step.
                const int index = document_.HitTest(x, y);
                EXPECT_GE(index, 0);
                EXPECT_LT(index, count);
                return "hit";
            }
            case 17:
                if (!model_.callerUpdate) {
                    document_.BeginUpdate();
                    model_.callerUpdate = true;
                    return "begin";
                }
                document_.EndUpdate();
                model_.callerUpdate = false;
                model_.selLength = 0;
                return "commit";
            case 18:
                // The page width is 0 in one draw in nine, and otherwise narrower than many
                // elements.
                document_.SetPageWidth(Pick(0, 8) == 0 ? 0 : Pick(1, 300));
                return "page";
            case 19:
                // The client height is what page-up and page-down moves read.
                document_.clientHeight = Pick(0, 200);
                return "client";
            default:
                return Step();
        }
    }

    // Up, down, page and line moves: the model takes the caret the document chose and checks the
    // selection's anchor rule.
    std::string GeometricMove() {
        // The model cannot place lines, so it takes the caret from the document and then checks
        // only the anchor rule, as the left and right moves do.
        const bool extend = Pick(0, 1) == 1;
        const int anchor = model_.caret + model_.selLength;
        const int move = Pick(0, 5);
        switch (move) {
            case 0:
                document_.MoveUp(extend);
                break;
            case 1:
                document_.MoveDown(extend);
                break;
            case 2:
                document_.MovePageUp(extend);
                break;
            case 3:
                document_.MovePageDown(extend);
                break;
            case 4:
                document_.MoveLineStart(extend);
                break;
            default:
                document_.MoveLineEnd(extend);
                break;
        }
        model_.SetSel(0);
        model_.SetCaret(document_.CaretPos());
        if (extend) {
            model_.SetSel(anchor - model_.caret);
        }
        return std::string(extend ? "+" : "") + "move" + std::to_string(move);
    }

    void Check() {
        // Structure is checked first, because the model comparison walks paragraphs that must be
        // valid. Layout is checked only outside caller updates.
        std::string problem = StructureProblem(document_);
        if (problem.empty()) {
            problem = ModelProblem();
        }
        if (problem.empty() && !model_.callerUpdate) {
            problem = LayoutProblem();
        }
        if (!problem.empty()) {
            FAIL() << problem << "\n  after: " << log_.str();
        }
    }

    // Where the document and the model part.
    std::string ModelProblem() {
        TokensOf(document_, tokens_);
        if (tokens_ != model_.tokens) {
            return "the elements or paragraphs differ from the model's";
        }
        if (document_.CaretPos() != model_.caret || document_.GetSelLength() != model_.selLength) {
            return "caret " + std::to_string(document_.CaretPos()) + ", selection " +
                   std::to_string(document_.GetSelLength()) + " where the model has " +
                   std::to_string(model_.caret) + ", " + std::to_string(model_.selLength);
        }
        // Every held id must be alive and no other id may be. A freed element that is still held,
        // or a deleted one that lingers, shows up here.
        const bool allAlive =
            std::all_of(model_.tokens.begin(), model_.tokens.end(),
                        [&](const Token& token) { return live_.count(token.id) != 0; });
        if (!allAlive || live_.size() != model_.tokens.size()) {
            return "an element was freed while held, or is alive though deleted";
        }
        return {};
    }

    // Outside updates the layout is current: laying everything out again moves nothing.
    std::string LayoutProblem() {
        // Lays everything out again and compares every element's place and the extent height with
        // what was there before.
        CollectPlaces(document_, before_);
        const int height = document_.ExtentHeight();
        document_.RecalcExtent();
        CollectPlaces(document_, after_);
        if (before_ != after_ || document_.ExtentHeight() != height) {
            return "the layout was stale: laying it out again moved elements";
        }
        return {};
    }

    std::mt19937 random_;
    std::set<int> live_;
    // document_ is declared after live_, which its constructor uses through TrackedDocument.
    TrackedDocument document_;
    Model model_;
    int nextId_ = 0;
    std::ostringstream log_;
    std::vector<Token> tokens_;
    std::vector<Place> before_;
    std::vector<Place> after_;
};

std::uint32_t BaseSeed() {
    const char* seed = std::getenv("ZEPTOOL_EDIT_SEED");
    // strtoul reads base 10; a value it cannot parse gives seed 0.
    return seed != nullptr ? static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10))
                           : 20240601u;
}

// ZEPTOOL_EDIT_SEED chooses other sequences; a failure names the steps that led to it.
TEST(EditDocumentProperty, RandomEditSequencesKeepEveryElementCaretAndSelectionInPlace) {
    // 2000 sequences of 60 steps. Sequence n uses seed base + n, and SCOPED_TRACE names that seed
    // in any failure.
    constexpr int kSequences = 2000;
    constexpr int kSteps = 60;
    const std::uint32_t base = BaseSeed();
    for (int sequence = 0; sequence < kSequences && !HasFatalFailure(); ++sequence) {
        SCOPED_TRACE("seed " + std::to_string(base + static_cast<std::uint32_t>(sequence)));
        RandomEdits(base + static_cast<std::uint32_t>(sequence)).Run(kSteps);
    }
}

}  // namespace
}  // namespace zt
