// The "Don't search Strings" test: a match lies inside a string literal when
// the double quotes standing before it on its line are odd in number. A quote
// directly after a backslash is escaped and does not count, whatever stands
// before that backslash; a quote in the first column counts.
#pragma once

#include <string_view>

namespace StringFilter {

// textBefore: the match's line from its first character up to the match.
int UnescapedQuotes(std::string_view textBefore);
bool IsInsideString(std::string_view textBefore);

}  // namespace StringFilter
