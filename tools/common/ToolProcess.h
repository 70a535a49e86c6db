// ToolProcess: what a tool learns about itself from Windows: its raw command
// line and the folder its executable lies in (where LibraryMaker.exe keeps
// its log). Implemented in ToolProcess_win.cpp; the tools' portable logic
// takes both as arguments instead, so it runs in the native tests.
#pragma once

#include <string>

namespace ToolProcess {

// The command line exactly as the process was started with it.
std::string RawCommandLine();

// The folder of the running executable, ending with a backslash.
std::string ProgramFolder();

}  // namespace ToolProcess
