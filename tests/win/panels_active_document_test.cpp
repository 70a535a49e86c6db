// The panels follow the active document: switching documents swaps both
// lists and the status line; a panel container activated in the MDI area
// keeps the document and greys the C commands. The Procedure Browser lists a
// C file's functions and markers and jumps to an entry clicked with the mouse.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "build/CompilerMessages.h"
#include "panels_test_support.h"
#include "ToolkitTestSupport.h"
#include "ui/Toolkit.h"

namespace {

using namespace PanelsTest;
using DocumentsTest::StatusText;

void PlaceCaret(HWND editor, int line, int column) {
  const auto start = static_cast<LONG>(SendMessageA(editor, EM_LINEINDEX, static_cast<WPARAM>(line), 0));
  CHARRANGE caret = {start + column, start + column};
  SendMessageA(editor, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&caret));
}

void Activate(HWND child) {
  SendMessageA(Frame.MdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0);
  DocumentsTest::PumpMessages();
}

class PanelActiveDocument : public PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    ASSERT_TRUE(PlaceFrame(800, 600));
    folder = DocumentsTest::MakeScratchFolder();
  }
  void TearDown() override {
    PanelFixture::TearDown();
    DocumentsTest::RemoveFolder(folder);
  }
  SourceDocument* Open(const std::string& name, const std::string& text) {
    EXPECT_TRUE(DocumentsTest::WriteBytes(folder + name, text));
    OpenDocument(folder + name);
    return DocumentList::Current();
  }
  std::string folder;
};

TEST_F(PanelActiveDocument, SwitchingDocumentsSwapsBothListsAndTheStatusLine) {
  SourceDocument* first = Open("first.c", "int alpha(void)\r\n{\r\n}\r\n//- Tools\r\nint beta(void) { return 1; }\r\n");
  ASSERT_NE(first, nullptr);
  AddOutputLine("first.c: warning");
  SourceDocument* second = Open("second.c", "void gamma(int x)\r\n{\r\n  x++;\r\n}\r\n");
  ASSERT_NE(second, nullptr);
  AddOutputLine("second.c: error 1");
  AddOutputLine("second.c: error 2");
  PlaceCaret(first->Editor, 4, 7);
  PlaceCaret(second->Editor, 2, 3);

  Activate(first->ChildWindow);
  EXPECT_EQ(DocumentList::Current(), first);
  EXPECT_EQ(DocumentState.ActiveEditor, first->Editor);
  EXPECT_EQ(ToolkitTest::GadgetItems(BrowserList), (std::vector<std::string>{"alpha", "> Tools", "beta"}));
  EXPECT_EQ(ToolkitTest::GadgetItems(OutputList), (std::vector<std::string>{"first.c: warning"}));
  EXPECT_EQ(StatusText(), "\tLine: 4   Column: 7");

  Activate(second->ChildWindow);
  EXPECT_EQ(DocumentList::Current(), second);
  EXPECT_EQ(DocumentState.ActiveEditor, second->Editor);
  EXPECT_EQ(ToolkitTest::GadgetItems(BrowserList), (std::vector<std::string>{"gamma"}));
  EXPECT_EQ(ToolkitTest::GadgetItems(OutputList), (std::vector<std::string>{"second.c: error 1", "second.c: error 2"}));
  EXPECT_EQ(StatusText(), "\tLine: 2   Column: 3");
}

TEST_F(PanelActiveDocument, ActivatedPanelContainerKeepsTheDocumentAndGreysTheCCommands) {
  SourceDocument* document = Open("kept.c", "int kept(void)\r\n{\r\n}\r\n");
  ASSERT_NE(document, nullptr);
  AddOutputLine("kept.c: note");
  for (int command : {CmdCompile, CmdCheckSyntax, CmdCompilerOptions}) EXPECT_FALSE(IsGreyed(command));

  Command(CmdBrowserToolWindow + 2);  // MDI Window
  HWND container = Panels[BrowserPanel].Container;
  ASSERT_NE(container, nullptr);
  Activate(container);
  ASSERT_EQ(reinterpret_cast<HWND>(SendMessageA(Frame.MdiClient, WM_MDIGETACTIVE, 0, 0)), container);
  EXPECT_EQ(DocumentList::Current(), document);
  EXPECT_EQ(DocumentState.ActiveEditor, document->Editor);
  for (int command : {CmdCompile, CmdCheckSyntax, CmdCompilerOptions}) {
    EXPECT_TRUE(IsGreyed(command)) << "command " << command;
  }
  EXPECT_FALSE(IsGreyed(CmdSave));
  // The lists still show the kept document.
  EXPECT_EQ(ToolkitTest::GadgetItems(BrowserList), (std::vector<std::string>{"kept"}));
  EXPECT_EQ(ToolkitTest::GadgetItems(OutputList), (std::vector<std::string>{"kept.c: note"}));

  Activate(document->ChildWindow);
  for (int command : {CmdCompile, CmdCheckSyntax, CmdCompilerOptions}) EXPECT_FALSE(IsGreyed(command));
}

