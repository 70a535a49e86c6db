// Evaluating the expression of #if and #elif in the preprocessor's integer
// arithmetic (intmax_t, or uintmax_t when an operand is unsigned).
#include <cstdint>

#include "lcc/Operators.h"
#include "lcc/ParserWords.h"
#include "lcc/Preprocessor.h"

namespace Lcc {

namespace {

// Decides whether the condition of an #if or #elif holds. EvaluateCondition has ResolveQueries
// turn defined and the __has_ queries into 0 or 1, then macro-expands the line, and last runs an
// Evaluator over the resulting tokens. The Evaluator is a recursive-descent parser that computes
// while it reads: Expression, Conditional and Choice take commas and ?:, Binary the binary
// operators, Primary and Unary the operands. They share one position, one nesting count and one
// failed flag; after the first error the loops stop and the condition counts as false.
constexpr int MaxExpressionNesting = 200;

// Number holds the 64 bits whichever type they have; with Unsigned set they are read as uint64_t,
// so 0xFFFFFFFFFFFFFFFF is kept as -1 with Unsigned true.
struct Value {
  int64_t Number = 0;
  bool Unsigned = false;
};

struct Evaluator {
  Preprocessor& pp;
  const std::vector<Token>& tokens;
  const Token& directive;
  size_t pos = 0;
  // Counts open Primary and Conditional calls together, so a parenthesis costs two: 99 nested
  // pairs around a number fit in 200, the hundredth goes over.
  int nesting = 0;
  bool failed = false;

  const Token* Peek() { return pos < tokens.size() ? &tokens[pos] : nullptr; }
  bool Accept(std::string_view p) {
    if (pos < tokens.size() && Is(tokens[pos], p)) {
      ++pos;
      return true;
    }
    return false;
  }

  // Reports only the first error of a condition; later calls find failed set and add nothing, so
  // callers may fail again while the recursion unwinds.
  void Fail(const Token& at, std::string text) {
    if (!failed) ErrorAt(*pp.Ctx, at, std::move(text));
    failed = true;
  }

  // Past the last token there is nothing to point at, so the message goes to the directive itself.
  const Token& Here() { return pos < tokens.size() ? tokens[pos] : directive; }

  Value Number(const Token& t) {
    Value v;
    std::string_view s = t.Text;
    uint64_t n = 0;
    int base = 10;
    size_t i = 0;
    if (s.size() > 1 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
      base = 16;
      i = 2;
    } else if (s.size() > 1 && s[0] == '0' && (s[1] == 'b' || s[1] == 'B')) {
      base = 2;
      i = 2;
    } else if (s[0] == '0') {
      base = 8;
    }
    const size_t digitsStart = i;
    for (; i < s.size(); ++i) {
      const char c = s[i];
      int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : 99;
      if (d >= base) break;
      n = n * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
    }
    std::string_view suffix = s.substr(i);
    bool good = i > digitsStart || base == 8;
    for (const char c : suffix) {
      if (c == 'u' || c == 'U') {
        v.Unsigned = true;
      } else if (c != 'l' && c != 'L') {
        good = false;
      }
    }
    if (!good) {
      // What follows the digits tells the two messages apart: 1.5 and 1e5 are floating constants,
      // while 08 stops at the 8, which is no octal digit, and is an invalid integer.
      Fail(t, (suffix.find_first_of(".eEpP") != std::string_view::npos && base != 16) || suffix.find('.') != std::string_view::npos
                  ? "floating constant in preprocessor expression"
                  : "invalid integer constant " + Quote(t.Text) + " in #if");
    }
    // A constant beyond INT64_MAX becomes unsigned even without a u: 9223372036854775808 is stored
    // as INT64_MIN with Unsigned set.
    if (n > static_cast<uint64_t>(INT64_MAX)) v.Unsigned = true;
    v.Number = static_cast<int64_t>(n);
    return v;
  }

