// The keyword table, the identifier characters and the two keyword tests.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "csyntax/Keywords.h"

namespace {

class CSyntaxKeywords : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    Keywords::FillKeywordTable();
    Keywords::FillIdentifierChars();
  }
};

TEST_F(CSyntaxKeywords, TableEntriesAreDistinctAndTheirLengthsMatchTheirTexts) {
  std::set<std::string> seen;
  for (const KeywordEntry& entry : KeywordTable) {
    ASSERT_NE(entry.Text, nullptr);
    EXPECT_EQ(entry.Length, static_cast<int32_t>(std::strlen(entry.Text))) << entry.Text;
    EXPECT_LE(entry.Length, KeywordMaxLength) << entry.Text;
    EXPECT_TRUE(seen.insert(entry.Text).second) << entry.Text;
    EXPECT_TRUE(Keywords::IsKeyword(entry.Text, entry.Length)) << entry.Text;
  }
  EXPECT_EQ(seen.size(), 29u);
  EXPECT_STREQ(KeywordTable[0].Text, "#define");
  EXPECT_STREQ(KeywordTable[28].Text, "unsigned");
}

TEST_F(CSyntaxKeywords, ColouringTestIsCaseSensitiveScannerTestIsNot) {
  struct Case {
    const char* word;
    bool colouring;
    bool scanner;
  };
  const Case cases[] = {
      {"int", true, true},          {"Int", false, true},       {"INT", false, true},
      {"RETURN", false, true},      {"wHiLe", false, true},     {"#define", true, true},
      {"#DEFINE", false, true},     {"#include", true, true},   {"unsigned", true, true},
      {"dword", true, true},        {"if", true, true},         {"printf", false, false},
      {"default", false, false},    {"const", false, false},    {"float", false, false},
      {"goto", false, false},       {"int2", false, false},     {"2int", false, false},
      {"in", false, false},         {"unsignedx", false, false}, {"define", false, false},
      {"i", false, false},          {"_int", false, false},
  };
  for (const Case& c : cases) {
    const int32_t length = static_cast<int32_t>(std::strlen(c.word));
    EXPECT_EQ(Keywords::IsKeyword(c.word, length), c.colouring) << c.word;
    EXPECT_EQ(Keywords::IsKeywordIgnoringCase(c.word, length), c.scanner) << c.word;
  }
}

TEST_F(CSyntaxKeywords, OnlyTheGivenLengthIsCompared) {
  // The run need not be terminated: "intx" read as three characters is int.
  EXPECT_TRUE(Keywords::IsKeyword("intx", 3));
  EXPECT_FALSE(Keywords::IsKeyword("intx", 4));
  EXPECT_TRUE(Keywords::IsKeywordIgnoringCase("CHARS", 4));
}

TEST_F(CSyntaxKeywords, IdentifierCharsAreAsciiLettersDigitsHashAndUnderscore) {
  for (int b = 0; b < 256; ++b) {
    const bool expected = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
                          b == '#' || b == '_';
    EXPECT_EQ(IdentifierChars[b] != 0, expected) << "byte " << b;
    EXPECT_EQ(Keywords::IsIdentifierChar(static_cast<char>(b)), expected) << "byte " << b;
  }
}

}  // namespace
