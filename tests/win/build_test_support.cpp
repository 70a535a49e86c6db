#include "build_test_support.h"

#include <algorithm>
#include <set>

#include "../support/ProgramDialogs.h"
#include "build/Build.h"
#include "build/ToolRunner.h"
#include "ToolkitTestSupport.h"
#include "WinTestHarness.h"
#include "documents_test_support.h"
#include "panels_test_support.h"
#include "panels/PanelEvents.h"
#include "panels/Panels.h"
#include "shell/EventLoop.h"
#include "ui/Toolkit.h"

namespace BuildTest {

using DocumentsTest::WriteBytes;

namespace {

// Keeps the final backslash, so a file name can be appended directly: "C:\t\a.exe" gives "C:\t\".
std::string TestExeFolder() {
  char path[MAX_PATH * 4] = {};
  GetModuleFileNameA(nullptr, path, sizeof path);
  std::string folder = path;
  return folder.substr(0, folder.rfind('\\') + 1);
}

std::string CurrentFolder() {
  char folder[MAX_PATH * 4] = {};
  GetCurrentDirectoryA(sizeof folder, folder);
  return folder;
}

}  // namespace

// GoogleTest finds this by argument-dependent lookup and uses it to print a box in a failed
// comparison.
void PrintTo(const SeenBox& box, std::ostream* out) { *out << "{\"" << box.Title << "\", \"" << box.Text << "\"}"; }

// While it runs the harness's watchdog leaves the boxes to it.
void BoxWatcher::Start() {
  WinTest::BeginExpectingDialogs();
  // Set before the thread exists, because Watch tests it first and would otherwise return at once.
  running_ = true;
  worker_ = std::thread([this] { Watch(); });
}

std::vector<SeenBox> BoxWatcher::Stop() {
  // Makes a second Stop, or a Stop without a Start, harmless: EndExpectingDialogs stays paired
  // with one BeginExpectingDialogs.
  if (!running_) return Seen();
  running_ = false;
  // The worker finishes its current pass before the list is read, so the result returned below no
  // longer changes.
  if (worker_.joinable()) worker_.join();
  WinTest::EndExpectingDialogs();
  return Seen();
}

std::vector<SeenBox> BoxWatcher::Seen() {
  std::lock_guard<std::mutex> guard(lock_);
  return seen_;
}

// Polls from its own thread, since a modal box keeps the thread that opened it from returning to
// the test.
void BoxWatcher::Watch() {
  // Used by the worker alone, so it needs no lock. A box that takes a while to close is still
  // found in later passes; its handle here keeps it from being recorded and answered twice.
  std::set<HWND> handled;
  bool menuOpen = false;
  while (running_) {
    HWND box = nullptr;
    HWND menu = nullptr;
    // A pass takes up one new box at most. If several are open, the last one found wins and the
    // others follow in later passes.
    for (HWND window : ProgramDialogs::VisiblePopups(GetCurrentProcessId())) {
      if (ProgramDialogs::IsDialog(window) && !handled.count(window)) box = window;
      if (ProgramDialogs::IsPopupMenu(window)) menu = window;
    }
    // No build test opens a menu: one that opens is noted and closed, so
    // that the test fails instead of waiting in the menu.
    if (menu && !menuOpen) {
      std::lock_guard<std::mutex> guard(lock_);
      seen_.push_back({"a popup menu", ""});
    }
    // Remembers the state of this pass, so a menu visible over several passes is noted once, and a
    // later one is noted again.
    menuOpen = menu != nullptr;
    // Ends the whole menu loop, a menu bar's included (Escape would only
    // step back from the popup to the bar).
    if (menu) EndMenu();
    if (!box) {
      Sleep(10);
      continue;
    }
    handled.insert(box);
    {
      // Recorded before the answer is posted: afterwards the box may be gone with its texts, and
      // the test, running again, must already find it in the list.
      std::lock_guard<std::mutex> guard(lock_);
      seen_.push_back({ProgramDialogs::TextOf(box), ProgramDialogs::StaticTexts(box)});
    }
    // The first button answers: OK of a message box.
    HWND button = FindWindowExA(box, nullptr, "Button", nullptr);
    // Posted rather than sent, so the watcher doesn't wait for the box's thread. The low word
    // carries the button's id, the high word the click; a box without a button gets IDCANCEL.
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(button ? GetDlgCtrlID(button) : IDCANCEL, BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
  }
}

namespace {
constexpr const char* AeDebugKey = "Software\\Microsoft\\Windows NT\\CurrentVersion\\AeDebug";
}  // namespace

NoCrashDialogs::NoCrashDialogs() {
  char value[1024] = {};
  DWORD size = sizeof value;
  // RRF_NOEXPAND keeps variables such as %SystemRoot% as written. Together with the type stored in
  // type_, that lets the destructor write back the same text instead of an expanded copy.
  hadDebugger_ = RegGetValueA(HKEY_LOCAL_MACHINE, AeDebugKey, "Debugger", RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ |
                              RRF_NOEXPAND, &type_, value, &size) == ERROR_SUCCESS;
  if (hadDebugger_) debugger_ = value;
  HKEY key = nullptr;
  EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, AeDebugKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueExA(key, "Debugger", 0, REG_SZ, reinterpret_cast<const BYTE*>(""), 1), ERROR_SUCCESS);
  RegCloseKey(key);
}

NoCrashDialogs::~NoCrashDialogs() {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, AeDebugKey, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
  if (hadDebugger_) {
    // The size of a registry string counts its terminating null, hence the + 1.
    RegSetValueExA(key, "Debugger", 0, type_, reinterpret_cast<const BYTE*>(debugger_.c_str()),
                   static_cast<DWORD>(debugger_.size() + 1));
  } else {
    // There was no value before, so deleting it, not blanking it, restores the earlier state.
    RegDeleteValueA(key, "Debugger");
  }
  RegCloseKey(key);
}

std::vector<std::string> OutputItems() {
  std::vector<std::string> items;
  for (int i = 0; i < Ui::CountGadgetItems(OutputList); ++i) items.push_back(Ui::GetGadgetItemText(OutputList, i));
  return items;
}

void ClickOutputItem(int index) {
  HWND list = Ui::GadgetHandle(OutputList);
  RECT item;
  // The rectangle is in the list's client coordinates. ClickAt gets the centre in those, while
  // WindowFromPoint needs the screen position, hence the two points.
  ASSERT_NE(SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)), LB_ERR);
  POINT centre{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
  POINT onScreen = centre;
  ClientToScreen(list, &onScreen);
  ASSERT_EQ(WindowFromPoint(onScreen), list) << "the item is covered or out of sight";
  ToolkitTest::ClickAt(list, centre.x, centre.y);
}

