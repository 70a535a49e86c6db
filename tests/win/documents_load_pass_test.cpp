// The whole-document pass on opening a file: tab expansion, colouring across
// lines, option extraction, and what the pass leaves alone (undo history,
// modified flag, selection).
#include <gtest/gtest.h>

#include <string>

#include "buildoptions/BuildOptions.h"
#include "documents_test_support.h"

namespace {

using namespace DocumentsTest;

// The marker opens a C comment, so a block is closed by an ordinary comment end; the tests add the
// option lines and that end themselves.
constexpr const char* StartMarker = "/* {==Zelvora InfoStart==}";
// The block a saved file carries for the options DESC = lib.desc.
constexpr const char* DescOnlyBlock =
    "\r\n/* {==Zelvora InfoStart==}\r\n * USEDFILES = 0\r\n * DESC      = lib.desc\r\n * DEFINE    = \r\n"
    " * COMPRESS  = 0\r\n * {==Zelvora InfoEnd==}\r\n */";

// The tests open a file, which runs the pass, and compare the text and a colour map with one
// letter per character: k for a keyword, c for a comment, a dot for black. Line breaks count as
// one character in both, so an index into the text is also an index into the map.
class DocumentsLoadPass : public testing::Test {
 protected:
  void SetUp() override {
    EnsureStarted();
    folder = MakeScratchFolder();
  }
  void TearDown() override {
    // Documents are closed here and not in SetUp, and before the folder their files lie in is
    // removed.
    CloseAllDocuments();
    RemoveFolder(folder);
  }

  // Writes the bytes to a file of that name and opens it; the new document.
  SourceDocument* Open(const std::string& name, const std::string& bytes) {
    EXPECT_TRUE(WriteBytes(folder + name, bytes));
    // Some tests open several files in a row; a count grown by exactly one shows that the current
    // document is the new one and not an earlier one.
    const int before = DocumentList::Count();
    OpenDocument(folder + name);
    EXPECT_EQ(DocumentList::Count(), before + 1);
    return DocumentList::Current();
  }

