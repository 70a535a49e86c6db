/*
 * Turns the text of a line field into a number, then limits it to a zero-based index inside the
 * text.
 */
#include "search/LineNumber.h"

#include <limits>

namespace LineNumber {

int32_t Parse(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  constexpr int64_t limit = std::numeric_limits<int32_t>::max();
  int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Capping after each digit keeps the next value * 10 + 9 well inside 64 bits.
    if (value > limit) value = limit;
  }
  return static_cast<int32_t>(negative ? -value : value);
}

int32_t Clamp(int32_t line, int32_t lineCount) {
  // With 10 lines, 25 becomes 9.
  if (line >= lineCount) line = lineCount - 1;
  return line < 0 ? 0 : line;
}

}  // namespace LineNumber
