// DescFile: the description of a user library, the ".desc" file that the
// library's main source names in its build options and that LibraryMaker.exe
// finds beside the archive. A plain text file:
//
//   ; KvString.desc: string helpers for Korvalith programs
//   Library     = KvString
//   Version     = 1.2
//   Description = String helpers for Korvalith programs
//   Function    = KvStr_Reverse : Reverses a string in place
//   Function    = KvStr_Length
//
// One "Key = Value" per line; keys are case-blind, blanks and tabs around
// the key and the value do not count. Blank lines and lines whose first
// non-blank character is ";" are comments. Lines end with LF or CR LF.
//   Library      the library's name (required, once);
//   Version      numbers separated by dots, 2 to 4 of them, e.g. 1.0 (required, once);
//   Description  one line shown in the library's listing (optional, once);
//   Function     a function the library offers: a C identifier, optionally
//                followed by ":" and a one-line help text (at least one;
//                each name once).
// Any other key, a line without "=", or a control character in a line is an
// error.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace DescFile {

inline constexpr size_t SizeLimit = 1u << 20;  // bytes
inline constexpr size_t ErrorLimit = 20;       // reading stops after this many problems

struct Function {
  std::string Name;
  std::string Help;

  bool operator==(const Function&) const = default;
};

struct Description {
  std::string Library;
  std::string Version;
  std::string Text;  // the Description line
  std::vector<Function> Functions;

  bool operator==(const Description&) const = default;
};

// Reads a .desc file. Returns true when it is well formed; otherwise
// `errors` gets one line per problem ("line 3: unknown key 'Funtcion'", or
// for the file as a whole "no Version line"), at most ErrorLimit + 3.
bool Read(std::string_view bytes, Description& description, std::vector<std::string>& errors);

// The description in the form above, keys in the order Library, Version,
// Description (when not empty), then the functions; LF line ends. Read
// gives back the same description.
std::string Write(const Description& description);

}  // namespace DescFile
