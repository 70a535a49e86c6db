// The frame's commands as a user gives them: which commands are available for
// which document, the save question on Close and on Quit, the order in which
// Close All visits the windows, shortcuts that reach the frame while an editor
// has the focus, and Paste going through the Paste command.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <string>
#include <vector>

#include "ToolkitTestSupport.h"
#include "documents_test_support.h"
#include "settings/AppSettings.h"
#include "shell/Commands.h"
#include "shell/Frame.h"
#include "shell/Program.h"

namespace {

using namespace DocumentsTest;

class FrameCommands : public testing::Test {
 protected:
  void SetUp() override {
    EnsureStarted();
    CloseAllDocuments();
    OpenFiles::Clear();
    Program.QuitRequested = false;
    folder = MakeScratchFolder();
  }
  void TearDown() override {
    CloseAllDocuments();
    OpenFiles::Clear();
    Program.QuitRequested = false;
    RemoveFolder(folder);
  }

  SourceDocument* Open(const std::string& name, const std::string& bytes) {
    EXPECT_TRUE(WriteBytes(folder + name, bytes));
    OpenDocument(folder + name);
    return DocumentList::Current();
  }

  static void Modify(SourceDocument* document) {
    SendMessageA(document->Editor, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("x"));
  }

  static void Command(int command) {
    SendMessageA(Frame.Window, WM_COMMAND, MAKEWPARAM(command, 0), 0);
  }

  static bool MenuEnabled(int command) {
    return (GetMenuState(Commands::MenuBar(), static_cast<UINT>(command), MF_BYCOMMAND) &
            MF_GRAYED) == 0;
  }
  static bool ButtonEnabled(int command) {
    return SendMessageA(Frame.Toolbar, TB_ISBUTTONENABLED, static_cast<WPARAM>(command), 0) != 0;
  }

  std::string Question(const std::string& name) {
    return "Do you want to save the changes in '" + name + "' ?";
  }

  std::string folder;
};

TEST_F(FrameCommands, CommandStateFollowsTheActiveDocument) {
  ActivateDocument();
  const int documentCommands[] = {CmdSave, CmdSaveAs, CmdClose, CmdCloseAll, CmdUndo, CmdRedo,
                                  CmdCut,  CmdCopy,   CmdPaste, CmdRefresh, CmdFindReplace,
                                  CmdFindNext};
  for (int command : documentCommands) EXPECT_FALSE(MenuEnabled(command)) << command;
  for (int command : {CmdCompile, CmdCheckSyntax, CmdCompilerOptions}) {
    EXPECT_FALSE(MenuEnabled(command)) << command;
  }
  for (int command : {CmdNew, CmdOpen, CmdPreferences, CmdQuit, CmdGoto}) {
    EXPECT_TRUE(MenuEnabled(command)) << command;
  }
  // The toolbar offers only New, Open and the three arrangements.
  for (int command : {CmdNew, CmdOpen, CmdTileVertically, CmdTileHorizontally, CmdCascade}) {
    EXPECT_TRUE(ButtonEnabled(command)) << command;
  }
  for (int command : {CmdSave, CmdClose, CmdUndo, CmdRedo, CmdCut, CmdCopy, CmdPaste, CmdRefresh,
                      CmdFindReplace, CmdCompilerOptions, CmdCheckSyntax, CmdCompile}) {
    EXPECT_FALSE(ButtonEnabled(command)) << command;
  }

  Open("notes.txt", "plain\r\n");
  for (int command : documentCommands) EXPECT_TRUE(MenuEnabled(command)) << command;
  EXPECT_TRUE(ButtonEnabled(CmdFindReplace));
  for (int command : {CmdCompile, CmdCheckSyntax, CmdCompilerOptions}) {
    EXPECT_FALSE(MenuEnabled(command)) << command;
    EXPECT_FALSE(ButtonEnabled(command)) << command;
  }

  Open("LIB.H", "int f(void);\r\n");
  for (int command : {CmdCompile, CmdCheckSyntax, CmdCompilerOptions}) {
    EXPECT_TRUE(MenuEnabled(command)) << command;
    EXPECT_TRUE(ButtonEnabled(command)) << command;
  }
}

TEST_F(FrameCommands, CloseAsksAboutUnsavedChangesAndFollowsTheAnswer) {
  SourceDocument* document = Open("a.c", "int a;\r\n");
  Modify(document);

  auto answerer = AnswerDialogs({{IDCANCEL, ""}});
  Command(CmdClose);
  std::vector<SeenDialog> seen = Finish(answerer);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].Title, "Zelvora");
  EXPECT_EQ(seen[0].Text, Question("a.c"));
  EXPECT_EQ(DocumentList::Count(), 1) << "Cancel keeps the document";

  answerer = AnswerDialogs({{IDNO, ""}});
  Command(CmdClose);
  seen = Finish(answerer);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].Text, Question("a.c"));
  EXPECT_EQ(DocumentList::Count(), 0) << "No closes without saving";
  EXPECT_EQ(ReadBytes(folder + "a.c"), "int a;\r\n");

  document = Open("a.c", "int a;\r\n");
  Modify(document);
  answerer = AnswerDialogs({{IDYES, ""}});
  Command(CmdClose);
  seen = Finish(answerer);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].Text, Question("a.c"));
  EXPECT_EQ(DocumentList::Count(), 0) << "Yes saves, then closes";
  EXPECT_EQ(ReadBytes(folder + "a.c"), "xint a;\r\n");

  // An unmodified document closes without a question.
  Open("b.c", "int b;\r\n");
  Command(CmdClose);
  EXPECT_EQ(DocumentList::Count(), 0);
}

