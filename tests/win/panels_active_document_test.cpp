// The panels follow the active document: switching documents swaps both
// lists and the status line; a panel container activated in the MDI area
// keeps the document and greys the C commands. The Procedure Browser lists a
// C file's functions and markers and jumps to an entry clicked with the mouse.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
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