  // The colour map of `length` characters from `start`, with the selection
  // put back where it was.
  static std::string Colours(HWND editor, int start, int length) {
    // Reading the colours moves the selection, which would disturb tests that go on to type or
    // undo.
    const CHARRANGE selection = Selection(editor);
    std::string map = ColourMap(editor, start, start + length);
    SendMessageA(editor, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    return map;
  }

  std::string folder;
};

TEST_F(DocumentsLoadPass, TabBeforeIntBecomesTwoBlanksWithIntRedAndNothingModified) {
  SourceDocument* document = Open("tab.c", "\tint a;\r\nchar\tb;\r\n");
  HWND editor = document->Editor;
  EXPECT_EQ(EditorText(editor), "  int a;\rchar  b;\r");
  // The two blanks made from the first tab put int at 2 to 4; the line break is at 8 and char at 9
  // to 12. Colours must be set by these new positions, not by those in the file.
  EXPECT_EQ(Colours(editor, 0, 17), "..kkk....kkkk....");
  // The pass has replaced tabs in the text, but the user has changed nothing, so neither the flag
  // nor the title may show a change.
  EXPECT_FALSE(IsModified(editor));
  EXPECT_EQ(WindowTitle(document->ChildWindow), "tab.c");
  EXPECT_EQ(document->MarkerShown, 0);
  EXPECT_EQ(document->StoreOptions, 0);
}

TEST_F(DocumentsLoadPass, BlockCommentFromLine3To7IsGreyAsOneRange) {
  const std::string source =
      "int a;\r\n"
      "x = 1;\r\n"
      "y = 2;\r\n"
      "z; /* int\r\n"    // line 3: the comment opens at index 24
      "int inside;\r\n"
      "\twhile\r\n"       // a tab inside the comment is expanded too
      "char\r\n"
      "end */ int k;\r\n"  // line 7
      "return;";
  SourceDocument* document = Open("block.c", source);
  HWND editor = document->Editor;
  const std::string text = EditorText(editor);
  // Fatal, because the positions searched for below are meaningful just in this exact text.
  ASSERT_EQ(text,
            "int a;\rx = 1;\ry = 2;\rz; /* int\rint inside;\r  while\rchar\rend */ int k;\rreturn;");
  const int open = static_cast<int>(text.find("/*"));
  // Two more than the place found, so that the closing mark itself belongs to the grey range.
  const int close = static_cast<int>(text.find("*/")) + 2;
  EXPECT_EQ(Colours(editor, 0, open), "kkk" + std::string(open - 3, '.'));
  // Keywords inside the comment get no keyword colour: the whole comment,
  // line breaks included, is one grey range.
  EXPECT_EQ(Colours(editor, open, close - open), std::string(close - open, 'c'));
  // Keywords are coloured again straight behind the comment, on the line where it ends as well as
  // on the next.
  EXPECT_EQ(Colours(editor, close, static_cast<int>(text.size()) - close), ".kkk....kkkkkk.");
}

TEST_F(DocumentsLoadPass, UnclosedBlockCommentLeavesTheRestBlack) {
  // Without an end the comment is not greyed, and the int and return behind its opening get no
  // keyword colour either.
  SourceDocument* document = Open("open.c", "int a; /* never closed\r\nint b;\r\nreturn 1;");
  HWND editor = document->Editor;
  const std::string text = EditorText(editor);
  EXPECT_EQ(Colours(editor, 0, static_cast<int>(text.size())),
            "kkk" + std::string(text.size() - 3, '.'));
}

TEST_F(DocumentsLoadPass, TabsBehindALineCommentStayAndTextFilesAreOnlyMadeBlack) {
  SourceDocument* source = Open("comment.c", "int\ta; // x\ty\r\n");
  // The tab in the code becomes two blanks, while the one behind the slashes stays a tab.
  EXPECT_EQ(EditorText(source->Editor), "int  a; // x\ty\r");
  EXPECT_EQ(Colours(source->Editor, 0, 14), "kkk.....cccccc");

  // A complete option block in a text file must stay in the text and set no option.
  const std::string block = "\r\n" + std::string(StartMarker) + "\r\n * DESC = d\r\n */";
  SourceDocument* text = Open("notes.txt", "int\ta; /* c */" + block);
  EXPECT_EQ(text->IsCSource, 0);
  const std::string kept = EditorText(text->Editor);
  EXPECT_EQ(kept, "int\ta; /* c */\r" + std::string(StartMarker) + "\r * DESC = d\r */");
  EXPECT_EQ(Colours(text->Editor, 0, static_cast<int>(kept.size())), std::string(kept.size(), '.'));
  EXPECT_EQ(text->StoreOptions, 0);
  EXPECT_EQ(text->Options.DescFile, "");
}

TEST_F(DocumentsLoadPass, UndoTakesBackTheTypingBeforeAPassAndNeitherATabNorTheBlock) {
  // Loading this file both expands a tab and removes a block, the two changes of text that Undo
  // must not bring back.
  SourceDocument* document = Open("undo.c", "\tint a;" + std::string(DescOnlyBlock));
  HWND editor = document->Editor;
  ASSERT_EQ(EditorText(editor), "  int a;");
  SendMessageA(editor, EM_UNDO, 0, 0);
  EXPECT_EQ(EditorText(editor), "  int a;");
  EXPECT_FALSE(IsModified(editor));

  // The user types, the pass runs (Refresh): the first Undo takes the typing
  // back, not the colours the pass set.
  const CHARRANGE end = {8, 8};
  // Position 8 is the end of the text, so the typed int lands at 9 to 11, where its colour is
  // checked after the pass.
  SendMessageA(editor, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&end));
  SendMessageA(editor, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(" int x;"));
  ASSERT_EQ(EditorText(editor), "  int a; int x;");
  WholeDocumentPass(false);
  ASSERT_EQ(Colours(editor, 9, 3), "kkk");
  SendMessageA(editor, EM_UNDO, 0, 0);
  EXPECT_EQ(EditorText(editor), "  int a;");
  // With the typing taken back nothing is left to undo; a recorded tab expansion or block removal
  // would surface here.
  SendMessageA(editor, EM_UNDO, 0, 0);
  EXPECT_EQ(EditorText(editor), "  int a;");
}

TEST_F(DocumentsLoadPass, SelectionAndFocusStandWhereTheyStood) {
  SourceDocument* document = Open("sel.c", "\tint a;\r\n\tint b;\r\nint c;");
  HWND editor = document->Editor;
  const CHARRANGE opened = Selection(editor);
  EXPECT_EQ(opened.cpMin, 0);
  EXPECT_EQ(opened.cpMax, 0);

  // From inside the int of the first line to inside that of the second, so the selection crosses a
  // line break and both its ends lie within words the pass colours.
  const CHARRANGE chosen = {3, 12};
  SendMessageA(editor, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&chosen));
  // Set by hand, since no text was changed: the pass must keep a set flag as well as a clear one.
  SendMessageA(editor, EM_SETMODIFY, TRUE, 0);
  WholeDocumentPass(false);
  const CHARRANGE after = Selection(editor);
  EXPECT_EQ(after.cpMin, 3);
  EXPECT_EQ(after.cpMax, 12);
  EXPECT_TRUE(IsModified(editor));
  EXPECT_EQ(GetFocus(), editor);
  // Whatever the pass switches off while it works, the editor must end up reporting its events and
  // accepting input again.
  EXPECT_EQ(SendMessageA(editor, EM_GETEVENTMASK, 0, 0), EditorEventMask);
  EXPECT_TRUE(IsWindowEnabled(editor));
}

