#include "documents_test_support.h"

#include <commctrl.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

#include "csyntax/Keywords.h"
#include "shell/Frame.h"
#include "shell/Shell.h"

namespace DocumentsTest {

void EnsureStarted() {
  if (Frame.Window) return;
  Shell::StartUp(GetModuleHandleA(nullptr));
}

void CloseAllDocuments() {
  while (SourceDocument* document = DocumentList::Current()) CloseDocument(document);
  PumpMessages();
}

void PumpMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

std::string MakeScratchFolder() {
  static std::atomic<int> counter{0};
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  const std::string folder = std::string(temp) + "zelvora-docs-" + std::to_string(GetCurrentProcessId()) +
                             "-" + std::to_string(counter++) + "\\";
  CreateDirectoryA(folder.c_str(), nullptr);
  return folder;
}

void RemoveFolder(const std::string& folder) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = found.cFileName;
      if (name == "." || name == "..") continue;
      const std::string path = folder + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveFolder(path + "\\");
      } else {
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(path.c_str());
      }
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  RemoveDirectoryA(folder.c_str());
}

std::string ReadBytes(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "<missing>";
  std::string bytes;
  char chunk[65536];
  DWORD read = 0;
  while (ReadFile(file, chunk, sizeof chunk, &read, nullptr) && read > 0) bytes.append(chunk, read);
  CloseHandle(file);
  return bytes;
}

bool WriteBytes(const std::string& path, const std::string& bytes) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                  written == bytes.size();
  CloseHandle(file);
  return ok;
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string EditorText(HWND editor) {
  GETTEXTLENGTHEX lengthQuery = {GTL_NUMCHARS | GTL_PRECISE, CP_ACP};
  const LRESULT length = SendMessageA(editor, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&lengthQuery), 0);
  std::string text(static_cast<size_t>(length) + 1, '\0');
  TEXTRANGEA range = {{0, static_cast<LONG>(length)}, text.data()};
  const LRESULT copied = SendMessageA(editor, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range));
  text.resize(static_cast<size_t>(copied));
  return text;
}

bool IsModified(HWND editor) { return SendMessageA(editor, EM_GETMODIFY, 0, 0) != 0; }

std::string WindowTitle(HWND window) {
  char title[512] = {};
  GetWindowTextA(window, title, sizeof title);
  return title;
}

HICON SmallIcon(HWND window) {
  return reinterpret_cast<HICON>(SendMessageA(window, WM_GETICON, ICON_SMALL, 0));
}

CHARRANGE Selection(HWND editor) {
  CHARRANGE range = {};
  SendMessageA(editor, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
  return range;
}

std::string ColourMap(HWND editor, int start, int end) {
  std::string map;
  for (int i = start; i < end; ++i) {
    CHARRANGE one = {i, i + 1};
    SendMessageA(editor, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&one));
    CHARFORMATA format = {};
    format.cbSize = sizeof format;
    SendMessageA(editor, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    char letter = '?';
    if (!(format.dwEffects & CFE_AUTOCOLOR)) {
      if (format.crTextColor == KeywordColour) letter = 'k';
      if (format.crTextColor == CommentColour) letter = 'c';
      if (format.crTextColor == PlainTextColour) letter = '.';
    }
    map += letter;
  }
  return map;
}

std::string StatusText() {
  if (!Frame.StatusBar) return {};
  const LRESULT length = SendMessageA(Frame.StatusBar, SB_GETTEXTLENGTHA, 0, 0);
  std::string text(LOWORD(length) + 1, '\0');
  SendMessageA(Frame.StatusBar, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text.data()));
  text.resize(LOWORD(length));
  return text;
}

// ---- dialog answerer ---------------------------------------------------------

struct DialogAnswerer {
  std::thread Worker;
  std::mutex Lock;
  std::vector<SeenDialog> Seen;
};

namespace {

struct DialogSearch {
  DWORD Process = 0;
  const std::set<HWND>* Handled = nullptr;
  HWND Found = nullptr;
};

BOOL CALLBACK FindDialog(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<DialogSearch*>(data);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  char className[32] = {};
  GetClassNameA(window, className, sizeof className);
  if (process == search->Process && std::string(className) == "#32770" && IsWindowVisible(window) &&
      !search->Handled->count(window)) {
    search->Found = window;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK CollectStaticText(HWND child, LPARAM data) {
  char className[32] = {};
  GetClassNameA(child, className, sizeof className);
  if (std::string(className) == "Static") {
    char text[1024] = {};
    GetWindowTextA(child, text, sizeof text);
    if (text[0]) {
      auto* collected = reinterpret_cast<std::string*>(data);
      if (!collected->empty()) *collected += "|";
      *collected += text;
    }
  }
  return TRUE;
}

// The file name field of a file dialog: the edit control with id edt1, or the
// combo box cmb13 that some versions use instead.
HWND FileNameField(HWND dialog) {
  if (HWND edit = GetDlgItem(dialog, 0x480)) return edit;
  return GetDlgItem(dialog, 0x47c);
}

HWND WaitForDialog(const std::set<HWND>& handled) {
  const ULONGLONG end = GetTickCount64() + 20000;
  while (GetTickCount64() < end) {
    DialogSearch search;
    search.Process = GetCurrentProcessId();
    search.Handled = &handled;
    EnumWindows(FindDialog, reinterpret_cast<LPARAM>(&search));
    if (search.Found) {
      Sleep(200);  // let it finish its initialisation
      return search.Found;
    }
    Sleep(20);
  }
  return nullptr;
}

void Answer(DialogAnswerer* answerer, std::vector<DialogStep> steps) {
  std::set<HWND> handled;
  for (const DialogStep& step : steps) {
    HWND dialog = WaitForDialog(handled);
    if (!dialog) return;
    handled.insert(dialog);
    SeenDialog seen;
    seen.Title = WindowTitle(dialog);
    EnumChildWindows(dialog, CollectStaticText, reinterpret_cast<LPARAM>(&seen.Text));
    {
      std::lock_guard<std::mutex> guard(answerer->Lock);
      answerer->Seen.push_back(seen);
    }
    if (!step.FileName.empty()) {
      SendMessageA(FileNameField(dialog), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(step.FileName.c_str()));
    }
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(step.Button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, step.Button)));
    const ULONGLONG end = GetTickCount64() + 20000;
    while (IsWindow(dialog) && IsWindowVisible(dialog) && GetTickCount64() < end) Sleep(20);
  }
}

}  // namespace

std::shared_ptr<DialogAnswerer> AnswerDialogs(std::vector<DialogStep> steps) {
  auto answerer = std::make_shared<DialogAnswerer>();
  answerer->Worker = std::thread(Answer, answerer.get(), std::move(steps));
  return answerer;
}

std::vector<SeenDialog> Finish(const std::shared_ptr<DialogAnswerer>& answerer) {
  if (answerer->Worker.joinable()) answerer->Worker.join();
  std::lock_guard<std::mutex> guard(answerer->Lock);
  return answerer->Seen;
}

}  // namespace DocumentsTest
