// The frame's commands as a user gives them: which commands are available for
// which document, the save question on Close and on Quit, the order in which
// Close All visits the windows, shortcuts that reach the frame while an editor
// has the focus, and Paste going through the Paste command.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ToolkitTestSupport.h"
#include "core/Frame.h"
#include "core/Program.h"
#include "documents_test_support.h"
#include "panels/Panels.h"
#include "settings/AppSettings.h"
#include "shell/Commands.h"
#include "shell/FrameWindow.h"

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

TEST_F(FrameCommands, OpenShowsItsDialogInTheActiveFolderAndRemembersTheFilter) {
  ASSERT_TRUE(WriteBytes(folder + "first.h", "int h;\r\n"));
  const std::string sub = folder + "sub\\";
  ASSERT_TRUE(CreateDirectoryA(sub.c_str(), nullptr));
  ASSERT_TRUE(WriteBytes(sub + "second.c", "int c;\r\n"));

  // The first filter at first; the one chosen is remembered.
  auto answerer = AnswerDialogs({{IDOK, folder + "first.h", 1}});
  Command(CmdOpen);
  std::vector<SeenDialog> seen = Finish(answerer);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].Title, "Open File...");
  EXPECT_EQ(seen[0].Filter, 0);
  ASSERT_EQ(DocumentList::Count(), 1);
  EXPECT_EQ(DocumentList::Current()->Name, "first.h");
  EXPECT_EQ(DocumentState.LastPatternIndex, 1);

  // Next time in the folder of the document activated last (not the one the
  // dialog was last used in), with the remembered filter; cancelled.
  OpenDocument(sub + "second.c");
  answerer = AnswerDialogs({{IDCANCEL, ""}});
  Command(CmdOpen);
  seen = Finish(answerer);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].Title, "Open File...");
  EXPECT_EQ(seen[0].Folder, sub.substr(0, sub.size() - 1));
  EXPECT_EQ(seen[0].Filter, 1);
  EXPECT_EQ(DocumentList::Count(), 2);
  EXPECT_EQ(DocumentState.LastPatternIndex, -1);

  // After a cancelled dialog the first filter again.
  answerer = AnswerDialogs({{IDCANCEL, ""}});
  Command(CmdOpen);
  seen = Finish(answerer);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].Filter, 0);
}

TEST_F(FrameCommands, SaveOfAnUntitledDocumentAndSaveAsAskForANameThenRecolourAndRescan) {
  const std::string text = "int f(void)\r\n{\r\n}\r\n";
  struct Case {
    const char* Start;  // nullptr: a new document holding the text; else a file opened with it
    int Command;
    const char* Typed;
    int Filter;
    const char* Saved;
    const char* Colours;  // of "int" on line 0 afterwards
    bool WithBlock;       // a new document stores its options
  };
  const Case cases[] = {
      {nullptr, CmdSave, "made", 0, "made.c", "kkk", true},
      {"notes.txt", CmdSaveAs, "renamed.c", 2, "renamed.c", "kkk", false},
      {"code.c", CmdSaveAs, "code.txt", 2, "code.txt", "...", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Saved);
    SourceDocument* document = nullptr;
    if (c.Start) {
      document = Open(c.Start, text);
    } else {
      NewDocument();
      document = DocumentList::Current();
      SendMessageA(document->Editor, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
    }
    // The list as it stood: only a C source opened was scanned.
    const std::vector<std::string> before = ToolkitTest::GadgetItems(BrowserList);
    EXPECT_EQ(before.size(), c.Start && std::string(c.Start) == "code.c" ? 1u : 0u);

    auto answerer = AnswerDialogs({{IDOK, folder + c.Typed, c.Filter}});
    Command(c.Command);
    const std::vector<SeenDialog> seen = Finish(answerer);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Title, "Save File...");
    EXPECT_EQ(document->Name, c.Saved);
    EXPECT_EQ(WindowTitle(document->ChildWindow), c.Saved);
    EXPECT_EQ(ReadBytes(folder + c.Saved), c.WithBlock ? text + EmptyOptionBlock : text);
    EXPECT_EQ(ColourMap(document->Editor, 0, 3), c.Colours);
    // A C source is scanned again; a text file keeps the list it had.
    EXPECT_EQ(ToolkitTest::GadgetItems(BrowserList), document->IsCSource ? std::vector<std::string>{"f"} : before);
    CloseAllDocuments();
  }
}

