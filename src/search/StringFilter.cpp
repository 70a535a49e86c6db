#include "search/StringFilter.h"

namespace StringFilter {

int UnescapedQuotes(std::string_view textBefore) {
  int quotes = 0;
  for (size_t i = 0; i < textBefore.size(); ++i) {
    if (textBefore[i] == '"' && (i == 0 || textBefore[i - 1] != '\\')) ++quotes;
  }
  return quotes;
}

bool IsInsideString(std::string_view textBefore) { return UnescapedQuotes(textBefore) % 2 == 1; }

}  // namespace StringFilter
