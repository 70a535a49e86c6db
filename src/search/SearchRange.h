// The stretch of text one search covers and how it moves while a search goes
// through it. The search runs forward only and never wraps: it starts one
// character after the selection's start (so a match at the caret, or the
// match selected last, is not found again), or covers the selection alone.
// After a replacement it goes on behind the inserted text, and the range's end
// and the selection's end move with the change in length, so the range keeps
// ending at the end of the text or of the selection.
#pragma once

#include <cstdint>

namespace SearchRange {

// Character positions in the editor, end exclusive.
struct Span {
  int32_t Start = 0;
  int32_t End = 0;
  bool operator==(const Span&) const = default;
};

// The first range: the selection itself with selectionOnly, else from one
// character after the selection's start to the end of the text.
Span Initial(Span selection, int32_t textLength, bool selectionOnly);

// The match at matchStart (searchLength characters) was replaced by
// replaceLength characters.
void AfterReplacement(Span& range, Span& selection, int32_t matchStart, int32_t searchLength,
                      int32_t replaceLength);

// A filter turned the match at matchStart down: the search goes on behind it.
void AfterRejection(Span& range, int32_t matchStart, int32_t searchLength);

// The match at matchStart is no whole word after all: the search goes on one
// character later, where an overlapping occurrence may start.
void AfterPartOfWord(Span& range, int32_t matchStart);

}  // namespace SearchRange
