// The "Don't search Strings" test: a match lies inside a string literal when
// the double quotes standing before it on its line are odd in number. A quote
// after an odd run of backslashes is escaped and does not count; after an even
// run (none, two, ...) it counts, as does a quote in the first column.
#pragma once

#include <string_view>

namespace StringFilter {

// textBefore: the match's line from its first character up to the match.
int UnescapedQuotes(std::string_view textBefore);
bool IsInsideString(std::string_view textBefore);

}  // namespace StringFilter
