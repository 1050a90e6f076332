// One pass over the text that finds every start tag as the parser will: comments, character
// data sections and processing instructions end where the parser ends them, a quoted value
// runs to its own closing quote whatever it holds, and whatever the parser would refuse
// before reaching a later tag is refused here too, so that no tag the parser reads escapes
// the count.

#include "files/xmlShape.h"

#include <cstdint>

#include "base/errorcodes.h"

namespace zt::xml {
namespace {

// The screen-saver picture's element, the most attributes the program writes on one.
constexpr std::uint64_t kPictureAttributes = 1522;
// The parser's pairwise work over all tags of a document, as much as sixteen pictures make:
// in pairs of attributes compared, and in bytes of their names compared (names of 32 bytes;
// the longest the program writes has 29).
constexpr std::uint64_t kMostAttributePairs =
    16 * kPictureAttributes * (kPictureAttributes - 1) / 2;
constexpr std::uint64_t kMostNameBytesCompared = 32 * kMostAttributePairs;

class TShapeScan {
  public:
    explicit TShapeScan(std::string_view text) : text_(text) {}

    int Scan();

  private:
    // Moves past the next end at or after the position; false when there is none.
    bool SkipPast(std::string_view end);
    int SkipComment();
    // The position is on the '<' of a start tag.
    int ScanStartTag();
    // A start tag of that many attributes, with that many bytes outside its values (its
    // names, with the element's name, the spaces and the '=' signs).
    int CountTag(std::uint64_t attributes, std::uint64_t outsideValues, bool empty);

    std::string_view text_;
    std::size_t at_ = 0;
    std::size_t depth_ = 0;
    std::uint64_t pairs_ = 0;
    std::uint64_t nameBytes_ = 0;
};

bool TShapeScan::SkipPast(std::string_view end) {
    const std::size_t found = text_.find(end, at_);
    if (found == std::string_view::npos) {
        return false;
    }
    at_ = found + end.size();
    return true;
}

// "--" ends a comment and must be followed by '>'; the parser refuses it otherwise.
int TShapeScan::SkipComment() {
    at_ += std::string_view("<!--").size();
    if (!SkipPast("--") || at_ == text_.size() || text_[at_] != '>') {
        return rc::kFileRead;
    }
    ++at_;
    return rc::kOk;
}

int TShapeScan::Scan() {
    while ((at_ = text_.find('<', at_)) != std::string_view::npos) {
        const std::string_view markup = text_.substr(at_);
        int result = rc::kOk;
        if (markup.starts_with("<!--")) {
            result = SkipComment();
        } else if (markup.starts_with("<![CDATA[")) {
            at_ += std::string_view("<![CDATA[").size();
            result = SkipPast("]]>") ? rc::kOk : rc::kFileRead;
        } else if (markup.starts_with("<?")) {
            at_ += std::string_view("<?").size();
            result = SkipPast("?>") ? rc::kOk : rc::kFileRead;
        } else if (markup.starts_with("<!")) {
            // A document type, which the parser also takes inside an element.
            result = rc::kFileRead;
        } else if (markup.starts_with("</")) {
            at_ += std::string_view("</").size();
            result = SkipPast(">") ? rc::kOk : rc::kFileRead;
            depth_ -= depth_ > 0 ? 1 : 0;
        } else {
            result = ScanStartTag();
        }
        if (result != rc::kOk) {
            return result;
        }
    }
    return rc::kOk;
}

int TShapeScan::ScanStartTag() {
    const std::size_t start = ++at_;
    std::uint64_t attributes = 0;
    std::uint64_t outsideValues = 0;
    for (;;) {
        const std::size_t mark = text_.find_first_of("\"'<>", at_);
        if (mark == std::string_view::npos || text_[mark] == '<') {
            return rc::kFileRead;
        }
        outsideValues += mark - at_;
        const char quote = text_[mark];
        if (quote == '>') {
            at_ = mark + 1;
            return CountTag(attributes, outsideValues, mark > start && text_[mark - 1] == '/');
        }
        const std::size_t close = text_.find(quote, mark + 1);
        if (close == std::string_view::npos ||
            text_.substr(mark + 1, close - mark - 1).find('<') != std::string_view::npos) {
            return rc::kFileRead;
        }
        at_ = close + 1;
        if (++attributes > kMostAttributes) {
            return rc::kFileCorrupt;
        }
    }
}

// Of n attributes the parser compares n(n-1)/2 pairs, and of each pair at most the shorter
// name: (n-1)/2 times the bytes of all names.
int TShapeScan::CountTag(std::uint64_t attributes, std::uint64_t outsideValues, bool empty) {
    if (depth_ + 1 > kDeepest) {
        return rc::kFileCorrupt;
    }
    depth_ += empty ? 0 : 1;
    if (attributes > 1) {
        pairs_ += attributes * (attributes - 1) / 2;
        nameBytes_ += (attributes - 1) * outsideValues / 2;
    }
    return pairs_ > kMostAttributePairs || nameBytes_ > kMostNameBytesCompared ? rc::kFileCorrupt
                                                                               : rc::kOk;
}

}  // namespace

int CheckShape(std::string_view text) {
    return TShapeScan(text).Scan();
}

}  // namespace zt::xml
