// Message, file and folder requesters, answered by a timer of this thread
// while the requester's modal loop runs.
#include <windows.h>
// after windows.h, which they build on
#include <commctrl.h>
#include <commdlg.h>
#include <dlgs.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ToolkitTestSupport.h"
#include "WinTestHarness.h"
#include "ui/RequesterText.h"

using namespace ToolkitTest;

namespace {

// What to do with the requester titled Title once it is on screen. The
// folder browser shows its title inside, under a caption of its own: it is
// found as the dialog box of this thread (Title nullptr).
struct DialogScript {
  const char* Title = nullptr;
  std::function<void(HWND dialog)> Act;
  bool Acted = false;
  int Ticks = 0;
};
DialogScript* Script = nullptr;

bool IsDialogBox(HWND window) {
  char name[16] = {};
  GetClassNameA(window, name, sizeof(name));
  return std::string(name) == "#32770";
}

BOOL CALLBACK CancelDialogsOfThisThread(HWND window, LPARAM) {
  if (IsDialogBox(window)) PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
  return TRUE;
}

BOOL CALLBACK FindVisibleDialog(HWND window, LPARAM found) {
  if (!IsDialogBox(window) || !IsWindowVisible(window)) return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) {
  if (!Script) return;
  if (++Script->Ticks > 150) {
    // Never found or never closed: end the modal loop so the test can fail.
    EnumThreadWindows(GetCurrentThreadId(), CancelDialogsOfThisThread, 0);
    return;
  }
  if (Script->Acted) return;
  HWND dialog = nullptr;
  if (Script->Title)
    dialog = FindWindowA(nullptr, Script->Title);
  else
    EnumThreadWindows(GetCurrentThreadId(), FindVisibleDialog, reinterpret_cast<LPARAM>(&dialog));
  if (!dialog || !IsWindowVisible(dialog)) return;
  Script->Acted = true;
  Script->Act(dialog);
}

// Runs `requester` while the timer answers the dialog with `act`.
template <typename Requester>
auto Answered(const char* title, std::function<void(HWND)> act, Requester requester) {
  const WinTest::ExpectDialogs answeredHere;
  DialogScript script{title, std::move(act)};
  Script = &script;
  const UINT_PTR timer = SetTimer(nullptr, 0, 100, OnTimer);
  auto result = requester();
  KillTimer(nullptr, timer);
  Script = nullptr;
  EXPECT_TRUE(script.Acted) << "requester \"" << (title ? title : "folder") << "\" was not seen";
  return result;
}

void Press(HWND dialog, int button) { PostMessageA(dialog, WM_COMMAND, button, 0); }

std::string FolderOf(HWND fileDialog) {
  char folder[MAX_PATH * 2] = {};
  SendMessageA(fileDialog, CDM_GETFOLDERPATH, sizeof(folder), reinterpret_cast<LPARAM>(folder));
  return folder;
}

std::string FileNameOf(HWND fileDialog) {
  char name[MAX_PATH * 2] = {};
  SendMessageA(fileDialog, CDM_GETSPEC, sizeof(name), reinterpret_cast<LPARAM>(name));
  return name;
}

int FilterOf(HWND fileDialog) {
  return static_cast<int>(SendDlgItemMessageA(fileDialog, cmb1, CB_GETCURSEL, 0, 0));
}

BOOL CALLBACK FindEdit(HWND window, LPARAM found) {
  char name[16] = {};
  GetClassNameA(window, name, sizeof(name));
  if (std::string(name) != "Edit") return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

// Types `name` into the file name field (an edit inside the cmb13 combo box
// of the Explorer-style dialog, or edt1) and presses the OK button.
void ChooseFile(HWND fileDialog, const char* name) {
  HWND field = GetDlgItem(fileDialog, cmb13);
  if (!field) field = GetDlgItem(fileDialog, edt1);
  HWND edit = nullptr;
  EnumChildWindows(field, FindEdit, reinterpret_cast<LPARAM>(&edit));
  SetWindowTextA(edit ? edit : field, name);
  Press(fileDialog, IDOK);
}

constexpr const char* CPattern = "C Files (*.c)|*.c|C Headers (*.h)|*.h|All Files (*.*)|*.*";

class ToolkitRequesters : public testing::Test {
 protected:
  void SetUp() override {
    Folder = WinTest::ScratchFolder();
    CreateDirectoryA((Folder + "sub").c_str(), nullptr);
    for (const char* name : {"one.c", "two.h"}) {
      HANDLE file = CreateFileA((Folder + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
      CloseHandle(file);
    }
  }
  void TearDown() override {
    WinTest::RemoveFolder(Folder);
    Ui::CloseWindow(FirstTestWindow);
    TakeEvents();
  }
  // The folder as the file dialog reports it: without the trailing backslash.
  std::string BareFolder() const { return Folder.substr(0, Folder.size() - 1); }

  std::string Folder;
};

TEST_F(ToolkitRequesters, MessageRequesterIsOwnedByTheProgramsForegroundWindow) {
  HWND window = Ui::OpenWindow(FirstTestWindow, 100, 100, 200, 100, "Owner",
                               WS_CAPTION | WS_SYSMENU | WS_VISIBLE);
  ASSERT_TRUE(BringToFront(window));
  EXPECT_EQ(Ui::ProgramForegroundWindow(), window);

  HWND owner = nullptr;
  const int answer = Answered(
      "Zelvora test message",
      [&owner](HWND box) {
        owner = GetWindow(box, GW_OWNER);
        Press(box, IDNO);
      },
      [] { return Ui::MessageRequester("Zelvora test message", "Question?", MB_YESNO); });
  EXPECT_EQ(answer, IDNO);
  EXPECT_EQ(owner, window);
}

TEST_F(ToolkitRequesters, OpenStartsInTheFolderWithTheNameAndFilterGiven) {
  std::string folder, name;
  int filter = -2;
  const Ui::FileRequest chosen = Answered(
      "Zelvora test open",
      [&](HWND dialog) {
        folder = FolderOf(dialog);
        name = FileNameOf(dialog);
        filter = FilterOf(dialog);
        ChooseFile(dialog, "two.h");
      },
      [&] { return Ui::OpenFileRequester("Zelvora test open", Folder + "one.c", CPattern, 1); });
  EXPECT_EQ(folder, BareFolder());
  EXPECT_EQ(name, "one.c");
  EXPECT_EQ(filter, 1);
  EXPECT_EQ(chosen.Path, Folder + "two.h");
  EXPECT_EQ(chosen.FilterIndex, 1);
}

TEST_F(ToolkitRequesters, FilterIndexMinusOnePreselectsTheFirst) {
  int filter = -2;
  const Ui::FileRequest chosen = Answered(
      "Zelvora test first filter",
      [&](HWND dialog) {
        filter = FilterOf(dialog);
        ChooseFile(dialog, "one.c");
      },
      [&] { return Ui::OpenFileRequester("Zelvora test first filter", Folder, CPattern, -1); });
  EXPECT_EQ(filter, 0);
  EXPECT_EQ(chosen.Path, Folder + "one.c");
  EXPECT_EQ(chosen.FilterIndex, 0);
}

TEST_F(ToolkitRequesters, CancelledRequestersGiveNothing) {
  const Ui::FileRequest open = Answered(
      "Zelvora test cancel", [](HWND dialog) { Press(dialog, IDCANCEL); },
      [&] { return Ui::OpenFileRequester("Zelvora test cancel", Folder + "one.c", CPattern, 2); });
  EXPECT_EQ(open.Path, "");
  EXPECT_EQ(open.FilterIndex, -1);

  const Ui::FileRequest save = Answered(
      "Zelvora test cancel save", [](HWND dialog) { Press(dialog, IDCANCEL); },
      [&] { return Ui::SaveFileRequester("Zelvora test cancel save", Folder, CPattern, 0); });
  EXPECT_EQ(save.Path, "");
  EXPECT_EQ(save.FilterIndex, -1);

  const std::string folder = Answered(
      nullptr, [](HWND dialog) { Press(dialog, IDCANCEL); },
      [&] { return Ui::PathRequester("Zelvora test cancel folder", Folder); });
  EXPECT_EQ(folder, "");
}

TEST_F(ToolkitRequesters, SaveAsksNoOverwriteQuestionAndOpenCanAcceptAMissingFile) {
  // An existing file is returned at once: the program asks its own question.
  const Ui::FileRequest save = Answered(
      "Zelvora test save", [](HWND dialog) { ChooseFile(dialog, "one.c"); },
      [&] { return Ui::SaveFileRequester("Zelvora test save", Folder + "new.c", CPattern, 0); });
  EXPECT_EQ(save.Path, Folder + "one.c");
  EXPECT_EQ(save.FilterIndex, 0);

  const Ui::FileRequest tool = Answered(
      "Zelvora test tool", [](HWND dialog) { ChooseFile(dialog, "Lcc.exe"); },
      [&] {
        return Ui::OpenFileRequester("Zelvora test tool", Folder,
                                     "Exe Files (*.exe)|*.exe|All Files (*.*)|*.*", -1, false);
      });
  EXPECT_EQ(tool.Path, Folder + "Lcc.exe");
}

// The folder browser fills its tree and applies the initial selection a
// little after it shows (longer on a new Wine prefix): press OK only once the
// selected item's text holds `wanted`, looking again on each timer tick. Now
// and then Wine's browser stops short of the initial folder for good; after
// five seconds such an attempt is cancelled, and the browser opened again.
std::string ChooseInitialFolder(const char* title, const std::string& initial, const std::string& wanted) {
  std::string chosen;
  for (int attempt = 0; attempt < 3 && chosen.empty(); ++attempt) {
    chosen = Answered(
        nullptr,
        [wanted](HWND dialog) {
          const bool selected = SelectedFolderName(dialog).find(wanted) != std::string::npos;
          if (!selected && Script->Ticks < 50) {
            Script->Acted = false;  // not there yet: look again on the next tick
            return;
          }
          Press(dialog, selected ? IDOK : IDCANCEL);
        },
        [&] { return Ui::PathRequester(title, initial); });
  }
  return chosen;
}

TEST_F(ToolkitRequesters, FolderRequesterSelectsTheInitialFolderAndEndsWithABackslash) {
  // The initial text's trailing backslash is dropped for the selection; the
  // result gets one again.
  for (const std::string& initial : {Folder + "sub\\", Folder + "sub"}) {
    SCOPED_TRACE(initial);
    EXPECT_EQ(ChooseInitialFolder("Zelvora test folder", initial, "sub"), Folder + "sub\\");
  }
  EXPECT_EQ(ChooseInitialFolder("Zelvora test root", "C:\\", "C:"), "C:\\");
}

TEST(RequesterText, FilterListSeparatesEntriesWithNuls) {
  using namespace std::string_literals;
  EXPECT_EQ(RequesterText::FilterList("A|*.a|B|*.b"), "A\0*.a\0B\0*.b\0\0"s);
  EXPECT_EQ(RequesterText::FilterList("Exe Files (*.exe)|*.exe"), "Exe Files (*.exe)\0*.exe\0\0"s);
  EXPECT_EQ(RequesterText::FilterList(""), "\0\0"s);
}

TEST(RequesterText, InitialPathSplitsAtTheLastBackslash) {
  struct Case {
    const char* Path;
    const char* Folder;
    const char* FileName;
  };
  const Case cases[] = {
      {"C:\\Lcc\\bin\\lcc.exe", "C:\\Lcc\\bin", "lcc.exe"},
      {"C:\\Lib\\", "C:\\Lib", ""},
      {"C:\\lcc.exe", "C:\\", "lcc.exe"},
      {"C:\\", "C:\\", ""},
      {"\\lcc.exe", "\\", "lcc.exe"},
      {"lcc.exe", "", "lcc.exe"},
      {"", "", ""},
      {"\\\\server\\share\\x.c", "\\\\server\\share", "x.c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Path);
    const RequesterText::SplitPath split = RequesterText::SplitInitialPath(c.Path);
    EXPECT_EQ(split.Folder, c.Folder);
    EXPECT_EQ(split.FileName, c.FileName);
  }
}

TEST(RequesterText, FolderSelectionAndResultBackslashes) {
  struct Case {
    const char* Text;
    const char* Selection;
  };
  const Case selections[] = {
      {"C:\\Temp\\", "C:\\Temp"}, {"C:\\Temp", "C:\\Temp"},       {"C:\\", "C:\\"},
      {"ab\\", "ab\\"},           {"C:\\Temp\\\\", "C:\\Temp\\"}, {"", ""}};
  for (const Case& c : selections)
    EXPECT_EQ(RequesterText::BrowseSelection(c.Text), c.Selection) << c.Text;

  EXPECT_EQ(RequesterText::WithTrailingBackslash("C:\\Temp"), "C:\\Temp\\");
  EXPECT_EQ(RequesterText::WithTrailingBackslash("C:\\"), "C:\\");
  EXPECT_EQ(RequesterText::WithTrailingBackslash(""), "");
}

}  // namespace
