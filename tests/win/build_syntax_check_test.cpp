// Check Syntax driven through the event loop with a stand-in Lcc.exe: what
// the tool is given, the messages it leaves listed, the error file of an
// earlier build never read as this one's, a tool that cannot be started, and
// the interface while the check runs.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ToolkitTestSupport.h"
#include "build/Build.h"
#include "build/CompilerMessages.h"
#include "build_test_support.h"
#include "core/Frame.h"
#include "documents_test_support.h"
#include "panels/PanelEvents.h"
#include "panels/Panels.h"
#include "panels_test_support.h"
#include "shell/Commands.h"
#include "shell/EventLoop.h"

namespace {

using namespace BuildTest;
using Args = std::vector<std::string>;

int OutputEventsHandled = 0;

const SeenBox CannotRunLcc = {"Zelvora - Compilation", "Can't run Lcc.exe, please check the Path in the Preferences"};

std::string WithoutTrailingBackslash(std::string folder) {
  if (!folder.empty() && folder.back() == '\\') folder.pop_back();
  return folder;
}

class SyntaxCheck : public BuildFixture {
 protected:
  std::string ErrorFile() const { return Temp() + "~ld_errors.txt"; }
  static void ClickOutputItem(int index) { BuildTest::ClickOutputItem(index); }
};

TEST_F(SyntaxCheck, WhatTheCompilerIsGiven) {
  struct Case {
    const char* name;
    const char* file;  // nullptr: a document never saved
    const char* define;
    Args arguments;    // before the -errout argument
  };
  const Case cases[] = {
      {"a symbol", "util.c", "DEBUG", {"-c", "-DDEBUG", "-o", "-unused", "-check", "util.c"}},
      {"an empty Define adds no -D", "util.c", "", {"-c", "-o", "-unused", "-check", "util.c"}},
      {"a blank in the file name", "my util.c", "", {"-c", "-o", "-unused", "-check", "my util.c"}},
      {"a quote and a blank in Define", "util.c", "X=\"a b\"",
       {"-c", "-DX=\"a b\"", "-o", "-unused", "-check", "util.c"}},
      {"a document never saved names no file", nullptr, "", {"-c", "-o", "-unused", "-check"}},
  };
  Plan("Lcc", {"* append {arg:-errout=}"});  // a clean check: the compiler finds nothing
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DocumentsTest::CloseAllDocuments();
    DeleteFileA((Tools() + "Lcc.calls").c_str());
    BuildOptions options;
    options.Define = c.define;
    if (c.file) {
      ASSERT_NE(OpenSource(c.file, "int x;\r\n", options), nullptr);
    } else {
      NewDocument();
      DocumentList::Current()->Options = options;
    }
    // An earlier build's messages, and its error file left behind.
    AddOutputLine("older message");
    ASSERT_TRUE(DocumentsTest::WriteBytes(ErrorFile(), "Error util.c: 1 stale\r\n"));

    PanelsTest::Command(CmdCheckSyntax);
    ASSERT_TRUE(BuildJob.SyntaxCheckRunning);
    ASSERT_TRUE(RunUntilBuildEnds());

    const std::vector<ToolCall> calls = Calls("Lcc");
    ASSERT_EQ(calls.size(), 1u);
    Args expected = c.arguments;
    expected.push_back("-errout=" + ErrorFile());
    EXPECT_EQ(calls[0].Arguments, expected);
    EXPECT_EQ(WithoutTrailingBackslash(calls[0].Folder), WithoutTrailingBackslash(c.file ? Sources() : Tools()));
    EXPECT_TRUE(OutputItems().empty());
    EXPECT_EQ(DocumentList::Current()->MessageCount, 0);
    EXPECT_FALSE(DocumentsTest::Exists(ErrorFile()));
  }
  // The exact parameter string of the plain case.
  DocumentsTest::CloseAllDocuments();
  DeleteFileA((Tools() + "Lcc.calls").c_str());
  BuildOptions options;
  options.Define = "DEBUG";
  OpenSource("util.c", "int x;\r\n", options);
  PanelsTest::Command(CmdCheckSyntax);
  ASSERT_TRUE(RunUntilBuildEnds());
  ASSERT_EQ(Calls("Lcc").size(), 1u);
  EXPECT_EQ(Calls("Lcc")[0].Raw, "-c -DDEBUG -o -unused -check util.c -errout=\"" + ErrorFile() + "\"");
}