  Value Character(const Token& t) {
    std::string_view s = t.Text;
    const size_t quote = s.find('\'');
    Value v;
    if (quote == std::string_view::npos || quote + 1 >= s.size()) return v;
    const char c = s[quote + 1];
    if (c != '\\') {
      // The character is taken as signed, so byte 0xE9 counts as -23.
      v.Number = static_cast<signed char>(c);
      return v;
    }
    const char e = quote + 2 < s.size() ? s[quote + 2] : '\\';
    switch (e) {
      case 'n': v.Number = '\n'; break;
      case 't': v.Number = '\t'; break;
      case 'r': v.Number = '\r'; break;
      case '0': v.Number = 0; break;
      case 'a': v.Number = '\a'; break;
      case 'b': v.Number = '\b'; break;
      case 'f': v.Number = '\f'; break;
      case 'v': v.Number = '\v'; break;
      default: v.Number = e;
    }
    return v;
  }

  // Operands are read through here and not by calling Unary directly: Unary relies on a token
  // being left, and the depth count makes a long run of ! or ( end in a fatal error rather than
  // exhaust the stack.
  Value Primary() {
    const Token* t = Peek();
    if (!t) {
      Fail(Here(), "#" + std::string(directive.Text) + " with no expression");
      return {};
    }
    if (++nesting > MaxExpressionNesting) {
      FatalAt(*pp.Ctx, *t, "expression nested too deeply");
      failed = true;
      return {};
    }
    Value v = Unary();
    --nesting;
    return v;
  }

  Value Unary() {
    const Token& t = *Peek();
    ++pos;
    if (Is(t, "(")) {
      Value v = Expression();
      if (!Accept(")")) Fail(Here(), "missing ')' in expression");
      return v;
    }
    if (Is(t, "-") || Is(t, "+") || Is(t, "~") || Is(t, "!")) {
      Value v = Primary();
      // Negating in uint64_t wraps, where negating INT64_MIN as a signed number would be
      // undefined. Unsigned is kept, so -1u is the largest uintmax_t.
      if (Is(t, "-")) v.Number = static_cast<int64_t>(0 - static_cast<uint64_t>(v.Number));
      if (Is(t, "~")) v.Number = ~v.Number;
      if (Is(t, "!")) v = {v.Number == 0 ? 1 : 0, false};
      return v;
    }
    if (t.Kind == TokenKind::Number) return Number(t);
    if (t.Kind == TokenKind::CharConstant && t.Problem == TokenProblem::None) return Character(t);
    if (t.Kind == TokenKind::Identifier) {
      // ResolveQueries has already replaced the well-formed uses in the line itself, so this meets
      // those that macro expansion brought in and the malformed ones it left.
      if (t.Text == "defined") {
        const bool paren = Accept("(");
        const Token* name = Peek();
        if (!name || name->Kind != TokenKind::Identifier) {
          Fail(name ? *name : t, "operator \"defined\" requires an identifier");
          return {};
        }
        ++pos;
        if (paren && !Accept(")")) Fail(Here(), "missing ')' after \"defined\"");
        return {DefinitionOf(pp, *name) ? 1 : 0, false};
      }
      return {};  // a name that is no macro counts as 0
    }
    Fail(t, "token " + Quote(t.Text) + " is not valid in preprocessor expressions");
    return {};
  }

