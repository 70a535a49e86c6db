// The editors and the panel lists ask for "Courier" 10 points. Whatever face
// the system gives for that name, it must be monospaced, or code loses its
// columns and the two-blank indentation no longer lines up.
#include <gtest/gtest.h>
#include <richedit.h>
#include <windows.h>

#include <string>

#include "core/Program.h"
#include "editor_test_support.h"
#include "panels/Panels.h"
#include "ui/Toolkit.h"

namespace {

struct Measured {
  std::string Face;  // the face GDI actually chose
  int Narrow = 0;    // width of "iiii"
  int Wide = 0;      // width of "MMMM"
};

// Measures in the window's own device context with `font` selected.
Measured MeasureIn(HWND window, HFONT font) {
  Measured m;
  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, font);
  char face[LF_FACESIZE] = {};
  GetTextFaceA(dc, sizeof face, face);
  m.Face = face;
  SIZE size;
  GetTextExtentPoint32A(dc, "iiii", 4, &size);
  m.Narrow = size.cx;
  GetTextExtentPoint32A(dc, "MMMM", 4, &size);
  m.Wide = size.cx;
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return m;
}

// The font a rich edit control draws with, rebuilt from its character format.
HFONT FontOfFormat(HWND editor, const CHARFORMATA& format) {
  HDC dc = GetDC(editor);
  const int height = -MulDiv(format.yHeight, GetDeviceCaps(dc, LOGPIXELSY), 1440);
  ReleaseDC(editor, dc);
  return CreateFontA(height, 0, 0, 0, (format.dwEffects & CFE_BOLD) ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                     format.bCharSet, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     format.bPitchAndFamily, format.szFaceName);
}

int LeftOf(HWND editor, int index) {
  POINTL point = {};
  SendMessageA(editor, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&point), index);
  return point.x;
}

class EditorFont : public EditorTest::EditorFixture {};

TEST_F(EditorFont, EditorAndBrowserListDrawWithOneMonospacedFont) {
  // Line 0 holds "iiii", line 1 "MMMM"; the control keeps one CR per break.
  ASSERT_NE(Open("font.c", "iiii\r\nMMMM\r\n"), nullptr);

  CHARFORMATA format = {};
  format.cbSize = sizeof format;
  SendMessageA(editor, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
  EXPECT_STREQ(format.szFaceName, "Courier");

  HFONT drawn = FontOfFormat(editor, format);
  ASSERT_NE(drawn, nullptr);
  const Measured inEditor = MeasureIn(editor, drawn);
  DeleteObject(drawn);
  EXPECT_GT(inEditor.Narrow, 0);
  EXPECT_EQ(inEditor.Narrow, inEditor.Wide) << "\"Courier\" came out as " << inEditor.Face;

  // The control's own layout: both lines end at the same column.
  EXPECT_EQ(LeftOf(editor, 4) - LeftOf(editor, 0), LeftOf(editor, 9) - LeftOf(editor, 5));

  HWND list = Ui::GadgetHandle(BrowserList);
  ASSERT_NE(list, nullptr);
  const auto listFont = reinterpret_cast<HFONT>(SendMessageA(list, WM_GETFONT, 0, 0));
  EXPECT_EQ(listFont, Program.EditorFont);
  const Measured inList = MeasureIn(list, listFont);
  EXPECT_EQ(inList.Face, inEditor.Face);
  EXPECT_EQ(inList.Narrow, inEditor.Narrow);
  EXPECT_EQ(inList.Wide, inEditor.Wide);
}

// Wine draws the caption buttons of the frame and the MDI windows with the
// symbols of Marlett; without that face they come out as letters.
TEST(CaptionButtons, MarlettIsInstalled) {
  HFONT marlett = CreateFontA(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SYMBOL_CHARSET, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Marlett");
  ASSERT_NE(marlett, nullptr);
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, marlett);
  char face[LF_FACESIZE] = {};
  GetTextFaceA(dc, sizeof face, face);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  DeleteObject(marlett);
  EXPECT_STREQ(face, "Marlett");
}

}  // namespace
