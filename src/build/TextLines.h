// Reading a tool's text file line by line, as the build reads the compiler's
// error file and the library maker's log: a line ends at LF, at CR LF or at a
// lone CR, and a final line break does not start another line.
#pragma once

#include <algorithm>
#include <string_view>

struct TextLines {
  std::string_view Bytes;
  size_t Position = 0;

  // The next line without its line break; false at the end of the text.
  bool Next(std::string_view& line) {
    if (Position >= Bytes.size()) return false;
    const size_t end = std::min(Bytes.find_first_of("\r\n", Position), Bytes.size());
    line = Bytes.substr(Position, end - Position);
    Position = end;
    // The LF of a CR LF pair belongs to the same line break.
    if (Position < Bytes.size() && Bytes[Position++] == '\r' && Position < Bytes.size() &&
        Bytes[Position] == '\n')
      ++Position;
    return true;
  }
};
