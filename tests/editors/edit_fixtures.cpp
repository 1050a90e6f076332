/*
 * Builds the fixtures the element-edit tests share. ElementFor turns a character of test text into
 * a BoxElement of fixed size. RunSteps reads a script of blank-separated words and calls the
 * matching EditDocument methods in that order. Describe, Alignments and Lines turn the document
 * back into short strings that a test compares with what it expects. A BoxElement can enter its id
 * in a caller's set so that a test sees which elements still exist.
 */
#include "edit_fixtures.h"

#include <QPainter>
#include <sstream>
#include <stdexcept>

#include "editors/elements/editParagraphs.h"

namespace zt::edit_test {

// Width, Height, Descent and Kind belong to the base class, so they are set in the body; a derived
// constructor's initializer list can name only its own members and its bases.
BoxElement::BoxElement(char label, int width, int height, int descent, EditElementKind kind)
    : Label(label) {
    Width = width;
    Height = height;
    Descent = descent;
    Kind = kind;
}

// The set must outlive the element, since the destructor erases Id from it.
void BoxElement::Track(int id, std::set<int>* live) {
    Id = id;
    live_ = live;
    live_->insert(id);
}

// An element on which Track was never called has no set to report to.
BoxElement::~BoxElement() {
    if (live_ != nullptr) {
        live_->erase(Id);
    }
}

// A filled rectangle of the element's own size. Scale is ignored, so the box paints at the same
// size at every scale.
void BoxElement::Paint(QPainter& canvas, int x, bool selected, int y, double /*scale*/) const {
    canvas.fillRect(x, y, Width, Height, selected ? SelectedTextColor() : QColor(Qt::darkGray));
}

// Widths: ' ' is 5 and a break opportunity, 'A'..'Z' are 100, and '1'..'9' are as wide as their
// value ('3' is 3). Every other character, '0' included, is 10.
std::unique_ptr<BoxElement> ElementFor(char character) {
    if (character == ' ') {
        return std::make_unique<BoxElement>(' ', kSpaceWidth, kTextHeight, kTextDescent,
                                            EditElementKind::BreakOpportunity);
    }
    int width = kLetterWidth;
    if (character >= 'A' && character <= 'Z') {
        width = kWideWidth;
    } else if (character >= '1' && character <= '9') {
        width = character - '0';
    }
    return std::make_unique<BoxElement>(character, width, kTextHeight, kTextDescent);
}

namespace {

ParagraphAlignment AlignmentFor(char letter) {
    switch (letter) {
        case 'R':
            return ParagraphAlignment::Right;
        case 'C':
            return ParagraphAlignment::Centre;
        case 'J':
            return ParagraphAlignment::Justify;
        default:
            return ParagraphAlignment::Left;
    }
}

void RunMove(EditDocument& document, const std::string& word) {
    // A leading '+' extends the selection, so "+left" calls MoveLeft(true). Words read from the
    // stream are never empty, so front() is valid.
    const bool extend = word.front() == '+';
    const std::string move = extend ? word.substr(1) : word;
    if (move == "left") {
        document.MoveLeft(extend);
    } else if (move == "right") {
        document.MoveRight(extend);
    } else if (move == "up") {
        document.MoveUp(extend);
    } else if (move == "down") {
        document.MoveDown(extend);
    } else if (move == "home") {
        document.MoveLineStart(extend);
    } else if (move == "end") {
        document.MoveLineEnd(extend);
    } else if (move == "top") {
        document.MoveTextStart(extend);
    } else if (move == "bottom") {
        document.MoveTextEnd(extend);
    } else if (move == "pgup") {
        document.MovePageUp(extend);
    } else if (move == "pgdn") {
        document.MovePageDown(extend);
    } else {
        // Throwing makes a misspelled step fail the test instead of being skipped.
        throw std::invalid_argument("unknown step " + word);
    }
}

}  // namespace

void RunSteps(EditDocument& document, const std::string& steps) {
    std::istringstream words(steps);
    std::string word;
    // Each blank-separated word is split at its first colon. "type:ab|c" inserts a and b, ends the
    // paragraph and inserts c; '_' types a space, because blanks separate words.
    while (words >> word) {
        const auto colon = word.find(':');
        const std::string name = word.substr(0, colon);
        const std::string argument = colon == std::string::npos ? "" : word.substr(colon + 1);
        if (name == "type") {
            for (const char character : argument) {
                if (character == '|') {
                    document.SplitParagraph();
                } else {
                    document.InsertElement(ElementFor(character == '_' ? ' ' : character));
                }
            }
        } else if (name == "back") {
            document.DeleteBack();
        } else if (name == "del") {
            document.DeleteForward();
        } else if (name == "delsel") {
            document.DeleteSelection();
        } else if (name == "clear") {
            document.Clear();
        } else if (name == "split") {
            document.SplitParagraph();
        } else if (name == "caret") {
            // std::stoi throws on an argument that is not a number.
            document.SetCaretPos(std::stoi(argument));
        } else if (name == "sel") {
            document.SetSelLength(std::stoi(argument));
        } else if (name == "range") {
            const auto comma = argument.find(',');
            document.DeleteRange(std::stoi(argument.substr(0, comma)),
                                 std::stoi(argument.substr(comma + 1)));
        } else if (name == "align") {
            document.SetAlignment(AlignmentFor(argument.at(0)));
        } else if (name == "begin") {
            document.BeginUpdate();
        } else if (name == "commit") {
            document.EndUpdate();
        } else {
            // Any other word is taken as a move; RunMove throws on words it does not know.
            RunMove(document, word);
        }
    }
}

std::string Describe(const EditDocument& document) {
    std::string text;
    const TPargraphList& paragraphs = document.Paragraphs();
    for (int p = 0; p < paragraphs.Count(); ++p) {
        const TParagraphData& paragraph = *paragraphs.Get(p);
        // The condition i + 1 < Count leaves out each paragraph's last element, its break, which
        // is written as '|' instead. Two paragraphs holding a, b and c give "ab|c|".
        for (int i = 0; i + 1 < paragraph.Count(); ++i) {
            const auto* box = dynamic_cast<const BoxElement*>(paragraph.GetElement(i));
            text += box != nullptr ? box->Label : '?';
        }
        text += '|';
    }
    return text;
}

std::string Alignments(const EditDocument& document) {
    std::string letters;
    const TPargraphList& paragraphs = document.Paragraphs();
    for (int p = 0; p < paragraphs.Count(); ++p) {
        // The letter is picked by the alignment's numeric value, so this string must list the
        // letters in the enum's order.
        letters += "LRCJ"[static_cast<int>(paragraphs.Get(p)->Alignment)];
    }
    return letters;
}

std::string Lines(std::span<const std::unique_ptr<TAbstractEditElement>> elements) {
    std::ostringstream text;
    int lineTop = -1;
    // A new group starts whenever LineTop differs from the previous element's, so the elements
    // must come in line order. Two lines give, for example, "0-20:0,10 20-40:0".
    for (const auto& element : elements) {
        if (element->LineTop != lineTop) {
            if (lineTop >= 0) {
                text << ' ';
            }
            lineTop = element->LineTop;
            text << element->LineTop << '-' << element->LineBottom << ':' << element->X;
        } else {
            text << ',' << element->X;
        }
    }
    return text.str();
}

}  // namespace zt::edit_test
