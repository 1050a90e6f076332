#pragma once

#include <cstddef>
#include <string_view>

namespace zt::xml {

// The shape of a document, checked over its text before the parser sees any of it. The parser
// compares the attributes of a start tag pairwise and keeps every element that is open: a tag
// of very many attributes costs it time by their square, deep nesting costs it memory many
// times the file's size. The program writes at most 1522 attributes on one element (the
// screen-saver picture) and nests seven deep at most (a key's macro element, with the project
// element inside another one); a document beyond these bounds is none of its files.
inline constexpr std::size_t kMostAttributes = 2048;
inline constexpr std::size_t kDeepest = 32;

// 0 when the text keeps the bounds: no element with more than kMostAttributes attributes or
// deeper than kDeepest, and all tags together within the pairwise work of sixteen screen-saver
// pictures. 101 when it breaks one; 104 when markup is left unfinished, a value holds '<', or a
// document type is declared: its entities could carry markup that this check would not see,
// and the reader refuses one anyway.
int CheckShape(std::string_view text);

}  // namespace zt::xml
