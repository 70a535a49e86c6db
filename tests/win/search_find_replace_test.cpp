// The Find/Replace dialog as a user works it: opened with Ctrl+F, typed
// into, its boxes ticked and its buttons and keys pressed, against a real
// editor; where the search starts and that it never wraps, Replace and
// Replace All, the scrolling that shows a match, F3, and a dialog left open
// while documents come and go.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "csyntax/CaretLineColouring.h"
#include "documents/EditorControl.h"
#include "search_test_support.h"

namespace {

using namespace SearchTest;
using PanelsTest::Rect;

class FindReplace : public SearchFixture {};

TEST_F(FindReplace, OpensAtItsSizeWithEveryControlInPlacePresetFromTheLastSearch) {
  Open("a.c", "int a;\r\n");
  SearchSettings.SearchFor = "needle";
  SearchSettings.ReplaceWith = "thread";
  SearchSettings.WholeWords = 1;
  SearchSettings.SkipStrings = 1;
  HWND dialog = OpenDialogWithCtrlF();
  ASSERT_NE(dialog, nullptr);

  EXPECT_EQ(DocumentsTest::WindowTitle(dialog), "Zelvora - Search/Replace");
  EXPECT_EQ(PanelsTest::ClientSize(dialog), (Rect{0, 0, 436, 184}));
  const auto exStyle = GetWindowLongPtrA(dialog, GWL_EXSTYLE);
  EXPECT_TRUE(exStyle & WS_EX_TOPMOST);
  EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW);
  EXPECT_TRUE(GetWindowLongPtrA(dialog, GWL_STYLE) & WS_SYSMENU) << "a close box";

  struct Place {
    int Gadget;
    Rect Where;
    const char* Caption;
  };
  const Place places[] = {
      {SearchForField, {105, 10, 320, 20}, "needle"},
      {ReplaceEnabledBox, {15, 45, 85, 15}, "Replace with:"},
      {ReplaceWithField, {105, 40, 320, 20}, "thread"},
      {CaseSensitiveBox, {115, 75, 100, 15}, "Case Sensitive"},
      {WholeWordsBox, {115, 95, 115, 15}, "Whole Words only"},
      {SkipCommentsBox, {280, 75, 135, 15}, "Don't search Comments"},
      {SkipStringsBox, {280, 95, 125, 15}, "Don't search Strings"},
      {SelectionOnlyBox, {115, 115, 155, 15}, "Search inside Selection only"},
      {FindNextButton, {15, 150, 99, 25}, "Find Next"},
      {ReplaceButton, {118, 150, 99, 25}, "Replace"},
      {ReplaceAllButton, {221, 150, 99, 25}, "Replace All"},
      {CloseButton, {325, 150, 99, 25}, "Close"},
  };
  for (const Place& p : places) {
    HWND control = Gadget(p.Gadget);
    ASSERT_NE(control, nullptr) << p.Gadget;
    EXPECT_EQ(GetParent(control), dialog) << p.Gadget;
    EXPECT_EQ(PanelsTest::RectIn(control, dialog), p.Where) << p.Gadget;
    EXPECT_EQ(DocumentsTest::WindowTitle(control), p.Caption) << p.Gadget;
  }
  HWND label = FindWindowExA(dialog, nullptr, "Static", "Search for:");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(PanelsTest::RectIn(label, dialog), (Rect{45, 15, 55, 15}));
  HWND frame = FindWindowExA(dialog, nullptr, "Static", "");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(PanelsTest::RectIn(frame, dialog), (Rect{105, 70, 320, 70}));
  EXPECT_TRUE(GetWindowLongPtrA(frame, GWL_EXSTYLE) & WS_EX_STATICEDGE);
  EXPECT_EQ(GetWindowLongPtrA(Gadget(FindNextButton), GWL_STYLE) & 0x0F, static_cast<LONG_PTR>(BS_DEFPUSHBUTTON));

