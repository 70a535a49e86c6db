// ToolProcess: what a tool learns about itself from Windows: its raw command
// line and the folder its executable lies in (where LibraryMaker.exe keeps
// its log). Implemented in ToolProcess_win.cpp; the tools' portable logic
// takes both as arguments instead, so it runs in the native tests.
#pragma once

#include <string>

namespace ToolProcess {

// The command line exactly as the process was started with it.
std::string RawCommandLine();

// The running executable's path, and its folder, ending with a backslash.
std::string ProgramPath();
std::string ProgramFolder();

// The working folder (empty when it cannot be told), and the user's folder
// for temporary files, ending with a backslash (empty when there is none).
std::string WorkingFolder();
std::string TemporaryFolder();

}  // namespace ToolProcess
