// The line colouring rules, one line at a time and carried over several lines,
// with and without tab expansion.
//
// Results are shown as a mask with one letter per document character:
// 'K' keyword colour, 'C' comment colour, '.' nothing reported.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "csyntax/Keywords.h"
#include "csyntax/LineColouring.h"

namespace {

using LineColouring::ColourSink;
using LineColouring::CommentState;

struct Recorder {
  std::string mask;  // grows as needed; one letter per document index
  std::vector<int32_t> tabOffsets;
  int32_t lastEnd = 0;
  bool inOrder = true;  // ranges arrive in document order without overlaps

  ColourSink Sink() {
    ColourSink sink;
    sink.Context = this;
    sink.Colour = [](void* context, int32_t start, int32_t end, uint32_t colour) {
      auto* self = static_cast<Recorder*>(context);
      if (start < self->lastEnd || end <= start) self->inOrder = false;
      self->lastEnd = end;
      if (self->mask.size() < static_cast<size_t>(end)) self->mask.resize(static_cast<size_t>(end), '.');
      const char letter = colour == KeywordColour ? 'K' : colour == CommentColour ? 'C' : '?';
      for (int32_t i = start; i < end; ++i) self->mask[static_cast<size_t>(i)] = letter;
    };
    sink.TabExpanded = [](void* context, int32_t offset) {
      static_cast<Recorder*>(context)->tabOffsets.push_back(offset);
    };
    return sink;
  }

  std::string MaskOf(size_t length) const {
    std::string result = mask;
    result.resize(length, '.');
    return result;
  }
};

class CSyntaxLineColouring : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    Keywords::FillKeywordTable();
    Keywords::FillIdentifierChars();
  }
};

TEST_F(CSyntaxLineColouring, SingleLines) {
  struct Case {
    const char* line;
    const char* mask;
  };
  const Case cases[] = {
      {"int x;", "KKK..."},
      {"Int x;", "......"},
      {"printf(\"%d\", x);", "................"},
      {"#include <stdio.h>", "KKKKKKKK.........."},
      {"# include <stdio.h>", "..................."},
      {"default: const x;", "................."},
      {"2int int2 int", "..........KKK"},
      {"return", "KKKKKK"},
      {"unsigned long dword", "KKKKKKKK.KKKK.KKKKK"},
      // Nothing inside a string is coloured, and no comment opens there.
      {"s = \"if /* while\"; int", "...................KKK"},
      // An escaped quote does not end the string; an escaped backslash does.
      {"s = \"a\\\" int\" int;", "..............KKK."},
      {"s = \"a\\\\\" int;", "..........KKK."},
      // A single quote means nothing: '"' opens a string to the end of the line.
      {"c = '\"'; int y;", "..............."},
      {"x = 1; // int", ".......CCCCCC"},
      {"//", "CC"},
      {"/* a */ int b;", "CCCCCCC.KKK..."},
      {"a = b / c; int d;", "...........KKK..."},
      {"a /", "..."},
      {"int a; /* c */ int b;", "KKK....CCCCCCC.KKK..."},
      // "/*/" does not close the comment; "**/" does.
      {"/*/ int */ x", "CCCCCCCCCC.."},
      {"/* **/ int", "CCCCCC.KKK"},
      // Outside a comment "*/" is two ordinary characters.
      {"*/ int", "...KKK"},
      {"", ""},
  };
  for (const Case& c : cases) {
    Recorder recorder;
    const int32_t count = static_cast<int32_t>(std::strlen(c.line));
    const CommentState out = LineColouring::ColourLine(c.line, count, 0, CommentState{}, recorder.Sink());
    EXPECT_EQ(recorder.MaskOf(static_cast<size_t>(count)), c.mask) << c.line;
    EXPECT_LE(recorder.mask.size(), static_cast<size_t>(count)) << "range past the line: " << c.line;
    EXPECT_TRUE(recorder.inOrder) << c.line;
    EXPECT_FALSE(out.Open) << c.line;
  }
}

// A quote ends a string when the run of backslashes just before it is even:
// after an odd run it is escaped and the string goes on to the next quote.
TEST_F(CSyntaxLineColouring, AQuoteAfterAnEvenRunOfBackslashesEndsTheString) {
  for (int run = 0; run <= 5; ++run) {
    // Ended: the first int is code and the second quote opens a string to the
    // end of the line. Escaped: the string runs to the second quote.
    const std::string line = "s = \"" + std::string(static_cast<size_t>(run), '\\') + "\" int \"; int";
    std::string expected(line.size(), '.');
    const size_t code = run % 2 == 0 ? line.find("int") : line.rfind("int");
    expected.replace(code, 3, "KKK");

    Recorder recorder;
    const int32_t count = static_cast<int32_t>(line.size());
    LineColouring::ColourLine(line.data(), count, 0, CommentState{}, recorder.Sink());
    EXPECT_EQ(recorder.MaskOf(line.size()), expected) << line;

    std::vector<uint32_t> colours(line.size());
    LineColouring::CaretLineColours(line.data(), count, colours.data());
    std::string caretLine;
    for (uint32_t colour : colours) caretLine += colour == KeywordColour ? 'K' : colour == PlainTextColour ? '.' : '?';
    EXPECT_EQ(caretLine, expected) << line;
  }
}

