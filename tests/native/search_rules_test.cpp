// The portable rules of searching: where a search starts and how its range
// moves through Replace All, the string filter's quote counting, the whole
// word rule, and the number a Goto reads.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "search/LineNumber.h"
#include "search/SearchRange.h"
#include "search/StringFilter.h"
#include "search/WholeWord.h"

namespace SearchRange {
void PrintTo(const Span& span, std::ostream* out) { *out << "[" << span.Start << ", " << span.End << ")"; }
}  // namespace SearchRange

namespace {

using SearchRange::Span;

TEST(SearchRange, StartsOneAfterTheSelectionStartOrCoversTheSelection) {
  EXPECT_EQ(SearchRange::Initial({0, 0}, 10, false), (Span{1, 10}));
  EXPECT_EQ(SearchRange::Initial({4, 7}, 10, false), (Span{5, 10}));
  EXPECT_EQ(SearchRange::Initial({4, 7}, 10, true), (Span{4, 7}));
  EXPECT_EQ(SearchRange::Initial({3, 3}, 10, true), (Span{3, 3}));
}

// Replace All as the editor runs it, on a string: each match must lie wholly
// inside the range, and the range and the selection move as the rules say.
struct ReplaceAllResult {
  std::string Text;
  Span Selection;
  int Replaced = 0;
};

ReplaceAllResult ReplaceAllModel(std::string text, Span selection, bool selectionOnly, const std::string& search,
                                 const std::string& replace) {
  Span range = SearchRange::Initial(selection, static_cast<int32_t>(text.size()), selectionOnly);
  int replaced = 0;
  for (;;) {
    if (range.Start >= range.End || range.Start > static_cast<int32_t>(text.size())) break;
    const size_t at = text.find(search, static_cast<size_t>(range.Start));
    if (at == std::string::npos || static_cast<int32_t>(at + search.size()) > range.End) break;
    text.replace(at, search.size(), replace);
    SearchRange::AfterReplacement(range, selection, static_cast<int32_t>(at), static_cast<int32_t>(search.size()),
                                  static_cast<int32_t>(replace.size()));
    if (++replaced > 100) break;  // a range that never shrinks would loop here
  }
  return {text, selection, replaced};
}

TEST(SearchRange, ReplaceAllKeepsTheRangeEndingAtTheEndOfTheTextOrSelection) {
  struct Case {
    const char* Text;
    Span Selection;
    bool SelectionOnly;
    const char* Search;
    const char* Replace;
    const char* Expected;
    Span ExpectedSelection;
    int Replaced;
  };
  const Case cases[] = {
      // From a caret: the match at the caret stays, the rest to the end goes.
      {"ab ab ab ab", {0, 0}, false, "ab", "xyz", "ab xyz xyz xyz", {}, 3},
      {"ab ab ab ab", {4, 4}, false, "ab", "X", "ab ab X X", {}, 2},
      // Inside a selection: growing and shrinking replacements, the selection
      // ending after the last changed character; nothing past it changes.
      {"ab ab ab ab", {3, 8}, true, "ab", "xyz", "ab xyz xyz ab", {3, 10}, 2},
      {"ab ab ab ab", {3, 8}, true, "ab", "", "ab   ab", {3, 4}, 2},
      {"ab ab ab ab", {3, 7}, true, "ab", "Q", "ab Q ab ab", {3, 6}, 1},  // "ab" at 6 runs past the end
      // A replacement holding the search text is not searched again.
      {"aaa", {0, 0}, false, "a", "aa", "aaaaa", {}, 2},
      {"aaa", {0, 3}, true, "a", "aa", "aaaaaa", {0, 6}, 3},
      // Overlapping occurrences: the search goes on behind the replacement.
      {"aaaa", {0, 4}, true, "aa", "b", "bb", {0, 2}, 2},
      {"x", {0, 1}, true, "abc", "d", "x", {0, 1}, 0},
  };
  for (const Case& c : cases) {
    const ReplaceAllResult result = ReplaceAllModel(c.Text, c.Selection, c.SelectionOnly, c.Search, c.Replace);
    EXPECT_EQ(result.Text, c.Expected) << c.Text << " / " << c.Search << " -> " << c.Replace;
    if (c.SelectionOnly) {  // only then is the selection put back afterwards
      EXPECT_EQ(result.Selection, c.ExpectedSelection) << c.Text << " / " << c.Search << " -> " << c.Replace;
    }
    EXPECT_EQ(result.Replaced, c.Replaced) << c.Text << " / " << c.Search << " -> " << c.Replace;
  }
}

TEST(SearchRange, RejectedMatchesAndPartsOfWordsMoveTheStartOnly) {
  Span range{2, 20};
  SearchRange::AfterRejection(range, 5, 3);
  EXPECT_EQ(range, (Span{8, 20}));
  SearchRange::AfterPartOfWord(range, 9);
  EXPECT_EQ(range, (Span{10, 20}));
}

TEST(StringFilter, OddUnescapedQuotesBeforeTheMatchMeanInsideAString) {
  struct Case {
    const char* Before;
    int Quotes;
  };
  const Case cases[] = {
      {"", 0},
      {"  printf(\"", 1},                 // inside the literal of a printf call
      {"  printf(\"%d\", ", 2},          // behind it
      {"\"", 1},                          // a quote in the first column counts
      {"x = \\\"", 0},                    // a quote after a backslash does not
      {"s = \"a\\\\\"", 2},               // after two it ends the string again
      {"s = \"a\\\"b\" + \"", 3},
      {"c = '\"'; ", 1},                  // single quotes mean nothing
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StringFilter::UnescapedQuotes(c.Before), c.Quotes) << c.Before;
    EXPECT_EQ(StringFilter::IsInsideString(c.Before), c.Quotes % 2 == 1) << c.Before;
  }
  // A quote is escaped when an odd run of backslashes stands before it.
  for (int run = 1; run <= 5; ++run) {
    const std::string before = "s = \"" + std::string(static_cast<size_t>(run), '\\') + "\" ";
    EXPECT_EQ(StringFilter::IsInsideString(before), run % 2 == 1) << before;
    EXPECT_EQ(StringFilter::IsInsideString(std::string(static_cast<size_t>(run), '\\') + "\""), run % 2 == 0)
        << "a run at the start of the line, " << run;
  }
}

