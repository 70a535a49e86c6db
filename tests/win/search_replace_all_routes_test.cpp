// Replace All in one step (the replacements worked out in memory and streamed
// in) must leave exactly what replacing match by match in the control leaves:
// the text, every character's colour (tabs and the final paragraph mark
// included), the selection, the modified flag and the status line, nothing to
// undo or redo, the first visible line and the keyboard focus. Each case runs
// both routes on the same document in the same state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Program.h"
#include "csyntax/CaretLineColouring.h"
#include "documents/EditorControl.h"
#include "search/ReplaceAllRoute.h"
#include "search_test_support.h"

namespace {

using namespace SearchTest;

struct EndState {
  std::string Text;
  std::string Rtf;
  std::string TabColours;  // a tab's colour is not in the control's RTF
  CHARRANGE Selection = {};
  bool Modified = false;
  bool CanUndo = false;
  bool CanRedo = false;
  int FirstVisibleLine = -1;
  std::string Status;
  bool Focused = false;
  std::string TypedAtEnd;  // the colour the final paragraph mark hands on
};

struct Case {
  const char* Name;
  std::string Source;
  const char* SearchFor;
  const char* ReplaceWith;
  int SelectionStart = 0;
  int SelectionEnd = 0;
  bool SelectionOnly = false;
  bool SkipComments = false;
  bool SkipStrings = false;
  bool WholeWords = false;
  bool CaseSensitive = false;
  int StaleLine = -1;     // a line recoloured as if it stood alone before the search
  int ScrolledTo = -1;    // the first visible line before the search
  bool AtOnce = true;     // whether the one-step route takes it
  const char* File = "routes.c";
};

class ReplaceAllRoutes : public SearchFixture {
 protected:
  void TearDown() override {
    ReplaceAllRoute::Forced = ReplaceAllRoute::Choice::ByCost;
    SearchFixture::TearDown();
  }

  EndState Run(const Case& c, bool perMatch) {
    DocumentsTest::CloseAllDocuments();
    SourceDocument* document = Open(c.File, c.Source);
    EndState state;
    if (!document) {
      ADD_FAILURE() << c.Name << " did not open";
      return state;
    }
    if (c.StaleLine >= 0) {
      const LRESULT start = SendMessageA(editor, EM_LINEINDEX, static_cast<WPARAM>(c.StaleLine), 0);
      Caret(static_cast<int>(start));
      ColourCaretLine();
    }
    if (c.ScrolledTo >= 0) {
      SendMessageA(editor, EM_LINESCROLL, 0, -20000);
      SendMessageA(editor, EM_LINESCROLL, 0, c.ScrolledTo);
    }
    Select(c.SelectionStart, c.SelectionEnd);
    SearchSettings = {};
    SearchSettings.SearchFor = c.SearchFor;
    SearchSettings.ReplaceWith = c.ReplaceWith;
    SearchSettings.ReplaceEnabled = 1;
    SearchSettings.SelectionOnly = c.SelectionOnly;
    SearchSettings.SkipComments = c.SkipComments;
    SearchSettings.SkipStrings = c.SkipStrings;
    SearchSettings.WholeWords = c.WholeWords;
    SearchSettings.CaseSensitive = c.CaseSensitive;
    ReplaceAllRoute::Forced = perMatch ? ReplaceAllRoute::Choice::PerMatch : ReplaceAllRoute::Choice::AtOnce;
    ReplaceAllRoute::TakenAtOnce = false;
    SearchText(ReplaceAll);
    ReplaceAllRoute::Forced = ReplaceAllRoute::Choice::ByCost;
    // Replace All in one step gives the document a new editor.
    EXPECT_EQ(document, DocumentList::Current());
    editor = document->Editor;
    EXPECT_EQ(editor, DocumentState.ActiveEditor);
    if (!perMatch) {
      EXPECT_EQ(ReplaceAllRoute::TakenAtOnce, c.AtOnce) << "the route taken";
    }

    state.Text = Text();
    EditorControl::StreamOut(editor, SF_RTF, state.Rtf);
    state.Selection = Selection();
    state.Modified = DocumentsTest::IsModified(editor);
    state.CanUndo = SendMessageA(editor, EM_CANUNDO, 0, 0) != 0;
    state.CanRedo = SendMessageA(editor, EM_CANREDO, 0, 0) != 0;
    state.FirstVisibleLine = FirstVisibleLine();
    state.Status = DocumentsTest::StatusText();
    state.Focused = GetFocus() == editor;
    for (size_t i = 0; i < state.Text.size(); ++i)
      if (state.Text[i] == '\t') state.TabColours += Colours(static_cast<int>(i), static_cast<int>(i) + 1);
    // Last, as it changes the text.
    const int end = static_cast<int>(state.Text.size());
    Caret(end);
    SendMessageA(editor, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("q"));
    state.TypedAtEnd = Colours(end, end + 1);
    SendMessageA(editor, EM_SETMODIFY, FALSE, 0);
    return state;
  }

