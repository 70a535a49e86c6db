// The keyword table, the identifier characters and the two keyword tests.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>

#include "csyntax/Keywords.h"

namespace {

class CSyntaxKeywords : public testing::Test {
 protected:
  // Runs once, before the first test of this fixture. The tests read KeywordTable and
  // IdentifierChars directly as well as through the lookups, so both must be filled by then.
  static void SetUpTestSuite() {
    Keywords::FillKeywordTable();
    Keywords::FillIdentifierChars();
  }
};

TEST_F(CSyntaxKeywords, TableHoldsTheTwentyNineKeywordsInTheirOrderWithTheirLengths) {
  struct Entry {
    const char* Text;
    int32_t Length;
  };
  const Entry expected[] = {
      {"#define", 7}, {"#undef", 6}, {"#ifdef", 6}, {"#ifndef", 7}, {"#else", 5},  {"#endif", 6},
      {"#include", 8}, {"typedef", 7}, {"struct", 6}, {"enum", 4},  {"sizeof", 6}, {"void", 4},
      {"int", 3},      {"char", 4},    {"dword", 5},  {"long", 4},  {"extern", 6}, {"static", 6},
      {"union", 5},    {"return", 6},  {"if", 2},     {"else", 4},  {"do", 2},     {"while", 5},
      {"switch", 6},   {"break", 5},   {"for", 3},    {"case", 4},  {"unsigned", 8},
  };
  static_assert(std::size(expected) == 29);
  // A different size ends the test here, before the loop could index past the end of the shorter
  // table.
  ASSERT_EQ(std::size(KeywordTable), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(KeywordTable[i].Text, nullptr);
    EXPECT_STREQ(KeywordTable[i].Text, expected[i].Text);
    EXPECT_EQ(KeywordTable[i].Length, expected[i].Length);
    EXPECT_TRUE(Keywords::IsKeyword(expected[i].Text, expected[i].Length));
  }
}

// "Int" is a keyword to the scanner test but is not coloured. Both tests need the whole run to
// match: "in", "int2" and "define" without its '#' fail in each.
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

// The length argument decides where the word ends, so a caller can point into the middle of a line
// without copying the word out.
TEST_F(CSyntaxKeywords, OnlyTheGivenLengthIsCompared) {
  // The run need not be terminated: "intx" read as three characters is int.
  EXPECT_TRUE(Keywords::IsKeyword("intx", 3));
  EXPECT_FALSE(Keywords::IsKeyword("intx", 4));
  // Four characters of "CHARS" are "CHAR", which matches char once case is ignored.
  EXPECT_TRUE(Keywords::IsKeywordIgnoringCase("CHARS", 4));
}

// '#' belongs to the set, so that a directive such as "#define" is one run and can match its table
// entry.
TEST_F(CSyntaxKeywords, IdentifierCharsAreAsciiLettersDigitsHashAndUnderscore) {
  for (int b = 0; b < 256; ++b) {
    const bool expected = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
                          b == '#' || b == '_';
    EXPECT_EQ(IdentifierChars[b] != 0, expected) << "byte " << b;
    // Where char is signed, bytes from 128 up arrive as negative numbers, 228 as -28 for example,
    // and must still give the same answer as the table entry for the byte.
    EXPECT_EQ(Keywords::IsIdentifierChar(static_cast<char>(b)), expected) << "byte " << b;
  }
}

}  // namespace
