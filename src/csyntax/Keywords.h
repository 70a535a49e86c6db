// The C vocabulary Zelvora knows: the keyword table, the identifier
// characters, the three text colours and where a string literal ends.
//
// KeywordTable and IdentifierChars are filled at start-up, once, before the
// first document is opened (Keywords::FillKeywordTable and
// Keywords::FillIdentifierChars, called from the start-up sequence); they are
// read-only afterwards. Until they are filled they are all zero: nothing is an
// identifier character and nothing is a keyword.
#pragma once

#include <array>
#include <cstdint>

// Text colours as COLORREF values (0x00BBGGRR).
constexpr uint32_t KeywordColour = 0x0000C0;
constexpr uint32_t CommentColour = 0x808080;
constexpr uint32_t PlainTextColour = 0x000000;

struct KeywordEntry {
  const char* Text = nullptr;
  int32_t Length = 0;
};

constexpr int KeywordCount = 29;
// The longest keyword ("#include", "unsigned"); longer runs are never keywords.
constexpr int KeywordMaxLength = 8;

extern std::array<KeywordEntry, KeywordCount> KeywordTable;
// One flag per byte value (the character taken as unsigned): 1 when the byte
// may be part of an identifier run.
extern std::array<uint8_t, 256> IdentifierChars;

namespace Keywords {
void FillKeywordTable();
void FillIdentifierChars();

inline bool IsIdentifierChar(char c) { return IdentifierChars[static_cast<unsigned char>(c)] != 0; }

// A quote ends a string (or a character constant) when the run of
// backslashes just before it has even length (none, two, four ...): each pair
// is one escaped backslash. After an odd run the last backslash escapes the
// quote. The run is looked for no further back than `start`, where the text
// begins.
inline bool QuoteEndsString(const char* start, const char* quote) {
  const char* run = quote;
  while (run > start && run[-1] == '\\') --run;
  return (quote - run) % 2 == 0;
}

// The colouring test: some entry has the run's length and equals it exactly,
// case included ("int" is a keyword, "Int" is not).
bool IsKeyword(const char* run, int32_t length);
// The procedure scanner's test: the same, but ASCII letters compare without
// regard to case ("RETURN" is a keyword here).
bool IsKeywordIgnoringCase(const char* run, int32_t length);
}  // namespace Keywords