  // The boxes show the flags; replacing is off, so its controls are disabled.
  const int states[][2] = {{ReplaceEnabledBox, 0}, {CaseSensitiveBox, 0}, {WholeWordsBox, 1},
                           {SkipCommentsBox, 0},   {SkipStringsBox, 1},   {SelectionOnlyBox, 0}};
  for (const auto& state : states) EXPECT_EQ(Ui::GetGadgetState(state[0]), state[1]) << state[0];
  for (int gadget : {ReplaceWithField, ReplaceButton, ReplaceAllButton}) EXPECT_FALSE(IsWindowEnabled(Gadget(gadget)));
  // The search text selected, so typing replaces it.
  DWORD from = 0, to = 0;
  SendMessageA(Gadget(SearchForField), EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
  EXPECT_EQ(from, 0u);
  EXPECT_EQ(to, 6u);

  // A second Ctrl+F while it is open does nothing: the same window, with what
  // was typed into it since.
  EditorTest::Type("x");
  FocusEditor();
  EXPECT_TRUE(Press('F', ShortcutControl));
  EXPECT_EQ(Dialog(), dialog);
  EXPECT_EQ(Ui::GetGadgetText(SearchForField), "x");
  EXPECT_EQ(GetForegroundWindow(), Frame.Window);
}

TEST_F(FindReplace, ASearchTakesEveryControlAndTheReplaceBoxEnablesItsControls) {
  Open("a.c", "one two one two\r\n");
  OpenDialogWithCtrlF();
  TypeInto(SearchForField, "two");
  Tick(ReplaceEnabledBox, true);
  for (int gadget : {ReplaceWithField, ReplaceButton, ReplaceAllButton}) EXPECT_TRUE(IsWindowEnabled(Gadget(gadget)));
  TypeInto(ReplaceWithField, "2");
  for (int box : {CaseSensitiveBox, WholeWordsBox, SkipCommentsBox, SkipStringsBox}) Tick(box, true);

  // Changing the controls alone changes nothing.
  EXPECT_EQ(SearchSettings.SearchFor, "");
  Push(FindNextButton);
  EXPECT_TRUE(SelectionIs(4, 7));
  EXPECT_EQ(SearchSettings.SearchFor, "two");
  EXPECT_EQ(SearchSettings.ReplaceWith, "2");
  EXPECT_EQ(SearchSettings.ReplaceEnabled, 1);
  EXPECT_EQ(SearchSettings.CaseSensitive, 1);
  EXPECT_EQ(SearchSettings.WholeWords, 1);
  EXPECT_EQ(SearchSettings.SkipComments, 1);
  EXPECT_EQ(SearchSettings.SkipStrings, 1);
  EXPECT_EQ(SearchSettings.SelectionOnly, 0);
  EXPECT_EQ(GetFocus(), editor) << "the editor has the focus after a search";
  EXPECT_NE(Dialog(), nullptr) << "Find Next keeps the dialog open";

  // Clearing the box disables them again, and F3 uses the settings of the
  // last search, not what the dialog shows now.
  Tick(ReplaceEnabledBox, false);
  for (int gadget : {ReplaceWithField, ReplaceButton, ReplaceAllButton}) EXPECT_FALSE(IsWindowEnabled(Gadget(gadget)));
  TypeInto(SearchForField, "one");
  PressF3();
  EXPECT_TRUE(SelectionIs(12, 15));
  EXPECT_EQ(SearchSettings.ReplaceEnabled, 1);
}

TEST_F(FindReplace, TheSearchStartsOneAfterTheSelectionStartAndNeverWraps) {
  Open("a.c", "abc x abc\r\naaa\r\n");
  OpenDialogWithCtrlF();
  TypeInto(SearchForField, "abc");

  // The match at the caret is not found, the next one is.
  Caret(0);
  Push(FindNextButton);
  EXPECT_TRUE(SelectionIs(6, 9));
  // At the last match: the message, the selection where it was, no wrap.
  ExpectNoMoreMatches([&] { Push(FindNextButton); });
  EXPECT_TRUE(SelectionIs(6, 9));

  // "aa" in "aaa" from its first letter: found at the second, then no more.
  TypeInto(SearchForField, "aa");
  Caret(10);
  Push(FindNextButton);
  EXPECT_TRUE(SelectionIs(11, 13));
  ExpectNoMoreMatches([&] { Push(FindNextButton); });
  EXPECT_TRUE(SelectionIs(11, 13));
}

TEST_F(FindReplace, ReturnWhateverHasTheFocusFindsAndEscapeCloses) {
  Open("a.c", "key key key key key\r\n");
  HWND dialog = OpenDialogWithCtrlF();
  TypeInto(SearchForField, "key");
  Caret(0);
  int expected = 4;
  for (int focused : {SearchForField, WholeWordsBox, CloseButton, ReplaceEnabledBox}) {
    DialogToFront();
    SetFocus(Gadget(focused));
    EXPECT_TRUE(Press(VK_RETURN));
    EXPECT_TRUE(SelectionIs(expected, expected + 3)) << "Return with the focus on " << focused;
    EXPECT_EQ(Dialog(), dialog) << "Return with the focus on " << focused;
    expected += 4;
  }
  EXPECT_EQ(Ui::GetGadgetState(ReplaceEnabledBox), 0) << "the box never saw the key";

  DialogToFront();
  SetFocus(Gadget(ReplaceEnabledBox));
  EXPECT_TRUE(Press(VK_ESCAPE));
  EXPECT_EQ(Dialog(), nullptr) << "Escape closes";
}

TEST_F(FindReplace, CloseButtonAndCloseBoxClose) {
  Open("a.c", "x\r\n");
  OpenDialogWithCtrlF();
  Push(CloseButton);
  EXPECT_EQ(Dialog(), nullptr);

  OpenDialogWithCtrlF();
  SendMessageA(Dialog(), WM_SYSCOMMAND, SC_CLOSE, 0);  // the close box
  EXPECT_TRUE(PanelsTest::RunLoopUntil([] { return Dialog() == nullptr; }));
}

TEST_F(FindReplace, ReplaceReplacesTheNextMatchWithoutUndoAndRecoloursItsLine) {
  Open("a.c", "x = ab; y = ab; z = ab;\r\n");
  OpenDialogWithCtrlF();
  TypeInto(SearchForField, "ab");
  Tick(ReplaceEnabledBox, true);
  TypeInto(ReplaceWithField, "int");
  Caret(0);
  Push(FindNextButton);
  ASSERT_TRUE(SelectionIs(4, 6));

  // Replace replaces the match after the selected one, and selects the new text.
  Push(ReplaceButton);
  EXPECT_EQ(Text(), "x = ab; y = int; z = ab;\r");
  EXPECT_TRUE(SelectionIs(12, 15));
  EXPECT_EQ(Colours(12, 15), "kkk") << "the caret line recoloured";
  EXPECT_NE(Dialog(), nullptr);
  EXPECT_TRUE(DocumentsTest::IsModified(editor));

  // Undo brings no replacement back.
  FocusEditor();
  EXPECT_TRUE(Press('Z', ShortcutControl));
  EXPECT_EQ(Text(), "x = ab; y = int; z = ab;\r");

  // Replacing the last match, then nothing is left after it.
  Push(ReplaceButton);
  EXPECT_EQ(Text(), "x = ab; y = int; z = int;\r");
  ExpectNoMoreMatches([&] { Push(ReplaceButton); });
  EXPECT_EQ(Text(), "x = ab; y = int; z = int;\r");
  EXPECT_TRUE(SelectionIs(21, 24));
}

TEST_F(FindReplace, ReplaceAllFromTheCaretToTheEndAndInsideASelection) {
  SourceDocument* document = Open("a.c", "ab ab\r\nab ab\r\nab ab\r\n");
  ASSERT_NE(document, nullptr);
  OpenDialogWithCtrlF();
  TypeInto(SearchForField, "ab");
  Tick(ReplaceEnabledBox, true);
  TypeInto(ReplaceWithField, "int");

  // From a caret in the middle: what starts after it, to the end; the dialog closes.
  Caret(8);
  Push(ReplaceAllButton);
  EXPECT_EQ(Text(), "ab ab\rab int\rint int\r");
  EXPECT_EQ(Dialog(), nullptr) << "Replace All closes the dialog";
  EXPECT_EQ(GetFocus(), editor);
  // The modified marker and the status line follow, as after typing.
  EXPECT_EQ(DocumentsTest::WindowTitle(document->ChildWindow), "a.c*");
  EXPECT_EQ(DocumentsTest::StatusText(), "\tLine: 2   Column: 7");
  EXPECT_EQ(Colours(13, 20), "kkk.kkk") << "each replaced line recoloured";
  // The editor is no longer held: it paints and reports again.
  EXPECT_FALSE(EditorControl::IsHeld(editor));
  EXPECT_EQ(SendMessageA(editor, EM_GETEVENTMASK, 0, 0), EditorEventMask);

  // Inside a selection: every match in it, and the selection still covers the
  // changed stretch; nothing outside it changes.
  OpenDialogWithCtrlF();
  Tick(SelectionOnlyBox, true);
  TypeInto(SearchForField, "int");
  TypeInto(ReplaceWithField, "q");
  Select(9, 16);  // "int\rint"
  Push(ReplaceAllButton);
  EXPECT_EQ(Text(), "ab ab\rab q\rq int\r");
  EXPECT_TRUE(SelectionIs(9, 12));

  // Nothing to replace: no message, the text as it was.
  OpenDialogWithCtrlF();
  TypeInto(SearchForField, "zzz");
  Select(0, 5);
  Push(ReplaceAllButton);
  EXPECT_EQ(Text(), "ab ab\rab q\rq int\r");
  EXPECT_TRUE(SelectionIs(0, 5));
  EXPECT_EQ(GetFocus(), editor) << "the editor has the focus also when nothing was replaced";
}

TEST_F(FindReplace, InsideASelectionFindNextFindsTheFirstMatchInItAndThenTheSameAgain) {
  Open("a.c", "key one key two key\r\n");
  OpenDialogWithCtrlF();
  TypeInto(SearchForField, "key");
  Tick(SelectionOnlyBox, true);
  Select(0, 19);
  Push(FindNextButton);
  EXPECT_TRUE(SelectionIs(0, 3)) << "a match at the selection's start counts here";
  Push(FindNextButton);
  EXPECT_TRUE(SelectionIs(0, 3));

  Select(4, 15);
  Push(FindNextButton);
  EXPECT_TRUE(SelectionIs(8, 11));
  // A match running past the selection's end is not inside it.
  Select(13, 18);
  ExpectNoMoreMatches([&] { Push(FindNextButton); });
  EXPECT_TRUE(SelectionIs(13, 18));
}

TEST_F(FindReplace, AMatchIsShownAsTheFourthVisibleLine) {
  std::string text;
  for (int line = 0; line < 200; ++line) text += (line == 2 || line == 120 || line == 198 ? "key\r\n" : "line\r\n");
  Open("long.c", text);
  SearchSettings.SearchFor = "key";
  struct Case {
    int From;
    int MatchLine;
    int FirstVisible;
  };
  const Case cases[] = {{0, 2, 0}, {20, 120, 117}};
  for (const Case& c : cases) {
    Caret(static_cast<int>(SendMessageA(editor, EM_LINEINDEX, static_cast<WPARAM>(c.From), 0)));
    PressF3();
    const int start = static_cast<int>(SendMessageA(editor, EM_LINEINDEX, static_cast<WPARAM>(c.MatchLine), 0));
    EXPECT_TRUE(SelectionIs(start, start + 3)) << c.MatchLine;
    EXPECT_EQ(FirstVisibleLine(), c.FirstVisible) << c.MatchLine;
  }
  // Near the end the editor scrolls as far as it can: the match is visible.
  PressF3();
  const int first = FirstVisibleLine();
  EXPECT_LE(first, 195);
  EXPECT_GT(first, 120);
}

TEST_F(FindReplace, FindNextOpensTheDialogOnlyWhenThereIsNothingToRepeat) {
  Open("a.c", "key key\r\n");
  PressF3();
  ASSERT_NE(Dialog(), nullptr) << "no search text yet: F3 opens the dialog";
  HWND dialog = Dialog();
  PressF3();
  EXPECT_EQ(Dialog(), dialog) << "open already: F3 does nothing";
  EXPECT_TRUE(SelectionIs(0, 0));

  // With a search text F3 searches, with the dialog open or closed.
  TypeInto(SearchForField, "key");
  Push(FindNextButton);
  EXPECT_TRUE(SelectionIs(4, 7));
  Push(CloseButton);
  Caret(0);
  PressF3();
  EXPECT_TRUE(SelectionIs(4, 7));
  EXPECT_EQ(Dialog(), nullptr);
}

TEST_F(FindReplace, AnEmptySearchTextSearchesNothing) {
  Open("a.c", "key\r\n");
  OpenDialogWithCtrlF();
  Tick(ReplaceEnabledBox, true);
  TypeInto(ReplaceWithField, "x");
  Caret(1);
  for (int button : {FindNextButton, ReplaceButton}) {
    Push(button);  // the watchdog fails the test on any message
    EXPECT_TRUE(SelectionIs(1, 1));
    EXPECT_EQ(GetForegroundWindow(), Dialog()) << "the focus stays in the dialog";
  }
  EXPECT_EQ(Text(), "key\r");
}

TEST_F(FindReplace, TheDialogOutlivesTheDocumentsItSearches) {
  Open("a.c", "alpha key\r\n");
  OpenDialogWithCtrlF();
  TypeInto(SearchForField, "key");
  Tick(ReplaceEnabledBox, true);
  TypeInto(ReplaceWithField, "lock");

  // The last document closed: every button is harmless and the commands greyed.
  DocumentsTest::CloseAllDocuments();
  ASSERT_EQ(DocumentList::Count(), 0);
  EXPECT_TRUE(PanelsTest::IsGreyed(CmdFindReplace));
  EXPECT_TRUE(PanelsTest::IsGreyed(CmdFindNext));
  for (int button : {FindNextButton, ReplaceButton}) {
    Push(button);
    EXPECT_NE(Dialog(), nullptr);
  }
  DialogToFront();
  EXPECT_TRUE(Press(VK_RETURN));
  EXPECT_NE(Dialog(), nullptr);

  // A document opened meanwhile is what the dialog searches now.
  Open("b.c", "key beta key\r\n");
  Caret(0);
  Push(ReplaceButton);
  EXPECT_EQ(Text(), "key beta lock\r");
  Push(ReplaceAllButton);
  EXPECT_EQ(Dialog(), nullptr);
}

}  // namespace
