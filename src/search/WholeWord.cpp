/*
 * Checks both ends of a match against fixed character ranges.
 */
#include "search/WholeWord.h"

namespace WholeWord {

bool IsWordCharacter(int c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsWholeWord(int before, int first, int last, int after) {
  // NoCharacter (-1) fails every range, so a text edge never joins.
  const bool joinedBefore = IsWordCharacter(before) && IsWordCharacter(first);
  const bool joinedAfter = IsWordCharacter(last) && IsWordCharacter(after);
  return !joinedBefore && !joinedAfter;
}

}  // namespace WholeWord
