#include "E2eHarness.h"

#include <cstdio>

namespace E2e {

std::string BuildFolder() {
  char path[MAX_PATH * 2] = {};
  DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
  std::string full(path, n);
  return full.substr(0, full.find_last_of('\\') + 1);
}

std::string ReadFileBytes(const std::string& path) {
  std::string bytes;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
    std::fclose(f);
  }
  return bytes;
}

bool WriteFileBytes(const std::string& path, const std::string& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

bool FileExists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string FixturePath(const std::string& relative) {
  return std::string(ZELVORA_FIXTURES) + "/" + relative;
}

ProgramFolder MakeProgramFolder() {
  char temp[MAX_PATH] = {};
  GetTempPathA(sizeof temp, temp);
  static int counter = 0;
  ProgramFolder folder;
  for (;;) {
    folder.Path = std::string(temp) + "zelvora-e2e-" + std::to_string(GetCurrentProcessId()) +
                  "-" + std::to_string(++counter) + "\\";
    if (CreateDirectoryA(folder.Path.c_str(), nullptr)) break;
  }
  CopyFileA((BuildFolder() + "Zelvora.exe").c_str(), (folder.Path + "Zelvora.exe").c_str(), FALSE);
  return folder;
}

static void RemoveTree(const std::string& folder) {
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA((folder + "*").c_str(), &data);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      std::string name = data.cFileName;
      if (name == "." || name == "..") continue;
      std::string path = folder + name;
      if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(path + "\\");
      } else {
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(path.c_str());
      }
    } while (FindNextFileA(find, &data));
    FindClose(find);
  }
  RemoveDirectoryA(folder.c_str());
}

void RemoveProgramFolder(const ProgramFolder& folder) { RemoveTree(folder.Path); }

namespace {
struct FindContext {
  DWORD ProcessId;
  const char* Title;
  HWND Found;
};

BOOL CALLBACK FindWindowOfProcess(HWND window, LPARAM param) {
  auto* context = reinterpret_cast<FindContext*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (pid != context->ProcessId) return TRUE;
  char title[256] = {};
  GetWindowTextA(window, title, sizeof title);
  if (std::string(title) == context->Title) {
    context->Found = window;
    return FALSE;
  }
  return TRUE;
}
}  // namespace

HWND FindProgramWindow(const RunningProgram& program, const char* title) {
  FindContext context{program.Process.dwProcessId, title, nullptr};
  EnumWindows(FindWindowOfProcess, reinterpret_cast<LPARAM>(&context));
  return context.Found;
}

// The frame is the program's top-level window that holds the MDI client (its
// title changes to "Zelvora - [name]" while a document is maximised).
static HWND FindFrame(const RunningProgram& program) {
  for (HWND window = FindWindowExA(nullptr, nullptr, nullptr, nullptr); window;
       window = FindWindowExA(nullptr, window, nullptr, nullptr)) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == program.Process.dwProcessId && FindWindowExA(window, nullptr, "MDIClient", nullptr)) {
      return window;
    }
  }
  return nullptr;
}

RunningProgram Start(const ProgramFolder& folder) {
  RunningProgram program;
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  std::string exe = folder.Path + "Zelvora.exe";
  std::string commandLine = "\"" + exe + "\"";
  // Start it from another folder: the program must find its settings itself.
  char temp[MAX_PATH] = {};
  GetTempPathA(sizeof temp, temp);
  if (!CreateProcessA(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, temp,
                      &startup, &program.Process)) {
    return program;
  }
  WaitForInputIdle(program.Process.hProcess, 10000);
  for (int i = 0; i < 200; ++i) {
    HWND frame = FindFrame(program);
    if (frame && IsWindowVisible(frame)) {
      program.Frame = frame;
      break;
    }
    Sleep(100);
  }
  Sleep(300);  // let start-up finish its last steps after the frame is shown
  return program;
}

int Close(RunningProgram& program) {
  if (!program.Process.hProcess) return -1;
  if (program.Frame) PostMessageA(program.Frame, WM_CLOSE, 0, 0);
  DWORD code = static_cast<DWORD>(-1);
  if (WaitForSingleObject(program.Process.hProcess, 20000) == WAIT_OBJECT_0) {
    GetExitCodeProcess(program.Process.hProcess, &code);
  } else {
    TerminateProcess(program.Process.hProcess, 1);
  }
  CloseHandle(program.Process.hProcess);
  CloseHandle(program.Process.hThread);
  program.Process = {};
  return static_cast<int>(code);
}

}  // namespace E2e
