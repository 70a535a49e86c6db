// ToolCommandLine: the parameter strings of the three build tools.
//
// Every piece that comes from the build options or a file name reaches its
// tool as exactly one argument under the Windows argument rules, however it
// is spelled: the -D symbol, the source name, the -Fo and -errout files, the
// /OUT: archive and the object names. A value without blanks, tabs or double
// quotes appears exactly as it is, and the pieces that are always quoted
// (-Fo"...", -errout="...") keep their form. A file name that would read as
// an option (one beginning with "-", "/" or "@") is passed as ".\name".
//
// LibraryMaker.exe reads its raw command line, so its line keeps its fixed
// form; the folders it is given must hold no double quote (see
// CompileJob::Refusal).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace ToolCommandLine {

// The value as one argument of a Windows command line (the rules that
// CommandLineToArgvW reverses): unchanged unless it holds a blank, a tab or
// a double quote, or is empty; then as QuoteAlways.
std::string QuoteArgument(std::string_view value);
// The value wrapped in double quotes, with each double quote written as \",
// the backslashes in front of it doubled, and backslashes at the end doubled
// before the closing quote.
std::string QuoteAlways(std::string_view value);
// A file name as one argument that cannot be taken for an option: a name
// beginning with "-", "/" or "@" gets ".\" in front. An empty name gives no
// argument at all.
std::string FileArgument(std::string_view name);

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
