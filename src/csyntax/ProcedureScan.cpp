// The scan walks the text once. At file level (no open parenthesis or brace)
// the last identifier becomes the candidate name; a balanced parenthesis group
// right after it makes it a candidate with parameters, and a brace group that
// opens and closes again after that lists it. Anything else at file level (a
// ';', '*', '=', '[', a tab, a keyword) cancels the candidate. Blanks, line
// breaks, comments, strings and character constants leave it alone, and so do
// preprocessor lines between the parameters and the body:
//
//   int
//   rpl_chmod (const char *file, mode_t mode)
//   #undef chmod
//   {
//
// Such a line (one whose first character after blanks is '#', with the lines
// continued from it) is stepped over whole. Parameters that closed on a
// preprocessor line belong to a macro, so then the lines after them are read
// as code as usual ("# define X (Y - 1)" followed by "#define N(a) { ... }"
// lists N, not X).
//
// Strings and character constants are stepped over whole, so a quote or a
// brace inside them ('"', "{") is not mistaken for code. Line numbers count
// every carriage return, those inside comments and strings included.
#include "csyntax/ProcedureScan.h"

#include <array>

#include "csyntax/Keywords.h"

namespace ProcedureScan {
namespace {

// Inside parentheses or braces only these bytes can change anything: the
// comment, string and character-constant openers, the brackets, the line
// break and the end of the text. Everything else is stepped over without
// looking further.
constexpr std::array<bool, 256> MattersInsideGroups = [] {
  std::array<bool, 256> table{};
  for (unsigned char c : {'\0', '/', '"', '\'', '(', ')', '{', '}', '\r'}) table[c] = true;
  return table;
}();

enum class Candidate { None, Named, Params };

struct ScanState {
  int32_t line = 0;
  int32_t parenDepth = 0;
  int32_t braceDepth = 0;
  Candidate candidate = Candidate::None;
  const char* candidateName = nullptr;
  int32_t candidateNameLength = 0;
  int32_t candidateLine = 0;
  // The scan is on a preprocessor line: one that begins with '#' at file
  // level, and the lines continued from it by a backslash at their end. A
  // block comment or a string over several lines keeps it going.
  bool onDirectiveLine = false;
  bool paramsOnDirectiveLine = false;  // the candidate's ')' stood on one
  ProcedureEntry* entries = nullptr;
  int capacity = 0;
  int count = 0;
};

void Append(ScanState& s, const char* text, int32_t length, const char* prefix, int32_t line) {
  if (s.count >= s.capacity) return;
  ProcedureEntry& entry = s.entries[s.count++];
  entry.Text.assign(prefix);
  entry.Text.append(text, static_cast<size_t>(length));
  entry.Line = line;
}

// Each Skip... function starts on the construct's first character and returns
// the position after it, or null when the text ends inside it.

const char* SkipBlockComment(ScanState& s, const char* p) {
  // The search for "*/" starts behind the "/*", so "/*/" stays open.
  for (p += 2; *p != 0; ++p) {
    if (*p == '\r') {
      ++s.line;
    } else if (p[0] == '*' && p[1] == '/') {
      return p + 2;
    }
  }
  return nullptr;
}

const char* SkipLineComment(ScanState& s, const char* p) {
  p += 2;
  const bool isMarker = *p == '-';
  if (isMarker) ++p;
  const char* textStart = p;
  while (*p != 0 && *p != '\r') ++p;
  // A marker on the last line, with no line break behind it, is not listed.
  if (*p == 0) return nullptr;
  if (isMarker) {
    const char* textEnd = p;
    while (textStart < textEnd && *textStart == ' ') ++textStart;
    while (textEnd > textStart && textEnd[-1] == ' ') --textEnd;
    Append(s, textStart, static_cast<int32_t>(textEnd - textStart), "> ", s.line);
  }
  ++s.line;
  s.onDirectiveLine = false;
  return p + 1;
}

// Strings and character constants end at the first quote of their kind that
// an even run of backslashes (or none) stands before (Keywords::QuoteEndsString).
const char* SkipString(ScanState& s, const char* p) {
  // A string may run over line breaks (a backslash-continued literal); they
  // still count, so later entries keep their true lines.
  const char* const start = ++p;
  for (; *p != 0; ++p) {
    if (*p == '"') {
      if (Keywords::QuoteEndsString(start, p)) return p + 1;
    } else if (*p == '\r') {
      ++s.line;
    }
  }
  return nullptr;
}

const char* SkipCharConstant(const char* p) {
  // A constant never outlives its line: a stray apostrophe (in a #error text,
  // say) stops at the line break, which is left for the caller to count.
  const char* const start = ++p;
  for (; *p != 0 && *p != '\r'; ++p) {
    if (*p == '\'' && Keywords::QuoteEndsString(start, p)) return p + 1;
  }
  return p;
}

// Whether only blanks stand between the start of p's line and p. A line starts
// after a carriage return (the line feed behind it is white space) or at the
// start of the text.
bool BeginsLine(const char* text, const char* p) {
  while (p > text && (p[-1] == ' ' || p[-1] == '\n')) --p;
  return p == text || p[-1] == '\r';
}

// Steps over the preprocessor line whose '#' p stands on, with the lines
// continued from it. Comments on it are read as anywhere else (a marker is
// listed); strings and character constants are stepped over, so that a
// comment opener or a quote inside them means nothing. Returns the line break
// that ends the directive, left for the caller to count, or the position after
// a line comment that ends it; null when the text ends inside a construct.
const char* SkipDirective(ScanState& s, const char* p) {
  for (++p; p != nullptr && *p != 0;) {
    const char c = *p;
    if (c == '\r') {
      if (p[-1] != '\\') return p;
      ++s.line;
      ++p;
    } else if (c == '/' && p[1] == '*') {
      p = SkipBlockComment(s, p);
    } else if (c == '/' && p[1] == '/') {
      return SkipLineComment(s, p);
    } else if (c == '"') {
      p = SkipString(s, p);
    } else if (c == '\'') {
      p = SkipCharConstant(p);
    } else {
      ++p;
    }
  }
  return p;
}

// Reads the identifier run at p, which becomes the candidate's name unless it
// is a keyword. Returns the position after the run.
const char* ReadIdentifier(ScanState& s, const char* p) {
  const char* end = p + 1;
  while (Keywords::IsIdentifierChar(*end)) ++end;
  const int32_t length = static_cast<int32_t>(end - p);
  s.candidateName = p;
  s.candidateNameLength = length;
  s.candidateLine = s.line;
  s.candidate = Keywords::IsKeywordIgnoringCase(p, length) ? Candidate::None : Candidate::Named;
  return end;
}

}  // namespace

int ScanText(const char* text, ProcedureEntry* entries, int capacity) {
  ScanState s;
  s.entries = entries;
  s.capacity = capacity;
  const char* p = text;
  while (p != nullptr && *p != 0) {
    const bool atFileLevel = s.parenDepth == 0 && s.braceDepth == 0;
    if (!atFileLevel) {
      while (!MattersInsideGroups[static_cast<unsigned char>(*p)]) ++p;
      if (*p == 0) break;
    }
    const char c = *p;
    if (c == '/' && p[1] == '*') {
      p = SkipBlockComment(s, p);
    } else if (c == '/' && p[1] == '/') {
      p = SkipLineComment(s, p);
    } else if (c == '"') {
      p = SkipString(s, p);
    } else if (c == '\'') {
      p = SkipCharConstant(p);
    } else if (c == '(' && s.braceDepth == 0) {
      ++s.parenDepth;
      ++p;
    } else if (c == ')' && s.braceDepth == 0) {
      if (--s.parenDepth == 0) {
        s.candidate = s.candidate == Candidate::Named ? Candidate::Params : Candidate::None;
        s.paramsOnDirectiveLine = s.candidate == Candidate::Params && s.onDirectiveLine;
      } else if (s.parenDepth < 0) {
        s.parenDepth = 0;
      }
      ++p;
    } else if (c == '{' && s.parenDepth == 0) {
      ++s.braceDepth;
      ++p;
    } else if (c == '}' && s.parenDepth == 0) {
      if (--s.braceDepth == 0) {
        if (s.candidate == Candidate::Params)
          Append(s, s.candidateName, s.candidateNameLength, "", s.candidateLine);
        s.candidate = Candidate::None;
      } else if (s.braceDepth < 0) {
        s.braceDepth = 0;
      }
      ++p;
    } else if (c == '\r') {
      s.onDirectiveLine = s.onDirectiveLine && p[-1] == '\\';
      ++s.line;
      ++p;
    } else if (c == ' ' || c == '\n') {
      ++p;
    } else if (c == '#' && atFileLevel && BeginsLine(text, p)) {
      s.onDirectiveLine = true;
      if (s.candidate == Candidate::Params && !s.paramsOnDirectiveLine) {
        p = SkipDirective(s, p);
      } else {
        p = ReadIdentifier(s, p);
      }
    } else if (atFileLevel && Keywords::IsIdentifierChar(c)) {
      p = ReadIdentifier(s, p);
    } else {
      if (atFileLevel) s.candidate = Candidate::None;
      ++p;
    }
  }
  return s.count;
}

}  // namespace ProcedureScan
