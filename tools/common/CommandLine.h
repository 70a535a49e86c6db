// CommandLine: the raw command line of a Windows program, taken apart.
//
// A tool gets its command line as one string (GetCommandLineA): the program
// name first, then the parameters. Most tools split the parameters into
// arguments by the rules of the C runtime; LibraryMaker.exe reads its
// parameters with a rule of its own and needs them unsplit.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace CommandLine {

// The parameters: the text after the program name, leading blanks and tabs
// removed. The program name is the first token as Windows reads it: a name
// that begins with a double quote ends at the next one (the parameters may
// follow at once), any other at the first blank or tab; backslashes have no
// special meaning in it.
std::string_view Parameters(std::string_view rawCommandLine);

// The parameters split into arguments by the rules of the C runtime:
// arguments are separated by blanks and tabs outside double quotes; a double
// quote opens or closes a quoted part; 2n backslashes before a double quote
// give n backslashes and the quote opens or closes, 2n+1 give n backslashes
// and a literal double quote; backslashes anywhere else are literal; inside
// a quoted part "" gives a literal double quote.
std::vector<std::string> SplitArguments(std::string_view parameters);

}  // namespace CommandLine
