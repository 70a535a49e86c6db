/*
 * Runs a copy of Zelvora.exe in a temporary folder and watches it from outside through its process
 * handle and windows. A ProgramFolder holds the copy, Start launches it and waits for a frame that
 * answers, and the RunningProgram it returns owns the handles until Close or the destructor ends
 * the process. Waiting for a state of the program is done by polling in WaitUntil. The
 * ProgramFolder has to outlive the RunningProgram, because Windows does not delete an executable
 * that is still running.
 */
#include "E2eHarness.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "../support/ProgramDialogs.h"

namespace E2e {

namespace {

// The limit of a single wait, not of a whole test: Start may use it once for the frame to appear
// and again for its answer.
constexpr ULONGLONG ProgramLimitMs = 20000;

// The folder must end in a backslash, as names are appended directly. Contents go first because
// RemoveDirectoryA takes only empty folders. Failures are passed over, so a locked file leaves its
// folder behind.
void RemoveTree(const std::string& folder) {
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
        // DeleteFileA refuses read-only files, so the attribute is cleared first.
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(path.c_str());
      }
    } while (FindNextFileA(find, &data));
    FindClose(find);
  }
  RemoveDirectoryA(folder.c_str());
}

// A wait of 0 ms only asks for the state: the process handle is signalled once the process has
// ended.
bool HasEnded(const RunningProgram& program) {
  return WaitForSingleObject(program.Process.hProcess, 0) == WAIT_OBJECT_0;
}

// The first visible message box or dialog of the program, or nullptr.
HWND ProgramBox(const RunningProgram& program) {
  for (HWND window : ProgramDialogs::VisiblePopups(program.Process.dwProcessId)) {
    if (ProgramDialogs::IsDialog(window)) return window;
  }
  return nullptr;
}

// Does nothing without a process handle, and clears the handles at the end, so it can be called
// again on a program that was closed or moved from.
void Kill(RunningProgram& program) {
  if (!program.Process.hProcess) return;
  if (!HasEnded(program)) {
    TerminateProcess(program.Process.hProcess, 1);
    // TerminateProcess returns before the process is gone; the wait gives it time to release its
    // executable, which the folder's removal needs.
    WaitForSingleObject(program.Process.hProcess, 5000);
  }
  CloseHandle(program.Process.hProcess);
  CloseHandle(program.Process.hThread);
  program.Process = {};
  program.Frame = nullptr;
}

// The frame is the program's top-level window that holds the MDI client (its
// title changes to "Zelvora - [name]" while a document is maximised).
HWND FindFrame(const RunningProgram& program) {
  for (HWND window = FindWindowExA(nullptr, nullptr, nullptr, nullptr); window;
       window = FindWindowExA(nullptr, window, nullptr, nullptr)) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    // The process id passes over the windows of other running copies of the program.
    if (pid == program.Process.dwProcessId && FindWindowExA(window, nullptr, "MDIClient", nullptr)) {
      return window;
    }
  }
  return nullptr;
}

}  // namespace

// The condition is tested before the clock, so it runs at least once and a state already reached
// costs no sleep.
bool WaitUntil(const std::function<bool()>& done) {
  const ULONGLONG end = GetTickCount64() + ProgramLimitMs;
  while (!done()) {
    if (GetTickCount64() >= end) return false;
    Sleep(20);
  }
  return true;
}

// Keeps the trailing backslash, so file names can be appended directly.
std::string BuildFolder() {
  char path[MAX_PATH * 2] = {};
  DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
  std::string full(path, n);
  return full.substr(0, full.find_last_of('\\') + 1);
}

// A file that cannot be opened gives the same empty string as an empty file; FileExists tells them
// apart.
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
  // fclose stands first so that the file is closed even after a short write; it also reports a
  // failure to write out buffered data.
  return std::fclose(f) == 0 && ok;
}

// True for folders as well, since they have attributes too.
bool FileExists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string FixturePath(const std::string& relative) {
  return std::string(ZELVORA_FIXTURES) + "/" + relative;
}

std::string SamplePath(const std::string& relative) {
  return std::string(ZELVORA_SAMPLES) + "/" + relative;
}

ProgramFolder::ProgramFolder() {
  char temp[MAX_PATH] = {};
  GetTempPathA(sizeof temp, temp);
  static int counter = 0;
  for (;;) {
    Path = std::string(temp) + "zelvora-e2e-" + std::to_string(GetCurrentProcessId()) + "-" +
           std::to_string(++counter) + "\\";
    // Fails for a name that already exists, and the next number is tried. The process id keeps
    // test programs running side by side apart, the counter the folders within one.
    if (CreateDirectoryA(Path.c_str(), nullptr)) break;
  }
  CopyFileA((BuildFolder() + "Zelvora.exe").c_str(), (Path + "Zelvora.exe").c_str(), FALSE);
}

ProgramFolder::~ProgramFolder() { RemoveTree(Path); }

// Emptying the source leaves one owner; otherwise its destructor would end the process that has
// just been handed over.
RunningProgram::RunningProgram(RunningProgram&& other) noexcept : Process(other.Process), Frame(other.Frame) {
  other.Process = {};
  other.Frame = nullptr;
}

RunningProgram& RunningProgram::operator=(RunningProgram&& other) noexcept {
  if (this != &other) {
    // The program held so far is ended first, or it would run on with its handles lost. The test
    // above keeps self-assignment from ending the program itself.
    Kill(*this);
    Process = other.Process;
    Frame = other.Frame;
    other.Process = {};
    other.Frame = nullptr;
  }
  return *this;
}

