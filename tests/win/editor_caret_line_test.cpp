// The caret-line colouring reads the colours the line has and changes only
// what differs; these tests give a line wrong colours of every kind and check
// that exactly the line comes out right, also where the line reaches outside
// the window, and that the view does not move.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "csyntax/CaretLineColouring.h"
#include "csyntax/Keywords.h"
#include "editor_test_support.h"

namespace {

using namespace EditorTest;

class EditorCaretLine : public EditorFixture {
 protected:
  void Paint(int start, int end, uint32_t colour) {
    SetSelection(editor, start, end);
    CHARFORMATA format = {};
    format.cbSize = sizeof format;
    format.dwMask = CFM_COLOR;
    format.crTextColor = colour;
    SendMessageA(editor, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
  }

  POINT ScrollPosition() const {
    POINT position = {};
    SendMessageA(editor, EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&position));
    return position;
  }
};

TEST_F(EditorCaretLine, WrongColoursOfEveryKindAreSetRightOnTheCaretLineOnly) {
  struct Wrong {
    int Start, End;
    uint32_t Colour;
  };
  const struct {
    const char* Line;  // line 1, between two lines that must keep their colours
    std::vector<Wrong> Colours;
    const char* Expected;  // the line and its line break
  } cases[] = {
      {"int a; /* c */ x;", {{1, 4, CommentColour}, {9, 12, KeywordColour}, {16, 18, KeywordColour}},
       "kkk....ccccccc...."},
      // A tab's colour cannot be read back; it is set all the same.
      {"x; // a\tint", {{0, 9, KeywordColour}, {7, 8, PlainTextColour}}, "...ccccccccc"},
      {"char\tc;", {{4, 5, CommentColour}}, "kkkk...."},
      // A line that is already right.
      {"while (1) {}", {}, "kkkkk........"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Line);
    const std::string line = c.Line;
    Open("wrong.c", "int p; // first\r\n?\r\nint q; // last");
    const int start = 16;
    const int length = static_cast<int>(line.size());
    // The line is put in after opening, so that its tabs stay.
    SetSelection(editor, start, start + 1);
    SendMessageA(editor, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(line.c_str()));
    Paint(start, start + length + 1, PlainTextColour);
    for (const Wrong& wrong : c.Colours) Paint(start + wrong.Start, start + wrong.End, wrong.Colour);
    Paint(start + length, start + length + 1, KeywordColour);  // its line break
    SetSelection(editor, start + 2, start + 2);
    FocusEditor();
    ColourCaretLine();
    EXPECT_EQ(Colours(start, start + length + 1), c.Expected);
    EXPECT_EQ(Colours(0, 16), "kkk....ccccccccc");
    EXPECT_EQ(Colours(start + length + 1, start + length + 15), "kkk....ccccccc");
    EXPECT_EQ(Selection().cpMin, start + 2);
    EXPECT_EQ(Selection().cpMax, start + 2);
    SendMessageA(editor, EM_SETMODIFY, FALSE, 0);
    CloseDocument(DocumentList::Current());
  }
}

TEST_F(EditorCaretLine, TheLastLineAndItsFinalMarkAreColouredToo) {
  Open("last.c", "x;\r\nint y; // z");
  ResetColours(editor);
  SetSelection(editor, 5, 5);
  FocusEditor();
  ColourCaretLine();
  EXPECT_EQ(Colours(3, 15), "kkk....ccccc");
  // What is typed at the very end takes the colour of the final mark.
  SetSelection(editor, 15, 15);
  SendMessageA(editor, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("w"));
  EXPECT_EQ(Colours(15, 16), "c");
}

TEST_F(EditorCaretLine, LinesReachingOutsideTheWindowAreColouredWithoutMovingTheView) {
  // A long line whose keyword stands far right of the window, and the last
  // line the window shows, whose line break ends at the start of a hidden one.
  std::string text = "x; " + std::string(400, ' ') + "int far;\r\n";
  for (int i = 0; i < 200; ++i) text += "int v" + std::to_string(i) + "; // c\r\n";
  Open("view.c", text);
  ResetColours(editor);
  SetSelection(editor, 0, 0);
  FocusEditor();
  const POINT top = ScrollPosition();
  ColourCaretLine();
  EXPECT_EQ(Colours(403, 411), "kkk.....");
  EXPECT_EQ(ScrollPosition().x, top.x);
  EXPECT_EQ(ScrollPosition().y, top.y);

  const LRESULT lastShown = SendMessageA(editor, EM_GETFIRSTVISIBLELINE, 0, 0) +
                            [this] {
                              RECT client;
                              GetClientRect(editor, &client);
                              POINT first = {}, second = {};
                              const LRESULT one = SendMessageA(editor, EM_LINEINDEX, 1, 0);
                              const LRESULT two = SendMessageA(editor, EM_LINEINDEX, 2, 0);
                              SendMessageA(editor, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&first), one);
                              SendMessageA(editor, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&second), two);
                              return static_cast<LRESULT>(client.bottom / (second.y - first.y)) - 1;
                            }();
  const int lineStart = static_cast<int>(SendMessageA(editor, EM_LINEINDEX, static_cast<WPARAM>(lastShown), 0));
  SetSelection(editor, lineStart, lineStart);
  const POINT before = ScrollPosition();
  ColourCaretLine();
  EXPECT_EQ(Colours(lineStart, lineStart + 3), "kkk");
  EXPECT_EQ(ScrollPosition().x, before.x);
  EXPECT_EQ(ScrollPosition().y, before.y);
}

// A keystroke repaints what changed on the caret line and nothing else: a mark
// drawn on the window beside another line survives the colouring, one beside
// the caret line goes with the repaint of that line.
TEST_F(EditorCaretLine, OnlyTheCaretLineIsRepainted) {
  Open("paint.c", "int a;\r\nint b;\r\nint c;\r\nint d;\r\n");
  Paint(14, 17, CommentColour);  // line 2's keyword, to be put right
  SetSelection(editor, 15, 15);
  FocusEditor();
  UpdateWindow(editor);
  DocumentsTest::PumpMessages();

  RECT client;
  GetClientRect(editor, &client);
  POINT line0 = {}, line2 = {};
  SendMessageA(editor, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&line0), 0);
  SendMessageA(editor, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&line2), 14);
  constexpr COLORREF Mark = RGB(1, 2, 3);
  const auto markAt = [&](const POINT& line) { return POINT{line0.x + 80, line.y + 3}; };
  HDC dc = GetDC(editor);
  for (const POINT& line : {line0, line2}) {
    const POINT at = markAt(line);
    SetPixel(dc, at.x, at.y, Mark);
  }
  GdiFlush();
  ASSERT_EQ(GetPixel(dc, markAt(line0).x, markAt(line0).y), Mark);
  ASSERT_EQ(GetPixel(dc, markAt(line2).x, markAt(line2).y), Mark);

  ColourCaretLine();
  UpdateWindow(editor);
  DocumentsTest::PumpMessages();
  GdiFlush();
  EXPECT_EQ(Colours(14, 17), "kkk");
  EXPECT_EQ(GetPixel(dc, markAt(line0).x, markAt(line0).y), Mark);
  EXPECT_NE(GetPixel(dc, markAt(line2).x, markAt(line2).y), Mark);
  ReleaseDC(editor, dc);
}

}  // namespace
