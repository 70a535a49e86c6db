/*
 * One pass over the line's text counts unescaped quotes, and the count's parity gives the answer.
 */
#include "search/StringFilter.h"

#include "csyntax/Keywords.h"

namespace StringFilter {

int UnescapedQuotes(std::string_view textBefore) {
  const char* const start = textBefore.data();
  int quotes = 0;
  for (size_t i = 0; i < textBefore.size(); ++i) {
    if (start[i] == '"' && Keywords::QuoteEndsString(start, start + i)) ++quotes;
  }
  return quotes;
}

// Empty text counts 0 and is outside.
bool IsInsideString(std::string_view textBefore) { return UnescapedQuotes(textBefore) % 2 == 1; }

}  // namespace StringFilter
