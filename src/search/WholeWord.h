// The whole-word rule of "Whole Words only", in C's terms: letters, digits and
// the underscore make up a word, so int is no whole word inside int_x, x_int
// or int2. The rich edit control finds the match; this rule confirms it,
// because a control may count the underscore as a word break (Wine's does).
// Bytes from 128 up are left to the control, which knows the code page.
#pragma once

namespace WholeWord {

constexpr int NoCharacter = -1;  // before the first or after the last character

bool IsWordCharacter(int c);

// before / after: the characters around the match (or NoCharacter at an end
// of the text); first / last: the match's own first and last characters.
// A match is a whole word unless a word character on either side runs on
// into a word character of the match.
bool IsWholeWord(int before, int first, int last, int after);

}  // namespace WholeWord