TEST_F(PanelActiveDocument, NonCSourceKeepsTheBrowserListEmptyAndClosingTheLastDocumentEmptiesBoth) {
  SourceDocument* text = Open("notes.txt", "int looks_like(void)\r\n{\r\n}\r\n");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->ProcedureCount, 0);
  EXPECT_TRUE(ToolkitTest::GadgetItems(BrowserList).empty());
  Command(CmdRefresh);
  EXPECT_TRUE(ToolkitTest::GadgetItems(BrowserList).empty());

  SourceDocument* source = Open("last.c", "int last(void)\r\n{\r\n}\r\n");
  AddOutputLine("last.c: note");
  ASSERT_EQ(ToolkitTest::GadgetItems(BrowserList).size(), 1u);
  DocumentsTest::CloseAllDocuments();
  (void)source;
  EXPECT_TRUE(ToolkitTest::GadgetItems(BrowserList).empty());
  EXPECT_TRUE(ToolkitTest::GadgetItems(OutputList).empty());
  EXPECT_TRUE(IsGreyed(CmdSave));
}

// ---- after a close ----

// Holds back the activation messages of document windows, as when the MDI
// client does not get to activate the window that follows a closed one:
// WM_CHILDACTIVATE (through which it makes a child its active one) and
// WM_MDIACTIVATE never reach them.
class HeldActivation {
 public:
  void Hold(HWND window) {
    held.push_back({window, reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC))});
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Procedure));
  }
  ~HeldActivation() {
    for (const auto& [window, procedure] : held) {
      if (IsWindow(window)) SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
    }
    held.clear();
  }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CHILDACTIVATE || message == WM_MDIACTIVATE) return 0;
    for (const auto& [heldWindow, procedure] : held) {
      if (heldWindow == window) return CallWindowProcA(procedure, window, message, wParam, lParam);
    }
    return DefMDIChildProcA(window, message, wParam, lParam);
  }
  static inline std::vector<std::pair<HWND, WNDPROC>> held;
};

