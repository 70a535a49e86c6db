// Tokenizer: turns the bytes of one source file into preprocessing tokens.
// Line ends (LF, CR LF or a lone CR) and backslash-newline splices are
// resolved first; every token keeps the line of the original file it starts on.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lcc/Names.h"
#include "lcc/Token.h"

namespace Lcc {

struct TokenizedFile {
  std::string Text;                    // the bytes with splices removed and LF line ends
  std::vector<Token> Tokens;           // ends with one EndOfFile token
  std::vector<uint32_t> Directives;    // the index in Tokens of each "#" that starts a line, in order
  std::vector<uint32_t> UnterminatedComments;  // line of each "/*" without "*/"
  std::vector<uint32_t> CommentsInComments;    // line of each "/*" inside a block comment
  uint32_t LineCount = 1;              // lines of the original file
  // No splice or CR was removed, so tokenizing Text again gives these tokens,
  // on the same lines.
  bool TextIsBytes = true;
  // The bytes as read, kept only when they differ from Text and the tokens
  // may be dropped and made again (a guarded header: see IncludeGuard.h).
  std::string Original;
};

// Tokenizes `bytes`; tokens carry `fileIndex` and point into the result's Text,
// so the result must stay where it is (hence the pointer). Identifiers are
// entered in the name table only when the preprocessor takes them (much of a
// header stands in groups that are skipped).
std::unique_ptr<TokenizedFile> Tokenize(std::string_view bytes, uint32_t fileIndex);

// Tokenizes a short text made by the preprocessor (a pasted token, a -D
// definition); the tokens point into `text`, which the caller keeps alive.
// Given a name table, identifiers are entered in it and point at their kept
// spelling.
std::vector<Token> TokenizeFragment(std::string_view text, uint32_t fileIndex, uint32_t line,
                                    NameTable* names = nullptr);

// What the directive whose "#" stands at tokens[at] does to the nesting of
// conditionals, as a skipped group sees it: the word after the "#" on its
// line (If: #if, #ifdef or #ifndef). A null directive, a line marker or any
// other directive is None.
enum class ConditionalWord : uint8_t { None, If, Elif, Else, Endif };
ConditionalWord ConditionalWordAt(const Token* tokens, size_t count, size_t at);

bool IsIdentifierStart(char c);
bool IsIdentifierChar(char c);

// The length of the universal character name (\uXXXX or \UXXXXXXXX) at `pos`
// when it names a character that may stand in an identifier, else 0.
size_t UniversalCharacterLength(std::string_view text, size_t pos);

// An identifier with its universal character names written in UTF-8, as a
// compiler names the symbol (caf\u00e9 is "caf" and the two bytes of U+00E9).
std::string IdentifierSpelling(std::string_view identifier);

}  // namespace Lcc
