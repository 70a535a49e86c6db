/*
 * Two single-pass conversions to text with one CR per line end: one takes a file's bytes and may
 * refuse them, the other takes streamed text.
 */
#include "documents/ControlText.h"

namespace ControlText {

bool FromFile(std::string_view bytes, std::string& text) {
  // The three refusals come before the clear, so `text` keeps its old content when the result is
  // false.
  if (bytes.starts_with("\xEF\xBB\xBF")) return false;
  if (bytes.find('\0') != std::string_view::npos) return false;
  if (bytes.find("\r\r\n") != std::string_view::npos) return false;
  text.clear();
  text.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\n') {
      text += '\r';
    } else {
      text += c;
      // Skipping the LF of a pair keeps it from adding a second CR: "a\r\nb" gives "a\rb".
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    }
  }
  return true;
}

std::string FromStreamedText(std::string_view streamed) {
  std::string text;
  text.reserve(streamed.size());
  for (size_t i = 0; i < streamed.size(); ++i) {
    text += streamed[i];
    if (streamed[i] == '\r' && i + 1 < streamed.size() && streamed[i + 1] == '\n') ++i;
  }
  return text;
}

}  // namespace ControlText
