// OptionBlock: the C comment behind the program text of a saved C source that
// carries the document's BuildOptions.
//
// Writing: Format gives the exact bytes that saving appends to the file after
// the editor's text.
//
// Reading is driven by the load pass, which walks the editor's lines one by
// one (in the editor a line break is the single character CR):
//   - a line for which BeginsWithStartMarker holds, while no block is open,
//     opens one with OpenBlock;
//   - from then on every line, the marker line first, goes to ReadLine;
//   - when ReadLine returns true the block is closed and the load pass removes
//     the returned character range from the editor, then goes on walking at
//     Removal::ResumeLine of the shortened text (re-read the line count: the
//     text after a hand-edited block stays and may hold another block).
//   - a block that is never closed removes nothing, its values stay read.
// ExtractFromEditorText runs exactly this over a whole CR-separated text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "buildoptions/BuildOptions.h"

namespace OptionBlock {

inline constexpr std::string_view StartMarker = "/* {==Zelvora InfoStart==}";
inline constexpr std::string_view EndMarker = " * {==Zelvora InfoEnd==}";
// Every key line holds this many characters before its value: " * ", the key
// padded with blanks to ten characters, and "= ".
inline constexpr size_t KeyLineValueColumn = 15;

// The bytes appended behind the program text: CR LF, the start marker, the
// key lines, the end marker and " */" without a line end. Writes
// UsedFileCount(options) as USEDFILES and as the number of FILE lines.
std::string Format(const BuildOptions& options);

// True when the line's own characters begin with the StartMarker, compared
// without regard to ASCII case from the first character on.
bool BeginsWithStartMarker(std::string_view lineText);

// One line of the editor, as the load pass reads it.
struct EditorLine {
  std::string_view Text;  // its characters, without the line break
  int32_t Number = 0;     // zero-based line number
  int32_t Start = 0;      // document index of its first character
  int32_t Length = 0;     // its full length in the document, line break excluded
};

// The state of one block being read.
struct Reader {
  bool Open = false;
  int32_t MarkerLine = 0;    // line number of the start marker
  int32_t RemovalStart = 0;  // first document index to remove
};

// The characters to take out of the editor once a block has closed.
struct Removal {
  int32_t Start = 0;
  int32_t End = 0;         // exclusive
  int32_t ResumeLine = 0;  // first line of the shortened text still to walk
};

// Opens a block at the marker line: storeOptions becomes 1 and the removal
// starts at previousLineEnd (start plus length of the line before the marker,
// which is the position of the line break in front of the marker). A marker
// on line 0 has no line before it: the removal starts at index 0 and
// previousLineEnd is not used.
void OpenBlock(Reader& reader, int32_t& storeOptions, int32_t markerLine, int32_t previousLineEnd);

// Reads one line of the open block into options. Returns true when the line
// closes the block; then removal holds the range to take out and the reader is
// closed. lineBreakFollows tells whether another line comes after this one.
bool ReadLine(Reader& reader, BuildOptions& options, const EditorLine& line, bool lineBreakFollows,
              Removal& removal);

// The load pass's option extraction over a whole editor text (lines separated
// by CR): reads every block into options (setting storeOptions when one opens)
// and returns the text with each closed block removed.
std::string ExtractFromEditorText(std::string_view text, BuildOptions& options, int32_t& storeOptions);

}  // namespace OptionBlock
