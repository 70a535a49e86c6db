// Runs the real Zelvora.exe for end-to-end tests: each test gets a fresh
// program folder (the exe copied into a new temporary folder, so the settings
// file beside it is the test's own), starts the program, finds its frame
// window and closes it again.
#pragma once

#include <windows.h>

#include <string>

namespace E2e {

// Folder of the running test exe, ending with a backslash (Zelvora.exe and
// the tool stand-ins are built there).
std::string BuildFolder();
std::string ReadFileBytes(const std::string& path);
bool WriteFileBytes(const std::string& path, const std::string& bytes);
bool FileExists(const std::string& path);
std::string FixturePath(const std::string& relative);

struct ProgramFolder {
  std::string Path;  // ends with a backslash
};
// A new empty folder under the temporary folder with Zelvora.exe copied in.
ProgramFolder MakeProgramFolder();
void RemoveProgramFolder(const ProgramFolder& folder);

struct RunningProgram {
  PROCESS_INFORMATION Process = {};
  HWND Frame = nullptr;  // the top-level window titled "Zelvora"
};
// Starts Zelvora.exe of `folder` and waits (up to 20 s) for its frame to be
// visible. Frame is nullptr when it did not appear.
RunningProgram Start(const ProgramFolder& folder);
// Asks the frame to close (WM_CLOSE) and waits for the process to end.
// Returns its exit code, or -1 when it did not end within 20 s (it is killed).
int Close(RunningProgram& program);
// A top-level window of the program's process with this exact title, or nullptr.
HWND FindProgramWindow(const RunningProgram& program, const char* title);

}  // namespace E2e
