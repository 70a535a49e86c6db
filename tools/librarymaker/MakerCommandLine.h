// MakerCommandLine: the parameters of LibraryMaker.exe, read from the raw
// command line with the tool's own rule rather than the C runtime's.
//
// Zelvora passes  "C:\Temp\" /TO "C:\Lang\UserLibraries\" /ALL [/COMPRESSED]
// where a folder ends with a backslash right before its closing double
// quote; the C runtime would read \" there as a literal quote and glue the
// rest of the line onto the folder. Here a double-quoted value simply runs to
// the next double quote, and backslashes mean nothing special.
//
// Tokens are separated by blanks and tabs. An unquoted token that begins with
// "/" is an option (case-blind); a quoted token is always a value, so a folder
// may be named "/ALL". The forms:
//   <source folder> /TO <target folder> /ALL [/COMPRESSED]   (any order)
//   /LIST <library file>
#pragma once

#include <string>
#include <string_view>

namespace MakerCommandLine {

struct Request {
  bool List = false;         // /LIST: show a library's contents
  std::string ListFile;      // the library to show
  std::string SourceFolder;  // the folder holding the .desc file and the archive
  std::string TargetFolder;  // the UserLibraries folder
  bool Compressed = false;
};

// Parses the parameters (the command line after the program name). On
// failure returns false and sets `error` to one line.
bool Parse(std::string_view parameters, Request& request, std::string& error);

}  // namespace MakerCommandLine
