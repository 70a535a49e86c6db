// Lcc.exe saves the state its check reached at the source's first line of
// code and starts the next check of that source from it, until a header it
// read changes: then it reads the headers again. The real program, with its
// include folder, on a source of the test's own folder.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "E2eHarness.h"

namespace {

// Sets an environment variable for the test's child processes and puts back
// what it was when the test ends.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    char old[4096];
    const DWORD length = GetEnvironmentVariableA(name, old, sizeof old);
    had_ = length > 0 && length < sizeof old;
    if (had_) old_.assign(old, length);
    SetEnvironmentVariableA(name, value.c_str());
  }
  ~ScopedVariable() { SetEnvironmentVariableA(name_, had_ ? old_.c_str() : nullptr); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  bool had_ = false;
  std::string old_;
};

// Runs Lcc.exe in `folder` and returns its exit code (-1: it did not run or end).
int RunLcc(const std::string& arguments, const std::string& folder) {
  std::string commandLine = "\"" + E2e::BuildFolder() + "Lcc.exe\" " + arguments;
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, folder.c_str(),
                      &startup, &process)) {
    return -1;
  }
  DWORD code = static_cast<DWORD>(-1);
  if (WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0) {
    GetExitCodeProcess(process.hProcess, &code);
  } else {
    TerminateProcess(process.hProcess, 1);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(code);
}

// The saved states of a folder: each file's name and last-write time.
std::vector<std::pair<std::string, ULONGLONG>> States(const std::string& folder) {
  std::vector<std::pair<std::string, ULONGLONG>> states;
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA((folder + "lcc-*.state").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return states;
  do {
    states.emplace_back(data.cFileName,
                        (static_cast<ULONGLONG>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                            data.ftLastWriteTime.dwLowDateTime);
  } while (FindNextFileA(find, &data));
  FindClose(find);
  return states;
}

TEST(LccSavedState, AHeaderRewrittenBetweenChecksIsReadAgain) {
  E2e::ProgramFolder folder;
  const std::string states = folder.Path + "states\\";  // made by Lcc.exe
  const ScopedVariable setting("LCC_SAVED_STATES", states);
  ASSERT_TRUE(E2e::WriteFileBytes(folder.Path + "Mine.c",
                                  "#include <windows.h>\r\n#include \"mine.h\"\r\nint f(void) { return mine; }\r\n"));
  ASSERT_TRUE(E2e::WriteFileBytes(folder.Path + "mine.h", "extern int mine;\r\n"));
  const std::string errors = folder.Path + "errors.txt";
  const std::string arguments = "-c -check Mine.c -errout=\"" + errors + "\"";

  ASSERT_EQ(RunLcc(arguments, folder.Path), 0) << E2e::ReadFileBytes(errors);
  const auto saved = States(states);
  ASSERT_EQ(saved.size(), 1u);

  // Checked again as it stands: the state is read, not written again.
  ASSERT_EQ(RunLcc(arguments, folder.Path), 0) << E2e::ReadFileBytes(errors);
  EXPECT_EQ(States(states), saved);

  // The header rewritten with the same size: its new declaration counts.
  ASSERT_TRUE(E2e::WriteFileBytes(folder.Path + "mine.h", "extern int mina;\r\n"));
  ASSERT_TRUE(DeleteFileA(errors.c_str()));
  EXPECT_EQ(RunLcc(arguments, folder.Path), 1);
  EXPECT_EQ(E2e::ReadFileBytes(errors), "Error mine.c: 3 'mine' undeclared\r\n");
  const auto resaved = States(states);
  ASSERT_EQ(resaved.size(), 1u);
  EXPECT_NE(resaved[0].second, saved[0].second);
}

}  // namespace
