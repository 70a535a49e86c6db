// Check Syntax and Compile as the user gives them: F9 and F5 while an editor
// has the focus, the toolbar buttons and the menu items, and none of them
// for a document that is not a C source.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ToolkitTestSupport.h"
#include "build_test_support.h"
#include "core/Frame.h"
#include "documents_test_support.h"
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
