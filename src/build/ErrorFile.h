// ErrorFile: turns the bytes of the compiler's error file into the messages
// of a document's output list. The Win32 side reads the file and fills the
// list; this is the reading itself.
//
// Lines end with LF, CR LF or a lone CR. A line that is exactly a source's
// lower-cased file name followed by ":" is a header and is skipped. A line
// beginning with "Error" or "Warning" (case-sensitive) gets a line number
// when it names the active document's file; every other line gets -1.
//
// The two builds differ only in the header names: Check Syntax tests the
// active document's own file, Compile every source of the build. A message
// about the active document gets its line there. A message about another
// source of the library (the file names compared without regard to letter
// case) gets its line and that source's path, so that a click can open it;
// messages about any other file get no line.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "build/CompilerMessage.h"

namespace ErrorFile {

// The error file's name in TempPath, as given to Lcc.exe.
inline constexpr std::string_view FileName = "~ld_errors.txt";

// At most capacity messages are returned (never more than
// MaxCompilerMessages); the lines after them are not read. The library's
// sources are the full paths of the active document and its further files;
// a Compile's sources are those of the build.
std::vector<CompilerMessage> ReadForSyntaxCheck(std::string_view bytes, std::string_view activePath,
                                                std::span<const std::string> librarySources = {},
                                                int32_t capacity = MaxCompilerMessages);
std::vector<CompilerMessage> ReadForCompile(std::string_view bytes, std::span<const std::string> sources,
                                            std::string_view activePath,
                                            int32_t capacity = MaxCompilerMessages);

// A file name in the compiler's spelling: A-Z and 0xC0-0xDF lowered.
std::string LowerFileName(std::string_view name);

}  // namespace ErrorFile
