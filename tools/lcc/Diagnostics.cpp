// Collecting messages and writing their error-file lines.
#include "lcc/Diagnostics.h"

namespace Lcc {

// Collects messages and turns them into text. Report cleans the text, drops repeats through Seen,
// and enforces the limits; repeats do not count towards them. The 101st distinct error is replaced
// by a closing message and sets Stopped, after which nothing is added. The 101st distinct warning
// is replaced by a note, and the count of 101 then silences later warnings while errors still
// pass.
void Report(Diagnostics& d, Severity kind, std::string_view file, uint32_t line, std::string text) {
  if (d.Stopped) return;
  if (kind == Severity::Warning && d.Warnings > MaxWarnings) return;
  // Message texts never hold line ends or other control bytes.
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  }
  if (!d.Seen.emplace(kind, std::string(file), line, text).second) return;
  if (kind == Severity::Error && d.Errors == MaxErrors) {
    d.Messages.push_back({kind, std::string(file), line, "too many errors; the check stops here"});
    ++d.Errors;
    d.Stopped = true;
    return;
  }
  if (kind == Severity::Warning && d.Warnings == MaxWarnings) {
    d.Messages.push_back({kind, std::string(file), line, "too many warnings; further warnings are not listed"});
    ++d.Warnings;
    return;
  }
  d.Messages.push_back({kind, std::string(file), line, std::move(text)});
  ++(kind == Severity::Error ? d.Errors : d.Warnings);
}

// With no separator the whole path is the name; C:\Src\Main.C becomes main.c.
std::string DisplayName(std::string_view path) {
  const size_t slash = path.find_last_of("\\/");
  std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
  for (char& c : name) {
    const unsigned char u = static_cast<unsigned char>(c);
    if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDF)) c = static_cast<char>(u + 0x20);
  }
  return name;
}

std::string FormatLine(const Diagnostic& d) {
  std::string line = d.Kind == Severity::Error ? "Error " : "Warning ";
  line += d.File;
  line += ": ";
  line += std::to_string(d.Line);
  line += ' ';
  line += d.Text;
  return line;
}

// The limit counts bytes of the input, so escapes can make the result longer than 60.
std::string Quote(std::string_view text) {
  constexpr size_t Longest = 60;
  std::string out = "'";
  for (size_t i = 0; i < text.size() && i < Longest; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c >= 0x7F) {
      out += '\\';
      // Three octal digits from the top bits down: byte 0x0A gives 0, 1 and 2, shown as \012.
      out += static_cast<char>('0' + (c >> 6));
      out += static_cast<char>('0' + ((c >> 3) & 7));
      out += static_cast<char>('0' + (c & 7));
    } else {
      out += static_cast<char>(c);
    }
  }
  if (text.size() > Longest) out += "...";
  out += '\'';
  return out;
}

}  // namespace Lcc
