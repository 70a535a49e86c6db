// Tab stops, block indent and outdent, and auto-indent on Return, typed with
// real keys into an editor.
#include <gtest/gtest.h>

#include <string>

#include "editor_test_support.h"

namespace {

using namespace EditorTest;

class EditorIndent : public EditorFixture {
 protected:
  // Undoes until the text is `wanted` or nothing changes any more.
  bool UndoBackTo(const std::string& wanted) {
    for (int i = 0; i < 10 && Text() != wanted; ++i) {
      const std::string before = Text();
      SendMessageA(editor, EM_UNDO, 0, 0);
      if (Text() == before) break;
    }
    return Text() == wanted;
  }
};

TEST_F(EditorIndent, TabMovesToTheNextTwoColumnStopWithBlanks) {
  struct Case {
    const char* Text;
    int SelStart, SelEnd;
    const char* Expected;
    int Caret;
  };
  const Case cases[] = {
      {"int", 0, 0, "  int", 2},
      {"abcdef", 3, 3, "abc def", 4},
      {"abcdef", 1, 4, "a ef", 2},   // a selection within the line is replaced
      {"abcdef", 2, 5, "ab  f", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text + std::string(" at ") + std::to_string(c.SelStart));
    Open("tab.c", c.Text);
    SetSelection(editor, c.SelStart, c.SelEnd);
    Press(VK_TAB);
    EXPECT_EQ(Text(), c.Expected);  // and never a tab character
    EXPECT_EQ(Selection().cpMin, c.Caret);
    EXPECT_EQ(Selection().cpMax, c.Caret);
    SendMessageA(editor, EM_SETMODIFY, FALSE, 0);
    CloseDocument(DocumentList::Current());
  }
}

TEST_F(EditorIndent, SingleLineTabIsNotUndoneButTheTypingAfterItIs) {
  Open("undo.c", "x");
  SetSelection(editor, 1, 1);
  Press(VK_TAB);
  Type("y");
  ASSERT_EQ(Text(), "x y");
  SendMessageA(editor, EM_UNDO, 0, 0);
  EXPECT_EQ(Text(), "x ");
  // Nothing more to take back: the blank of the Tab stays.
  SendMessageA(editor, EM_UNDO, 0, 0);
  EXPECT_EQ(Text(), "x ");
}

TEST_F(EditorIndent, BlockIndentAndOutdentOfThreeLinesAreUndoable) {
  const std::string original = "a\rb\rc\rd";
  Open("block.c", "a\r\nb\r\nc\r\nd");
  SetSelection(editor, 0, 5);  // into line 2
  Press(VK_TAB);
  EXPECT_EQ(Text(), "  a\r  b\r  c\rd");
  EXPECT_EQ(Selection().cpMin, 0);
  EXPECT_EQ(Selection().cpMax, 11);

  Press(VK_TAB, ShortcutShift);
  EXPECT_EQ(Text(), original);
  EXPECT_EQ(Selection().cpMax, 5);

  SetSelection(editor, 0, 5);
  Press(VK_TAB);
  ASSERT_EQ(Text(), "  a\r  b\r  c\rd");
  EXPECT_TRUE(UndoBackTo(original));
}

TEST_F(EditorIndent, OutdentTakesTwoBlanksOneBlankOrNothing) {
  // The last line is one blank at the very end of the text; an empty line
  // stands in between.
  Open("outdent.c", " a\r\nb\r\n\r\n   c\r\n ");
  SetSelection(editor, 1, -1);
  const LONG end = Selection().cpMax;
  Press(VK_TAB, ShortcutShift);
  EXPECT_EQ(Text(), "a\rb\r\r c\r");
  // The selection keeps its start and loses the four removed blanks.
  const CHARRANGE selection = Selection();
  EXPECT_EQ(selection.cpMin, 1);
  EXPECT_EQ(selection.cpMax, end - 4);
}

TEST_F(EditorIndent, SelectionEndingAtALineStartLeavesThatLineAlone) {
  std::string bytes;
  for (int i = 0; i < 10; ++i) bytes += "l" + std::to_string(i) + "\r\n";
  Open("lines.c", bytes);
  // Every line is three characters in the control ("lN" and its break).
  SetSelection(editor, 4 * 3 + 1, 7 * 3);
  Press(VK_TAB);
  const std::string text = Text();
  EXPECT_EQ(text.substr(0, 12), "l0\rl1\rl2\rl3\r");
  EXPECT_EQ(text.substr(12, 15), "  l4\r  l5\r  l6\r");
  EXPECT_EQ(text.substr(27, 3), "l7\r");
}

TEST_F(EditorIndent, ReturnStartsTheNewLineWithTheBlanksLeftOfTheCaret) {
  struct Case {
    const char* Text;
    int Caret;
    const char* Expected;
    int CaretAfter;
  };
  const Case cases[] = {
      {"    foo", 0, "\r    foo", 1},        // column 0: a plain line break
      {"    foo(", 8, "    foo(\r    ", 13},
      {"    foo", 2, "  \r    foo", 5},      // two blanks copied, two moved down
      {"x", 1, "x\r", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text + std::string(" at ") + std::to_string(c.Caret));
    Open("return.c", c.Text);
    SetSelection(editor, c.Caret, c.Caret);
    Press(VK_RETURN);
    EXPECT_EQ(Text(), c.Expected);
    EXPECT_EQ(Selection().cpMin, c.CaretAfter);
    EXPECT_EQ(Selection().cpMax, c.CaretAfter);
    SendMessageA(editor, EM_SETMODIFY, FALSE, 0);
    CloseDocument(DocumentList::Current());
  }
}

TEST_F(EditorIndent, ReturnColoursTheLineItLeavesAndTheNewLine) {
  Open("colour.c", "  int");
  ResetColours(editor);
  SetSelection(editor, 5, 5);
  Press(VK_RETURN);
  Type("char");
  Press(VK_RETURN);
  ASSERT_EQ(Text(), "  int\r  char\r  ");
  EXPECT_EQ(Colours(0, 5), "..kkk");
  EXPECT_EQ(Colours(6, 12), "..kkkk");
}

}  // namespace