TEST_F(SyntaxCheck, MessagesAreListedAndJumpToTheirLines) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += "int line" + std::to_string(i) + ";\r\n";
  SourceDocument* document = OpenSource("util.c", text);
  ASSERT_NE(document, nullptr);
  Plan("Lcc", {"* append {arg:-errout=} util.c:\\r\\nError util.c: 3 near the top\\r\\n"
               "Warning util.c: 121 further down\\r\\nError util.c: 999 past the end\\r\\ncpp: 3 errors\\r\\n"});
  PanelsTest::Command(CmdCheckSyntax);
  ASSERT_TRUE(RunUntilBuildEnds());

  ASSERT_EQ(OutputItems(), (std::vector<std::string>{"Error util.c: 3 near the top", "Warning util.c: 121 further down",
                                                     "Error util.c: 999 past the end", "cpp: 3 errors"}));
  ASSERT_TRUE(PanelsTest::PlaceFrame(800, 600));
  ASSERT_TRUE(ToolkitTest::BringToFront(Frame.Window));
  HWND editor = document->Editor;
  auto lineStart = [&](int line) { return static_cast<LONG>(SendMessageA(editor, EM_LINEINDEX, line, 0)); };

  // Each jump starts from line 50 at the top of the view.
  auto scrollAway = [&] {
    SendMessageA(editor, EM_LINESCROLL, 0, -20000);
    SendMessageA(editor, EM_LINESCROLL, 0, 50);
  };
  constexpr int Unchanged = -2;
  constexpr int NotChecked = -3;
  struct Jump {
    int item;
    int firstVisible;  // after the jump
    LONG caret;        // selection start and end after the jump
  };
  // Counts the list events the loop hands on, so a jump that must do
  // nothing can be told from one that has not happened yet.
  EventLoop::SetWindowHandler(OutputPanelWindow, [](const Event& event) {
    ++OutputEventsHandled;
    HandleOutputPanelEvent(event);
  });
  const Jump jumps[] = {
      {1, 117, lineStart(120)},         // three lines stay above the target
      {0, 0, lineStart(2)},             // lines 0 to 3 show the top
      {3, Unchanged, Unchanged},        // a message without a line does nothing
      {2, NotChecked, NotChecked},      // past the end: no harm done
  };
  for (const Jump& jump : jumps) {
    SCOPED_TRACE(jump.item);
    scrollAway();
    const CHARRANGE before = DocumentsTest::Selection(editor);
    const int handled = OutputEventsHandled;
    ClickOutputItem(jump.item);
    ASSERT_TRUE(PanelsTest::RunLoopUntil(
        [&] { return OutputEventsHandled > handled && Ui::GetSelectedIndex(OutputList) == jump.item; }));
    const int firstVisible = static_cast<int>(SendMessageA(editor, EM_GETFIRSTVISIBLELINE, 0, 0));
    const CHARRANGE caret = DocumentsTest::Selection(editor);
    if (jump.firstVisible == Unchanged) {
      EXPECT_EQ(firstVisible, 50);
      EXPECT_EQ(caret.cpMin, before.cpMin);
      EXPECT_EQ(caret.cpMax, before.cpMax);
    } else if (jump.firstVisible != NotChecked) {
      EXPECT_EQ(firstVisible, jump.firstVisible);
      EXPECT_EQ(caret.cpMin, jump.caret);
      EXPECT_EQ(caret.cpMax, jump.caret);
    }
  }
  EventLoop::SetWindowHandler(OutputPanelWindow, HandleOutputPanelEvent);
  EXPECT_EQ(DocumentsTest::EditorText(editor).size(), text.size() - 200);  // one CR per line break, unchanged
}

// 259 is also the code GetExitCodeProcess gives for a process still running:
// a tool that ends with it has ended all the same.
TEST_F(SyntaxCheck, ACompilerEndingWithTheStillRunningCodeIsSeenToEnd) {
  ASSERT_NE(OpenSource("util.c", "int x;\r\n"), nullptr);
  Plan("Lcc", {"* append {arg:-errout=} Error util.c: 1 odd\\r\\n", "* exit 259"});
  PanelsTest::Command(CmdCheckSyntax);
  ASSERT_TRUE(RunUntilBuildEnds());
  EXPECT_EQ(OutputItems(), std::vector<std::string>{"Error util.c: 1 odd"});
  EXPECT_EQ(Ui::WindowHandle(CheckingSyntaxWindow), nullptr);
}

