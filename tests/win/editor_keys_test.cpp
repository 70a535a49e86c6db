// Keys whose work the user sees beyond the caret line: Ctrl+Z and Ctrl+Y on
// typed text, and the Procedure Browser brought up to date when Up, Down,
// Backspace or Delete is released.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_test_support.h"
#include "panels/Panels.h"

namespace {

using namespace EditorTest;

class EditorKeys : public EditorFixture {};

TEST_F(EditorKeys, CtrlZAndCtrlYUndoAndRedoTheTyping) {
  Open("undo.c", "x;\r\n");
  SetSelection(editor, 2, 2);
  Type(" int y");
  ASSERT_EQ(Text(), "x; int y\r");
  Press('Z', ShortcutControl);
  EXPECT_EQ(Text(), "x;\r");
  Press('Y', ShortcutControl);
  EXPECT_EQ(Text(), "x; int y\r");
}

TEST_F(EditorKeys, BrowserIsRescannedWhenUpDownBackspaceOrDeleteIsReleased) {
  // The "x" behind g's parameters keeps g out of the list (line 3 starts at 16).
  const std::string text = "int f(void)\r\n{\r\n}\r\nint g(void)x\r\n{\r\n}\r\n";
  struct Case {
    const char* Name;
    WORD Key;
    int Caret;
    const char* AddedUnscanned;  // put at the end of the text first, with no scan
    std::vector<std::string> Listed;
  };
  const Case cases[] = {
      {"Up", VK_UP, 16, "int h(void) { }", {"f", "h"}},
      {"Down", VK_DOWN, 16, "int h(void) { }", {"f", "h"}},
      {"Backspace", VK_BACK, 28, nullptr, {"f", "g"}},  // behind the x
      {"Delete", VK_DELETE, 27, nullptr, {"f", "g"}},   // before the x
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Open("keys.c", text);
    ASSERT_EQ(ToolkitTest::GadgetItems(BrowserList), std::vector<std::string>{"f"});
    if (c.AddedUnscanned) {
      SetSelection(editor, -1, -1);
      SendMessageA(editor, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(c.AddedUnscanned));
      ASSERT_EQ(ToolkitTest::GadgetItems(BrowserList), std::vector<std::string>{"f"});
    }
    SetSelection(editor, c.Caret, c.Caret);
    Press(c.Key);
    EXPECT_EQ(ToolkitTest::GadgetItems(BrowserList), c.Listed);
    DocumentsTest::CloseAllDocuments();
  }
}

}  // namespace
