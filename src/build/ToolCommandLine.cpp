// Parameter strings of Lcc.exe, LccLib.exe and LibraryMaker.exe.
#include "build/ToolCommandLine.h"

#include "build/BuildNames.h"
#include "build/ErrorFile.h"

namespace ToolCommandLine {

namespace {

// "-c", then -D<define> as one argument when there is a symbol.
std::string LccStart(std::string_view define) {
  std::string params = "-c";
  if (!define.empty()) params += " " + QuoteArgument("-D" + std::string(define));
  return params;
}

std::string ErrorOutPiece(std::string_view tempPath) {
  return " -errout=\"" + std::string(tempPath) + std::string(ErrorFile::FileName) + "\"";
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
  return LccStart(define) + " -o -unused -check " + QuoteArgument(BuildNames::FilePart(sourcePath)) +
         ErrorOutPiece(tempPath);
}

std::string LccCompile(std::string_view define, std::string_view sourcePath, std::string_view tempPath) {
  return LccStart(define) + " -o -unused " + QuoteArgument(BuildNames::FilePart(sourcePath)) + " -Fo\"" +
         std::string(tempPath) + BuildNames::ObjectName(sourcePath) + "\"" + ErrorOutPiece(tempPath);
}

std::string LccLib(std::string_view libraryName, std::span<const std::string> sources) {
  std::string params = "/OUT:" + std::string(libraryName);
  for (const std::string& source : sources) params += " " + QuoteArgument(BuildNames::ObjectName(source));
  return params;
}

std::string LibraryMaker(std::string_view tempPath, std::string_view userLibPath, int32_t compress) {
  std::string params = "\"" + std::string(tempPath) + "\" /TO \"" + std::string(userLibPath) + "\" /ALL";
  if (compress != 0) params += " /COMPRESSED";
  return params;
}

}  // namespace ToolCommandLine
