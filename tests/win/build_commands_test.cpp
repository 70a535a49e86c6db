// Check Syntax and Compile as the user gives them: F9 and F5 while an editor
// has the focus, the toolbar buttons and the menu items, and none of them
// for a document that is not a C source.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ToolkitTestSupport.h"
#include "build/CompilerMessages.h"
#include "build_test_support.h"
#include "core/Frame.h"
#include "documents_test_support.h"
#include "panels/Panels.h"
#include "panels_test_support.h"
#include "shell/Commands.h"

namespace {

using namespace BuildTest;

class BuildCommands : public BuildFixture {
 protected:
  // The frame in front with the keyboard focus in the active editor.
  void FocusEditor() { ASSERT_TRUE(DocumentsTest::FocusEditor(DocumentState.ActiveEditor)); }
};

enum class Via { Key, Toolbar, Menu };

void Give(int command, Via via) {
  switch (via) {
    case Via::Key:
      ToolkitTest::PressKey(command == CmdCompile ? VK_F5 : VK_F9);
      break;
    case Via::Toolbar:
      SendMessageA(Frame.Window, WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), reinterpret_cast<LPARAM>(Frame.Toolbar));
      break;
    case Via::Menu:
      SendMessageA(Frame.Window, WM_COMMAND, MAKEWPARAM(command, 0), 0);
      break;
  }
}

TEST_F(BuildCommands, KeysButtonsAndMenuStartTheBuildOfACSource) {
  BuildOptions options;
  options.DescFile = "Lib.desc";
  ASSERT_NE(OpenSource("util.c", "int x;\r\n", options), nullptr);
  struct Row {
    const char* name;
    int command;
    Via via;
  };
  const Row rows[] = {
      {"F9", CmdCheckSyntax, Via::Key},        {"F5", CmdCompile, Via::Key},
      {"button Check syntax", CmdCheckSyntax, Via::Toolbar}, {"button Compile", CmdCompile, Via::Toolbar},
      {"menu Check Syntax", CmdCheckSyntax, Via::Menu},      {"menu Compile", CmdCompile, Via::Menu},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    DeleteFileA((Tools() + "Lcc.calls").c_str());
    FocusEditor();
    Give(row.command, row.via);
    // The compiler writes nothing, so a Compile ends at its first stage.
    ASSERT_TRUE(PanelsTest::RunLoopUntil([&] { return Calls("Lcc").size() == 1; }, 20000));
    ASSERT_TRUE(RunUntilBuildEnds());
    const std::vector<std::string>& arguments = Calls("Lcc")[0].Arguments;
    const bool checked = std::find(arguments.begin(), arguments.end(), "-check") != arguments.end();
    EXPECT_EQ(checked, row.command == CmdCheckSyntax);
    if (row.command == CmdCompile) {
      EXPECT_EQ(TakeBoxes(), (std::vector<SeenBox>{
                                 {"Zelvora - Compilation", "Failed to compile the file 'util.c'\rCompilation aborted!"}}));
    }
  }
}

// Once a build has ended the keys reach the editor again without a click:
// Ctrl+End moves its caret, Ctrl+Z takes back what was typed before. Also
// when the user clicked a message in the meantime, in whichever place the
// Compiler Output lives.
TEST_F(BuildCommands, AfterTheBuildTheKeysReachTheEditor) {
  BuildOptions options;
  options.DescFile = "Lib.desc";
  const std::string text = "int x;\r\nint y;\r\n";
  SourceDocument* document = OpenSource("util.c", text, options);
  ASSERT_NE(document, nullptr);
  const std::string shown = DocumentsTest::EditorText(document->Editor);
  ASSERT_TRUE(PanelsTest::PlaceFrame(800, 600));
  struct Row {
    const char* name;
    WORD key;
    int outputMode;
    bool clickAMessage;  // while the build runs
  };
  const Row rows[] = {
      {"F9", VK_F9, Docked, false},
      {"F5, failing", VK_F5, Docked, false},
      {"F9, a message clicked in the docked list", VK_F9, Docked, true},
      {"F5, a message clicked in the MDI window", VK_F5, MdiWindow, true},
      {"F9, a message clicked in the tool window", VK_F9, ToolWindow, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SetPanelMode(OutputPanel, row.outputMode);
    ShowDocument(document);
    DeleteFileA((Tools() + "Lcc.calls").c_str());
    DeleteFileA((root + "release").c_str());
    Plan("Lcc", {"* waitfor " + root + "release"});
    AddOutputLine("older message");
    FocusEditor();
    ASSERT_TRUE(ToolkitTest::PressKeyAndWait(VK_HOME, ShortcutControl));
    ASSERT_TRUE(ToolkitTest::PressKeyAndWait('Q'));
    ASSERT_NE(DocumentsTest::EditorText(document->Editor), shown);

    ToolkitTest::PressKey(row.key);
    ASSERT_TRUE(PanelsTest::RunLoopUntil([&] { return Calls("Lcc").size() == 1; }, 20000));
    if (row.clickAMessage) {
      // The panel's MDI window stands behind the document's: uncovered, as
      // the user would bring it forward, without activating it.
      if (HWND container = Panels[OutputPanel].Container)
        SetWindowPos(container, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      ClickOutputItem(0);
      ASSERT_TRUE(PanelsTest::RunLoopUntil([] { return GetFocus() == Ui::GadgetHandle(OutputList); }, 5000));
    }
    ASSERT_TRUE(DocumentsTest::WriteBytes(root + "release", ""));
    ASSERT_TRUE(RunUntilBuildEnds());
    if (row.key == VK_F5) {
      EXPECT_EQ(TakeBoxes(), (std::vector<SeenBox>{
                                 {"Zelvora - Compilation", "Failed to compile the file 'util.c'\rCompilation aborted!"}}));
    }

    EXPECT_EQ(DocumentList::Current(), document);
    EXPECT_TRUE(PanelsTest::RunLoopUntil([&] { return GetFocus() == document->Editor; }, 2000));
    ASSERT_TRUE(ToolkitTest::PressKeyAndWait(VK_END, ShortcutControl));
    // The text ends with a line break: its end is the start of the empty last line.
    const LRESULT lastLine = SendMessageA(document->Editor, EM_GETLINECOUNT, 0, 0) - 1;
    const LONG end = static_cast<LONG>(SendMessageA(document->Editor, EM_LINEINDEX, static_cast<WPARAM>(lastLine), 0));
    EXPECT_EQ(DocumentsTest::Selection(document->Editor).cpMin, end);
    ASSERT_TRUE(ToolkitTest::PressKeyAndWait('Z', ShortcutControl));
    EXPECT_EQ(DocumentsTest::EditorText(document->Editor), shown);
  }
}

TEST_F(BuildCommands, NotForADocumentThatIsNoCSource) {
  SourceDocument* notes = OpenSource("notes.txt", "");
  ASSERT_NE(notes, nullptr);
  EXPECT_TRUE(PanelsTest::IsGreyed(CmdCompile));
  EXPECT_TRUE(PanelsTest::IsGreyed(CmdCheckSyntax));
  FocusEditor();
  ToolkitTest::PressKey(VK_F9);
  ToolkitTest::PressKey(VK_F5);
  // A letter typed after the two keys shows that they have been handled.
  ToolkitTest::PressKey('X');
  ASSERT_TRUE(PanelsTest::RunLoopUntil([&] { return !DocumentsTest::EditorText(notes->Editor).empty(); }, 5000));
  EXPECT_FALSE(BuildJob.SyntaxCheckRunning || BuildJob.CompileRunning);
  EXPECT_EQ(Calls("Lcc").size(), 0u);
}

}  // namespace
