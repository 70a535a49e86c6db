/*
 * Runs the program once in a folder of its own and keeps each test from leaking into the next.
 * Install starts the program, takes the snapshot Start, then registers a test listener and starts
 * a polling thread. The listener notes the running test's name and start time and lists the
 * program folder; after the test it writes Start back and deletes added entries. The thread reads
 * that name and time under WatchLock and the count of dialog scopes through an atomic. Uninstall
 * has to come last, because it joins the thread before it deletes the run's folder.
 */
#include "WinTestHarness.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "../support/ProgramDialogs.h"
#include "buildoptions/CompilerOptions.h"
#include "core/Frame.h"
#include "core/Program.h"
#include "documents/Documents.h"
#include "panels/Panels.h"
#include "search/SearchSettings.h"
#include "settings/AppSettings.h"
#include "shell/Shell.h"
#include "ui/Toolkit.h"

namespace WinTest {
namespace {

std::string RunFolderPath;  // temp\zelvora-win-<process>\, removed at the end
std::string ProgramFolderValue;
std::atomic<int> ScratchCounter{0};
// A count, not a flag, so scopes may nest or overlap: with two open, ending one leaves 1 and the
// watchdog still keeps its hands off. Atomic because the watchdog reads it from its own thread.
std::atomic<int> ExpectedDialogScopes{0};

// What start-up left, put back after every test.
struct Baseline {
  AppSettingsRecord Settings;
  OpenFileListRecord Files;
  DocumentStateRecord Documents;
  CompilerOptionsStateRecord CompilerOptions;
  SearchSettingsRecord Search;
  int PanelModes[2] = {Docked, Docked};
  std::string CurrentFolder;
  Ui::WindowCallback Callback = nullptr;
  LONG_PTR FrameProcedure = 0;
  WINDOWPLACEMENT FramePlacement = {};
};
Baseline Start;

// Creates the folder on first use. If the name is taken, CreateDirectoryA fails and the next
// suffix is tried: for process 812 first zelvora-win-812, then zelvora-win-812-1.
const std::string& RunFolder() {
  if (RunFolderPath.empty()) {
    char temp[MAX_PATH] = {};
    GetTempPathA(sizeof temp, temp);
    for (int attempt = 0;; ++attempt) {
      std::string folder = std::string(temp) + "zelvora-win-" + std::to_string(GetCurrentProcessId()) +
                           (attempt ? "-" + std::to_string(attempt) : "") + "\\";
      if (CreateDirectoryA(folder.c_str(), nullptr)) {
        RunFolderPath = folder;
        break;
      }
    }
  }
  return RunFolderPath;
}

// Calls itself through RemoveFolder for subfolders. A path that does not exist is ignored.
void RemoveEntry(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    RemoveFolder(path + "\\");
  } else {
    // DeleteFileA refuses a read-only file, so the attributes are reset first.
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(path.c_str());
  }
}

// Has to run after start-up and before any test, since it reads the live frame and takes whatever
// it finds as the state to return to.
void CaptureBaseline() {
  Start.Settings = AppSettings;
  Start.Files = OpenFileList;
  Start.Documents = DocumentState;
  Start.CompilerOptions = CompilerOptionsState;
  Start.Search = SearchSettings;
  Start.PanelModes[BrowserPanel] = Panels[BrowserPanel].Mode;
  Start.PanelModes[OutputPanel] = Panels[OutputPanel].Mode;
  char folder[MAX_PATH] = {};
  GetCurrentDirectoryA(sizeof folder, folder);
  Start.CurrentFolder = folder;
  Start.Callback = Ui::GetWindowCallback();
  Start.FrameProcedure = GetWindowLongPtrA(Frame.Window, GWLP_WNDPROC);
  // GetWindowPlacement needs the length filled in beforehand; SetWindowPlacement later relies on
  // the same value.
  Start.FramePlacement.length = sizeof Start.FramePlacement;
  GetWindowPlacement(Frame.Window, &Start.FramePlacement);
}

// A mouse button or modifier key that a failed test left down would change
// what every later key and click means.
void ReleaseHeldInput() {
  struct Held {
    int Key;
    DWORD MouseUp;  // 0 for a key
  };
  for (const Held held : {Held{VK_LBUTTON, MOUSEEVENTF_LEFTUP}, Held{VK_RBUTTON, MOUSEEVENTF_RIGHTUP},
                          Held{VK_SHIFT, 0}, Held{VK_CONTROL, 0}, Held{VK_MENU, 0}}) {
    // The high bit means the key is down now; without this check, releases would be sent for keys
    // nobody holds.
    if (!(GetAsyncKeyState(held.Key) & 0x8000)) continue;
    INPUT input{};
    if (held.MouseUp) {
      input.type = INPUT_MOUSE;
      input.mi.dwFlags = held.MouseUp;
    } else {
      input.type = INPUT_KEYBOARD;
      input.ki.wVk = static_cast<WORD>(held.Key);
      input.ki.dwFlags = KEYEVENTF_KEYUP;
    }
    SendInput(1, &input, sizeof input);
  }
  ReleaseCapture();
}

// The limit of 1000 keeps a source that goes on producing events from holding up the run.
void DropPendingEvents() {
  for (int taken = 0; taken < 1000 && Ui::PollEvent().Kind != EventKind::None; ++taken) {
  }
}

// The order matters. The window procedure and callback go back first, so that closing windows runs
// through the start-up handlers and not a test's. The records are written after the documents are
// closed and the panels moved, so whatever those steps change in them is overwritten.
void RestoreProgramState() {
  ReleaseHeldInput();
  SetWindowLongPtrA(Frame.Window, GWLP_WNDPROC, Start.FrameProcedure);
  Ui::SetWindowCallback(Start.Callback);
  EnableWindow(Frame.Window, TRUE);
  for (int panel : {BrowserPanel, OutputPanel}) {
    if (HWND window = PanelWindow(panel)) EnableWindow(window, TRUE);
  }
  for (int window : {PreferencesWindow, CompilingWindow, CompilerOptionsWindow, FindReplaceWindow, GotoWindow,
                     CheckingSyntaxWindow}) {
    Ui::CloseWindow(window);
  }
  for (int window = CheckingSyntaxWindow + 1; window < WindowIdLimit; ++window) Ui::CloseWindow(window);

  while (SourceDocument* document = DocumentList::Current()) CloseDocument(document);
  DropPendingEvents();

  SetPanelMode(BrowserPanel, Start.PanelModes[BrowserPanel]);
  SetPanelMode(OutputPanel, Start.PanelModes[OutputPanel]);
  AppSettings = Start.Settings;
  OpenFileList = Start.Files;
  DocumentState = Start.Documents;
  CompilerOptionsState = Start.CompilerOptions;
  SearchSettings = Start.Search;
  Program.QuitRequested = false;
  SetWindowPlacement(Frame.Window, &Start.FramePlacement);
  // Sent explicitly, because SetWindowPlacement causes no size message when the size stays the
  // same.
  SendMessageA(Frame.Window, WM_SIZE, SIZE_RESTORED, 0);
  SetCurrentDirectoryA(Start.CurrentFolder.c_str());
  DropPendingEvents();
}

// ---- watchdog ----

std::mutex WatchLock;
std::string RunningTest;       // empty between tests
ULONGLONG RunningSince = 0;
std::atomic<bool> StopWatching{false};
std::thread Watchdog;

// Copies the name and time under the lock and does the rest without it, so the test thread is not
// held up.
void EndOverlongTest() {
  std::string name;
  ULONGLONG since = 0;
  {
    std::lock_guard<std::mutex> guard(WatchLock);
    name = RunningTest;
    since = RunningSince;
  }
  // Measurements (disabled tests, run by hand) may take as long as they take.
  const bool measurement = name.find(".DISABLED_") != std::string::npos;
  // The limit is 90 * 1000 = 90000 ms; a test is ended from that value on.
  if (name.empty() || measurement || GetTickCount64() - since < TestTimeLimitSeconds * 1000ULL) return;
  // TerminateProcess does not write out stdio buffers, so both streams are flushed by hand.
  std::fflush(stdout);
  std::fprintf(stderr, "\n[  HANG    ] %s still runs after %d s; the test process ends here.\n", name.c_str(),
               TestTimeLimitSeconds);
  std::fflush(stderr);
  TerminateProcess(GetCurrentProcess(), 3);
}

void Watch() {
  std::set<HWND> reported;
  while (!StopWatching) {
    Sleep(50);  // polling interval of the watchdog
    EndOverlongTest();
    if (ExpectedDialogScopes > 0) continue;
    // Forgets windows that are gone or hidden, so a reused handle or a dialog shown again is
    // reported anew.
    std::erase_if(reported, [](HWND window) { return !IsWindow(window) || !IsWindowVisible(window); });
    for (HWND window : ProgramDialogs::VisiblePopups(GetCurrentProcessId())) {
      // One failure for each appearance, even if the window takes several polls to close.
      if (!reported.insert(window).second) continue;
      ADD_FAILURE() << "unexpected " << ProgramDialogs::Describe(window) << " (closed by the watchdog)";
      ProgramDialogs::Dismiss(window);
    }
  }
}

class StateGuard : public testing::EmptyTestEventListener {
 public:
  void OnTestStart(const testing::TestInfo& test) override {
    {
      std::lock_guard<std::mutex> guard(WatchLock);
      RunningTest = std::string(test.test_suite_name()) + "." + test.name();
      RunningSince = GetTickCount64();
    }
    programFiles = NamesIn(ProgramFolderValue);
  }
  void OnTestEnd(const testing::TestInfo&) override {
    RestoreProgramState();
    // Compares names, so what the test added goes, while an existing file it rewrote keeps its new
    // content.
    for (const std::string& name : NamesIn(ProgramFolderValue)) {
      if (!programFiles.count(name)) RemoveEntry(ProgramFolderValue + name);
    }
    std::lock_guard<std::mutex> guard(WatchLock);
    // Cleared after the restoring, which therefore counts towards the time limit too.
    RunningTest.clear();
  }

