// CompilerMessage: one entry of a document's Compiler Output list.
#pragma once

#include <cstdint>
#include <string>

// A document's output list never holds more entries than this.
constexpr int32_t MaxCompilerMessages = 300;

struct CompilerMessage {
  std::string Text;  // the line as listed
  int32_t Line = -1;  // zero-based editor line to jump to, -1 for none
  // Empty when Line is a line of the document whose list holds the message;
  // otherwise the full path of the library's other source it is about.
  std::string Source = {};

  bool operator==(const CompilerMessage&) const = default;
};
