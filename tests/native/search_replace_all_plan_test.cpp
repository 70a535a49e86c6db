// Replace All worked out in memory: which matches are replaced, how each
// changed line is recoloured, what the filters read, where the selection
// ends, and which cases are left to the control.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "csyntax/Keywords.h"
#include "search/ReplaceAllPlan.h"

namespace {

class ReplaceAllPlanTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    Keywords::FillKeywordTable();
    Keywords::FillIdentifierChars();
  }
};

using ReplaceAllPlan::Outcome;
using SearchRange::Span;

// Colours as letters: '.' plain, 'k' keyword, 'c' comment.
std::vector<uint32_t> Painted(const std::string& letters) {
  std::vector<uint32_t> colours;
  for (char c : letters) colours.push_back(c == 'k' ? KeywordColour : c == 'c' ? CommentColour : PlainTextColour);
  return colours;
}

std::string Letters(const std::vector<uint32_t>& colours) {
  std::string letters;
  for (uint32_t c : colours) letters += c == KeywordColour ? 'k' : c == CommentColour ? 'c' : '.';
  return letters;
}

ReplaceAllPlan::Settings Replace(const char* from, const char* to) {
  ReplaceAllPlan::Settings settings;
  settings.SearchFor = from;
  settings.ReplaceWith = to;
  settings.IsCSource = true;
  return settings;
}

// Plain colours everywhere, the search from the start to the end.
ReplaceAllPlan::Plan Plan(const ReplaceAllPlan::Settings& settings, const std::string& text,
                          std::string letters = "") {
  if (letters.empty()) letters.assign(text.size() + 1, '.');
  return ReplaceAllPlan::Make(settings, text, Painted(letters), Span{1, static_cast<int32_t>(text.size()) + 3},
                              Span{0, 0});
}

TEST_F(ReplaceAllPlanTest, ReplacesFromOneAfterTheSelectionStartAndRecoloursOnlyTheChangedLines) {
  // The second line is painted stale (all comment) and keeps that; the
  // changed lines get the caret-line colours, line break included.
  const std::string text = "old = old;\rx /* y\rold";
  const auto plan = Plan(Replace("old", "int"), text, "ccc........" "ccccccc" "..." ".");
  ASSERT_EQ(plan.Result, Outcome::Planned);
  EXPECT_EQ(plan.Text, "old = int;\rx /* y\rint");
  EXPECT_EQ(Letters(plan.Colours), "......kkk.." "ccccccc" "kkk" ".");
  EXPECT_EQ(plan.Replacements, 2);
  EXPECT_EQ(plan.Selection, (Span{21, 21})) << "the caret behind the last replacement";
  EXPECT_EQ(plan.FirstShown, 6);
}

TEST_F(ReplaceAllPlanTest, TheCommentFilterReadsTheColoursAsTheReplacementsLeaveThem) {
  auto settings = Replace("old", "/*");
  settings.SkipComments = true;
  // The first replacement opens a comment: its line is recoloured, so the
  // second match on it now reads as a comment and stays. On the next line
  // the painted (stale) comment colour is believed.
  const auto plan = Plan(settings, "x old old\rold /* old\r", ".........." "ccccccccccc" ".");
  EXPECT_EQ(plan.Text, "x /* old\rold /* old\r");
  EXPECT_EQ(Letters(plan.Colours).substr(0, 9), "..ccccccc");
  EXPECT_EQ(plan.Selection, (Span{16, 19})) << "the last match the filter selected to read its colour";

  // Code-coloured (stale) matches inside a real comment are replaced.
  const auto second = Plan(settings, "/* old\rold */ old\r", "ccccccc" "..........." ".");
  EXPECT_EQ(second.Text, "/* old\r/* */ /*\r");
  // Without a replacement the selection is the last match the filter read.
  const auto none = Plan(settings, "// old old\r", std::string(12, 'c'));
  EXPECT_EQ(none.Result, Outcome::NothingReplaced);
}

TEST_F(ReplaceAllPlanTest, WholeWordsCaseAndTheStringFilter) {
  auto words = Replace("old", "new");
  words.WholeWords = true;
  // '_' and digits join words; the first match at the text's start is not searched.
  EXPECT_EQ(Plan(words, "old old_x xold old2 (old) OLD").Text, "old old_x xold old2 (new) new");
  words.CaseSensitive = true;
  EXPECT_EQ(Plan(words, "x old Old OLD").Text, "x new Old OLD");

  auto strings = Replace("old", "new");
  strings.SkipStrings = true;
  EXPECT_EQ(Plan(strings, "x(\"old\", old, \"\\\"old\", '\"') old\r\"old\" old").Text,
            "x(\"old\", new, \"\\\"old\", '\"') old\r\"old\" new")
      << "quotes are counted on the match's line as the replacements leave it";
}

TEST_F(ReplaceAllPlanTest, InsideTheSelectionItsEndMovesWithTheReplacements) {
  const std::string text = "aa aa aa aa";
  const auto plan = ReplaceAllPlan::Make(Replace("aa", "b"), text, Painted(std::string(12, '.')), Span{3, 8},
                                         Span{3, 8});
  EXPECT_EQ(plan.Text, "aa b b aa");
  EXPECT_EQ(plan.MovedSelection, (Span{3, 6}));
  EXPECT_EQ(plan.Selection, (Span{6, 6}));
}

TEST_F(ReplaceAllPlanTest, ALineLongerThanOneReadIsRecolouredOnlyAsFarAsOneReadReaches) {
  const std::string text = "old " + std::string(2100, ' ') + "int old";
  const auto plan = Plan(Replace("old", "while"), "x " + text);
  ASSERT_EQ(plan.Result, Outcome::Planned);
  const std::string letters = Letters(plan.Colours);
  EXPECT_EQ(letters.substr(2, 5), "kkkkk");
  EXPECT_EQ(letters.find('k', 7), std::string::npos) << "nothing past 2,000 characters is recoloured";
}

TEST_F(ReplaceAllPlanTest, CasesOnlyTheControlCanJudgeAreLeftToIt) {
  auto blind = Replace("caf\xe9", "x");
  EXPECT_EQ(Plan(blind, "a caf\xc9").Result, Outcome::LeftToControl) << "case above 127";
  blind.CaseSensitive = true;
  EXPECT_EQ(Plan(blind, "a caf\xe9").Result, Outcome::Planned);
  auto words = Replace("old", "x");
  words.WholeWords = true;
  EXPECT_EQ(Plan(words, "a \xe9old").Result, Outcome::LeftToControl) << "a letter above 127 next to it";
  EXPECT_EQ(Plan(Replace("a\tb", "x"), "a\tb a\tb").Result, Outcome::LeftToControl);
  EXPECT_EQ(Plan(Replace("old", "x"), "no match").Result, Outcome::NothingReplaced);
}

// The one step costs about as much as a hundred replacements one by one at
// 100 KB, as thirty at 1 MB, and more than hundreds in a small file.
TEST(ReplaceAllRouteCost, OneStepPaysOffOnlyForManyReplacements) {
  const struct {
    int64_t Length;
    int32_t Replacements;
    bool AtOnce;
  } cases[] = {
      {100 * 1024, 2000, true}, {100 * 1024, 200, true},  {100 * 1024, 50, false}, {1024 * 1024, 20000, true},
      {1024 * 1024, 100, true}, {1024 * 1024, 20, false}, {2 * 1024, 200, false},  {0, 1, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReplaceAllPlan::AtOnceIsCheaper(c.Length, c.Replacements), c.AtOnce) << c.Length << " " << c.Replacements;
}

}  // namespace
