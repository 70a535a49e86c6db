#include "csyntax/Keywords.h"

#include <cstring>

std::array<KeywordEntry, KeywordCount> KeywordTable;
std::array<uint8_t, 256> IdentifierChars;

namespace {

// The preprocessor words carry their '#', which is an identifier character, so
// "#define" is one run; "# define" holds no keyword.
constexpr KeywordEntry KeywordList[KeywordCount] = {
    {"#define", 7}, {"#undef", 6},   {"#ifdef", 6}, {"#ifndef", 7}, {"#else", 5},
    {"#endif", 6},  {"#include", 8}, {"typedef", 7}, {"struct", 6}, {"enum", 4},
    {"sizeof", 6},  {"void", 4},     {"int", 3},     {"char", 4},   {"dword", 5},
    {"long", 4},    {"extern", 6},   {"static", 6},  {"union", 5},  {"return", 6},
    {"if", 2},      {"else", 4},     {"do", 2},      {"while", 5},  {"switch", 6},
    {"break", 5},   {"for", 3},      {"case", 4},    {"unsigned", 8},
};

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringCase(const char* a, const char* b, int32_t length) {
  for (int32_t i = 0; i < length; ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

}  // namespace

namespace Keywords {

void FillKeywordTable() {
  for (int i = 0; i < KeywordCount; ++i) KeywordTable[i] = KeywordList[i];
}

void FillIdentifierChars() {
  IdentifierChars.fill(0);
  for (int c = 'A'; c <= 'Z'; ++c) IdentifierChars[c] = 1;
  for (int c = 'a'; c <= 'z'; ++c) IdentifierChars[c] = 1;
  for (int c = '0'; c <= '9'; ++c) IdentifierChars[c] = 1;
  IdentifierChars['#'] = 1;
  IdentifierChars['_'] = 1;
}

bool IsKeyword(const char* run, int32_t length) {
  if (length > KeywordMaxLength) return false;
  for (const KeywordEntry& entry : KeywordTable)
    if (entry.Length == length && std::memcmp(entry.Text, run, static_cast<size_t>(length)) == 0)
      return true;
  return false;
}

bool IsKeywordIgnoringCase(const char* run, int32_t length) {
  if (length > KeywordMaxLength) return false;
  for (const KeywordEntry& entry : KeywordTable)
    if (entry.Length == length && EqualIgnoringCase(entry.Text, run, length)) return true;
  return false;
}

}  // namespace Keywords