 private:
  std::set<std::string> programFiles;
};

}  // namespace

bool StartProgram() {
  // A second capture would take a test's changes for the start-up state.
  if (Frame.Window) return true;
  ProgramFolderValue = RunFolder() + "program\\";
  CreateDirectoryA(ProgramFolderValue.c_str(), nullptr);
  Program.ProgramFolder = ProgramFolderValue;
  if (!Shell::StartUp(GetModuleHandleA(nullptr))) return false;
  // Without a settings file no compiler is set, so start-up has opened the
  // Preferences dialog; the tests start from the program without it.
  Ui::CloseWindow(PreferencesWindow);
  CaptureBaseline();
  return true;
}

bool Install() {
  if (!StartProgram()) return false;
  // The listener list takes ownership of the guard and deletes it.
  testing::UnitTest::GetInstance()->listeners().Append(new StateGuard);
  Watchdog = std::thread(Watch);
  return true;
}

// Also works after a failed Install, when the thread may not have been started.
void Uninstall() {
  StopWatching = true;
  if (Watchdog.joinable()) Watchdog.join();
  if (!RunFolderPath.empty()) RemoveFolder(RunFolderPath);
}

const std::string& ProgramFolderPath() { return ProgramFolderValue; }

std::string ScratchFolder() {
  const std::string folder = RunFolder() + "scratch-" + std::to_string(ScratchCounter++) + "\\";
  CreateDirectoryA(folder.c_str(), nullptr);
  return folder;
}

// The folder must end with a backslash, as the pattern is appended directly. A missing folder
// gives an empty set.
std::set<std::string> NamesIn(const std::string& folder) {
  std::set<std::string> names;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::string name = found.cFileName;
    if (name != "." && name != "..") names.insert(name);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return names;
}

// Empties the folder first, because RemoveDirectoryA removes only empty ones.
void RemoveFolder(const std::string& folder) {
  for (const std::string& name : NamesIn(folder)) RemoveEntry(folder + name);
  RemoveDirectoryA(folder.c_str());
}

ExpectDialogs::ExpectDialogs() { BeginExpectingDialogs(); }
ExpectDialogs::~ExpectDialogs() { EndExpectingDialogs(); }
void BeginExpectingDialogs() { ++ExpectedDialogScopes; }
void EndExpectingDialogs() { --ExpectedDialogScopes; }

}  // namespace WinTest