TEST_F(FrameCommands, ClosingAModifiedUntitledDocumentWithYesAsksForAName) {
  NewDocument();
  SendMessageA(DocumentState.ActiveEditor, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("int a;"));

  // Yes, then a cancelled Save As: the document stays.
  auto answerer = AnswerDialogs({{IDYES, ""}, {IDCANCEL, ""}});
  Command(CmdClose);
  std::vector<SeenDialog> seen = Finish(answerer);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].Text, Question("Untitled"));
  EXPECT_EQ(seen[1].Title, "Save File...");
  EXPECT_EQ(DocumentList::Count(), 1);

  // Yes and a name: saved, then closed.
  answerer = AnswerDialogs({{IDYES, ""}, {IDOK, folder + "kept", 0}});
  Command(CmdClose);
  seen = Finish(answerer);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].Title, "Save File...");
  EXPECT_EQ(DocumentList::Count(), 0);
  EXPECT_EQ(ReadBytes(folder + "kept.c"), "int a;" + std::string(EmptyOptionBlock));
}

TEST_F(FrameCommands, CutAndPasteRecolourAndRescan) {
  struct Case {
    const char* Name;
    const char* Text;      // line 3 starts at character 16
    int From, To;          // the selection the command works on
    int Command;
    const char* Clipboard; // put there first, when given
    std::vector<std::string> Listed;
    const char* Line0;     // colours of "int" on line 0: only Paste recolours the whole text
  };
  const Case cases[] = {
      // The ";x" behind g's parameters keeps g out of the list until it is cut.
      {"cut.c", "int f(void)\r\n{\r\n}\r\nint g(void);x\r\n{\r\n}\r\n", 27, 29, CmdCut, nullptr,
       {"f", "g"}, "..."},
      {"paste.c", "int f(void)\r\n{\r\n}\r\n", 16, 16, CmdPaste, "int h(void)\r\n{\r\n}\r\n", {"f", "h"}, "kkk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    SourceDocument* document = Open(c.Name, c.Text);
    HWND editor = document->Editor;
    ASSERT_EQ(ToolkitTest::GadgetItems(BrowserList), std::vector<std::string>{"f"});
    // All black, to see what the command recolours.
    CHARFORMATA black = {};
    black.cbSize = sizeof black;
    black.dwMask = CFM_COLOR;
    SendMessageA(editor, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&black));
    const CHARRANGE selection = {c.From, c.To};
    SendMessageA(editor, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    if (c.Clipboard) PutOnClipboard(c.Clipboard);

    Command(c.Command);
    EXPECT_EQ(ToolkitTest::GadgetItems(BrowserList), c.Listed);
    EXPECT_EQ(ColourMap(editor, 16, 19), "kkk") << "the caret line";
    EXPECT_EQ(ColourMap(editor, 0, 3), c.Line0);
    CloseAllDocuments();
  }
}

// The frame's commands as they arrive, for a window procedure that notes
// them instead of running them.
std::vector<int>& CommandsSeen() {
  static std::vector<int> seen;
  return seen;
}

LRESULT CALLBACK NoteCommand(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && lParam == 0) {
    CommandsSeen().push_back(LOWORD(wParam));
    return 0;
  }
  return FrameWin::FrameWindowProc(window, message, wParam, lParam);
}

