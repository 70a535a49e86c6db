// Reads the OptionBlock out of the editor's lines during the load pass.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "buildoptions/OptionBlock.h"

namespace OptionBlock {

namespace {

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Blanks are spaces only: tabs around a value belong to it.
std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// The decimal number at the start of s: optional sign, then digits up to the
// first other character; 0 when s does not start with one. Hand-typed numbers
// too large for 32 bits saturate instead of overflowing.
int32_t LeadingNumber(std::string_view s) {
  size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  int64_t value = 0;
  constexpr int64_t limit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    value = value * 10 + (s[i] - '0');
    if (value > limit) value = limit;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int32_t>::max()) value = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value);
}

// The key of a block line: no blanks, tabs or "*", upper case, cut before the
// first "=". So " * file3 =" and "FILE3=" name the same key.
std::string KeyOf(std::string_view text) {
  std::string key;
  for (char c : text) {
    if (c == '=') break;
    if (c == ' ' || c == '\t' || c == '*') continue;
    key += AsciiUpper(c);
  }
  return key;
}

// Everything after the first "=", so that a path or symbol holding "=" comes
// back whole.
std::string_view ValueOf(std::string_view text) {
  const size_t equals = text.find('=');
  if (equals == std::string_view::npos) return {};
  return TrimBlanks(text.substr(equals + 1));
}

// Applies one block line to options; true when it is the closing " */".
bool ApplyBlockLine(BuildOptions& options, std::string_view lineText) {
  std::string text;
  text.reserve(lineText.size());
  for (char c : lineText)
    if (c != '\r' && c != '\n') text += c;

  const std::string key = KeyOf(text);
  const std::string_view value = ValueOf(text);
  if (key == "DESC") {
    options.DescFile = value;
  } else if (key == "DEFINE") {
    options.Define = value;
  } else if (key == "COMPRESS") {
    options.Compress = LeadingNumber(value);
  } else if (key == "USEDFILES") {
    // A hand-typed count outside 0..30 is clamped, so later users of Files
    // never index past its end.
    options.FileCount = std::clamp(LeadingNumber(value), int32_t{0}, MaxOptionFiles);
  } else if (key.starts_with("FILE")) {
    // A FILE line numbered outside 0..29 has no entry to fill; it is ignored
    // rather than clamped, which would overwrite a real entry.
    const int32_t index = LeadingNumber(std::string_view(key).substr(4));
    if (index >= 0 && index < MaxOptionFiles) options.Files[index] = value;
  } else if (key == "/" && TrimBlanks(text) == "*/") {
    return true;
  }
  return false;
}

std::vector<EditorLine> SplitEditorLines(std::string_view text) {
  std::vector<EditorLine> lines;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find('\r', start);
    const size_t stop = end == std::string_view::npos ? text.size() : end;
    EditorLine line;
    line.Text = text.substr(start, stop - start);
    line.Number = static_cast<int32_t>(lines.size());
    line.Start = static_cast<int32_t>(start);
    line.Length = static_cast<int32_t>(stop - start);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace

bool BeginsWithStartMarker(std::string_view lineText) {
  if (lineText.size() < StartMarker.size()) return false;
  for (size_t i = 0; i < StartMarker.size(); ++i)
    if (AsciiUpper(lineText[i]) != AsciiUpper(StartMarker[i])) return false;
  return true;
}

void OpenBlock(Reader& reader, int32_t& storeOptions, int32_t markerLine, int32_t previousLineEnd) {
  storeOptions = 1;
  reader.Open = true;
  reader.MarkerLine = markerLine;
  reader.RemovalStart = markerLine == 0 ? 0 : previousLineEnd;
}

bool ReadLine(Reader& reader, BuildOptions& options, const EditorLine& line, bool lineBreakFollows,
              Removal& removal) {
  if (!reader.Open || !ApplyBlockLine(options, line.Text)) return false;
  reader.Open = false;
  removal.Start = reader.RemovalStart;
  removal.End = line.Start + line.Length;
  // A block that starts the text has no line break in front of it to take;
  // it takes the one behind it instead, so that the text after it becomes the
  // first line rather than following an empty one. Either way the lines
  // behind the block move up to the marker's line number.
  if (reader.MarkerLine == 0 && lineBreakFollows) ++removal.End;
  removal.ResumeLine = reader.MarkerLine;
  return true;
}

std::string ExtractFromEditorText(std::string_view text, BuildOptions& options, int32_t& storeOptions) {
  std::string current(text);
  Reader reader;
  int32_t lineNumber = 0;
  for (;;) {
    // The lines are taken afresh after each removal, as the editor's would be.
    const std::vector<EditorLine> lines = SplitEditorLines(current);
    bool removed = false;
    for (size_t i = static_cast<size_t>(lineNumber); i < lines.size() && !removed; ++i) {
      const EditorLine& line = lines[i];
      if (!reader.Open) {
        if (!BeginsWithStartMarker(line.Text)) continue;
        const int32_t previousLineEnd = i == 0 ? 0 : lines[i - 1].Start + lines[i - 1].Length;
        OpenBlock(reader, storeOptions, line.Number, previousLineEnd);
      }
      Removal removal;
      if (ReadLine(reader, options, line, i + 1 < lines.size(), removal)) {
        current.erase(static_cast<size_t>(removal.Start), static_cast<size_t>(removal.End - removal.Start));
        lineNumber = removal.ResumeLine;
        removed = true;
      }
    }
    if (!removed) return current;
  }
}

}  // namespace OptionBlock
