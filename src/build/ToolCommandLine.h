// ToolCommandLine: the parameter strings of the three build tools.
//
// Values that come from outside the program (the predefined symbol, source
// file names, object names) are passed through QuoteArgument, so each one
// reaches the tool as exactly one argument however it is spelled; a value
// without blanks, tabs or double quotes appears exactly as it is. The pieces
// that are always quoted (-Fo"...", -errout="...", the LibraryMaker.exe
// folders) keep their fixed form.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace ToolCommandLine {

// The value as one argument of a Windows command line (the rules that
// CommandLineToArgvW reverses): unchanged unless it holds a blank, a tab or
// a double quote; then wrapped in double quotes, with each double quote
// written as \", the backslashes in front of it doubled, and backslashes at
// the end doubled before the closing quote.
std::string QuoteArgument(std::string_view value);

// Lcc.exe for Check Syntax of the file at sourcePath:
// -c [-D<define>] -o -unused -check <file part> -errout="<tempPath>~ld_errors.txt"
std::string LccCheck(std::string_view define, std::string_view sourcePath, std::string_view tempPath);

// Lcc.exe compiling one source of a Compile:
// -c [-D<define>] -o -unused <file part> -Fo"<tempPath><object>" -errout="<tempPath>~ld_errors.txt"
std::string LccCompile(std::string_view define, std::string_view sourcePath, std::string_view tempPath);

// LccLib.exe: /OUT:<libraryName> followed by the object name of each source.
std::string LccLib(std::string_view libraryName, std::span<const std::string> sources);

// LibraryMaker.exe: "<tempPath>" /TO "<userLibPath>" /ALL [/COMPRESSED].
std::string LibraryMaker(std::string_view tempPath, std::string_view userLibPath, int32_t compress);

}  // namespace ToolCommandLine
