#include "csyntax/Keywords.h"

#include <cstddef>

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

// Every keyword fits in eight bytes, so a run of up to eight characters packs
// into one 64-bit number (first character in the lowest byte) and is compared
// with each keyword of its own length by one integer compare.
uint64_t Pack(const char* text, int32_t length) {
  uint64_t packed = 0;
  for (int32_t i = length - 1; i >= 0; --i) packed = packed << 8 | static_cast<unsigned char>(text[i]);
  return packed;
}

uint64_t PackLowered(const char* text, int32_t length) {
  uint64_t packed = 0;
  for (int32_t i = length - 1; i >= 0; --i)
    packed = packed << 8 | static_cast<unsigned char>(LowerAscii(text[i]));
  return packed;
}

// The keywords of one length, packed as written and with their letters
// lower-cased, in table order. Filled together with the table.
struct LengthGroup {
  int32_t Count = 0;
  std::array<uint64_t, KeywordCount> Exact{};
  std::array<uint64_t, KeywordCount> Lowered{};
};
std::array<LengthGroup, KeywordMaxLength + 1> GroupsByLength;

const LengthGroup* GroupOf(int32_t length) {
  if (length < 1 || length > KeywordMaxLength) return nullptr;
  return &GroupsByLength[static_cast<size_t>(length)];
}

}  // namespace

namespace Keywords {

void FillKeywordTable() {
  GroupsByLength = {};
  for (int i = 0; i < KeywordCount; ++i) {
    KeywordTable[i] = KeywordList[i];
    const KeywordEntry& entry = KeywordList[i];
    LengthGroup& group = GroupsByLength[static_cast<size_t>(entry.Length)];
    group.Exact[static_cast<size_t>(group.Count)] = Pack(entry.Text, entry.Length);
    group.Lowered[static_cast<size_t>(group.Count)] = PackLowered(entry.Text, entry.Length);
    ++group.Count;
  }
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
  const LengthGroup* group = GroupOf(length);
  if (group == nullptr) return false;
  const uint64_t packed = Pack(run, length);
  for (int32_t i = 0; i < group->Count; ++i)
    if (group->Exact[static_cast<size_t>(i)] == packed) return true;
  return false;
}

bool IsKeywordIgnoringCase(const char* run, int32_t length) {
  const LengthGroup* group = GroupOf(length);
  if (group == nullptr) return false;
  const uint64_t packed = PackLowered(run, length);
  for (int32_t i = 0; i < group->Count; ++i)
    if (group->Lowered[static_cast<size_t>(i)] == packed) return true;
  return false;
}

}  // namespace Keywords
