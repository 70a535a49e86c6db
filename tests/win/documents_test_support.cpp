/*
 * Gives the document tests file and editor readers, plus a worker thread that answers modal
 * dialogs while the test thread is blocked in the call that opened them. AnswerDialogs therefore
 * has to run before that call, and Finish after it, to join the worker and return what the dialogs
 * showed. The two threads share the Seen list, guarded by Lock, and the Stop flag, which ends the
 * worker's waits early.
 */
#include "documents_test_support.h"

#include <commctrl.h>

#include <atomic>
#include <cstring>
#include <commdlg.h>
#include <dlgs.h>
#include <mutex>
#include <set>
#include <thread>

#include "../support/ProgramDialogs.h"
#include "ToolkitTestSupport.h"
#include "WinTestHarness.h"
#include "core/Frame.h"
#include "csyntax/Keywords.h"
#include "shell/Commands.h"

namespace DocumentsTest {

void EnsureStarted() { WinTest::StartProgram(); }

// Relies on CloseDocument removing the current document: one that stayed open would keep the loop
// running.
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

std::string MakeScratchFolder() { return WinTest::ScratchFolder(); }

void RemoveFolder(const std::string& folder) { WinTest::RemoveFolder(folder); }

std::string ReadBytes(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            0, nullptr);
  // A file that cannot be opened for any reason gives this text, so it differs from an empty file,
  // which gives an empty string.
  if (file == INVALID_HANDLE_VALUE) return "<missing>";
  std::string bytes;
  char chunk[65536];
  DWORD read = 0;
  while (ReadFile(file, chunk, sizeof chunk, &read, nullptr) && read > 0) bytes.append(chunk, read);
  CloseHandle(file);
  return bytes;
}

// Replaces an existing file. A short write counts as failure, so true means that all the bytes
// were accepted.
bool WriteBytes(const std::string& path, const std::string& bytes) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                  written == bytes.size();
  CloseHandle(file);
  return ok;
}

// Folders and device names have attributes too, so they count as existing; the device name test
// depends on that.
bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string EditorText(HWND editor) {
  GETTEXTLENGTHEX lengthQuery = {GTL_NUMCHARS | GTL_PRECISE, CP_ACP};
  const LRESULT length = SendMessageA(editor, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&lengthQuery), 0);
  // One byte more for the null that EM_GETTEXTRANGE appends: 6 characters need 7 bytes. The resize
  // below cuts the text back to the count actually copied.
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

// Gives one letter per character from start up to, but not including, end; a coloured "int a;"
// reads "kkk...". The selection moves along and is left on the last character read.
std::string ColourMap(HWND editor, int start, int end) {
  std::string map;
  for (int i = start; i < end; ++i) {
    CHARRANGE one = {i, i + 1};
    SendMessageA(editor, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&one));
    CHARFORMATA format = {};
    format.cbSize = sizeof format;
    SendMessageA(editor, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    char letter = '?';
    // With the automatic colour set, crTextColor carries no meaning, so the letter stays '?', as
    // it does for a colour outside the three.
    if (!(format.dwEffects & CFE_AUTOCOLOR)) {
      if (format.crTextColor == KeywordColour) letter = 'k';
      if (format.crTextColor == CommentColour) letter = 'c';
      if (format.crTextColor == PlainTextColour) letter = '.';
    }
    map += letter;
  }
  return map;
}

std::string StatusText() { return Commands::StatusText(); }

bool FocusEditor(HWND editor) {
  if (!ToolkitTest::BringToFront(Frame.Window)) return false;
  SetFocus(editor);
  // GetFocus reports only the calling thread's focus, so this has to run on the thread that owns
  // the editor.
  return ToolkitTest::PumpUntil([editor] { return GetFocus() == editor; });
}

bool PutOnClipboard(const char* text) {
  if (!OpenClipboard(nullptr)) return false;
  EmptyClipboard();
  const size_t size = std::strlen(text) + 1;
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
  std::memcpy(GlobalLock(memory), text, size);
  GlobalUnlock(memory);
  // Once this succeeds the system owns the memory block, so it must not be freed here.
  const bool put = SetClipboardData(CF_TEXT, memory) != nullptr;
  CloseClipboard();
  return put;
}

// ---- dialog answerer ---------------------------------------------------------

struct DialogAnswerer {
  std::thread Worker;
  std::mutex Lock;
  std::vector<SeenDialog> Seen;
  std::atomic<bool> Stop{false};

  // Stop is set before the join, so a worker still waiting for a dialog gives up at its next poll
  // instead of using up its limit.
  ~DialogAnswerer() {
    Stop = true;
    if (Worker.joinable()) Worker.join();
  }
};

