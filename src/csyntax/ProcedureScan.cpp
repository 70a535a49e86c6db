// The scan walks the text once. At file level (no open parenthesis or brace)
// the last identifier becomes the candidate name; a balanced parenthesis group
// right after it makes it a candidate with parameters, and a brace group that
// opens and closes again after that lists it. Anything else at file level (a
// ';', '*', '=', '[', a tab, a keyword) cancels the candidate. Blanks, line
// breaks, comments and strings leave it alone.
//
// Line numbers count carriage returns, but those inside string literals are
// not counted, so a string running over line breaks (or a character constant
// holding a double quote, which opens one) makes every later line number too
// small. The drift is deliberate: the browser has always counted this way.
#include "csyntax/ProcedureScan.h"

#include <array>

#include "csyntax/Keywords.h"

namespace ProcedureScan {
namespace {

// Inside parentheses or braces only these bytes can change anything: the
// comment and string openers, the brackets, the line break and the end of the
// text. Everything else is stepped over without looking further.
constexpr std::array<bool, 256> MattersInsideGroups = [] {
  std::array<bool, 256> table{};
  for (unsigned char c : {'\0', '/', '"', '(', ')', '{', '}', '\r'}) table[c] = true;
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
  return p + 1;
}

const char* SkipString(const char* p) {
  // A quote ends the string unless one backslash stands before it; two
  // backslashes before it end it after all. Line breaks inside are not counted.
  for (++p; *p != 0; ++p) {
    if (*p == '"' && (p[-1] != '\\' || p[-2] == '\\')) return p + 1;
  }
  return nullptr;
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
      p = SkipString(p);
    } else if (c == '(' && s.braceDepth == 0) {
      ++s.parenDepth;
      ++p;
    } else if (c == ')' && s.braceDepth == 0) {
      if (--s.parenDepth == 0) {
        s.candidate = s.candidate == Candidate::Named ? Candidate::Params : Candidate::None;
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
      ++s.line;
      ++p;
    } else if (c == ' ' || c == '\n') {
      ++p;
    } else if (atFileLevel && Keywords::IsIdentifierChar(c)) {
      const char* end = p + 1;
      while (Keywords::IsIdentifierChar(*end)) ++end;
      const int32_t length = static_cast<int32_t>(end - p);
      s.candidateName = p;
      s.candidateNameLength = length;
      s.candidateLine = s.line;
      s.candidate = Keywords::IsKeywordIgnoringCase(p, length) ? Candidate::None : Candidate::Named;
      p = end;
    } else {
      if (atFileLevel) s.candidate = Candidate::None;
      ++p;
    }
  }
  return s.count;
}

}  // namespace ProcedureScan