// The MDI window in front: the topmost shown child of the MDI client.
HWND WindowInFront() {
  for (HWND child = GetWindow(Frame.MdiClient, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (IsWindowVisible(child)) return child;
  }
  return nullptr;
}

TEST_F(PanelActiveDocument, AfterACloseThePanelsAndCommandsFollowTheWindowInFrontOrShowNothing) {
  struct Case {
    const char* Name;
    bool Maximised;
    bool Held;  // the activation messages held back
  };
  const Case cases[] = {
      {"restored", false, false},
      {"maximised", true, false},
      {"restored, activation held back", false, true},
      {"maximised, activation held back", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    SourceDocument* a = Open("a.c", "int alpha(void)\r\n{\r\n}\r\n");
    AddOutputLine("a.c: one");
    SourceDocument* b = Open("b.c", "int beta(void)\r\n{\r\n}\r\n");
    AddOutputLine("b.c: two");
    SourceDocument* text = Open("c.txt", "int gamma(void)\r\n{\r\n}\r\n");
    AddOutputLine("c.txt: three");
    ASSERT_TRUE(a && b && text);
    // a in front, then c.txt, then b; in the document list a comes before b.
    Activate(a->ChildWindow);
    if (c.Maximised) SendMessageA(Frame.MdiClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(a->ChildWindow), 0);

    {
      HeldActivation held;
      if (c.Held) {
        held.Hold(b->ChildWindow);
        held.Hold(text->ChildWindow);
      }
      // Closing a: the MDI client brings c.txt forward. Checked as soon as
      // the command returns, before any other message is handled.
      SendMessageA(Frame.Window, WM_COMMAND, MAKEWPARAM(CmdClose, 0), 0);
      ASSERT_EQ(DocumentList::Count(), 2);
      ASSERT_EQ(WindowInFront(), text->ChildWindow);
      EXPECT_EQ(IsZoomed(text->ChildWindow) != 0, c.Maximised);
      EXPECT_EQ(DocumentList::Current(), text);
      EXPECT_EQ(DocumentState.ActiveEditor, text->Editor);
      EXPECT_TRUE(ToolkitTest::GadgetItems(BrowserList).empty()) << "a text file lists no procedures";
      EXPECT_EQ(ToolkitTest::GadgetItems(OutputList), (std::vector<std::string>{"c.txt: three"}));
      EXPECT_FALSE(IsGreyed(CmdSave));
      EXPECT_TRUE(IsGreyed(CmdCompile)) << "not a C source";

      // Closing c.txt: b is left, a C source.
      SendMessageA(Frame.Window, WM_COMMAND, MAKEWPARAM(CmdClose, 0), 0);
      ASSERT_EQ(WindowInFront(), b->ChildWindow);
      EXPECT_EQ(DocumentList::Current(), b);
      EXPECT_EQ(ToolkitTest::GadgetItems(BrowserList), (std::vector<std::string>{"beta"}));
      EXPECT_EQ(ToolkitTest::GadgetItems(OutputList), (std::vector<std::string>{"b.c: two"}));
      EXPECT_FALSE(IsGreyed(CmdCompile));
    }

    // Closing the last one: nothing is shown and the document commands are greyed.
    Activate(b->ChildWindow);
    SendMessageA(Frame.Window, WM_COMMAND, MAKEWPARAM(CmdClose, 0), 0);
    EXPECT_EQ(DocumentList::Count(), 0);
    EXPECT_TRUE(ToolkitTest::GadgetItems(BrowserList).empty());
    EXPECT_TRUE(ToolkitTest::GadgetItems(OutputList).empty());
    EXPECT_TRUE(IsGreyed(CmdSave));
    DocumentsTest::CloseAllDocuments();
  }
}

// ---- the browser list and its jump ----

// A C file of 300 lines: a marker at line 2, a function whose body holds a
// marker, a prototype and a struct that are not listed, and the function
// "target" whose name is on line 120.
std::string BrowserFixture() {
  std::string text;
  auto line = [&](const std::string& content) { text += content + "\r\n"; };
  line("/* browser fixture */");
  line("");
  line("//-   Setup  ");
  line("int first(int a, int b)");
  line("{");
  line("  //- Inside first");
  line("  return a + b;");
  line("}");
  line("int prototype(void);");
  line("struct S { int a; };");
  while (text.size() && std::count(text.begin(), text.end(), '\n') < 120) line("/* filler */");
  line("static int target(void)");  // line 120
  line("{");
  line("  return 0;");
  line("}");
  line("//- Tail");
  while (std::count(text.begin(), text.end(), '\n') < 300) line("");
  return text;
}

TEST_F(PanelActiveDocument, BrowserListsEntriesInScanOrderAndAClickJumpsToTheLine) {
  SourceDocument* document = Open("browse.c", BrowserFixture());
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(ToolkitTest::GadgetItems(BrowserList),
            (std::vector<std::string>{"> Setup", "> Inside first", "first", "target", "> Tail"}));
  ASSERT_EQ(document->ProcedureCount, 5);
  EXPECT_EQ(document->Procedures[0].Line, 2);
  EXPECT_EQ(document->Procedures[2].Line, 3);
  ASSERT_EQ(document->Procedures[3].Line, 120);

  // The editor must be short enough to scroll: 300 lines do not fit.
  HWND editor = document->Editor;
  ASSERT_EQ(SendMessageA(editor, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
  ASSERT_TRUE(ToolkitTest::BringToFront(Frame.Window));

  // A real click on the entry "target", routed through the event loop.
  HWND list = Ui::GadgetHandle(BrowserList);
  RECT item;
  ASSERT_NE(SendMessageA(list, LB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&item)), LB_ERR);
  ToolkitTest::ClickAt(list, (item.left + item.right) / 2, (item.top + item.bottom) / 2);
  ASSERT_TRUE(RunLoopUntil([&] { return SendMessageA(editor, EM_GETFIRSTVISIBLELINE, 0, 0) == 120; }))
      << "first visible line " << SendMessageA(editor, EM_GETFIRSTVISIBLELINE, 0, 0);
  const auto lineStart = static_cast<LONG>(SendMessageA(editor, EM_LINEINDEX, 120, 0));
  const CHARRANGE caret = DocumentsTest::Selection(editor);
  EXPECT_EQ(caret.cpMin, lineStart);
  EXPECT_EQ(caret.cpMax, lineStart);
  EXPECT_EQ(GetFocus(), editor);
  EXPECT_EQ(StatusText(), "\tLine: 120   Column: 0");

  // Back up: the marker on line 2, chosen by selection change from the loop.
  Ui::SetSelectedIndex(BrowserList, 0);
  SendMessageA(PanelWindow(BrowserPanel), WM_COMMAND, MAKEWPARAM(BrowserList, LBN_SELCHANGE),
               reinterpret_cast<LPARAM>(list));
  ASSERT_TRUE(RunLoopUntil([&] { return SendMessageA(editor, EM_GETFIRSTVISIBLELINE, 0, 0) == 2; }));
  EXPECT_EQ(DocumentsTest::Selection(editor).cpMin, SendMessageA(editor, EM_LINEINDEX, 2, 0));
}

}  // namespace