  Value Apply(const Token& op, Value a, Value b, bool evaluated) {
    const std::string_view s = op.Text;
    // One unsigned operand makes both unsigned: -1 < 0u compares 18446744073709551615 with 0 and
    // gives 0. The comparisons themselves yield a signed 0 or 1.
    const bool u = a.Unsigned || b.Unsigned;
    const uint64_t ua = static_cast<uint64_t>(a.Number), ub = static_cast<uint64_t>(b.Number);
    auto result = [&](uint64_t n, bool isUnsigned) { return Value{static_cast<int64_t>(n), isUnsigned}; };
    if (s == "||") return {(a.Number || b.Number) ? 1 : 0, false};
    if (s == "&&") return {(a.Number && b.Number) ? 1 : 0, false};
    if (s == "|") return result(ua | ub, u);
    if (s == "^") return result(ua ^ ub, u);
    if (s == "&") return result(ua & ub, u);
    if (s == "==") return {a.Number == b.Number ? 1 : 0, false};
    if (s == "!=") return {a.Number != b.Number ? 1 : 0, false};
    if (s == "<") return {(u ? ua < ub : a.Number < b.Number) ? 1 : 0, false};
    if (s == ">") return {(u ? ua > ub : a.Number > b.Number) ? 1 : 0, false};
    if (s == "<=") return {(u ? ua <= ub : a.Number <= b.Number) ? 1 : 0, false};
    if (s == ">=") return {(u ? ua >= ub : a.Number >= b.Number) ? 1 : 0, false};
    // A shift takes its type from the left operand alone. Counts of 64 or more, and negative ones,
    // which become huge in ub, are answered without shifting, since C++ leaves such a shift
    // undefined.
    if (s == "<<") return result(ub >= 64 ? 0 : ua << ub, a.Unsigned);
    if (s == ">>") {
      // A negative signed number shifted out entirely leaves only sign bits, that is -1.
      if (ub >= 64) return result(a.Unsigned || a.Number >= 0 ? 0 : ~0ull, a.Unsigned);
      return a.Unsigned ? result(ua >> ub, true) : Value{a.Number >> ub, false};
    }
    if (s == "+") return result(ua + ub, u);
    if (s == "-") return result(ua - ub, u);
    if (s == "*") return result(ua * ub, u);
    // / and %
    if (b.Number == 0) {
      // In 0 && 1 / 0 the division arrives with evaluated false and quietly gives 0.
      if (evaluated) Fail(op, "division by zero in #" + std::string(directive.Text));
      return {0, u};
    }
    if (u) return result(s == "/" ? ua / ub : ua % ub, true);
    // This quotient does not fit in int64_t and dividing would be undefined, so it wraps to
    // INT64_MIN with remainder 0.
    if (a.Number == INT64_MIN && b.Number == -1) return {s == "/" ? INT64_MIN : 0, false};
    return {s == "/" ? a.Number / b.Number : a.Number % b.Number, false};
  }

  // Binary operators by precedence climbing; `evaluated` is false inside the
  // operand that && or || (or ?:) does not evaluate.
  Value Binary(int minimum, bool evaluated) {
    Value left = Primary();
    for (;;) {
      const Token* op = Peek();
      const int p = op ? BinaryPrecedence(*op) : 0;
      // An operator that binds looser than minimum is left for the caller. The right side is read
      // with p + 1, so equal operators group to the left: 10 - 4 - 3 is (10 - 4) - 3 = 3.
      if (p == 0 || p < minimum || failed) return left;
      ++pos;
      // An operand that && or || skips must still be parsed to move pos past it; the flag is only
      // handed down to Apply.
      const bool rightEvaluated =
          evaluated && !(Is(*op, "&&") && left.Number == 0) && !(Is(*op, "||") && left.Number != 0);
      const Value right = Binary(p + 1, rightEvaluated);
      left = Apply(*op, left, right, evaluated);
    }
  }

  Value Conditional(bool evaluated) {
    if (++nesting > MaxExpressionNesting) {
      if (!failed) FatalAt(*pp.Ctx, Here(), "expression nested too deeply");
      failed = true;
      return {};
    }
    const Value v = Choice(evaluated);
    --nesting;
    return v;
  }

  Value Choice(bool evaluated) {
    const Value c = Binary(1, evaluated);
    if (!Accept("?")) return c;
    // Both branches are parsed, but at most one is marked as evaluated. The last one is again a
    // Conditional, so a ? b : c ? d : e groups to the right.
    const Value a = Conditional(evaluated && c.Number != 0);
    if (!Accept(":")) {
      Fail(Here(), "expected ':' in #" + std::string(directive.Text));
      return {};
    }
    const Value b = Conditional(evaluated && c.Number == 0);
    Value v = c.Number ? a : b;
    // The type comes from both branches whichever is chosen: (1 ? -1 : 0u) > 0 holds, because -1
    // is then read as unsigned.
    v.Unsigned = a.Unsigned || b.Unsigned;
    return v;
  }