TEST_F(CSyntaxLineColouring, CaretLineColoursEveryCharacter) {
  const struct {
    std::string Line;
    std::string Colours;  // 'K', 'C', '.' per character
  } cases[] = {
      {"int a; /* c */ int b;\r", "KKK....CCCCCCC.KKK...."},
      {"x = 1; /* open\r", ".......CCCCCCCC"},  // open at the end: grey to the end
      {"a; // int\r", "...CCCCCCC"},
      {"", ""},
  };
  for (const auto& c : cases) {
    std::vector<uint32_t> colours(c.Line.size() + 1, 0x123456);
    LineColouring::CaretLineColours(c.Line.data(), static_cast<int32_t>(c.Line.size()), colours.data());
    std::string letters;
    for (size_t i = 0; i < c.Line.size(); ++i)
      letters += colours[i] == KeywordColour ? 'K' : colours[i] == CommentColour ? 'C' : colours[i] == PlainTextColour ? '.' : '?';
    EXPECT_EQ(letters, c.Colours) << c.Line;
    EXPECT_EQ(colours[c.Line.size()], 0x123456u) << c.Line;  // nothing written past count
  }
}

TEST_F(CSyntaxLineColouring, RangesAreInDocumentIndexes) {
  Recorder recorder;
  const char* line = "int a; // c";
  LineColouring::ColourLine(line, 11, 100, CommentState{}, recorder.Sink());
  EXPECT_EQ(recorder.mask.substr(100), "KKK....CCCC");
  EXPECT_EQ(recorder.mask.substr(0, 100), std::string(100, '.'));
}

TEST_F(CSyntaxLineColouring, ReadsOnlyCountCharacters) {
  // The line buffer is not terminated: what lies behind count is not the line.
  struct Case {
    const char* buffer;
    int32_t count;
    const char* mask;
  };
  const Case cases[] = {
      {"intx", 3, "KKK"},      // the run ends at count
      {"int", 2, ".."},        // "in" is no keyword
      {"a //", 3, "..."},      // a '/' at the end is followed by nothing
      {"a /*", 3, "..."},
      {"/**/", 3, "CCC"},      // opens, and stays open: see OpenComment below
  };
  for (const Case& c : cases) {
    Recorder recorder;
    const CommentState out = LineColouring::ColourLine(c.buffer, c.count, 0, CommentState{}, recorder.Sink());
    std::string mask = recorder.MaskOf(static_cast<size_t>(c.count));
    if (out.Open)  // colour an open comment to the end of the line, as the caret line does
      for (int32_t i = out.Start; i < c.count; ++i) mask[static_cast<size_t>(i)] = 'C';
    EXPECT_EQ(mask, c.mask) << c.buffer << " / " << c.count;
  }
}

TEST_F(CSyntaxLineColouring, OpenCommentIsReturnedNotColoured) {
  Recorder recorder;
  const char* line = "x = 1; /* open int";
  const CommentState out = LineColouring::ColourLine(line, 18, 40, CommentState{}, recorder.Sink());
  EXPECT_TRUE(out.Open);
  EXPECT_EQ(out.Start, 47);
  EXPECT_EQ(recorder.MaskOf(58), std::string(58, '.'));
}

// Runs the walk over lines joined by one-character line breaks, carrying the
// comment state as the whole-document pass does. Returns the mask of the
// whole text ('|' at each line break) and the state after the last line.
struct PassResult {
  std::string mask;
  CommentState out;
};

PassResult CarryOver(const std::vector<std::string>& lines) {
  Recorder recorder;
  CommentState state;
  int32_t lineStart = 0;
  std::string layout;
  for (const std::string& line : lines) {
    state = LineColouring::ColourLine(line.data(), static_cast<int32_t>(line.size()), lineStart, state,
                                      recorder.Sink());
    lineStart += static_cast<int32_t>(line.size()) + 1;
    layout += std::string(line.size(), '.') + '|';
  }
  std::string mask = recorder.MaskOf(layout.size());
  for (size_t i = 0; i < layout.size(); ++i)
    if (layout[i] == '|') mask[i] = mask[i] == 'C' ? '#' : '|';  // '#': a break inside a comment
  return {mask, state};
}

TEST_F(CSyntaxLineColouring, BlockCommentCarriedAcrossLines) {
  const PassResult closed = CarryOver({"int a; /* x", "int b;", "", "y */ int c;"});
  EXPECT_EQ(closed.mask, "KKK....CCCC#CCCCCC##CCCC.KKK...|");
  EXPECT_FALSE(closed.out.Open);

  const PassResult open = CarryOver({"a /* never closed", "int b;"});
  EXPECT_EQ(open.mask, std::string(17, '.') + "|" + std::string(6, '.') + "|");
  EXPECT_TRUE(open.out.Open);
  EXPECT_EQ(open.out.Start, 2);

  // A "*/" at the very start of the next line closes it; "/" alone does not.
  EXPECT_EQ(CarryOver({"/*", "*/int"}).mask, "CC#CCKKK|");
  EXPECT_EQ(CarryOver({"/*", "/int"}).mask, "..|....|");
  // The caret line knows nothing of earlier lines: "*/" opens nothing there.
  EXPECT_EQ(CarryOver({"*/ int"}).mask, "...KKK|");
}

