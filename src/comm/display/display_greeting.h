#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zt {

// The greeting lines of a customer display as Windows-1251 texts.
struct TGreetingLines {
    std::string Line1;
    std::string Line2;
};

// What the greeting command sends: line 1, filled with blanks to a whole display line when
// line 2 follows, line 2, and the carriage return, in the display's code page. Each line
// counts for one display line: characters beyond it are not sent.
std::vector<std::uint8_t> GreetingText(const TGreetingLines& lines);

// The lines of the display's answer to the greeting question (at most two display lines and
// a carriage return; the caller refuses longer ones): the text before its carriage return,
// the first display line as line 1 and the rest as line 2, each without its trailing blanks
// (a line of blanks alone stays as it is), back from the display's code page.
TGreetingLines GreetingLinesOf(const std::vector<std::uint8_t>& answer);

}  // namespace zt