  void Compare(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.Name);
      const EndState reference = Run(c, true);
      const EndState atOnce = Run(c, false);
      EXPECT_EQ(reference.Text, atOnce.Text);
      EXPECT_TRUE(reference.Rtf == atOnce.Rtf) << "colours differ:\n" << reference.Rtf << "\n" << atOnce.Rtf;
      EXPECT_EQ(reference.TabColours, atOnce.TabColours);
      EXPECT_EQ(reference.Selection.cpMin, atOnce.Selection.cpMin);
      EXPECT_EQ(reference.Selection.cpMax, atOnce.Selection.cpMax);
      EXPECT_EQ(reference.Modified, atOnce.Modified);
      EXPECT_EQ(reference.CanUndo, atOnce.CanUndo);
      EXPECT_EQ(reference.CanRedo, atOnce.CanRedo);
      EXPECT_EQ(reference.FirstVisibleLine, atOnce.FirstVisibleLine);
      EXPECT_EQ(reference.Status, atOnce.Status);
      EXPECT_EQ(reference.Focused, atOnce.Focused);
      EXPECT_TRUE(atOnce.Focused) << "the editor has the focus after Replace All";
      EXPECT_EQ(reference.TypedAtEnd, atOnce.TypedAtEnd);
    }
  }
};

// Lines of code with comments, strings and keywords, `count` of them.
std::string Lines(int count, const std::string& line) {
  std::string text;
  for (int i = 0; i < count; ++i) text += line + "\r\n";
  return text;
}

const std::string Mixed =
    "int old = 1; /* old in a comment */\r\n"
    "char *s = \"old in a string\"; // old behind\r\n"
    "/* a block\r\n"
    "   old inside it\r\n"
    "   */ old after it\r\n"
    "printf(\"\\\"\", old); old_x = xold + old;\r\n"
    "\tif (old) return old;\t// old\r\n"
    "y = old; // a tab\tstays behind old\r\n"
    "OLD Old old";

TEST_F(ReplaceAllRoutes, GrowingAndShrinkingFromTheCaretOrTheStart) {
  Compare({
      {"grow", Mixed, "old", "brand_new"},
      {"shrink", Mixed, "old", "n"},
      {"to nothing", Mixed, "old", ""},
      {"from the caret", Mixed, "old", "newer", 120, 120},
      {"a selection without inside-selection", Mixed, "old", "x", 40, 90},
      {"the replacement holds the search text", Mixed, "old", "bold old"},
      {"case sensitive", Mixed, "Old", "New", 0, 0, false, false, false, false, true},
      {"whole words", Mixed, "old", "renamed", 0, 0, false, false, false, true},
      {"into a keyword", Mixed, "old", "while"},
      {"a keyword out", Mixed, "return", "ret"},
      {"the last characters", "int a = b + old", "old", "newest"},
      {"a text file", Mixed, "old", "newer", 0, 0, false, true, true, false, false, -1, -1, true, "notes.txt"},
  });
}

TEST_F(ReplaceAllRoutes, TheCommentAndStringFiltersOnAndOff) {
  Compare({
      {"comments skipped", Mixed, "old", "renamed", 0, 0, false, true},
      {"strings skipped", Mixed, "old", "renamed", 0, 0, false, false, true},
      {"both skipped", Mixed, "old", "renamed", 0, 0, false, true, true},
      {"both skipped, shrinking", Mixed, "old", "o", 0, 0, false, true, true},
      // A line inside the block comment recoloured as code: its match is no
      // longer taken for a comment, and the search's own recolouring of
      // earlier lines does not reach it.
      {"stale colours", Mixed, "old", "renamed", 0, 0, false, true, false, false, false, 3},
      {"a replacement that opens a comment", Mixed, "old", "/*", 0, 0, false, true},
      {"a replacement that adds a quote", Mixed, "old", "\"q", 0, 0, false, false, true},
  });
}