TEST_F(FrameCommands, QuitAsksTheTopmostFirstAndKeepsWhatWasCancelled) {
  SourceDocument* first = Open("first.c", "int a;\r\n");
  Modify(first);
  SourceDocument* second = Open("second.c", "int b;\r\n");
  Modify(second);

  auto answerer = AnswerDialogs({{IDCANCEL, ""}, {IDNO, ""}});
  Command(CmdQuit);
  std::vector<SeenDialog> seen = Finish(answerer);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].Text, Question("second.c"));
  EXPECT_EQ(seen[1].Text, Question("first.c"));
  EXPECT_FALSE(Program.QuitRequested) << "a document is still open";
  ASSERT_EQ(DocumentList::Count(), 1);
  EXPECT_EQ(DocumentList::Current()->Name, "second.c");
  // The closed document is listed for the next start.
  ASSERT_EQ(OpenFileList.Count, 1);
  EXPECT_EQ(OpenFileList.Paths[0], folder + "first.c");
}

TEST_F(FrameCommands, CloseAllVisitsTheWindowsInStackingOrder) {
  Open("a.c", "");
  SourceDocument* b = Open("b.c", "");
  Open("c.c", "");
  Open("d.txt", "");
  // Activating b puts it on top: then d, c and a as they were opened.
  SendMessageA(Frame.MdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(b->ChildWindow), 0);
  OpenFiles::Append("stale entry");
  Command(CmdCloseAll);
  EXPECT_EQ(DocumentList::Count(), 0);
  ASSERT_EQ(OpenFileList.Count, 4);
  const char* expected[] = {"b.c", "d.txt", "c.c", "a.c"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(OpenFileList.Paths[i], folder + expected[i]) << i;
}

TEST_F(FrameCommands, QuitRecordsWhetherTheActiveDocumentWasMaximised) {
  SourceDocument* document = Open("max.c", "");
  SendMessageA(Frame.MdiClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(document->ChildWindow), 0);
  Command(CmdQuit);
  EXPECT_TRUE(Program.QuitRequested);
  EXPECT_EQ(AppSettings.IsChildMaximized, 1);

  Program.QuitRequested = false;
  Open("plain.c", "");
  Command(CmdQuit);
  EXPECT_TRUE(Program.QuitRequested);
  EXPECT_EQ(AppSettings.IsChildMaximized, 0);
}

class FrameShortcuts : public FrameCommands {
 protected:
  // The frame in front with the keyboard focus in the active editor.
  void FocusEditor() {
    ASSERT_TRUE(ToolkitTest::BringToFront(Frame.Window));
    SetFocus(DocumentState.ActiveEditor);
    ASSERT_TRUE(ToolkitTest::PumpUntil([] { return GetFocus() == DocumentState.ActiveEditor; }));
  }
};

TEST_F(FrameShortcuts, ShortcutsReachTheFrameWhileAnEditorHasTheFocus) {
  Open("keys.c", "int x;\r\n");
  FocusEditor();
  // Ctrl+W runs Close: the unmodified document closes.
  ToolkitTest::PressKey('W', ShortcutControl);
  EXPECT_TRUE(ToolkitTest::PumpUntil([] { return DocumentList::Count() == 0; }));

  // Ctrl+N runs New.
  ToolkitTest::PressKey('N', ShortcutControl);
  EXPECT_TRUE(ToolkitTest::PumpUntil([] { return DocumentList::Count() == 1; }));
  EXPECT_EQ(DocumentList::Current()->Name, "Untitled");
}

TEST_F(FrameShortcuts, CtrlVPastesPlainTextThroughThePasteCommand) {
  SourceDocument* document = Open("paste.c", "");
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  const char text[] = "int pasted;";
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, sizeof text);
  std::memcpy(GlobalLock(memory), text, sizeof text);
  GlobalUnlock(memory);
  SetClipboardData(CF_TEXT, memory);
  CloseClipboard();

  FocusEditor();
  ToolkitTest::PressKey('V', ShortcutControl);
  ASSERT_TRUE(ToolkitTest::PumpUntil([&] { return EditorText(document->Editor) == text; }));
  // The Paste command recolours the whole text afterwards; the control's own
  // paste would have left "int" black.
  EXPECT_EQ(ColourMap(document->Editor, 0, 4), "kkk.");
}

}  // namespace