TEST(WholeWord, LettersDigitsAndTheUnderscoreJoinAWord) {
  constexpr int None = WholeWord::NoCharacter;
  struct Case {
    int Before;
    const char* Match;
    int After;
    bool Whole;
  };
  const Case cases[] = {
      {' ', "int", ' ', true},   {None, "int", None, true}, {'(', "int", ')', true},
      {'_', "int", ' ', false},  {' ', "int", '_', false},  {' ', "int", '2', false},
      {'x', "int", ' ', false},  {'#', "int", ' ', true},   {'\r', "int", '\r', true},
      // A match that begins or ends with a break character has a boundary there.
      {'x', "(int", ' ', true},  {' ', "int)", 'y', true},  {'a', "_x", ' ', false},
      // Bytes from 128 up are the control's to judge.
      {0xE9, "int", 0xE9, true},
  };
  for (const Case& c : cases) {
    const std::string match = c.Match;
    const int first = static_cast<unsigned char>(match.front());
    const int last = static_cast<unsigned char>(match.back());
    EXPECT_EQ(WholeWord::IsWholeWord(c.Before, first, last, c.After), c.Whole)
        << "'" << static_cast<char>(c.Before) << "' " << c.Match << " '" << static_cast<char>(c.After) << "'";
  }
}

TEST(LineNumber, ReadsLikeAtoiWithoutOverflowAndStaysInsideTheText) {
  struct Case {
    const char* Typed;
    int32_t Number;
  };
  const Case cases[] = {
      {"", 0},          {"0", 0},    {"10", 10},          {"  42", 42},         {"\t7x9", 7},
      {"+5", 5},        {"-3", -3},  {"abc", 0},          {"- 3", 0},           {"007", 7},
      {"2147483647", 2147483647},    {"99999999999999999999", 2147483647},
  };
  for (const Case& c : cases) EXPECT_EQ(LineNumber::Parse(c.Typed), c.Number) << c.Typed;

  EXPECT_EQ(LineNumber::Clamp(0, 20), 0);
  EXPECT_EQ(LineNumber::Clamp(10, 20), 10);
  EXPECT_EQ(LineNumber::Clamp(19, 20), 19);
  EXPECT_EQ(LineNumber::Clamp(20, 20), 19);
  EXPECT_EQ(LineNumber::Clamp(2147483647, 20), 19);
  EXPECT_EQ(LineNumber::Clamp(-3, 20), 0);
  EXPECT_EQ(LineNumber::Clamp(5, 1), 0);
}

}  // namespace
