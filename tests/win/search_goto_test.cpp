// The Goto dialog as a user works it: Ctrl+G, a number typed into its
// digits-only field, Ok or Return, Cancel, Escape or the close box; the line
// becomes the first visible one with the caret at its start.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "search_test_support.h"

namespace {

using namespace SearchTest;
using PanelsTest::Rect;

class Goto : public SearchFixture {
 protected:
  HWND GotoDialog() const { return Ui::WindowHandle(GotoWindow); }

  // Ctrl+G from the editor; the dialog in front with its field focused.
  HWND OpenWithCtrlG() {
    FocusEditor();
    EXPECT_TRUE(Press('G', ShortcutControl));
    EXPECT_TRUE(PanelsTest::RunLoopUntil([this] {
      return GotoDialog() && GetForegroundWindow() == GotoDialog() && GetFocus() == Gadget(LineField);
    })) << "the dialog in front with its field focused";
    return GotoDialog();
  }

  std::string LongText() const {
    std::string text;
    // The last line holds text, so its start is not the end of the text.
    for (int line = 0; line < 300; ++line) text += "\r\n  line " + std::to_string(line);
    return text.substr(2);
  }

  int LineStart(int line) const {
    return static_cast<int>(SendMessageA(editor, EM_LINEINDEX, static_cast<WPARAM>(line), 0));
  }
};

TEST_F(Goto, OpensAtItsSizeWithADigitsOnlyFieldAndASecondCtrlGDoesNothing) {
  Open("a.c", LongText());
  HWND dialog = OpenWithCtrlG();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(DocumentsTest::WindowTitle(dialog), "Goto");
  EXPECT_EQ(PanelsTest::ClientSize(dialog), (Rect{0, 0, 176, 68}));
  EXPECT_TRUE(GetWindowLongPtrA(dialog, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_TRUE(GetWindowLongPtrA(dialog, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  struct Place {
    int Gadget;
    Rect Where;
    const char* Caption;
  };
  for (const Place& p : {Place{LineField, {5, 10, 165, 20}, ""}, Place{GotoOkButton, {5, 40, 80, 20}, "Ok"},
                         Place{GotoCancelButton, {90, 40, 80, 20}, "Cancel"}}) {
    ASSERT_NE(Gadget(p.Gadget), nullptr) << p.Gadget;
    EXPECT_EQ(PanelsTest::RectIn(Gadget(p.Gadget), dialog), p.Where) << p.Gadget;
    EXPECT_EQ(DocumentsTest::WindowTitle(Gadget(p.Gadget)), p.Caption) << p.Gadget;
  }
  EXPECT_EQ(GetWindowLongPtrA(Gadget(GotoOkButton), GWL_STYLE) & 0x0F, static_cast<LONG_PTR>(BS_DEFPUSHBUTTON));

  // Letters do not go in; digits do.
  EditorTest::Type("1a2");
  EXPECT_EQ(Ui::GetGadgetText(LineField), "12");

  FocusEditor();
  EXPECT_TRUE(Press('G', ShortcutControl));
  EXPECT_EQ(GotoDialog(), dialog);
  EXPECT_EQ(Ui::GetGadgetText(LineField), "12");
}

TEST_F(Goto, TheLineBecomesTheFirstVisibleWithTheCaretAtItsStart) {
  Open("a.c", LongText());
  const int lastLine = static_cast<int>(SendMessageA(editor, EM_GETLINECOUNT, 0, 0)) - 1;
  struct Case {
    const char* Typed;
    bool Return;  // Return in the field, else a click on Ok
    int Line;
    int FirstVisible;  // -1: as far down as scrolling goes, showing the line
  };
  const Case cases[] = {
      {"10", true, 10, 10},   {"0", false, 0, 0},        {"", true, 0, 0},
      {"150", false, 150, 150}, {"99999", true, lastLine, -1}, {"299", true, 299, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("typed '") + c.Typed + "'");
    Caret(LineStart(42) + 3);
    OpenWithCtrlG();
    EditorTest::Type(c.Typed);
    if (c.Return)
      EXPECT_TRUE(Press(VK_RETURN));
    else
      EXPECT_TRUE(Click(Gadget(GotoOkButton)));
    EXPECT_EQ(GotoDialog(), nullptr) << "the dialog closes";
    EXPECT_TRUE(SelectionIs(LineStart(c.Line), LineStart(c.Line)));
    EXPECT_EQ(GetFocus(), editor);
    if (c.FirstVisible >= 0) {
      EXPECT_EQ(FirstVisibleLine(), c.FirstVisible);
    } else {
      EXPECT_LE(FirstVisibleLine(), c.Line);
      EXPECT_GT(FirstVisibleLine(), 200) << "scrolled to the end";
    }
    EXPECT_TRUE(PanelsTest::RunLoopUntil([&] {
      return DocumentsTest::StatusText().find("Line: " + std::to_string(c.Line) + " ") != std::string::npos;
    })) << DocumentsTest::StatusText();
  }
}

TEST_F(Goto, CancelEscapeAndTheCloseBoxLeaveTheCaretAndNothingIsRemembered) {
  Open("a.c", LongText());
  Caret(LineStart(42) + 3);
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    OpenWithCtrlG();
    EXPECT_EQ(Ui::GetGadgetText(LineField), "") << "empty at every opening";
    EditorTest::Type("7");
    if (way == 0) {
      EXPECT_TRUE(Click(Gadget(GotoCancelButton)));
    } else if (way == 1) {
      EXPECT_TRUE(Press(VK_ESCAPE));
    } else {
      SendMessageA(GotoDialog(), WM_SYSCOMMAND, SC_CLOSE, 0);  // the close box
    }
    EXPECT_TRUE(PanelsTest::RunLoopUntil([this] { return GotoDialog() == nullptr; }));
    EXPECT_TRUE(SelectionIs(LineStart(42) + 3, LineStart(42) + 3));
  }
}

TEST_F(Goto, WithoutADocumentTheDialogOpensAndClosesHarmlessly) {
  ASSERT_EQ(DocumentList::Count(), 0);
  EXPECT_FALSE(PanelsTest::IsGreyed(CmdGoto));
  ASSERT_TRUE(ToolkitTest::BringToFront(Frame.Window));
  EXPECT_TRUE(Press('G', ShortcutControl));
  ASSERT_TRUE(PanelsTest::RunLoopUntil([this] { return GotoDialog() && GetForegroundWindow() == GotoDialog(); }));
  SetFocus(Gadget(LineField));
  EditorTest::Type("5");
  EXPECT_TRUE(Press(VK_RETURN));
  EXPECT_EQ(GotoDialog(), nullptr);
}

}  // namespace
