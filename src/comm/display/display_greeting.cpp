#include "comm/display/display_greeting.h"

#include <algorithm>
#include <string_view>

#include "comm/display/display_codepage.h"
#include "comm/display/display_commands.h"

namespace zt {
namespace {

using display::kCarriageReturn;
using display::kLineLength;

constexpr char kBlank = ' ';

std::string_view DisplayLine(const std::string& line) {
    return std::string_view(line).substr(0, kLineLength);
}

// find_last_not_of gives npos for an empty or all-blank line, which is then returned unchanged.
std::string WithoutTrailingBlanks(std::string line) {
    const std::size_t last = line.find_last_not_of(kBlank);
    if (last != std::string::npos) {
        line.erase(last + 1);
    }
    return line;
}

}  // namespace

std::vector<std::uint8_t> GreetingText(const TGreetingLines& lines) {
    std::string text(DisplayLine(lines.Line1));
    if (!lines.Line2.empty()) {
        text.resize(kLineLength, kBlank);
        text += DisplayLine(lines.Line2);
    }
    std::vector<std::uint8_t> bytes = ToDisplayText(text);
    bytes.push_back(kCarriageReturn);
    return bytes;
}

TGreetingLines GreetingLinesOf(const std::vector<std::uint8_t>& answer) {
    // Bytes after the first carriage return are ignored; without one the whole answer is taken.
    const auto end = std::find(answer.begin(), answer.end(), kCarriageReturn);
    const std::string text = FromDisplayText({answer.begin(), end});
    TGreetingLines lines;
    lines.Line1 = WithoutTrailingBlanks(text.substr(0, kLineLength));
    // Text of 20 characters or fewer leaves Line2 empty.
    if (text.size() > kLineLength) {
        lines.Line2 = WithoutTrailingBlanks(text.substr(kLineLength));
    }
    return lines;
}

}  // namespace zt
