// Lcc.exe: the C syntax checker that stands in for the compiler of Check
// Syntax and Compile. Splits its own command line by the C runtime's rules,
// looks up <...> headers in the "include" folder beside the program, and runs
// the check on a thread with a large stack, since deeply nested sources
// recurse deeply.
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/CommandLine.h"
#include "common/ToolProcess.h"
#include "lcc/Driver.h"
#include "lcc/FileLayer.h"

namespace {

struct Run {
  std::vector<std::string> Args;
  std::string IncludeFolder;
  Lcc::SnapshotPlace Snapshots;
  int ExitCode = 2;
};

DWORD WINAPI CheckThread(LPVOID parameter) {
  Run& run = *static_cast<Run*>(parameter);
  run.ExitCode = Lcc::RunLcc(run.Args, Lcc::DiskFiles(), run.IncludeFolder, /*processEnds=*/true, run.Snapshots);
  return 0;
}

}  // namespace

int main() {
  Run run;
  const std::string commandLine = ToolProcess::RawCommandLine();
  run.Args = CommandLine::SplitArguments(CommandLine::Parameters(commandLine));
  run.IncludeFolder = ToolProcess::ProgramFolder() + "include\\";
  // Saved states go to "Lcc" in the user's temporary folder.
  const std::string temporary = ToolProcess::TemporaryFolder();
  run.Snapshots = Lcc::DiskSnapshotPlace(std::getenv("LCC_SAVED_STATES"), temporary.empty() ? "" : temporary + "Lcc",
                                         ToolProcess::ProgramPath(), ToolProcess::WorkingFolder());
  const HANDLE thread =
      CreateThread(nullptr, 64u * 1024 * 1024, CheckThread, &run, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
  if (!thread) {
    CheckThread(&run);
  } else {
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
  }
  return run.ExitCode;
}
