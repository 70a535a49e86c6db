// Diagnostics: the errors and warnings of one check, each about a line of a
// file, and the one-line form they take in the error file:
//   Error <file>: <line> <text>
//   Warning <file>: <line> <text>
// where <file> is the lower-cased file part of the file's name.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace Lcc {

enum class Severity : uint8_t { Error, Warning };

struct Diagnostic {
  Severity Kind = Severity::Error;
  std::string File;  // the file's display name (lower-cased file part)
  uint32_t Line = 1;
  std::string Text;
};

inline constexpr int MaxErrors = 100;
inline constexpr int MaxWarnings = 100;

struct Diagnostics {
  std::vector<Diagnostic> Messages;
  int Errors = 0;
  int Warnings = 0;
  bool Stopped = false;  // the error limit was reached: the check ends
  std::set<std::tuple<Severity, std::string, uint32_t, std::string>> Seen;
};

// Adds a message unless the same one was already given; past MaxErrors adds
// one final error and sets Stopped; past MaxWarnings drops further warnings.
void Report(Diagnostics& diagnostics, Severity kind, std::string_view file, uint32_t line, std::string text);

// The lower-cased file part of a path (after the last '\' or '/'): A-Z and the
// bytes 0xC0-0xDF are lowered.
std::string DisplayName(std::string_view path);

// The error-file line of a message (without line end).
std::string FormatLine(const Diagnostic& diagnostic);

// A token or name quoted for a message: control bytes shown as octal escapes,
// long texts cut.
std::string Quote(std::string_view text);

}  // namespace Lcc
