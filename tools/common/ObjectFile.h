// ObjectFile: the object files that Lcc.exe writes with -Fo and that
// LccLib.exe archives and LibraryMaker.exe checks. A small text format, so a
// user can read what a source defines and uses:
//
//   KVOBJ 1
//   source util.c
//   func Util_Add
//   data Util_Counter
//   uses printf
//
// The first line is the signature and version. Then, one per line in any
// order: "source" and the compiled file's name (once), "func" for each
// external function the source defines, "data" for each external object it
// defines, "uses" for each external name it refers to without defining it.
// Names are C identifiers. Lines end with LF; a CR before it is ignored.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ObjectFile {

struct Record {
  std::string Source;                  // file part of the compiled source
  std::vector<std::string> Functions;  // external functions defined
  std::vector<std::string> Data;       // external objects defined
  std::vector<std::string> Uses;       // external names used, not defined here
};

inline constexpr std::string_view Signature = "KVOBJ 1";

// The bytes of an object file for the record (LF line ends).
std::string Write(const Record& record);

// Reads an object file. On malformed input returns false and sets `error` to
// a one-line reason; `record` is then unspecified.
bool Read(std::string_view bytes, Record& record, std::string& error);

// A C identifier as compilers name symbols: a letter, "_", "$" or a byte of a
// character beyond ASCII (UTF-8) first, then those and digits.
bool IsIdentifier(std::string_view name);

}  // namespace ObjectFile