class FrameShortcuts : public FrameCommands {
 protected:
  // The frame in front with the keyboard focus in the active editor.
  void FocusEditor() { ASSERT_TRUE(DocumentsTest::FocusEditor(DocumentState.ActiveEditor)); }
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

// While a document window is maximised its system menu stands first in the
// menu bar, with separators whose id 0 is New's. Every shortcut must still
// follow its command's own state.
TEST_F(FrameShortcuts, EveryShortcutFollowsItsCommandStateAlsoWithAMaximisedDocument) {
  struct Key {
    WORD Vk;
    int Modifiers;
    int Command;
  };
  const Key keys[] = {
      {'N', ShortcutControl, CmdNew},    {'O', ShortcutControl, CmdOpen},   {'S', ShortcutControl, CmdSave},
      {'W', ShortcutControl, CmdClose},  {'Z', ShortcutControl, CmdUndo},   {'Y', ShortcutControl, CmdRedo},
      {'X', ShortcutControl, CmdCut},    {'C', ShortcutControl, CmdCopy},   {'V', ShortcutControl, CmdPaste},
      {'G', ShortcutControl, CmdGoto},   {'F', ShortcutControl, CmdFindReplace},
      {'R', ShortcutControl, CmdRefresh}, {VK_F3, 0, CmdFindNext},          {VK_F5, 0, CmdCompile},
      {VK_F9, 0, CmdCheckSyntax},
  };
  struct Setting {
    const char* Name;
    const char* Opened;      // maximised; nullptr: no document
    std::vector<int> Greyed;  // the commands whose keys must do nothing
  };
  const Setting settings[] = {
      {"a maximised C source", "max.c", {}},
      {"a maximised text file", "max.txt", {CmdCompile, CmdCheckSyntax}},
      {"no document", nullptr,
       {CmdSave, CmdClose, CmdUndo, CmdRedo, CmdCut, CmdCopy, CmdPaste, CmdRefresh, CmdFindReplace,
        CmdFindNext, CmdCompile, CmdCheckSyntax}},
  };
  for (const Setting& setting : settings) {
    SCOPED_TRACE(setting.Name);
    if (setting.Opened) {
      SourceDocument* document = Open(setting.Opened, "int x;\r\n");
      ASSERT_NE(document, nullptr);
      SendMessageA(Frame.MdiClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(document->ChildWindow), 0);
      ASSERT_TRUE(IsZoomed(document->ChildWindow));
      EXPECT_GT(GetMenuItemCount(Commands::MenuBar()), 4) << "the document's system menu in the menu bar";
      FocusEditor();
    } else {
      ASSERT_TRUE(ToolkitTest::BringToFront(Frame.Window));
    }

    // The commands that reach the frame are noted, not run.
    CommandsSeen().clear();
    const auto original = SetWindowLongPtrA(Frame.Window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(NoteCommand));
    for (const Key& key : keys) {
      CommandsSeen().clear();
      EXPECT_TRUE(ToolkitTest::PressKeyAndWait(key.Vk, key.Modifiers)) << "command " << key.Command;
      const bool greyed = std::find(setting.Greyed.begin(), setting.Greyed.end(), key.Command) != setting.Greyed.end();
      EXPECT_EQ(CommandsSeen(), greyed ? std::vector<int>{} : std::vector<int>{key.Command})
          << "command " << key.Command;
    }
    SetWindowLongPtrA(Frame.Window, GWLP_WNDPROC, original);
    CloseAllDocuments();
  }
}

TEST_F(FrameShortcuts, CtrlNOpensANewDocumentWhileTheActiveOneIsMaximised) {
  SourceDocument* document = Open("max.c", "int x;\r\n");
  SendMessageA(Frame.MdiClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(document->ChildWindow), 0);
  FocusEditor();
  ToolkitTest::PressKey('N', ShortcutControl);
  EXPECT_TRUE(ToolkitTest::PumpUntil([] { return DocumentList::Count() == 2; }));
  ASSERT_NE(DocumentList::Current(), nullptr);
  EXPECT_EQ(DocumentList::Current()->Name, "Untitled");
}

TEST_F(FrameShortcuts, CtrlVPastesPlainTextThroughThePasteCommand) {
  SourceDocument* document = Open("paste.c", "");
  const char text[] = "int pasted;";
  ASSERT_TRUE(PutOnClipboard(text));

  FocusEditor();
  ToolkitTest::PressKey('V', ShortcutControl);
  ASSERT_TRUE(ToolkitTest::PumpUntil([&] { return EditorText(document->Editor) == text; }));
  // The Paste command recolours the whole text afterwards; the control's own
  // paste would have left "int" black.
  EXPECT_EQ(ColourMap(document->Editor, 0, 4), "kkk.");
}

}  // namespace
