// The checker's name table: one record for each spelling, found again after
// the table has grown, and reached alike from a token the tokenizer entered
// and from one made elsewhere.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lcc/Names.h"
#include "lcc/Tokenizer.h"

namespace {

TEST(LccNames, EachSpellingHasOneRecordAsTheTableGrows) {
  Lcc::NameTable table;
  // Enough names to grow the table several times; spellings that share a
  // prefix, differ in length only, or are empty.
  std::vector<std::string> names = {"", "a", "ab", "abc", "abcdefgh", "abcdefghi", "caf\\u00e9", "_"};
  for (int i = 0; i < 40000; ++i) names.push_back("name_" + std::to_string(i * 7919));
  std::vector<Lcc::NameInfo*> records;
  for (const std::string& name : names) records.push_back(&Lcc::Intern(table, name));
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string copy = names[i];  // another buffer with the same spelling
    ASSERT_EQ(&Lcc::Intern(table, copy), records[i]) << names[i];
    EXPECT_EQ(records[i]->Text(), names[i]);
    EXPECT_EQ(records[i]->Id, i + 1) << "numbered in order of first use";
  }
  EXPECT_EQ(table.Count, names.size());

  // A tokenizer's identifier points at its record; a token made by hand with
  // the same spelling finds the same one.
  const std::vector<Lcc::Token> made = Lcc::TokenizeFragment("abc + name_7919", 0, 1, &table);
  ASSERT_EQ(made.size(), 3u);
  EXPECT_TRUE(made[0].Flags & Lcc::Interned);
  EXPECT_FALSE(made[1].Flags & Lcc::Interned) << "a punctuator has no record";
  EXPECT_EQ(&Lcc::InfoOf(table, made[0]), records[3]);
  EXPECT_EQ(&Lcc::InfoOf(table, made[2]), records[9]);
  Lcc::Token byHand;
  byHand.Kind = Lcc::TokenKind::Identifier;
  const std::string spelling = "abcdefghi";
  byHand.Text = spelling;
  EXPECT_EQ(&Lcc::InfoOf(table, byHand), records[5]);
  EXPECT_EQ(table.Count, names.size()) << "nothing new was entered";
}

}  // namespace