TEST_F(SyntaxCheck, ACompilerThatCannotBeStartedIsReported) {
  const std::string paths[] = {Tools() + "Missing.exe", Tools(), ""};
  SourceDocument* document = OpenSource("util.c", "int x;\r\n");
  ASSERT_NE(document, nullptr);
  AddOutputLine("kept");
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    AppSettings.LccPath = path;
    PanelsTest::Command(CmdCheckSyntax);
    EXPECT_EQ(TakeBoxes(), std::vector<SeenBox>{CannotRunLcc});
    EXPECT_FALSE(BuildJob.SyntaxCheckRunning);
    EXPECT_EQ(BuildJob.Process, nullptr);
    EXPECT_EQ(Ui::WindowHandle(CheckingSyntaxWindow), nullptr);
    EXPECT_FALSE(Frame.CommandsLocked);
    EXPECT_EQ(OutputItems(), std::vector<std::string>{"kept"});
  }
}

// The Compiler Output stays usable during a check wherever it lives: docked
// and in the MDI area it is inside the frame, which must therefore take
// clicks. A real click on an older message still jumps to its line.
TEST_F(SyntaxCheck, WhileItRunsTheOutputListAnswersInEveryPanelMode) {
  SourceDocument* document = OpenSource("util.c", std::string(40, '\n'));
  ASSERT_NE(document, nullptr);
  ASSERT_TRUE(PanelsTest::PlaceFrame(800, 600));
  Plan("Lcc", {"* waitfor " + root + "release"});
  const LONG target = static_cast<LONG>(SendMessageA(document->Editor, EM_LINEINDEX, 30, 0));
  for (const int mode : {Docked, MdiWindow, ToolWindow}) {
    SCOPED_TRACE(mode);
    DeleteFileA((root + "release").c_str());
    SetPanelMode(OutputPanel, mode);
    document->Messages[0] = {"Error util.c: 31 older", 30};
    document->MessageCount = 1;
    FillOutputList();
    SendMessageA(document->Editor, EM_SETSEL, 0, 0);
    ASSERT_TRUE(ToolkitTest::BringToFront(Frame.Window));

    PanelsTest::Command(CmdCheckSyntax);
    ASSERT_TRUE(BuildJob.SyntaxCheckRunning);
    HWND notice = Ui::WindowHandle(CheckingSyntaxWindow);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(DocumentsTest::WindowTitle(notice), "Checking Syntax...");
    EXPECT_EQ(PanelsTest::ClientSize(notice), (PanelsTest::Rect{0, 0, 210, 68}));
    EXPECT_TRUE(IsWindowVisible(notice));
    EXPECT_FALSE(GetWindowLongPtrA(notice, GWL_STYLE) & WS_SYSMENU);
    EXPECT_TRUE(GetWindowLongPtrA(notice, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_FALSE(IsWindowEnabled(PanelWindow(BrowserPanel)));
    EXPECT_FALSE(IsWindowEnabled(document->ChildWindow));

    ClickOutputItem(0);
    EXPECT_TRUE(PanelsTest::RunLoopUntil(
        [&] { return DocumentsTest::Selection(document->Editor).cpMin == target; }, 5000));
    EXPECT_TRUE(BuildJob.SyntaxCheckRunning);

    ASSERT_TRUE(DocumentsTest::WriteBytes(root + "release", ""));
    ASSERT_TRUE(RunUntilBuildEnds());
    EXPECT_EQ(Ui::WindowHandle(CheckingSyntaxWindow), nullptr);
    EXPECT_TRUE(IsWindowEnabled(PanelWindow(BrowserPanel)));
    EXPECT_TRUE(IsWindowEnabled(document->ChildWindow));
    EXPECT_EQ(BuildJob.Process, nullptr);
  }
}

// With the frame in front and the keyboard in the docked Compiler Output, as
// after a click on a message, nothing but the list reacts while a check runs:
// not the shortcuts, the toolbar or the menu bar, not the editor.
TEST_F(SyntaxCheck, WhileItRunsTheCommandsAndTheDocumentsTakeNoInput) {
  SourceDocument* document = OpenSource("util.c", "int x;\r\n");
  ASSERT_NE(document, nullptr);
  ASSERT_TRUE(PanelsTest::PlaceFrame(800, 600));
  ASSERT_EQ(Panels[OutputPanel].Mode, Docked);
  AddOutputLine("older message");
  Plan("Lcc", {"* waitfor " + root + "release"});
  ASSERT_TRUE(ToolkitTest::BringToFront(Frame.Window));
  PanelsTest::Command(CmdCheckSyntax);
  ASSERT_TRUE(BuildJob.SyntaxCheckRunning);
  const std::string text = DocumentsTest::EditorText(document->Editor);
  const CHARRANGE caret = DocumentsTest::Selection(document->Editor);

  ClickOutputItem(0);
  HWND list = Ui::GadgetHandle(OutputList);
  ASSERT_TRUE(PanelsTest::RunLoopUntil([&] { return GetFocus() == list; }, 5000));
  auto runInput = [&](const std::function<void()>& input) {
    input();
    EXPECT_TRUE(PanelsTest::RunLoopUntil([] { return HIWORD(GetQueueStatus(QS_INPUT)) == 0; }, 5000));
  };
  runInput([] { ToolkitTest::PressKey('N', ShortcutControl); });
  runInput([] { ToolkitTest::PressKey(VK_F5); });
  RECT button;
  ASSERT_TRUE(SendMessageA(Frame.Toolbar, TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&button)));  // New
  runInput([&] { ToolkitTest::ClickAt(Frame.Toolbar, (button.left + button.right) / 2, (button.top + button.bottom) / 2); });
  RECT menu;
  ASSERT_TRUE(GetMenuItemRect(Frame.Window, GetMenu(Frame.Window), 0, &menu));  // "File"
  runInput([&] {
    ToolkitTest::SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, (menu.left + menu.right) / 2,
                           (menu.top + menu.bottom) / 2);
    ToolkitTest::SendMouse(MOUSEEVENTF_LEFTDOWN);
    ToolkitTest::SendMouse(MOUSEEVENTF_LEFTUP);
  });
  runInput([&] { ToolkitTest::ClickControl(document->Editor); });
  runInput([] { ToolkitTest::PressKey('Q'); });

  EXPECT_EQ(DocumentList::Count(), 1);
  EXPECT_EQ(DocumentList::Current(), document);
  EXPECT_EQ(DocumentsTest::EditorText(document->Editor), text);
  EXPECT_EQ(DocumentsTest::Selection(document->Editor).cpMin, caret.cpMin);
  EXPECT_NE(GetFocus(), document->Editor);
  EXPECT_EQ(TakeBoxes(), std::vector<SeenBox>{}) << "a menu opened";
  EXPECT_TRUE(BuildJob.SyntaxCheckRunning);

  ASSERT_TRUE(DocumentsTest::WriteBytes(root + "release", ""));
  ASSERT_TRUE(RunUntilBuildEnds());
  EXPECT_TRUE(IsWindowEnabled(Frame.Toolbar));
  EXPECT_FALSE(Frame.CommandsLocked);
}

