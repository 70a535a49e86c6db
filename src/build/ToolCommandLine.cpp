// Parameter strings of Lcc.exe, LccLib.exe and LibraryMaker.exe.
#include "build/ToolCommandLine.h"

#include "build/BuildNames.h"
#include "shell/Paths.h"
#include "build/ErrorFile.h"

namespace ToolCommandLine {

// The strings are built by appending piece after piece: besides following
// the order of the pieces, this keeps clear of a false -Wrestrict warning
// that GCC 12 gives for a literal + std::string in optimised builds.

namespace {

// "-c", then -D<define> as one argument when there is a symbol.
void AppendLccStart(std::string& params, std::string_view define) {
  params += "-c";
  if (define.empty()) return;
  std::string argument = "-D";
  argument += define;
  params += ' ';
  params += QuoteArgument(argument);
}

void AppendErrorOut(std::string& params, std::string_view tempPath) {
  params += " -errout=\"";
  params += tempPath;
  params += ErrorFile::FileName;
  params += '"';
}

}  // namespace

std::string QuoteArgument(std::string_view value) {
  if (value.find_first_of(" \t\"") == std::string_view::npos) return std::string(value);
  std::string quoted = "\"";
  size_t backslashes = 0;
  for (char c : value) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Backslashes count only in front of a quote: there they are doubled,
    // and one more escapes the quote itself.
    quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    quoted += c;
    backslashes = 0;
  }
  // Trailing backslashes stand in front of the closing quote.
  quoted.append(2 * backslashes, '\\');
  quoted += '"';
  return quoted;
}

std::string LccCheck(std::string_view define, std::string_view sourcePath, std::string_view tempPath) {
  std::string params;
  AppendLccStart(params, define);
  params += " -o -unused -check ";
  params += QuoteArgument(Paths::FilePart(sourcePath));
  AppendErrorOut(params, tempPath);
  return params;
}

std::string LccCompile(std::string_view define, std::string_view sourcePath, std::string_view tempPath) {
  std::string params;
  AppendLccStart(params, define);
  params += " -o -unused ";
  params += QuoteArgument(Paths::FilePart(sourcePath));
  params += " -Fo\"";
  params += tempPath;
  params += BuildNames::ObjectName(sourcePath);
  params += '"';
  AppendErrorOut(params, tempPath);
  return params;
}

std::string LccLib(std::string_view libraryName, std::span<const std::string> sources) {
  std::string params = "/OUT:";
  params += libraryName;
  for (const std::string& source : sources) {
    params += ' ';
    params += QuoteArgument(BuildNames::ObjectName(source));
  }
  return params;
}

std::string LibraryMaker(std::string_view tempPath, std::string_view userLibPath, int32_t compress) {
  std::string params = "\"";
  params += tempPath;
  params += "\" /TO \"";
  params += userLibPath;
  params += "\" /ALL";
  if (compress != 0) params += " /COMPRESSED";
  return params;
}

}  // namespace ToolCommandLine
