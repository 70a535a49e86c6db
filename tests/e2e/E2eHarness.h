// Runs the real Zelvora.exe for end-to-end tests: each test gets a fresh
// program folder (the exe copied into a new temporary folder, so the settings
// file beside it is the test's own), starts the program, finds its frame
// window and closes it again.
//
// Both the folder and the running program clean up after themselves: a
// ProgramFolder is removed and a RunningProgram that is still running is
// killed when they go out of scope, also when an assertion ends the test
// early. A message box of the program that the test did not ask for fails the
// test with its text (Start and Close look for one) instead of leaving the
// program blocked.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace E2e {

// Folder of the running test exe, ending with a backslash (Zelvora.exe and
// the tool stand-ins are built there).
std::string BuildFolder();
std::string ReadFileBytes(const std::string& path);
bool WriteFileBytes(const std::string& path, const std::string& bytes);
bool FileExists(const std::string& path);
std::string FixturePath(const std::string& relative);
// A file or folder of the sample library folder, samples/ of the repository.
std::string SamplePath(const std::string& relative);

// A new empty folder under the temporary folder with Zelvora.exe copied in;
// removed with everything in it when the object goes.
class ProgramFolder {
 public:
  ProgramFolder();
  ~ProgramFolder();
  ProgramFolder(const ProgramFolder&) = delete;
  ProgramFolder& operator=(const ProgramFolder&) = delete;
  std::string Path;  // ends with a backslash
};

class RunningProgram {
 public:
  RunningProgram() = default;
  RunningProgram(RunningProgram&& other) noexcept;
  RunningProgram& operator=(RunningProgram&& other) noexcept;
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;
  ~RunningProgram();  // kills the program if it still runs

  PROCESS_INFORMATION Process = {};
  HWND Frame = nullptr;  // the top-level window holding the MDI client
};

struct SeenBox {
  std::string Title;
  std::string Text;  // the message
};

// Starts Zelvora.exe of `folder` from another current folder and waits (up to
// 20 s) until its frame is visible and its event loop answers. Frame is
// nullptr when it did not get there. A message box shown meanwhile is
// answered with OK; it is appended to `startUpBoxes` when given, else it
// fails the test.
RunningProgram Start(const ProgramFolder& folder, std::vector<SeenBox>* startUpBoxes = nullptr);
// Asks the frame to close (WM_CLOSE) and waits for the process to end.
// Returns its exit code, or -1 when it did not end within 20 s or showed a
// message box (the test fails with its text); then it is killed.
int Close(RunningProgram& program);
// Polls every 20 ms until `done` holds or 20 s have passed; returns the last answer.
bool WaitUntil(const std::function<bool()>& done);
// A top-level window of the program's process with this exact title, or nullptr.
HWND FindProgramWindow(const RunningProgram& program, const char* title);
// The first message box or dialog the program shows, as "title": text, or ""
// when it shows none.
std::string VisibleBox(const RunningProgram& program);
// The items of a list box of the program, in their order.
std::vector<std::string> ListBoxItems(HWND listBox);

// Runs a console program in `folder` with its standard output and error going
// to a file, waits up to a minute for it, and returns what it printed, with
// its CR LF line ends read as LF.
std::string RunConsole(const std::string& exe, const std::string& parameters, const std::string& folder);

}  // namespace E2e
