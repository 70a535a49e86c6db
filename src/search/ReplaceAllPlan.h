// Replace All worked out in memory. Replacing match by match in the rich
// edit control costs a few window messages per match, and under Wine each of
// them walks the text, so a large source with thousands of matches takes
// minutes. The plan reproduces, from the text and the colours the control
// holds, what that route leaves behind: the same matches found and turned
// down (the control's search, the whole-word rule, the comment filter reading
// the colours as painted, stale ones included, the string filter), the same
// replacements, each changed line recoloured as the caret-line colouring does
// it, and the selection and the places the control scrolls to on the way.
// The Win32 side then brings the result into the control in one step.
//
// Where the plan cannot be sure to find what the control would find (bytes
// above 127 in a case-blind search or next to a whole-word match, a tab or
// line break in the search text), it says so and the control does the work.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "search/SearchRange.h"

namespace ReplaceAllPlan {

struct Settings {
  std::string_view SearchFor;
  std::string_view ReplaceWith;
  bool CaseSensitive = false;
  bool WholeWords = false;
  bool SkipComments = false;
  bool SkipStrings = false;
  bool IsCSource = false;
};

enum class Outcome {
  Planned,          // at least one replacement; Text, Colours and the rest hold the end state
  NothingReplaced,  // no match was accepted
  LeftToControl,    // only the control can tell what it would do
};

struct Plan {
  Outcome Result = Outcome::LeftToControl;
  std::string Text;              // one CR per line break
  std::vector<uint32_t> Colours;  // a COLORREF per character and one for the final paragraph mark
  int32_t Replacements = 0;
  // The selection the matches leave: the caret behind the last replacement,
  // or the last match the comment filter selected to read its colour.
  SearchRange::Span Selection;
  // The selection's end moved by the growth of the replacements inside it.
  SearchRange::Span MovedSelection;
  // The first place the control was made to show (a match selected): with
  // the selection's end, the last one, it decides how far the view scrolled.
  int32_t FirstShown = -1;
};

// text: the control's text, one CR per line break, no NUL; colours: the
// COLORREF of every character and of the final paragraph mark (tabs
// included: their colour must be known); range: the search range as the
// search starts it; selection: the selection it started from.
Plan Make(const Settings& settings, std::string_view text, std::vector<uint32_t> colours, SearchRange::Span range,
          SearchRange::Span selection);

// Whether one step (the text and colours streamed out, the result streamed
// into a new editor) is expected to cost less than `replacements`
// replacements one by one in a text of `length` characters. Under Wine a
// replacement costs time in proportion to about length^1.4 (2.7 ms at
// 100 KB) and the one step in proportion to the length (0.27 s at 100 KB),
// with a few hundredths of a second for the new editor.
bool AtOnceIsCheaper(int64_t length, int32_t replacements);

}  // namespace ReplaceAllPlan
