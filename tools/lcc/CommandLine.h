// CommandLine: Lcc.exe's arguments (split by the tools' shared
// CommandLine::SplitArguments) read as options:
//   -c, -o            accepted, no effect
//   -Dname[=value]    predefines a macro (also -D name)
//   -unused           warns about unused local variables and parameters
//   -check            adds stricter warnings
//   -Fo<path>         writes the object file there when the check finds no error
//   -errout=<path>    appends the messages to that file
//   -I<folder>        searches that folder for headers before the tool's own
// Any other argument starting with '-' is an unknown option (warned about and
// ignored); the rest name the source.
#pragma once

#include <string>
#include <vector>

namespace Lcc {

struct Options {
  std::string Source;
  std::vector<std::string> Defines;
  std::vector<std::string> IncludeFolders;  // -I, in order
  std::string ObjectPath;
  std::string ErrorPath;
  bool WarnUnused = false;
  bool StrictWarnings = false;
  std::vector<std::string> Unknown;   // unknown options
  std::vector<std::string> Ignored;   // words before the source name that name nothing
  std::vector<std::string> Problems;  // options given without their value
};

// The source is the last run of adjacent non-option arguments, joined with
// one blank: a file name with a blank, passed unquoted, arrives as two
// arguments and is put together again.
Options ParseOptions(const std::vector<std::string>& args);

}  // namespace Lcc
