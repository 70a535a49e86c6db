#include "build/ToolRunner.h"

#include <shellapi.h>

#include "build/BuildJob.h"
#include "core/Frame.h"
#include "core/Paths.h"
#include "core/Program.h"
#include "documents/Documents.h"
#include "panels/Panels.h"
#include "ui/Toolkit.h"

namespace {

// How long a terminated tool is given to end before its files are deleted.
constexpr DWORD TerminationWait = 2000;

bool IsStartableFile(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

HANDLE RunTool(const std::string& program, const std::string& parameters,
               const std::string& workingDirectory) {
  if (program.empty()) return nullptr;
  const std::string directory = workingDirectory.empty() ? Paths::FolderPart(program) : workingDirectory;
  ProgramFolder::Enter();
  // The shell shows a modal error box of its own for a path it cannot start;
  // a missing file is found here instead, and the box is switched off.
  if (!IsStartableFile(program)) return nullptr;

  SHELLEXECUTEINFOA execute = {};
  execute.cbSize = sizeof execute;
  execute.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
  execute.lpVerb = "Open";
  execute.lpFile = program.c_str();
  execute.lpParameters = parameters.c_str();
  execute.lpDirectory = directory.empty() ? nullptr : directory.c_str();
  execute.nShow = SW_HIDE;
  if (!ShellExecuteExA(&execute)) return nullptr;
  return execute.hProcess;
}

namespace BuildProcess {

void Replace(HANDLE process) {
  if (BuildJob.Process && BuildJob.Process != process) CloseHandle(BuildJob.Process);
  BuildJob.Process = process;
}

DWORD ExitCode() {
  DWORD code = 0;
  if (BuildJob.Process) GetExitCodeProcess(BuildJob.Process, &code);
  return code;
}

void TerminateAndRelease() {
  HANDLE process = BuildJob.Process;
  if (!process) return;
  if (WaitForSingleObject(process, 0) == WAIT_TIMEOUT) {
    TerminateProcess(process, 0);
    WaitForSingleObject(process, TerminationWait);
  }
  CloseHandle(process);
  BuildJob.Process = nullptr;
}

}  // namespace BuildProcess

namespace {

// The interface's parts a build locks, each enabled or disabled. Document
// windows are disabled one by one rather than the MDI area as a whole, which
// may also hold the Compiler Output's PanelContainer.
void EnableLockedParts(bool enabled) {
  const BOOL enable = enabled ? TRUE : FALSE;
  if (Frame.Toolbar) EnableWindow(Frame.Toolbar, enable);
  for (HWND child = Frame.MdiClient ? GetWindow(Frame.MdiClient, GW_CHILD) : nullptr; child;
       child = GetWindow(child, GW_HWNDNEXT)) {
    if (DocumentList::FromWindow(child)) EnableWindow(child, enable);
  }
  if (HWND browser = PanelWindow(BrowserPanel)) EnableWindow(browser, enable);
}

}  // namespace

void LockUserInterface() {
  Frame.CommandsLocked = true;
  EnableLockedParts(false);
}

void UnlockUserInterface() {
  Frame.CommandsLocked = false;
  EnableLockedParts(true);
}
