// The whole-document pass worked out in memory, and the text a control makes
// of a file's bytes.
//
// Colours are shown as one letter per character, the control's final
// paragraph mark last: 'k' keyword, 'c' comment, '.' plain.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "documents/ControlText.h"
#include "documents/LoadPass.h"

namespace {

using LoadPass::TextEdit;

constexpr const char* Marker = "/* {==Zelvora InfoStart==}";

std::string Letters(const std::vector<uint8_t>& colours) {
  std::string letters;
  for (uint8_t colour : colours) letters += colour == LoadPass::KeywordText ? 'k' : colour == LoadPass::CommentText ? 'c' : '.';
  return letters;
}

class DocumentsLoadPass : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    Keywords::FillKeywordTable();
    Keywords::FillIdentifierChars();
  }
};

TEST_F(DocumentsLoadPass, TabsCommentsAndTheFinalMark) {
  struct Case {
    std::string Source;
    std::string Text;
    std::string Colours;
    std::vector<TextEdit> Edits;
  };
  const Case cases[] = {
      {"\tint a;\rchar\tb;", "  int a;\rchar  b;", "..kkk....kkkk.....", {{0, 1, 2}, {12, 13, 2}}},
      // Tabs behind "//" stay; a line comment on the last line reaches the
      // final paragraph mark.
      {"int\ta; // x\ty", "int  a; // x\ty", "kkk.....ccccccc", {{3, 4, 2}}},
      // Tabs in strings and block comments become blanks as well.
      {"\"a\tb\" /*\t*/ int", "\"a  b\" /*  */ int", ".......cccccc.kkk.", {{2, 3, 2}, {8, 9, 2}}},
      // A block comment is one range over its lines, line breaks included.
      {"a /* x\rint\r*/ b", "a /* x\rint\r*/ b", "..ccccccccccc...", {}},
      {"/* a\rint", "/* a\rint", ".........", {}},  // never closed: nothing coloured
      {"x // c\ry", "x // c\ry", "..ccccc..", {}},   // the line break is part of the comment
      {"int\r", "int\r", "kkk..", {}},
      {"", "", ".", {}},
  };
  for (const Case& c : cases) {
    const LoadPass::Result result = LoadPass::Run(c.Source, true);
    EXPECT_EQ(result.Text, c.Text) << c.Source;
    EXPECT_EQ(Letters(result.Colours), c.Colours) << c.Source;
    EXPECT_EQ(result.Edits, c.Edits) << c.Source;
  }
}

TEST_F(DocumentsLoadPass, OnlyTheFirst2000CharactersOfALineAreExpandedAndColoured) {
  // The 2000 characters read include the line break when the line is shorter.
  const LoadPass::Result keyword = LoadPass::Run(std::string(1996, ' ') + "int x;", true);
  EXPECT_EQ(Letters(keyword.Colours).substr(1995, 5), ".kkk.");
  const LoadPass::Result cut = LoadPass::Run(std::string(1998, ' ') + "int;", true);
  EXPECT_EQ(Letters(cut.Colours).substr(1998), ".....");  // only "in" was read

  const LoadPass::Result tabs = LoadPass::Run(std::string(1999, 'x') + "\t\t", true);
  EXPECT_EQ(tabs.Text, std::string(1999, 'x') + "  \t");
  EXPECT_EQ(tabs.Edits, (std::vector<TextEdit>{{1999, 2000, 2}}));

  const LoadPass::Result longComment = LoadPass::Run("//" + std::string(2100, 'a') + "\rint", true);
  EXPECT_EQ(Letters(longComment.Colours), std::string(2000, 'c') + std::string(103, '.') + "kkk.");
  const LoadPass::Result breakRead = LoadPass::Run("//" + std::string(1997, 'a') + "\rb", true);
  EXPECT_EQ(Letters(breakRead.Colours), std::string(2000, 'c') + "..");
}

// A quote ends a string when the run of backslashes before it is even, as on
// the caret line: opening a file and typing on a line colour it alike.
TEST_F(DocumentsLoadPass, AQuoteAfterAnOddRunOfBackslashesIsEscaped) {
  std::string source, expected;
  for (int run = 1; run <= 5; ++run) {
    // Ended: the first int is code. Escaped: the string runs to the second quote.
    const std::string line = "s = \"" + std::string(static_cast<size_t>(run), '\\') + "\" int \"; int";
    std::string colours(line.size(), '.');
    colours.replace(run % 2 == 0 ? line.find("int") : line.rfind("int"), 3, "kkk");
    source += line + "\r";
    expected += colours + ".";
  }
  EXPECT_EQ(Letters(LoadPass::Run(source, true).Colours), expected + ".");
}