// Expands one line in a heap buffer of exactly `capacity` bytes, so that a
// write past it is caught by the address sanitizer.
struct Expanded {
  std::string text;
  std::string mask;
  std::vector<int32_t> tabOffsets;
  CommentState out;
};

Expanded ExpandLine(const std::string& line, int32_t capacity, int32_t lineStart = 0,
                    CommentState incoming = {}) {
  auto buffer = std::make_unique<char[]>(static_cast<size_t>(capacity));
  std::memcpy(buffer.get(), line.data(), line.size());
  int32_t count = static_cast<int32_t>(line.size());
  Recorder recorder;
  Expanded result;
  result.out = LineColouring::ColourLineExpandingTabs(buffer.get(), count, capacity, lineStart, incoming,
                                                      recorder.Sink());
  EXPECT_LE(count, capacity);
  EXPECT_TRUE(recorder.inOrder) << line;
  result.text.assign(buffer.get(), static_cast<size_t>(count));
  result.mask = recorder.MaskOf(static_cast<size_t>(lineStart + count)).substr(static_cast<size_t>(lineStart));
  result.tabOffsets = recorder.tabOffsets;
  return result;
}

TEST_F(CSyntaxLineColouring, TabsExpandInCodeStringsAndCommentsButNotAfterLineComment) {
  struct Case {
    const char* line;
    const char* text;
    const char* mask;
    std::vector<int32_t> offsets;
  };
  const Case cases[] = {
      {"\tint a;", "  int a;", "..KKK...", {0}},
      {"\t\tint\tx", "    int  x", "....KKK...", {0, 2, 7}},
      {"s = \"\t\"; int", "s = \"  \"; int", "..........KKK", {5}},
      {"/*\t*/\tint", "/*  */  int", "CCCCCC..KKK", {2, 6}},
      {"a\t// b\tc", "a  // b\tc", "...CCCCCC", {1}},
      {"//\t", "//\t", "CCC", {}},
      // A tab between '/' and '*' keeps them apart.
      {"/\t* int", "/  * int", ".....KKK", {1}},
      // A tab never joins an identifier run.
      {"in\tt", "in  t", ".....", {2}},
  };
  for (const Case& c : cases) {
    const Expanded e = ExpandLine(c.line, 64);
    EXPECT_EQ(e.text, c.text) << c.line;
    EXPECT_EQ(e.mask, c.mask) << c.line;
    EXPECT_EQ(e.tabOffsets, c.offsets) << c.line;
  }
}

TEST_F(CSyntaxLineColouring, ExpansionInsideCarriedCommentKeepsItsStart) {
  const Expanded e = ExpandLine("\t*/\tint", 16, 10, CommentState{true, 3});
  EXPECT_EQ(e.text, "  */  int");
  EXPECT_EQ(e.mask, "CCCC..KKK");
  EXPECT_FALSE(e.out.Open);
}

TEST_F(CSyntaxLineColouring, ExpansionStopsAtCapacityAndColouringGoesOn) {
  // No room at all: the tab stays and int is still found at its place.
  {
    const Expanded e = ExpandLine("\tint", 4);
    EXPECT_EQ(e.text, "\tint");
    EXPECT_EQ(e.mask, ".KKK");
    EXPECT_TRUE(e.tabOffsets.empty());
  }
  // Room for one: the first tab expands, the second stays.
  {
    const Expanded e = ExpandLine("\t\tint /* x", 11);
    EXPECT_EQ(e.text, "  \tint /* x");
    EXPECT_EQ(e.mask, "...KKK.....");
    EXPECT_EQ(e.tabOffsets, std::vector<int32_t>{0});
    EXPECT_TRUE(e.out.Open);
    EXPECT_EQ(e.out.Start, 7);
  }
}

TEST_F(CSyntaxLineColouring, LineOfTwoThousandTabs) {
  const std::string tabs(2000, '\t');
  // Room for all: 4000 blanks.
  {
    const Expanded e = ExpandLine(tabs + "int", 4003);
    EXPECT_EQ(e.text, std::string(4000, ' ') + "int");
    EXPECT_EQ(e.mask, std::string(4000, '.') + "KKK");
    ASSERT_EQ(e.tabOffsets.size(), 2000u);
    EXPECT_EQ(e.tabOffsets.back(), 3998);
  }
  // Room for half of them (a buffer of 3000): 1000 expand, 1000 stay.
  {
    const Expanded e = ExpandLine(tabs, 3000);
    EXPECT_EQ(e.text, std::string(2000, ' ') + std::string(1000, '\t'));
    EXPECT_EQ(e.tabOffsets.size(), 1000u);
  }
}

}  // namespace