bool RunUntilBuildEnds(int milliseconds) {
  return PanelsTest::RunLoopUntil([] { return !BuildJob.CompileRunning && !BuildJob.SyntaxCheckRunning; }, milliseconds);
}

void BuildFixture::SetUp() {
  DocumentsTest::EnsureStarted();
  DocumentsTest::CloseAllDocuments();
  // Settings, panel modes and working folder are saved before anything below changes them;
  // TearDown relies on these copies.
  savedSettings = AppSettings;
  savedOutputMode = Panels[OutputPanel].Mode;
  savedBrowserMode = Panels[BrowserPanel].Mode;
  savedFolder = CurrentFolder();

  root = DocumentsTest::MakeScratchFolder();
  for (const std::string& folder : {Tools(), Temp(), UserLib(), Sources()}) CreateDirectoryA(folder.c_str(), nullptr);
  for (const char* tool : {"Lcc", "LccLib", "LibraryMaker"}) {
    ASSERT_TRUE(CopyFileA((TestExeFolder() + "zelvora_fake_tool.exe").c_str(), (Tools() + tool + ".exe").c_str(),
                          FALSE));
    // An empty list still writes the record line, so a test that sets no plan of its own can read
    // the tool's calls.
    Plan(tool, {});
  }
  AppSettings.LccPath = Tools() + "Lcc.exe";
  AppSettings.LccLibPath = Tools() + "LccLib.exe";
  AppSettings.LibMakerPath = Tools() + "LibraryMaker.exe";
  AppSettings.TempPath = Temp();
  AppSettings.UserLibPath = UserLib();
  // Started last. If an assertion above ends SetUp early, GoogleTest still runs TearDown, and Stop
  // copes with a watcher that never started.
  boxes.Start();
}

