// The caret line recoloured while the user types: keywords as typed, the
// line of a multi-line selection's start only, an open block comment, a
// removed '/' of a line comment, Shift with an arrow, and the traces the
// colouring must not leave (modified flag, selection, undo, event mask).
#include <gtest/gtest.h>

#include <string>

#include "csyntax/CaretLineColouring.h"
#include "editor_test_support.h"

namespace {

using namespace EditorTest;

class EditorColouring : public EditorFixture {};

TEST_F(EditorColouring, TypedKeywordIsRedInACSourceAndBlackInATextFile) {
  struct Case {
    const char* Name;
    const char* Expected;
  };
  for (const Case& c : {Case{"typed.c", "kkk"}, Case{"typed.txt", "..."}}) {
    SCOPED_TRACE(c.Name);
    Open(c.Name, "");
    Type("int ");
    ASSERT_EQ(Text(), "int ");
    EXPECT_EQ(Colours(0, 3), c.Expected);
    EXPECT_TRUE(DocumentsTest::IsModified(editor));
    // The typing is all the undo history holds.
    SendMessageA(editor, EM_UNDO, 0, 0);
    EXPECT_EQ(Text(), "");
    SendMessageA(editor, EM_SETMODIFY, FALSE, 0);
    CloseDocument(DocumentList::Current());
  }
}

TEST_F(EditorColouring, OneUndoRemovesTheTypingInAModifiedDocument) {
  Open("undo.c", "x;\r\n");
  SendMessageA(editor, EM_SETMODIFY, TRUE, 0);
  SetSelection(editor, 3, 3);
  Type("int ");
  ASSERT_EQ(Text(), "x;\rint ");
  ASSERT_EQ(Colours(3, 6), "kkk");
  EXPECT_TRUE(DocumentsTest::IsModified(editor));
  // Without the undo suspension the first undo would only take the colour back.
  SendMessageA(editor, EM_UNDO, 0, 0);
  EXPECT_EQ(Text(), "x;\r");
}

TEST_F(EditorColouring, OnlyTheLineOfTheSelectionStartIsRecolouredAndNothingElseChanges) {
  Open("select.c", "int a; int\r\nint b;\r\n");
  ResetColours(editor);
  SendMessageA(editor, EM_SETMODIFY, FALSE, 0);
  SendMessageA(editor, EM_SETEVENTMASK, 0, 0);
  SetSelection(editor, 4, 15);  // from line 0 into line 1
  const LRESULT couldUndo = SendMessageA(editor, EM_CANUNDO, 0, 0);

  ColourCaretLine();

  EXPECT_EQ(Selection().cpMin, 4);
  EXPECT_EQ(Selection().cpMax, 15);
  EXPECT_FALSE(DocumentsTest::IsModified(editor));
  EXPECT_EQ(SendMessageA(editor, EM_GETEVENTMASK, 0, 0), 0xB0000);
  EXPECT_EQ(SendMessageA(editor, EM_CANUNDO, 0, 0), couldUndo);
  EXPECT_EQ(GetFocus(), editor);
  EXPECT_TRUE(IsWindowEnabled(editor));
  EXPECT_EQ(Colours(0, 10), "kkk....kkk");
  EXPECT_EQ(Colours(11, 17), "......");
}

TEST_F(EditorColouring, CaretLineIsScannedAsIfItBeganOutsideAnyComment) {
  struct Case {
    const char* Line;
    const char* Expected;
  };
  const Case cases[] = {
      {"x = 1; /* open", ".......ccccccc"},
      {"int a; /* c */ int b;", "kkk....ccccccc.kkk..."},
      {"inside int */ char", ".......kkk....kkkk"},  // a line within a longer comment
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Line);
    // The next line holds a keyword that must stay black.
    Open("scan.c", std::string(c.Line) + "\r\nint z;");
    ResetColours(editor);
    SetSelection(editor, 0, 0);
    ColourCaretLine();
    const int length = static_cast<int>(std::string(c.Line).size());
    EXPECT_EQ(Colours(0, length), c.Expected);
    EXPECT_EQ(Colours(length + 1, length + 4), "...");
    CloseDocument(DocumentList::Current());
  }
}

TEST_F(EditorColouring, DeletingOneSlashOfALineCommentColoursItsKeywords) {
  Open("slash.c", "// int x;\r\n");
  ASSERT_EQ(Colours(0, 9), "ccccccccc");
  SetSelection(editor, 1, 1);
  Press(VK_BACK);
  ASSERT_EQ(Text(), "/ int x;\r");
  EXPECT_EQ(Colours(0, 8), "..kkk...");
}

TEST_F(EditorColouring, ShiftWithAnArrowExtendsTheSelectionWithoutRecolouring) {
  Open("shift.c", "int x;");
  ResetColours(editor);
  SetSelection(editor, 0, 0);
  Press(VK_RIGHT, ShortcutShift);
  EXPECT_EQ(Selection().cpMin, 0);
  EXPECT_EQ(Selection().cpMax, 1);
  EXPECT_EQ(Colours(0, 6), "......");
  // The same key without Shift colours the line first.
  Press(VK_RIGHT);
  EXPECT_EQ(Colours(0, 6), "kkk...");
}

}  // namespace
