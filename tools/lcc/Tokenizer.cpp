// The tokenizer: a single pass over the cleaned text.
#include "lcc/Tokenizer.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace Lcc {

// Turns the bytes of a source into tokens in two steps. Clean first takes out backslash-newline
// splices, makes each line end an LF and records where the original lines start; Lexer::Run then
// walks that text once and appends tokens, finding their lines through the recorded starts. Most
// tokens are views into the cleaned text, so Tokenize keeps text and tokens together in one heap
// object, and the text must not change afterwards. TokenizeFragment runs the same lexer over text
// that skips Clean, with one fixed line for all its tokens.
bool IsIdentifierStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$';
}

// Accepts ASCII only, the same set that CharClasses marks as IdentifierPart; the two must change
// together, or the lexer would split names differently from callers of this test.
bool IsIdentifierChar(char c) { return IsIdentifierStart(c) || (c >= '0' && c <= '9'); }

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The code point of the universal character name at `pos` (its length in
// `length`), or -1.
int64_t UniversalCharacter(std::string_view text, size_t pos, size_t& length) {
  if (pos + 1 >= text.size() || text[pos] != '\\' || (text[pos + 1] != 'u' && text[pos + 1] != 'U')) return -1;
  const size_t digits = text[pos + 1] == 'u' ? 4 : 8;
  if (pos + 2 + digits > text.size()) return -1;
  int64_t value = 0;
  for (size_t i = 0; i < digits; ++i) {
    const int d = HexValue(text[pos + 2 + i]);
    if (d < 0) return -1;
    value = value * 16 + d;
  }
  // Set on success only; callers start it at 0.
  length = 2 + digits;
  return value;
}

}  // namespace

size_t UniversalCharacterLength(std::string_view text, size_t pos) {
  size_t length = 0;
  const int64_t c = UniversalCharacter(text, pos, length);
  // Characters of the basic set and surrogate halves are no identifier characters.
  const bool allowed = c == '$' || c == '@' || c == '`' || (c >= 0xA0 && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF));
  return allowed ? length : 0;
}

