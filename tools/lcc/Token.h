// Token: one preprocessing token of a source file, as the tokenizer, the
// preprocessor and the parser pass it along. The text points into a file's
// bytes or into the preprocessor's arena, both alive for the whole check.
#pragma once

#include <cstdint>
#include <string_view>

namespace Lcc {

enum class TokenKind : uint8_t {
  Identifier,
  Number,        // a preprocessing number; checked as a constant by the parser
  CharConstant,  // with its prefix (L, u, U, u8) and quotes
  String,        // with its prefix and quotes
  HeaderName,    // <...> after #include
  Punctuator,
  Other,         // a byte that starts no token (stray in a program)
  EndOfFile,
};

// What the tokenizer found wrong with a token; reported only where the token
// takes part in the program (a skipped #if group may hold anything).
enum class TokenProblem : uint8_t { None, Unterminated, EmptyCharConstant };

enum TokenFlags : uint8_t {
  AtLineStart = 1,   // first token of a logical line
  SpaceBefore = 2,   // white space or a comment stands before it
  NoExpand = 4,      // an identifier that must not be expanded again
  Interned = 8,      // an identifier whose text is its record's spelling in the name table
};

struct Token {
  std::string_view Text;
  TokenKind Kind = TokenKind::EndOfFile;
  TokenProblem Problem = TokenProblem::None;
  uint8_t Flags = 0;
  uint8_t Reserved = 0;  // what reserved word an identifier is (Word in ParserWords.h), set as the parser takes it
  uint32_t File = 0;     // index in the checker's file table
  uint32_t Line = 1;     // counted from 1, in that file
  uint32_t Hideset = 0;  // macros that must not expand this token (0: none)
};

inline bool Is(const Token& token, std::string_view punctuator) {
  // The first byte decides most comparisons without a call to compare the rest.
  return token.Kind == TokenKind::Punctuator && token.Text.size() == punctuator.size() &&
         token.Text[0] == punctuator[0] && token.Text == punctuator;
}

}  // namespace Lcc