TEST_F(DocumentsLoadPass, OptionBlocksAreReadAndRemovedWithTheLineBreakBeforeThem) {
  const std::string m = Marker;
  struct Case {
    std::string Source;
    std::string Text;
    std::string Colours;
    std::string Desc;
    std::vector<TextEdit> Edits;
  };
  const std::string afterComment = "x; // c\r" + m + "\r * DESC = d\r */\rint b;";
  const std::string first = m + "\r * DESC = e\r */\rchar c;";
  const std::string whole = m + "\r * DESC = w\r */";
  const Case cases[] = {
      {"int a;\r" + m + "\r * DESC = d\r */", "int a;", "kkk....", "d", {{6, 49, 0}}},
      // The line break behind the block now ends the commented line; that
      // line was walked before, so the break stays plain.
      {afterComment, "x; // c\rint b;", "...cccc.kkk....", "d", {{7, 50, 0}}},
      {first, "char c;", "kkkk....", "e", {{0, 43, 0}}},
      {whole, "", ".", "w", {{0, static_cast<int32_t>(whole.size()), 0}}},
      // Never closed: nothing removed, its lines neither walked nor expanded.
      {"int a;\r" + m + "\r * DESC = d\r\tint q;", "int a;\r" + m + "\r * DESC = d\r\tint q;",
       "kkk...." + std::string(26 + 1 + 11 + 1 + 7 + 1, '.'), "d", {}},
      // The block closes inside an open block comment; the comment goes on
      // behind it.
      {"/* a\r" + m + "\r */\rb */ int", "/* a\rb */ int", "ccccccccc.kkk.", "", {{4, 35, 0}}},
  };
  for (const Case& c : cases) {
    BuildOptions options;
    int32_t store = 0;
    const LoadPass::Result result = LoadPass::Run(c.Source, true, {&options, &store});
    EXPECT_EQ(result.Text, c.Text) << c.Source;
    EXPECT_EQ(Letters(result.Colours), c.Colours) << c.Source;
    EXPECT_EQ(result.Edits, c.Edits) << c.Source;
    EXPECT_EQ(options.DescFile, c.Desc) << c.Source;
    EXPECT_EQ(store, 1) << c.Source;
  }
}

TEST_F(DocumentsLoadPass, BlockLinesAreReadUpTo2000CharactersAndLeftAloneWithoutExtraction) {
  const std::string source = "a;\r" + std::string(Marker) + "\r * DESC = " + std::string(2100, 'x') + "\r */";
  BuildOptions options;
  int32_t store = 0;
  EXPECT_EQ(LoadPass::Run(source, true, {&options, &store}).Text, "a;");
  EXPECT_EQ(options.DescFile, std::string(1990, 'x'));

  // Refresh, Paste and Save As: the block is ordinary text and its comment
  // is coloured.
  const LoadPass::Result kept = LoadPass::Run("int a;\r" + std::string(Marker) + "\r */", true);
  EXPECT_EQ(kept.Text, "int a;\r" + std::string(Marker) + "\r */");
  EXPECT_EQ(Letters(kept.Colours), "kkk...." + std::string(26 + 1 + 3, 'c') + ".");
}

TEST_F(DocumentsLoadPass, TextThatIsNotACSourceIsOnlyMadePlain) {
  const std::string source = "\tint /* a */\r" + std::string(Marker) + "\r */";
  BuildOptions options;
  int32_t store = 0;
  const LoadPass::Result result = LoadPass::Run(source, false, {&options, &store});
  EXPECT_EQ(result.Text, source);
  EXPECT_EQ(Letters(result.Colours), std::string(source.size() + 1, '.'));
  EXPECT_TRUE(result.Edits.empty());
  EXPECT_EQ(store, 0);
}

TEST(DocumentsControlText, LineEndsBecomeOneCrAndWhatOnlyThePlainRouteKeepsIsRefused) {
  struct Case {
    std::string Bytes;
    bool Taken;
    std::string Text;
  };
  const Case cases[] = {
      {"a\r\nb\r\n", true, "a\rb\r"},
      {"a\nb\n\n", true, "a\rb\r\r"},
      {"a\rb\r", true, "a\rb\r"},
      {"a\r\n\rb\n\r", true, "a\r\rb\r\r"},
      {"\t\x01\x0b\x0c\x7f\x80\xff", true, "\t\x01\x0b\x0c\x7f\x80\xff"},
      {"", true, ""},
      {std::string("a\0b", 3), false, ""},
      {"a\r\r\nb", false, ""},
      {"\xEF\xBB\xBFint", false, ""},
  };
  for (const Case& c : cases) {
    std::string text;
    EXPECT_EQ(ControlText::FromFile(c.Bytes, text), c.Taken) << c.Bytes;
    if (c.Taken) {
      EXPECT_EQ(text, c.Text) << c.Bytes;
    }
  }
  EXPECT_EQ(ControlText::FromStreamedText("a\r\nb\r\n\r\nc"), "a\rb\r\rc");
}

}  // namespace