std::string IdentifierSpelling(std::string_view identifier) {
  if (identifier.find('\\') == std::string_view::npos) return std::string(identifier);
  std::string out;
  for (size_t i = 0; i < identifier.size();) {
    size_t length = 0;
    // The length test comes first because UniversalCharacter alone would also accept surrogates
    // and basic letters. A backslash that fails it is copied as one byte.
    const int64_t c = UniversalCharacterLength(identifier, i) ? UniversalCharacter(identifier, i, length) : -1;
    if (c < 0) {
      out += identifier[i++];
      continue;
    }
    i += length;
    // Only $, @ and ` get here, the three characters below 0xA0 that are allowed.
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      // Three bytes: 0x20AC becomes E2 82 AC. Surrogate halves were turned away above, so none is
      // encoded here.
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The punctuator at `pos`: its length (0 when none stands there). A digraph
// reads as the token it stands for, given in `meaning`; for every other
// punctuator `meaning` stays empty and the token keeps its place in the text.
size_t PunctuatorAt(std::string_view text, size_t pos, std::string_view& meaning) {
  const size_t n = text.size();
  const char c = text[pos];
  // Past the end both lookaheads read as NUL, which matches no second or third character, so a
  // punctuator at the very end comes out at its shorter length.
  const char d = pos + 1 < n ? text[pos + 1] : '\0';
  const char e = pos + 2 < n ? text[pos + 2] : '\0';
  switch (c) {
    case '[': case ']': case '(': case ')': case '{': case '}': case '~': case '?': case ';': case ',':
      return 1;
    case '.':
      // Two dots alone are not a punctuator: ".." gives 1 and is read as two tokens.
      return d == '.' && e == '.' ? 3 : 1;
    case '<':
      // Longer forms are tried before shorter ones, so "<<=" is one token and not "<<" and "=".
      if (d == '<') return e == '=' ? 3 : 2;
      if (d == '=') return 2;
      if (d == ':') meaning = "[";
      if (d == '%') meaning = "{";
      return d == ':' || d == '%' ? 2 : 1;
    case '>':
      if (d == '>') return e == '=' ? 3 : 2;
      return d == '=' ? 2 : 1;
    case '-':
      return d == '>' || d == '-' || d == '=' ? 2 : 1;
    case '+':
      return d == '+' || d == '=' ? 2 : 1;
    case '&':
      return d == '&' || d == '=' ? 2 : 1;
    case '|':
      return d == '|' || d == '=' ? 2 : 1;
    case '=': case '!': case '*': case '/': case '^':
      return d == '=' ? 2 : 1;
    case '#':
      return d == '#' ? 2 : 1;
    case ':':
      if (d != '>') return 1;
      meaning = "]";
      return 2;
    case '%':
      if (d == ':') {
        // Four bytes are needed for "##". In "%:%" followed by anything but a colon, "%:" is read
        // as "#" and the second "%" starts the next token.
        if (e == '%' && pos + 3 < n && text[pos + 3] == ':') {
          meaning = "##";
          return 4;
        }
        meaning = "#";
        return 2;
      }
      if (d == '>') {
        meaning = "}";
        return 2;
      }
      return d == '=' ? 2 : 1;
    default:
      return 0;
  }
}

// Characters by what they may do in a token.
enum CharClass : uint8_t { Plain = 0, IdentifierPart = 1, Digit = 2, Special = 4 };
// Built at compile time and indexed by byte value. Values are bits, so a digit can be both
// IdentifierPart and Digit; bytes from 0x80 up stay Plain.
constexpr std::array<uint8_t, 256> CharClasses = [] {
  std::array<uint8_t, 256> classes{};
  for (int c = 'a'; c <= 'z'; ++c) classes[c] = IdentifierPart;
  for (int c = 'A'; c <= 'Z'; ++c) classes[c] = IdentifierPart;
  classes['_'] = classes['$'] = IdentifierPart;
  for (int c = '0'; c <= '9'; ++c) classes[c] = IdentifierPart | Digit;
  // What the cleaning pass must look at: line ends and splices.
  classes['\\'] = classes['\r'] = classes['\n'] = Special;
  return classes;
}();

// The cast matters where char is signed: byte 0xE9 would otherwise index at -23. Digits pass as
// well, so a caller looking for the start of a name must exclude them.
inline bool IsIdentifierByte(char c) { return CharClasses[static_cast<unsigned char>(c)] & IdentifierPart; }

// Appends bytes[from, to), which hold no splice and no CR, and records where
// each line after one of its LFs starts.
void AppendLines(std::string_view bytes, size_t from, size_t to, std::string& text, std::vector<uint32_t>& lineStarts) {
  // Line starts are offsets in the cleaned text, which fall behind those in `bytes` after each
  // splice. With base 10, from 4 and an LF at 7, the next line starts at 10 + (8 - 4) = 14.
  const size_t base = text.size();
  text.append(bytes.data() + from, to - from);
  for (size_t i = from; i < to;) {
    const void* lf = std::memchr(bytes.data() + i, '\n', to - i);
    if (!lf) break;
    i = static_cast<size_t>(static_cast<const char*>(lf) - bytes.data()) + 1;
    lineStarts.push_back(static_cast<uint32_t>(base + (i - from)));
  }
}

// Removes splices, turns every line end into LF and records where each
// original line starts in the cleaned text. True when nothing was removed
// (the text is the bytes, with a final LF added when they lacked one).
bool Clean(std::string_view bytes, std::string& text, std::vector<uint32_t>& lineStarts) {
  text.reserve(bytes.size() + 1);
  lineStarts.push_back(0);
  const size_t n = bytes.size();
  bool same = true;
  if (n == 0 || !std::memchr(bytes.data(), '\r', n)) {
    // Only LF line ends (the common case): the text goes across in runs
    // between backslashes, found with memchr, as are the LFs.
    for (size_t i = 0; i < n;) {
      const void* backslash = std::memchr(bytes.data() + i, '\\', n - i);
      const size_t stop = backslash ? static_cast<size_t>(static_cast<const char*>(backslash) - bytes.data()) : n;
      AppendLines(bytes, i, stop, text, lineStarts);
      if (stop == n) break;
      if (stop + 1 < n && bytes[stop + 1] == '\n') {  // a splice
        lineStarts.push_back(static_cast<uint32_t>(text.size()));
        i = stop + 2;
        same = false;
      } else {
        text += '\\';
        i = stop + 1;
      }
    }
    // The added LF gets no line start, as the source has no such line end. A source that ends in a
    // splice comes here too.
    if (!text.empty() && text.back() != '\n') text += '\n';
    return same;
  }
  for (size_t i = 0; i < n; ++i) {
    // The bytes up to the next line end or backslash go across as they are.
    size_t plain = i;
    while (plain < n && !(CharClasses[static_cast<unsigned char>(bytes[plain])] & Special)) ++plain;
    if (plain > i) {
      text.append(bytes.data() + i, plain - i);
      i = plain;
      if (i == n) break;
    }
    const char c = bytes[i];
    if (c == '\\') {
      size_t j = i + 1;
      if (j < n && (bytes[j] == '\n' || bytes[j] == '\r')) {
        // CR LF after a backslash is one line end; without this step its LF would stay in the text
        // and end the line the splice joins.
        if (bytes[j] == '\r' && j + 1 < n && bytes[j + 1] == '\n') ++j;
        lineStarts.push_back(static_cast<uint32_t>(text.size()));
        // Leaves i on the last byte of the line end; the loop's own ++i steps past it.
        i = j;
        continue;
      }
    }
    if (c == '\r' || c == '\n') {
      // CR LF counts once and a lone CR also ends a line, so line numbers agree whichever form is
      // used.
      if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n') ++i;
      text += '\n';
      lineStarts.push_back(static_cast<uint32_t>(text.size()));
      continue;
    }
    text += c;
  }
  if (!text.empty() && text.back() != '\n') text += '\n';
  // This route is taken only when a CR was found, and each CR is replaced or removed, so the text
  // differs from the bytes.
  return false;
}

// One run over one text. `out` must be set; `result` and `names` may be null, and then comment and
// directive records, or interning, are left out. The line position only moves forward, so a Lexer
// serves a single Run.
struct Lexer {
  std::string_view text;
  uint32_t file = 0;
  const std::vector<uint32_t>* lineStarts = nullptr;  // null: every token is on `fixedLine`
  uint32_t fixedLine = 1;
  size_t lineIndex = 0;
  size_t nextLineStart = 0;  // where line lineIndex + 2 starts (0: not known yet)
  std::vector<Token>* out = nullptr;
  TokenizedFile* result = nullptr;
  NameTable* names = nullptr;

  uint32_t LineOf(size_t offset) {
    if (!lineStarts) return fixedLine;
    // Tokens come in order, most on the line of the one before: one comparison.
    if (offset < nextLineStart) return static_cast<uint32_t>(lineIndex + 1);
    const std::vector<uint32_t>& starts = *lineStarts;
    while (lineIndex + 1 < starts.size() && starts[lineIndex + 1] <= offset) ++lineIndex;
    // On the last line no start follows, and SIZE_MAX lets every later offset take the quick
    // return.
    nextLineStart = lineIndex + 1 < starts.size() ? starts[lineIndex + 1] : SIZE_MAX;
    return static_cast<uint32_t>(lineIndex + 1);
  }

  size_t SkipBlockComment(size_t pos) {  // pos at "/*"; returns the offset after "*/"
    const uint32_t startLine = LineOf(pos);
    for (size_t i = pos + 2; i + 1 < text.size(); ++i) {
      if (text[i] == '*' && text[i + 1] == '/') return i + 2;
      if (text[i] == '/' && text[i + 1] == '*' && result) result->CommentsInComments.push_back(LineOf(i));
    }
    if (result) result->UnterminatedComments.push_back(startLine);
    return text.size();
  }

  size_t ScanQuoted(size_t pos, char quote, Token& token) {  // pos at the opening quote
    size_t i = pos + 1;
    while (i < text.size() && text[i] != quote && text[i] != '\n') {
      // Skips the escaped character, so \" does not close a string. An LF is not skipped: it must
      // still end the literal.
      if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] != '\n') ++i;
      ++i;
    }
    if (i >= text.size() || text[i] != quote) {
      token.Problem = TokenProblem::Unterminated;
      // Stops at the LF without taking it, so Run sees the line end and the next line is read
      // normally.
      return i;
    }
    if (quote == '\'' && i == pos + 1) token.Problem = TokenProblem::EmptyCharConstant;
    return i + 1;
  }

  // Each round handles a line end, white space, a comment or one token. `directive` follows a line
  // through "#" and "include", since "<" opens a header name only directly after those two; white
  // space and comments leave it as it is.
  void Run() {
    enum { Normal, AfterHash, AfterInclude } directive = Normal;
    bool lineStart = true, space = false;
    size_t pos = 0;
    const size_t n = text.size();
    while (pos < n) {
      const char c = text[pos];
      if (c == '\n') {
        lineStart = true;
        space = false;
        directive = Normal;
        ++pos;
        continue;
      }
      if (c == ' ' || c == '\t' || c == '\v' || c == '\f') {
        // Indentation comes in runs.
        space = true;
        ++pos;
        while (pos < n && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
        continue;
      }
      if (c == '/' && pos + 1 < n && text[pos + 1] == '/') {
        const size_t end = text.find('\n', pos);
        // The LF stays for the next round, which resets the line state. Splices are already gone,
        // so a comment continued by a backslash runs on as it should.
        pos = end == std::string_view::npos ? n : end;
        space = true;
        continue;
      }
      if (c == '/' && pos + 1 < n && text[pos + 1] == '*') {
        pos = SkipBlockComment(pos);
        space = true;
        continue;
      }
      Token token;
      token.File = file;
      token.Line = LineOf(pos);
      token.Flags = static_cast<uint8_t>((lineStart ? AtLineStart : 0) | (space ? SpaceBefore : 0));
      size_t end = pos + 1;
      if (directive == AfterInclude && c == '<') {
        size_t close = pos + 1;
        while (close < n && text[close] != '>' && text[close] != '\n') ++close;
        // Without a ">" on the same line the kind stays unset, and "<" is read as a punctuator
        // below.
        if (close < n && text[close] == '>') {
          token.Kind = TokenKind::HeaderName;
          end = close + 1;
        }
      }
      if (token.Kind == TokenKind::HeaderName) {
        // set above
      } else if ((IsIdentifierByte(c) && !IsDigit(c)) || (c == '\\' && UniversalCharacterLength(text, pos))) {
        // Back to the start, because the first character may be a universal character name of 6 or
        // 10 bytes and not one byte.
        end = pos;
        for (;;) {
          if (end < n && IsIdentifierByte(text[end])) {
            ++end;
          } else if (end < n && text[end] == '\\' && UniversalCharacterLength(text, end)) {
            end += UniversalCharacterLength(text, end);
          } else {
            break;
          }
        }
        const std::string_view word = text.substr(pos, end - pos);
        const bool prefix = word.size() <= 2 && (word == "L" || word == "u" || word == "U" || word == "u8");
        // The quote must follow at once: L'a' is one constant, while L 'a' is an identifier and a
        // constant.
        if (prefix && end < n && (text[end] == '\'' || text[end] == '"')) {
          token.Kind = text[end] == '"' ? TokenKind::String : TokenKind::CharConstant;
          end = ScanQuoted(end, text[end], token);
        } else {
          token.Kind = TokenKind::Identifier;
          if (names) {
            // The text now comes from the name table and not from the source; the flag keeps the
            // general assignment below from overwriting it.
            token.Text = Intern(*names, word).Text();
            token.Flags |= Interned;
          }
        }
      } else if (IsDigit(c) || (c == '.' && pos + 1 < n && IsDigit(text[pos + 1]))) {
        token.Kind = TokenKind::Number;
        while (end < n) {
          const char d = text[end];
          // A sign belongs to the number only after an exponent letter: 1e+5 is one token, 1+5 is
          // three. By the same rule 0x1e+5 is one token, as the standard's preprocessing numbers
          // require. The look back stays inside the token, since end is already past its first
          // byte.
          if ((d == '+' || d == '-') && (text[end - 1] == 'e' || text[end - 1] == 'E' || text[end - 1] == 'p' ||
                                         text[end - 1] == 'P')) {
            ++end;
          } else if (IsIdentifierByte(d) || d == '.') {
            ++end;
          } else {
            break;
          }
        }
      } else if (c == '"' || c == '\'') {
        token.Kind = c == '"' ? TokenKind::String : TokenKind::CharConstant;
        end = ScanQuoted(pos, c, token);
      } else {
        std::string_view meaning;
        if (const size_t length = PunctuatorAt(text, pos, meaning)) {
          token.Kind = TokenKind::Punctuator;
          end = pos + length;
          // A digraph's text is a string literal, possibly shorter than its source: "%:%:" reads
          // as "##" but moves on by 4. That is why end uses the length and not the text's size.
          token.Text = meaning.empty() ? text.substr(pos, length) : meaning;
        } else {
          // Takes the single byte already set in end, so the loop moves forward on any input.
          token.Kind = TokenKind::Other;
        }
      }
      if (token.Kind != TokenKind::Punctuator && !(token.Flags & Interned)) token.Text = text.substr(pos, end - pos);
      if (directive == AfterHash) {
        directive = token.Kind == TokenKind::Identifier &&
                            (token.Text == "include" || token.Text == "include_next" || token.Text == "import")
                        ? AfterInclude
                        : Normal;
      } else if (lineStart && Is(token, "#")) {
        // Comparing by text lets the digraph "%:" open a directive as well.
        directive = AfterHash;
        // Must run before the push below: the current size is the index this "#" is about to get.
        if (result) result->Directives.push_back(static_cast<uint32_t>(out->size()));
      } else {
        directive = Normal;
      }
      out->push_back(token);
      lineStart = false;
      space = false;
      pos = end;
    }
    // Run appends this token even for empty text. AtLineStart makes it end a directive on the last
    // line: ConditionalWordAt finds no word after a final lone "#".
    Token eof;
    eof.Kind = TokenKind::EndOfFile;
    eof.File = file;
    eof.Flags = AtLineStart;
    eof.Line = lineStarts ? static_cast<uint32_t>(lineStarts->size() > 1 ? lineStarts->size() - 1 : 1) : fixedLine;
    out->push_back(eof);
  }
};

}  // namespace