  Value Expression() {
    Value v = Conditional(true);
    while (!failed && Accept(",")) v = Conditional(true);
    return v;
  }
};

// Replaces defined X, defined(X) and the __has_ queries by 0 or 1 before
// the line is macro-expanded.
std::vector<Token> ResolveQueries(Preprocessor& pp, const std::vector<Token>& line, const Token& directive) {
  std::vector<Token> out;
  for (size_t i = 0; i < line.size(); ++i) {
    const Token& t = line[i];
    if (t.Kind != TokenKind::Identifier) {
      out.push_back(t);
      continue;
    }
    // Copied from the query's token, so the 0 or 1 keeps its place for later messages.
    Token value = t;
    value.Kind = TokenKind::Number;
    if (t.Text == "defined") {
      size_t j = i + 1;
      const bool paren = j < line.size() && Is(line[j], "(");
      if (paren) ++j;
      if (j >= line.size() || line[j].Kind != TokenKind::Identifier) {
        out.push_back(t);  // the evaluator reports it
        continue;
      }
      // The name must be looked up before the expansion, which could replace it by its macro's
      // text.
      value.Text = DefinitionOf(pp, line[j]) ? "1" : "0";
      if (paren && j + 1 < line.size() && Is(line[j + 1], ")")) ++j;
      out.push_back(value);
      i = j;
      continue;
    }
    const bool include = t.Text == "__has_include" || t.Text == "__has_include_next";
    const bool query = include || t.Text == "__has_attribute" || t.Text == "__has_builtin" ||
                       t.Text == "__has_feature" || t.Text == "__has_extension" || t.Text == "__has_c_attribute" ||
                       t.Text == "__has_cpp_attribute" || t.Text == "__has_declspec_attribute" ||
                       t.Text == "__has_warning";
    if (!query || i + 1 >= line.size() || !Is(line[i + 1], "(")) {
      out.push_back(t);
      continue;
    }
    // Nested parentheses are counted, so one inside the argument does not end the query early.
    size_t close = i + 2;
    for (int depth = 1; close < line.size(); ++close) {
      if (Is(line[close], "(")) ++depth;
      if (Is(line[close], ")") && --depth == 0) break;
    }
    bool found = false;
    if (!include && i + 2 < close && line[i + 2].Kind == TokenKind::Identifier) {
      // Every GNU attribute is accepted (and passed over), and so is every
      // __builtin_ function; Microsoft's and clang's queries find nothing.
      const std::string_view asked = line[i + 2].Text;
      if (t.Text == "__has_attribute") found = true;
      if (t.Text == "__has_builtin") found = IsBuiltinFunctionName(asked);
    }
    if (include && i + 2 < close) {
      const Token& first = line[i + 2];
      if (first.Kind == TokenKind::String && first.Problem == TokenProblem::None && first.Text.front() == '"') {
        // The quotes are part of the token's text and are cut off: "a.h" has 5 bytes, of which the
        // 3 from index 1 are the name.
        found = HeaderExists(pp, std::string(first.Text.substr(1, first.Text.size() - 2)), true, t.File);
      } else if (Is(first, "<")) {
        std::string name;
        // A name in angle brackets is spread over several tokens, so their texts are joined up to
        // the '>'.
        for (size_t k = i + 3; k < close && !Is(line[k], ">"); ++k) name += line[k].Text;
        found = HeaderExists(pp, name, false, t.File);
      }
    }
    value.Text = found ? "1" : "0";
    out.push_back(value);
    i = close;
  }
  (void)directive;
  return out;
}

}  // namespace

bool EvaluateCondition(Preprocessor& pp, const std::vector<Token>& line, const Token& directive) {
  pp.InCondition = true;
  pp.DefinedOperand = 0;
  const std::vector<Token> tokens = ExpandIsolated(pp, ResolveQueries(pp, line, directive));
  pp.InCondition = false;
  // The evaluator holds references to tokens and directive, so both must outlive it.
  Evaluator e{pp, tokens, directive};
  // Expansion can leave nothing, as when the line is a single macro defined as empty.
  if (tokens.empty()) {
    e.Fail(directive, "#" + std::string(directive.Text) + " with no expression");
    return false;
  }
  const Value v = e.Expression();
  // Expression stops at the first token it cannot use: 1 2 leaves the 2 over, which makes the
  // condition an error rather than true.
  if (!e.failed && e.pos < tokens.size()) {
    e.Fail(tokens[e.pos], "missing binary operator before token " + Quote(tokens[e.pos].Text));
  }
  return !e.failed && v.Number != 0;
}

}  // namespace Lcc