TEST_F(DocumentsLoadPass, LinesOfManyTabsNeverOverrunAndLaterLinesStayInStep) {
  const std::string source = std::string(2000, '\t') + "int x;\r\n" +  // only the first 2000 are read
                             "int y;\r\n" + std::string(1000, '\t') + "int w;\r\n" + "char z;";
  SourceDocument* document = Open("tabs.c", source);
  HWND editor = document->Editor;
  // Each tab becomes two blanks, so the lines start at 0, 4007, 4014 and 6021, and the third
  // line's int stands at 6014.
  const std::string expected = std::string(4000, ' ') + "int x;\r" + "int y;\r" +
                               std::string(2000, ' ') + "int w;\r" + "char z;";
  ASSERT_EQ(EditorText(editor), expected);
  EXPECT_EQ(Colours(editor, 4000, 6), "......");  // beyond the characters read
  // The first line grew by 2000 characters; a pass that counted on from its length in the file
  // would colour around 2007 instead of 4007.
  EXPECT_EQ(Colours(editor, 4007, 6), "kkk...");
  EXPECT_EQ(Colours(editor, 6012, 7), "..kkk..");
  EXPECT_EQ(Colours(editor, 6021, 7), "kkkk...");
  EXPECT_FALSE(IsModified(editor));
}

TEST_F(DocumentsLoadPass, OptionBlockIsReadAndRemovedWithNothingElse) {
  BuildOptions options;
  options.DescFile = "C:\\libs\\my.desc";
  options.Define = "MYLIB";
  options.Compress = 1;
  options.FileCount = 2;
  options.Files[0] = "extra.c";
  options.Files[1] = "C:\\other\\more.c";
  // The block brings its own line break in front. That one is removed with it, while the break
  // ending the line int main; belongs to the text and stays.
  const std::string block =
      "\r\n/* {==Zelvora InfoStart==}\r\n * USEDFILES = 2\r\n * FILE0     = extra.c\r\n"
      " * FILE1     = C:\\other\\more.c\r\n * DESC      = C:\\libs\\my.desc\r\n * DEFINE    = MYLIB\r\n"
      " * COMPRESS  = 1\r\n * {==Zelvora InfoEnd==}\r\n */";
  SourceDocument* document = Open("main.c", "int main;\r\n" + block);
  EXPECT_EQ(EditorText(document->Editor), "int main;\r");
  EXPECT_EQ(document->Options, options);
  // Finding a block turns this on; a file without one opens with 0.
  EXPECT_EQ(document->StoreOptions, 1);
  EXPECT_FALSE(IsModified(document->Editor));
}

TEST_F(DocumentsLoadPass, TheWalkGoesOnBehindABlockWithTheLinesMovedUp) {
  struct Case {
    const char* Name;
    std::string Source;
    std::string Text;      // after the pass
    // Counted in the text after the removal: in after.c the first line takes 7 characters with its
    // break, so the next int is at 7.
    int KeywordAt;         // a keyword behind the block, coloured in its new place
    const char* Desc;
  };
  const std::string marker(StartMarker);
  // These blocks have no InfoEnd line, so the comment end alone closes them. They stand between
  // lines, at the very start, and twice in a row, where the later DESC replaces the earlier one.
  const Case cases[] = {
      {"after.c", "int a;\r\n" + marker + "\r\n * DESC = d\r\n */\r\nint b;\r\n", "int a;\rint b;\r", 7, "d"},
      {"first.c", marker + "\r\n * DESC = e\r\n */\r\nchar c;", "char c;", 0, "e"},
      {"two.c", "x;\r\n" + marker + "\r\n * DESC = f\r\n */\r\n" + marker + "\r\n * DESC = g\r\n */\r\nint d;",
       "x;\rint d;", 3, "g"},
  };
  for (const Case& c : cases) {
    SourceDocument* document = Open(c.Name, c.Source);
    EXPECT_EQ(EditorText(document->Editor), c.Text) << c.Name;
    EXPECT_EQ(Colours(document->Editor, c.KeywordAt, 3), "kkk") << c.Name;
    EXPECT_EQ(document->Options.DescFile, c.Desc) << c.Name;
    EXPECT_EQ(document->StoreOptions, 1) << c.Name;
  }
}

TEST_F(DocumentsLoadPass, UnclosedBlockRemovesNothingAndItsLinesAreNotWalked) {
  // No comment end follows, so the block runs on to the end of the file.
  const std::string source = "int a;\r\n" + std::string(StartMarker) + "\r\n * DESC = d\r\nint q;";
  SourceDocument* document = Open("unclosed.c", source);
  const std::string text = EditorText(document->Editor);
  EXPECT_EQ(text, "int a;\r" + std::string(StartMarker) + "\r * DESC = d\rint q;");
  EXPECT_EQ(Colours(document->Editor, 0, 3), "kkk");
  // The last six characters are int q; and its keyword stays black, as the line counts as part of
  // the open block.
  EXPECT_EQ(Colours(document->Editor, static_cast<int>(text.size()) - 6, 3), "...");
  // Options are taken over as their lines are read, so DESC holds even though the block is never
  // closed and stays in the text.
  EXPECT_EQ(document->Options.DescFile, "d");
  EXPECT_EQ(document->StoreOptions, 1);
}

}  // namespace
