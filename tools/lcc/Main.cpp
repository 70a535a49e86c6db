// Lcc.exe: the C syntax checker that stands in for the compiler of Check
// Syntax and Compile. Splits its own command line by the C runtime's rules,
// looks up <...> headers in the "include" folder beside the program, and runs
// the check on a thread with a large stack, since deeply nested sources
// recurse deeply.
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/CommandLine.h"
#include "common/ToolFiles.h"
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

// Saved states go to "Lcc" in the user's temporary folder, or to the folder
// LCC_SAVED_STATES names ("off": none are saved or used). A state holds for
// this program file and this working folder only.
Lcc::SnapshotPlace SnapshotPlace() {
  const char* setting = std::getenv("LCC_SAVED_STATES");
  if (setting && std::string(setting) == "off") return {};
  std::string folder = setting && *setting ? std::string(setting) : ToolProcess::TemporaryFolder() + "Lcc";
  if (folder == "Lcc" || !ToolFiles::MakeFolders(folder)) return {};
  if (folder.back() != '\\' && folder.back() != '/') folder += '\\';
  Lcc::SnapshotPlace place;
  place.Folder = folder;
  const std::string program = ToolProcess::ProgramPath();
  uint64_t size = 0, time = 0;
  ToolFiles::Stamp(program, size, time);
  place.Identity =
      program + "|" + std::to_string(size) + "|" + std::to_string(time) + "|" + ToolProcess::WorkingFolder();
  return place;
}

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
  run.Snapshots = SnapshotPlace();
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