// A compiler that crashes leaves no complete error file behind: the crash is
// listed after whatever messages it wrote, so the check never looks clean.
// One compiler really crashes; the others end with the exception's code,
// which is all the program sees of a crash and much quicker under Wine.
TEST_F(SyntaxCheck, ACrashedCompilerIsListedAfterItsMessages) {
  NoCrashDialogs noDialogs;
  ASSERT_NE(OpenSource("util.c", "int x;\r\n"), nullptr);
  const std::string crashed = "'Lcc.exe' crashed with exception code 0xC0000005 - the check is incomplete!";
  struct Case {
    const char* name;
    std::vector<std::string> plan;
    std::vector<std::string> listed;
  };
  const Case cases[] = {
      {"a real crash before writing anything", {"* crash"}, {crashed}},
      {"after a message", {"* append {arg:-errout=} Error util.c: 1 x\\r\\n", "* exit 3221225477"},
       {"Error util.c: 1 x", crashed}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Plan("Lcc", c.plan);
    PanelsTest::Command(CmdCheckSyntax);
    ASSERT_TRUE(BuildJob.SyntaxCheckRunning);
    ASSERT_TRUE(RunUntilBuildEnds());
    EXPECT_EQ(OutputItems(), c.listed);
    EXPECT_FALSE(DocumentsTest::Exists(ErrorFile()));
  }
}

}  // namespace