void BuildFixture::TearDown() {
  // A build the test left running is stopped the way the program stops one.
  if (BuildJob.CompileRunning) EndBuild("");
  if (BuildJob.SyntaxCheckRunning) {
    BuildProcess::TerminateAndRelease();
    FinishSyntaxCheck();
  }
  // Stopped after the builds are ended, so a box shown while ending one is still answered. The
  // list holds all boxes of the test, claimed ones included.
  const std::vector<SeenBox> unclaimed = boxes.Stop();
  EXPECT_TRUE(unclaimed.size() == claimedBoxes) << "a message box the test did not expect: "
                                                 << testing::PrintToString(unclaimed);
  // The loop's wiring as start-up made it, whatever a test put in between.
  EventLoop::SetWindowHandler(OutputPanelWindow, HandleOutputPanelEvent);
  EventLoop::SetWindowHandler(CompilingWindow, HandleCompilingWindowEvent);
  EventLoop::SetBuildContinuations(AdvanceCompile, FinishSyntaxCheck);
  DocumentsTest::CloseAllDocuments();
  AppSettings = savedSettings;
  SetPanelMode(BrowserPanel, savedBrowserMode);
  SetPanelMode(OutputPanel, savedOutputMode);
  // Leaves the scratch tree before it is removed, as Windows does not delete a folder that is a
  // process's working directory.
  SetCurrentDirectoryA(savedFolder.c_str());
  DocumentsTest::RemoveFolder(root);
}

std::vector<SeenBox> BuildFixture::TakeBoxes() {
  std::vector<SeenBox> seen = boxes.Seen();
  // claimedBoxes is the index of the first unclaimed box: with 3 seen and 1 claimed this returns
  // the last two and sets the count to 3.
  std::vector<SeenBox> fresh(seen.begin() + static_cast<std::ptrdiff_t>(std::min(claimedBoxes, seen.size())),
                             seen.end());
  claimedBoxes = seen.size();
  return fresh;
}

void BuildFixture::Plan(const std::string& tool, const std::vector<std::string>& lines) {
  std::string plan = "* record " + Tools() + tool + ".calls\r\n";
  for (const std::string& line : lines) plan += line + "\r\n";
  ASSERT_TRUE(WriteBytes(Tools() + tool + ".plan", plan));
}

std::vector<ToolCall> BuildFixture::Calls(const std::string& tool) {
  std::vector<ToolCall> calls;
  // A stand-in may be appending its record right now.
  const std::string bytes = DocumentsTest::ReadBytes(Tools() + tool + ".calls");
  // ReadBytes reports an absent file with this text, which here means that the tool has not been
  // started.
  if (bytes == "<missing>") return calls;
  ToolCall call;
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t end = bytes.find("\r\n", pos);
    // A last line without a line break runs to the end of the data; pos then passes the size and
    // ends the loop.
    if (end == std::string::npos) end = bytes.size();
    const std::string line = bytes.substr(pos, end - pos);
    pos = end + 2;
    if (line.starts_with("cwd:")) call.Folder = line.substr(4);
    if (line.starts_with("raw:")) call.Raw = line.substr(4);
    if (line.starts_with("arg:")) call.Arguments.push_back(line.substr(4));
    // A record counts once its "end" line is there, so a half-written one is left out. The fresh
    // ToolCall keeps arguments from running into the next record.
    if (line == "end") {
      calls.push_back(call);
      call = ToolCall{};
    }
  }
  return calls;
}

SourceDocument* BuildFixture::OpenSource(const std::string& name, const std::string& text,
                                         const BuildOptions& options) {
  EXPECT_TRUE(WriteBytes(Sources() + name, text));
  OpenDocument(Sources() + name);
  SourceDocument* document = DocumentList::Current();
  // Set after opening, so these options replace whatever opening the file gave the document.
  if (document) document->Options = options;
  return document;
}

std::vector<std::string> BuildFixture::FilesIn(const std::string& folder) {
  const std::set<std::string> names = WinTest::NamesIn(folder);  // sorted
  return {names.begin(), names.end()};
}

}  // namespace BuildTest