namespace {

// Bounds one wait, not a whole run: a step can use it three times, for the dialog to appear, the
// file name to arrive and the dialog to go.
constexpr ULONGLONG DialogLimitMs = 20000;
// Wine's folder browser selects the initial folder within a fraction of a
// second, or not at all (now and then its walk down the tree stops at a
// parent folder).
constexpr ULONGLONG SelectionLimitMs = 5000;

// Polls every 20 ms until `done` holds, the limit passes or the answerer is
// told to stop.
template <typename Condition>
bool PollUntil(const DialogAnswerer* answerer, Condition done, ULONGLONG limitMs = DialogLimitMs) {
  const ULONGLONG end = GetTickCount64() + limitMs;
  while (!done()) {
    // Checked only after the condition has failed, so a state already reached counts even when
    // Stop is set.
    if (answerer->Stop || GetTickCount64() >= end) return false;
    Sleep(20);
  }
  return true;
}

// Returns null when no new dialog comes in time. The handled set keeps a dialog that is slow to
// close from being answered twice.
HWND NextDialog(const DialogAnswerer* answerer, const std::set<HWND>& handled) {
  HWND found = nullptr;
  PollUntil(answerer, [&] {
    for (HWND window : ProgramDialogs::VisiblePopups(GetCurrentProcessId())) {
      if (ProgramDialogs::IsDialog(window) && !handled.count(window)) {
        found = window;
        return true;
      }
    }
    return false;
  });
  return found;
}

// The file name field of a file dialog: the edit control with id edt1, or
// the edit inside the combo box cmb13 that the Explorer style uses.
HWND FileNameField(HWND dialog) {
  if (HWND edit = GetDlgItem(dialog, edt1)) return edit;
  HWND combo = GetDlgItem(dialog, cmb13);
  if (!combo) return nullptr;
  HWND inner = FindWindowExA(combo, nullptr, "Edit", nullptr);
  return inner ? inner : combo;
}

void ReadFileDialog(HWND dialog, SeenDialog& seen) {
  HWND filters = GetDlgItem(dialog, cmb1);
  // A dialog without the filter list is no file dialog, so its file fields keep their defaults.
  if (!filters) return;
  char folder[MAX_PATH * 2] = {};
  SendMessageA(dialog, CDM_GETFOLDERPATH, sizeof folder, reinterpret_cast<LPARAM>(folder));
  seen.Folder = folder;
  seen.FileName = ProgramDialogs::TextOf(FileNameField(dialog));
  const int count = static_cast<int>(SendMessageA(filters, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char name[256] = {};
    // CB_GETLBTEXT takes no buffer size, so names of 256 characters or more are skipped; 255 and
    // the null just fit.
    if (SendMessageA(filters, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0) >= static_cast<LRESULT>(sizeof name))
      continue;
    SendMessageA(filters, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(name));
    seen.Filters += (i ? "|" : "") + std::string(name);
  }
  seen.Filter = static_cast<int>(SendMessageA(filters, CB_GETCURSEL, 0, 0));
}

// As a user's choice in the list: the selection, then the combo box's two
// notifications (the dialog takes the filter on the second).
void ChooseFilter(HWND dialog, int filter) {
  HWND filters = GetDlgItem(dialog, cmb1);
  SendMessageA(filters, CB_SETCURSEL, static_cast<WPARAM>(filter), 0);
  for (WORD notification : {CBN_SELCHANGE, CBN_SELENDOK})
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(cmb1, notification), reinterpret_cast<LPARAM>(filters));
}

// Runs on the worker thread, one step per dialog in order. A dialog that never comes ends the run,
// leaving Seen shorter than the steps, which a test notices by its size.
void Answer(DialogAnswerer* answerer, std::vector<DialogStep> steps) {
  std::set<HWND> handled;
  for (const DialogStep& step : steps) {
    HWND dialog = NextDialog(answerer, handled);
    if (!dialog) break;
    handled.insert(dialog);
    SeenDialog seen;
    seen.Title = ProgramDialogs::TextOf(dialog);
    seen.Text = ProgramDialogs::StaticTexts(dialog);
    ReadFileDialog(dialog, seen);
    if (!step.Selected.empty()) {
      seen.SelectionMissed = !PollUntil(
          answerer, [&] { return ToolkitTest::SelectedFolderName(dialog).find(step.Selected) != std::string::npos; },
          SelectionLimitMs);
    }
    {
      // Recorded before anything is typed or chosen, so Seen holds what the program itself put in
      // the dialog.
      std::lock_guard<std::mutex> guard(answerer->Lock);
      answerer->Seen.push_back(seen);
    }
    if (step.Filter >= 0) ChooseFilter(dialog, step.Filter);
    if (!step.FileName.empty()) {
      HWND field = FileNameField(dialog);
      SendMessageA(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(step.FileName.c_str()));
      PollUntil(answerer, [&] { return ProgramDialogs::TextOf(field) == step.FileName; });
    }
    // If the wanted folder never became selected, the dialog is cancelled rather than accepted
    // with another folder.
    const int button = seen.SelectionMissed ? IDCANCEL : step.Button;
    // Posted, not sent: a sent click would hold the worker until the handler returned, and a
    // handler that opened another dialog would be waiting for this same worker.
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
    PollUntil(answerer, [dialog] { return !IsWindow(dialog) || !IsWindowVisible(dialog); });
  }
  WinTest::EndExpectingDialogs();
}

}  // namespace

std::shared_ptr<DialogAnswerer> AnswerDialogs(std::vector<DialogStep> steps) {
  auto answerer = std::make_shared<DialogAnswerer>();
  // Comes before the thread starts, so the matching end call in Answer cannot run first.
  WinTest::BeginExpectingDialogs();
  // The raw pointer stays valid because the destructor joins the thread before the members go. A
  // shared pointer here would keep the answerer alive, so dropping the test's own would not stop
  // the worker.
  answerer->Worker = std::thread(Answer, answerer.get(), std::move(steps));
  return answerer;
}

std::vector<SeenDialog> Finish(const std::shared_ptr<DialogAnswerer>& answerer) {
  // After the join the list is complete. A second call skips the join and returns the same list.
  if (answerer->Worker.joinable()) answerer->Worker.join();
  std::lock_guard<std::mutex> guard(answerer->Lock);
  return answerer->Seen;
}

}  // namespace DocumentsTest
