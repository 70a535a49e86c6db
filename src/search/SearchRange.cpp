/*
 * Plain position arithmetic: SearchText takes one initial range, then advances its start after
 * each match it passes.
 */
#include "search/SearchRange.h"

namespace SearchRange {

// A caret at the end of 10 characters gives 11 to 10, an empty range that finds nothing.
Span Initial(Span selection, int32_t textLength, bool selectionOnly) {
  if (selectionOnly) return selection;
  return Span{selection.Start + 1, textLength};
}

void AfterReplacement(Span& range, Span& selection, int32_t matchStart, int32_t searchLength,
                      int32_t replaceLength) {
  // Negative when the text shrinks: 5 characters replaced by 2 pull both ends back by 3.
  const int32_t growth = replaceLength - searchLength;
  range.Start = matchStart + replaceLength;
  range.End += growth;
  selection.End += growth;
}

void AfterRejection(Span& range, int32_t matchStart, int32_t searchLength) {
  range.Start = matchStart + searchLength;
}

void AfterPartOfWord(Span& range, int32_t matchStart) { range.Start = matchStart + 1; }

}  // namespace SearchRange
