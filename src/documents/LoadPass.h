// The whole-document pass worked out in memory: given the text a rich edit
// control holds (one CR per line break), the text and the colours the pass
// leaves in the control, and the OptionBlock it reads. The Win32 side then
// brings the control there with as few messages as it can (LoadPass_win.cpp,
// LoadPassStream_win.cpp).
//
// The result is exactly what the pass gets by walking the control line by
// line, so it reads each line as EM_GETLINE gives it: the line's characters
// and its line break (behind the last line the control's final paragraph
// mark), at most LineReadLimit of them. Within that part tabs become two
// blanks up to a "//"; block comments are carried from line to line and
// coloured when they close; lines of an OptionBlock are read instead of
// walked, and a closed block is taken out together with the line break in
// front of it. Colours start as PlainText everywhere.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "buildoptions/BuildOptions.h"
#include "csyntax/Keywords.h"

namespace LoadPass {

// The pass's colours as small indexes, in the order of ColourValues.
enum TextColour : uint8_t { PlainText = 0, KeywordText = 1, CommentText = 2 };
inline constexpr uint32_t ColourValues[3] = {PlainTextColour, KeywordColour, CommentColour};

// One change of the text: the characters [Start, End) of the text the pass was
// given become Blanks blanks. A tab is one character that becomes two blanks;
// a removed OptionBlock becomes nothing.
struct TextEdit {
  int32_t Start = 0;
  int32_t End = 0;
  int32_t Blanks = 0;
  bool operator==(const TextEdit&) const = default;
};

struct Result {
  std::string Text;  // after the pass, one CR per line break
  // A TextColour for every character of Text and one more, last, for the
  // control's final paragraph mark behind it.
  std::vector<uint8_t> Colours;
  // Ascending, without overlaps, in positions of the text the pass was given.
  std::vector<TextEdit> Edits;
};

// Where option extraction puts what it reads; with null pointers blocks stay
// in the text unread.
struct OptionTarget {
  BuildOptions* Options = nullptr;
  int32_t* StoreOptions = nullptr;
};

// A text that is not a C source is only made PlainText; its tabs and blocks
// stay.
Result Run(std::string_view text, bool isCSource, OptionTarget options = {});

}  // namespace LoadPass
