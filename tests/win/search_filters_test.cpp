// What a search accepts: case and whole words, matches inside comments (as
// the colouring last painted them) and inside string literals (by the quotes
// before the match on its line), each followed with F3 through a document
// until "No more matches found!".
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "csyntax/CaretLineColouring.h"
#include "search_test_support.h"

namespace {

using namespace SearchTest;

class SearchFilters : public SearchFixture {
 protected:
  // The lines (from 0) of the matches F3 selects one after the other from the
  // start of the text; each selection is checked to be the search text.
  std::vector<int> LinesFound() {
    Caret(0);
    std::vector<int> lines;
    for (int step = 0; step < 20; ++step) {
      const CHARRANGE before = Selection();
      bool ended = false;
      PressF3();
      const CHARRANGE after = Selection();
      if (after.cpMin == before.cpMin && after.cpMax == before.cpMax) {
        ended = true;
      } else {
        lines.push_back(static_cast<int>(SendMessageA(editor, EM_EXLINEFROMCHAR, 0, after.cpMin)));
        EXPECT_EQ(after.cpMax - after.cpMin, static_cast<LONG>(SearchSettings.SearchFor.size()));
      }
      if (ended) break;
    }
    return lines;
  }

  // LinesFound, ending in the message.
  std::vector<int> LinesFoundUntilTheEnd() {
    std::vector<int> lines;
    ExpectNoMoreMatches([&] { lines = LinesFound(); });
    return lines;
  }
};

TEST_F(SearchFilters, CaseAndWholeWords) {
  Open("a.c", "Int int_x x_int int2 INT (int);\r\n");
  SearchSettings.SearchFor = "int";
  struct Case {
    int CaseSensitive;
    int WholeWords;
    int Found;  // position of the first match after the caret at 0
  };
  const Case cases[] = {
      {0, 0, 4},   // int_x
      {1, 0, 4},
      {0, 1, 21},  // INT: neither int_x, x_int nor int2 is the whole word
      {1, 1, 26},  // (int)
  };
  for (const Case& c : cases) {
    SearchSettings.CaseSensitive = c.CaseSensitive;
    SearchSettings.WholeWords = c.WholeWords;
    Caret(0);
    PressF3();
    EXPECT_TRUE(SelectionIs(c.Found, c.Found + 3)) << "case " << c.CaseSensitive << " whole " << c.WholeWords;
  }
}

TEST_F(SearchFilters, CommentsAreSkippedAsTheyWereLastColoured) {
  const std::string text =
      "x = 1; // key\r\n"         // 0
      "/* key */ y = 2;\r\n"      // 1
      "/* a\r\n"                  // 2
      "key\r\n"                   // 3 inside a block comment
      "*/\r\n"                    // 4
      "key;\r\n"                  // 5
      "y = 2; /* c */ key;\r\n";  // 6
  Open("a.c", text);
  SearchSettings.SearchFor = "key";
  EXPECT_EQ(LinesFoundUntilTheEnd(), (std::vector<int>{0, 1, 3, 5, 6})) << "without the filter";

  SearchSettings.SkipComments = 1;
  EXPECT_EQ(LinesFoundUntilTheEnd(), (std::vector<int>{5, 6}));

  // Typing on line 3 recolours it as code: the filter goes by that colour.
  Caret(static_cast<int>(SendMessageA(editor, EM_LINEINDEX, 3, 0)));
  ColourCaretLine();
  EXPECT_EQ(LinesFoundUntilTheEnd(), (std::vector<int>{3, 5, 6}));
}

TEST_F(SearchFilters, TheCommentFilterLeavesOtherDocumentsAlone) {
  Open("notes.txt", "x // key\r\nkey\r\n");
  // Grey text that is no C source's comment colouring.
  CHARFORMATA grey = {};
  grey.cbSize = sizeof grey;
  grey.dwMask = CFM_COLOR;
  grey.crTextColor = 0x808080;
  SendMessageA(editor, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&grey));
  SearchSettings.SearchFor = "key";
  SearchSettings.SkipComments = 1;
  EXPECT_EQ(LinesFoundUntilTheEnd(), (std::vector<int>{0, 1}));
}

TEST_F(SearchFilters, StringsAreJudgedByTheUnescapedQuotesBeforeTheMatchOnItsLine) {
  const std::string longRun(2100, 'x');
  const std::string text =
      "printf(\"key %d\", n);\r\n"           // 0 inside the literal
      "x = \\\"key;\r\n"                     // 1 the quote follows a backslash
      "s = \"a\\\\\" key;\r\n"               // 2 two backslashes: the literal has ended
      "s = \"a\\\\\\\" key\";\r\n"           // 3 three: the last escapes the quote
      "\"key\"\r\n"                          // 4 a quote in the first column
      "c = '\"'; key;\r\n"                   // 5 single quotes mean nothing
      "s = \"a\" key;\r\n"                   // 6 behind a literal
      "\"" + longRun + "\" key;\r\n"         // 7 past 2000 characters, behind a literal
      "\"" + longRun + " key\";\r\n"         // 8 past 2000 characters, inside one
      "\"\r\n"                               // 9 a quote on the line before
      "key\r\n";                             // 10
  SourceDocument* document = Open("a.c", text);
  ASSERT_NE(document, nullptr);
  SearchSettings.SearchFor = "key";
  SearchSettings.SkipStrings = 1;
  EXPECT_EQ(LinesFoundUntilTheEnd(), (std::vector<int>{1, 2, 6, 7, 10}));

  // Every document, not only C sources.
  DocumentsTest::CloseAllDocuments();
  Open("notes.txt", "say \"key\" key\r\n");
  EXPECT_EQ(LinesFoundUntilTheEnd(), (std::vector<int>{0}));
  EXPECT_TRUE(SelectionIs(10, 13));
}

}  // namespace
