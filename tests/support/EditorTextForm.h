// The text of a file as a RichEdit control holds it: every CR LF becomes a
// single CR. Portable, for the tests of every layer that read a source file
// the way opening it in an editor would.
#pragma once

#include <string>
#include <string_view>

inline std::string EditorTextForm(std::string_view fileBytes) {
  std::string text;
  for (size_t i = 0; i < fileBytes.size(); ++i) {
    if (fileBytes[i] == '\n' && i > 0 && fileBytes[i - 1] == '\r') continue;
    text += fileBytes[i];
  }
  return text;
}