TEST_F(ReplaceAllRoutes, InsideTheSelectionOnly) {
  Compare({
      {"inside a selection, growing", Mixed, "old", "renamed", 38, 160, true},
      {"inside a selection, shrinking", Mixed, "old", "o", 38, 160, true},
      {"inside a selection with the filters", Mixed, "old", "renamed", 0, 170, true, true, true},
      {"nothing inside the selection", Mixed, "old", "x", 0, 3, true, false, false, false, false, -1, -1, false},
  });
}

TEST_F(ReplaceAllRoutes, LongLinesAndAScrolledView) {
  const std::string longLine = "int x = old; " + std::string(1985, ' ') + "old /* old */ old \"old\" old";
  const std::string many = Lines(120, "\tvalue = old + old; /* old */");
  // 29 characters a line in the control: lines 45 to 50 are 1305 to 1450.
  const std::string plain = Lines(120, "value = old + old; /* old */");
  Compare({
      {"lines over 2,000 characters", longLine + "\r\n" + longLine + "\r\n" + longLine, "old", "renamed_name"},
      {"lines over 2,000 characters, filtered", longLine + "\r\n" + longLine, "old", "q", 0, 0, false, true, true},
      {"a view scrolled below the first match", many, "old", "renamed", 0, 0, false, false, false, false, false, -1,
       60},
      {"a view scrolled above the caret", many, "old", "renamed", 3000, 3000, false, true, false, false, false, -1,
       10},
      {"a long run of matches from the top", many, "old", "o"},
      {"matches inside the scrolled view", plain, "old", "renamed", 1305, 1450, true, false, false, false, false, -1,
       40},
  });
}

// The editor a one-step Replace All leaves is the document's own in every
// way: it fills the window when that is resized, the keyboard types into it
// and the typed line is coloured, its undo holds the typing alone, and the
// document closes as any other.
TEST_F(ReplaceAllRoutes, TheNewEditorWorksAsTheOldOne) {
  SourceDocument* document = Open("swap.c", Mixed);
  ASSERT_NE(document, nullptr);
  HWND old = editor;
  Caret(0);
  SearchSettings.SearchFor = "old";
  SearchSettings.ReplaceWith = "renamed";
  ReplaceAllRoute::Forced = ReplaceAllRoute::Choice::AtOnce;
  SearchText(ReplaceAll);
  ReplaceAllRoute::Forced = ReplaceAllRoute::Choice::ByCost;
  ASSERT_TRUE(ReplaceAllRoute::TakenAtOnce);
  editor = document->Editor;
  EXPECT_FALSE(IsWindow(old));
  EXPECT_EQ(editor, DocumentState.ActiveEditor);
  EXPECT_EQ(GetParent(editor), document->ChildWindow);
  EXPECT_EQ(GetDlgItem(document->ChildWindow, 1), editor);

  RECT child = {}, placed = {};
  MoveWindow(document->ChildWindow, 10, 10, 420, 300, TRUE);
  GetClientRect(document->ChildWindow, &child);
  GetWindowRect(editor, &placed);
  EXPECT_EQ(placed.right - placed.left, child.right);
  EXPECT_EQ(placed.bottom - placed.top, child.bottom);

  FocusEditor();
  const int end = static_cast<int>(Text().size());
  Caret(end);
  EditorTest::Type(" int ");
  EXPECT_EQ(Text().substr(static_cast<size_t>(end)), " int ");
  EXPECT_EQ(Colours(end + 1, end + 4), "kkk");
  SendMessageA(editor, EM_UNDO, 0, 0);
  EXPECT_EQ(Text().size(), static_cast<size_t>(end)) << "undo takes back the typing alone";
  SendMessageA(editor, EM_SETMODIFY, FALSE, 0);
  CloseDocument(document);
  EXPECT_EQ(DocumentList::Current(), nullptr);
}

}  // namespace