RunningProgram::~RunningProgram() { Kill(*this); }

namespace {
struct FindContext {
  DWORD ProcessId;
  const char* Title;
  HWND Found;
};

// EnumWindows goes on while this returns TRUE, so FALSE at the first match ends the search. The
// whole title must be equal, and at most 255 characters of it are read.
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

std::string VisibleBox(const RunningProgram& program) {
  HWND box = ProgramBox(program);
  return box ? ProgramDialogs::Describe(box) : std::string();
}

std::vector<std::string> ListBoxItems(HWND listBox) {
  // Across processes Wine hands list-box texts over as UTF-16, so they are
  // asked for in that form; the program's texts are plain ASCII.
  std::vector<std::string> items;
  const LRESULT count = SendMessageW(listBox, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    const LRESULT length = SendMessageW(listBox, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
    // A negative length is LB_ERR, as when the list has become shorter since it was counted.
    if (length < 0) break;
    // One more than the length, for the terminator LB_GETTEXT writes; the loop below stops there.
    std::wstring wide(static_cast<size_t>(length) + 1, L'\0');
    SendMessageW(listBox, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(wide.data()));
    std::string item;
    for (wchar_t c : wide) {
      if (c == L'\0') break;
      item += c < 128 ? static_cast<char>(c) : '?';
    }
    items.push_back(item);
  }
  return items;
}

// Returns what the program wrote to both output streams, or a text in angle brackets if it could
// not be run. The folder must end in a backslash.
std::string RunConsole(const std::string& exe, const std::string& parameters, const std::string& folder) {
  const std::string outputPath = folder + "~output.txt";
  // The TRUE makes the file handle inheritable; together with the TRUE passed to CreateProcessA it
  // lets the child write to the file.
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE output = CreateFileA(outputPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (output == INVALID_HANDLE_VALUE) return "<cannot create the output file>";
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = startup.hStdError = output;
  PROCESS_INFORMATION process = {};
  std::string commandLine = "\"" + exe + "\" " + parameters;
  const bool started = CreateProcessA(exe.c_str(), commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                                      nullptr, folder.c_str(), &startup, &process);
  // The child has its own inherited handle. This one must be closed, as the file was opened
  // without delete sharing and could not be removed at the end.
  CloseHandle(output);
  if (!started) return "<did not start>";
  // A program stopped after 60 s still has its output up to then returned.
  if (WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  std::string text;
  // Dropping the CRs lets callers compare with plain "\n" line ends.
  for (char c : ReadFileBytes(outputPath)) {
    if (c != '\r') text += c;
  }
  DeleteFileA(outputPath.c_str());
  return text;
}

// Boxes seen on the way are dismissed either way: with startUpBoxes they are collected for the
// caller, without it each one fails the test. On any failure the result has a null Frame, which
// callers can test.
RunningProgram Start(const ProgramFolder& folder, std::vector<SeenBox>* startUpBoxes) {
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
    ADD_FAILURE() << "Zelvora.exe did not start";
    return program;
  }
  HWND answered = nullptr;
  WaitUntil([&] {
    // A dismissed box may still be visible at the next poll; remembering it keeps it from being
    // recorded twice.
    if (HWND box = ProgramBox(program); box && box != answered) {
      const SeenBox seen{ProgramDialogs::TextOf(box), ProgramDialogs::StaticTexts(box)};
      if (startUpBoxes) {
        startUpBoxes->push_back(seen);
      } else {
        ADD_FAILURE() << "unexpected message box at start-up \"" << seen.Title << "\": " << seen.Text;
      }
      ProgramDialogs::Dismiss(box);
      answered = box;
    }
    HWND frame = FindFrame(program);
    if (frame && IsWindowVisible(frame)) program.Frame = frame;
    // A program that ends during start-up stops the wait at once instead of using up the limit.
    return program.Frame != nullptr || HasEnded(program);
  });
  // Start-up shows the frame just before it enters the event loop; a message
  // sent to the frame comes back once the loop takes messages.
  DWORD_PTR answer = 0;
  if (program.Frame &&
      !SendMessageTimeoutA(program.Frame, WM_NULL, 0, 0, SMTO_NORMAL, static_cast<UINT>(ProgramLimitMs), &answer)) {
    program.Frame = nullptr;
  }
  return program;
}

// Returns the exit code, or -1 when there was no process, a box appeared or the program did not
// end in time.
int Close(RunningProgram& program) {
  if (!program.Process.hProcess) return -1;
  // Posted, not sent: a box opened by WM_CLOSE would hold up SendMessage until someone answered
  // it, and the poll below could not see it.
  if (program.Frame) PostMessageA(program.Frame, WM_CLOSE, 0, 0);
  HWND box = nullptr;
  const bool ended = WaitUntil([&] {
    box = ProgramBox(program);
    return box != nullptr || HasEnded(program);
  });
  DWORD code = static_cast<DWORD>(-1);
  if (box) {
    ADD_FAILURE() << "unexpected message box while closing \"" << ProgramDialogs::TextOf(box)
                  << "\": " << ProgramDialogs::StaticTexts(box);
  } else if (!ended) {
    ADD_FAILURE() << "Zelvora did not end within " << ProgramLimitMs / 1000 << " s of WM_CLOSE";
  } else {
    GetExitCodeProcess(program.Process.hProcess, &code);
  }
  // Comes after the exit code is read, because it closes the handle. It also ends a program that
  // hangs or waits at a box.
  Kill(program);
  return static_cast<int>(code);
}

}  // namespace E2e
