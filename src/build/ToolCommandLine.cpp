// Parameter strings of Lcc.exe, LccLib.exe and LibraryMaker.exe.
#include "build/ToolCommandLine.h"

#include "build/BuildNames.h"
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
  std::string errorFile(tempPath);
  errorFile += ErrorFile::FileName;
  params += " -errout=";
  params += QuoteAlways(errorFile);
}

}  // namespace

std::string QuoteAlways(std::string_view value) {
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

std::string QuoteArgument(std::string_view value) {
  if (!value.empty() && value.find_first_of(" \t\"") == std::string_view::npos) return std::string(value);
  return QuoteAlways(value);
}

std::string FileArgument(std::string_view name) {
  if (name.empty()) return {};
  if (name[0] != '-' && name[0] != '/' && name[0] != '@') return QuoteArgument(name);
  std::string local = ".\\";
  local += name;
  return QuoteArgument(local);
}

std::string LccCheck(std::string_view define, std::string_view sourcePath, std::string_view tempPath) {
  std::string params;
  AppendLccStart(params, define);
  params += " -o -unused -check ";
  params += FileArgument(BuildNames::FilePart(sourcePath));
  AppendErrorOut(params, tempPath);
  return params;
}

std::string LccCompile(std::string_view define, std::string_view sourcePath, std::string_view tempPath) {
  std::string params;
  AppendLccStart(params, define);
  params += " -o -unused ";
  params += FileArgument(BuildNames::FilePart(sourcePath));
  std::string objectFile(tempPath);
  objectFile += BuildNames::ObjectName(sourcePath);
  params += " -Fo";
  params += QuoteAlways(objectFile);
  AppendErrorOut(params, tempPath);
  return params;
}

std::string LccLib(std::string_view libraryName, std::span<const std::string> sources) {
  std::string out = "/OUT:";
  out += libraryName;
  std::string params = QuoteArgument(out);
  for (const std::string& source : sources) {
    params += ' ';
    params += FileArgument(BuildNames::ObjectName(source));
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
