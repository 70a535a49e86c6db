// Lcc.exe: the C syntax checker that stands in for the compiler of Check
// Syntax and Compile. Reads its own command line (Windows splitting rules),
// looks up <...> headers in the "include" folder beside the program, and runs
// the check on a thread with a large stack, since deeply nested sources
// recurse deeply.
#include <windows.h>

#include <string>

#include "lcc/CommandLine.h"
#include "lcc/Driver.h"
#include "lcc/FileLayer.h"

namespace {

struct Run {
  std::vector<std::string> Args;
  std::string IncludeFolder;
  int ExitCode = 2;
};

DWORD WINAPI CheckThread(LPVOID parameter) {
  Run& run = *static_cast<Run*>(parameter);
  Lcc::FileLayer files = Lcc::DiskFiles();
  // The C library's rename does not replace an existing file on Windows.
  files.Rename = [](const std::string& from, const std::string& to) {
    return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
  };
  run.ExitCode = Lcc::RunLcc(run.Args, files, run.IncludeFolder);
  return 0;
}

std::string ProgramFolder() {
  char path[MAX_PATH * 2] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
  std::string folder(path, length < sizeof path ? length : 0);
  const size_t slash = folder.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
}

}  // namespace

int main() {
  Run run;
  run.Args = Lcc::SplitCommandLine(GetCommandLineA(), true);
  run.IncludeFolder = ProgramFolder() + "include\\";
  const HANDLE thread = CreateThread(nullptr, 64u * 1024 * 1024, CheckThread, &run, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
  if (!thread) {
    CheckThread(&run);
  } else {
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
  }
  return run.ExitCode;
}