std::unique_ptr<TokenizedFile> Tokenize(std::string_view bytes, uint32_t fileIndex) {
  auto result = std::make_unique<TokenizedFile>();
  std::vector<uint32_t> lineStarts;
  result->TextIsBytes = Clean(bytes, result->Text, lineStarts);
  // A final line end opens no further line.
  result->LineCount = static_cast<uint32_t>(
      lineStarts.size() > 1 && (bytes.empty() || bytes.back() == '\n' || bytes.back() == '\r') ? lineStarts.size() - 1
                                                                                                   : lineStarts.size());
  // A guess of one token per four bytes, to save reallocations; the 1 covers the end token of an
  // empty source.
  result->Tokens.reserve(result->Text.size() / 4 + 1);
  Lexer lexer;
  // Tokens will point into result->Text, so Clean must have finished with it. The string stays at
  // one address when the unique_ptr is moved, which keeps even a short text's views valid.
  lexer.text = result->Text;
  lexer.file = fileIndex;
  lexer.lineStarts = &lineStarts;
  lexer.out = &result->Tokens;
  lexer.result = result.get();
  lexer.Run();
  result->Tokens.back().Line = result->LineCount;
  return result;
}

// Expects `at` to be the "#" of a directive and does not check it. A word on the next line does
// not count, so a lone "#" gives None.
ConditionalWord ConditionalWordAt(const Token* tokens, size_t count, size_t at) {
  if (at + 1 >= count) return ConditionalWord::None;
  const Token& word = tokens[at + 1];
  if ((word.Flags & AtLineStart) || word.Kind != TokenKind::Identifier) return ConditionalWord::None;
  const std::string_view w = word.Text;
  if (w == "if" || w == "ifdef" || w == "ifndef") return ConditionalWord::If;
  if (w == "elif") return ConditionalWord::Elif;
  if (w == "else") return ConditionalWord::Else;
  if (w == "endif") return ConditionalWord::Endif;
  return ConditionalWord::None;
}

// The text is not cleaned, so splices in it are not joined. Tokens that are neither interned nor
// digraphs point into `text`, which the caller must keep alive as long as them.
std::vector<Token> TokenizeFragment(std::string_view text, uint32_t fileIndex, uint32_t line, NameTable* names) {
  std::vector<Token> tokens;
  Lexer lexer;
  lexer.names = names;
  lexer.text = text;
  lexer.file = fileIndex;
  lexer.fixedLine = line;
  lexer.out = &tokens;
  lexer.Run();
  tokens.pop_back();  // the EndOfFile token
  // Without the flag no token here passes for the start of a line, so a "#" in the fragment does
  // not look like a directive. SpaceBefore is kept.
  for (Token& t : tokens) t.Flags &= static_cast<uint8_t>(~AtLineStart);
  return tokens;
}

}  // namespace Lcc
