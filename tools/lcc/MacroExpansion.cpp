// Macro definitions and their expansion.
#include <algorithm>
#include <ctime>

#include "lcc/Preprocessor.h"

namespace Lcc {

namespace {

// ---- hide sets ----

uint32_t Intern(Preprocessor& pp, std::vector<uint32_t> set) {
  // A set's id is its index in Hidesets, so the size before the push is the id a new set gets.
  // Equal sets share one id, which lets the functions below compare whole sets as numbers.
  const auto [it, added] = pp.HidesetIndex.emplace(set, static_cast<uint32_t>(pp.Hidesets.size()));
  if (added) pp.Hidesets.push_back(std::move(set));
  return it->second;
}

// The binary search needs each set sorted, which the operations here keep: they merge sorted sets
// or insert at the sorted place.
bool Contains(const Preprocessor& pp, uint32_t set, uint32_t id) {
  const std::vector<uint32_t>& s = pp.Hidesets[set];
  return std::binary_search(s.begin(), s.end(), id);
}

// Id 0 is treated as the empty set, so a union with it returns the other id at once. Results are
// cached by the ordered pair: (3, 5) and (5, 3) take two cache entries but reach the same id
// through Intern.
uint32_t Union(Preprocessor& pp, uint32_t a, uint32_t b) {
  if (a == b || b == 0) return a;
  if (a == 0) return b;
  const uint64_t key = static_cast<uint64_t>(a) << 32 | b;
  if (const auto cached = pp.UnionCache.find(key); cached != pp.UnionCache.end()) return cached->second;
  std::vector<uint32_t> out;
  std::set_union(pp.Hidesets[a].begin(), pp.Hidesets[a].end(), pp.Hidesets[b].begin(), pp.Hidesets[b].end(),
                 std::back_inserter(out));
  const uint32_t id = Intern(pp, std::move(out));
  pp.UnionCache.emplace(key, id);
  return id;
}

uint32_t Intersect(Preprocessor& pp, uint32_t a, uint32_t b) {
  if (a == b) return a;
  if (a == 0 || b == 0) return 0;
  std::vector<uint32_t> out;
  std::set_intersection(pp.Hidesets[a].begin(), pp.Hidesets[a].end(), pp.Hidesets[b].begin(),
                        pp.Hidesets[b].end(), std::back_inserter(out));
  return Intern(pp, std::move(out));
}

uint32_t With(Preprocessor& pp, uint32_t set, uint32_t id) {
  if (Contains(pp, set, id)) return set;
  const uint64_t key = static_cast<uint64_t>(set) << 32 | id;
  if (const auto cached = pp.WithCache.find(key); cached != pp.WithCache.end()) return cached->second;
  std::vector<uint32_t> out = pp.Hidesets[set];
  out.insert(std::upper_bound(out.begin(), out.end(), id), id);
  const uint32_t made = Intern(pp, std::move(out));
  pp.WithCache.emplace(key, made);
  return made;
}

// ---- definitions ----

bool SameDefinition(const Macro& a, const Macro& b) {
  if (a.FunctionLike != b.FunctionLike || a.Variadic != b.Variadic || a.Params != b.Params ||
      a.Body.size() != b.Body.size() || a.Builtin != b.Builtin)
    return false;
  for (size_t i = 0; i < a.Body.size(); ++i) {
    if (a.Body[i].Text != b.Body[i].Text) return false;
    // Only whether there is space between two tokens counts, not how much, and space before the
    // first token is ignored: "a + b" agrees with "a  +  b" but not with "a+b".
    if (i > 0 && (a.Body[i].Flags & SpaceBefore) != (b.Body[i].Flags & SpaceBefore)) return false;
  }
  return true;
}

int ParamIndex(const Macro& m, const Token& t) {
  if (!m.FunctionLike || t.Kind != TokenKind::Identifier) return -1;
  for (size_t i = 0; i < m.Params.size(); ++i) {
    if (m.Params[i] == t.Text) return static_cast<int>(i);
  }
  return -1;
}

// ---- expansion ----

Token Made(Preprocessor& pp, TokenKind kind, std::string text, const Token& at) {
  Token t;
  t.Kind = kind;
  t.Text = Keep(pp, std::move(text));
  t.File = at.File;
  t.Line = at.Line;
  t.Flags = at.Flags & SpaceBefore;
  return t;
}

// A gap between tokens gives one space and a gap before the first gives none. Quotes and
// backslashes are escaped only inside string and character constants, so the two characters \n in
// a string argument become \\n.
std::string Stringize(const std::vector<Token>& arg) {
  std::string s = "\"";
  for (size_t i = 0; i < arg.size(); ++i) {
    if (i > 0 && (arg[i].Flags & SpaceBefore)) s += ' ';
    const bool literal = arg[i].Kind == TokenKind::String || arg[i].Kind == TokenKind::CharConstant;
    for (const char c : arg[i].Text) {
      if (literal && (c == '"' || c == '\\')) s += '\\';
      s += c;
    }
  }
  return s + "\"";
}

// Pastes two tokens into one; a paste that makes no single token is an error
// and leaves the two tokens side by side.
void Paste(Preprocessor& pp, std::vector<Token>& out, const Token& right, const Token& at) {
  Token& left = out.back();
  const std::string_view text = Keep(pp, std::string(left.Text) + std::string(right.Text));
  std::vector<Token> made = TokenizeFragment(text, at.File, at.Line, &pp.Ctx->Names);
  if (made.size() != 1 || made[0].Problem != TokenProblem::None) {
    ErrorAt(*pp.Ctx, at,
            "pasting \"" + std::string(left.Text) + "\" and \"" + std::string(right.Text) +
                "\" does not give a valid preprocessing token");
    out.push_back(right);
    return;
  }
  // The pasted token stands where the left one stood, so it keeps that one's spacing and hide set;
  // only Interned has to describe the new spelling.
  made[0].Flags = static_cast<uint8_t>((left.Flags & ~Interned) | (made[0].Flags & Interned));
  made[0].Hideset = left.Hideset;
  left = made[0];
}

// One call's arguments, indexed like the macro's Params. Raw is what the call wrote, as # and ##
// need it; Expanded holds the result of expanding it and is valid only where Done is set.
struct Arguments {
  std::vector<std::vector<Token>> Raw;
  std::vector<std::vector<Token>> Expanded;
  std::vector<bool> Done;
};

// Expands an argument at its first plain use and reuses the result. With the body "x x", passing
// __COUNTER__ gives the same number twice and advances the counter once. An argument used only by
// # or ## is not expanded.
const std::vector<Token>& ExpandedArgument(Preprocessor& pp, Arguments& args, size_t i) {
  if (!args.Done[i]) {
    args.Expanded[i] = ExpandIsolated(pp, args.Raw[i]);
    args.Done[i] = true;
  }
  return args.Expanded[i];
}

// Appends body[begin, end) to out with the parameters replaced. The order of the tests matters: #
// and ## work on raw arguments, so a parameter beside them must be caught before the plain case,
// which expands it. The function calls itself only for the inside of __VA_OPT__, on the same body
// with a narrower range.
void Substitute(Preprocessor& pp, const Macro& m, const std::vector<Token>& body, size_t begin, size_t end,
                Arguments& args, std::vector<Token>& out, const Token& at, int depth = 0) {
  if (depth > 32) {
    ErrorAt(*pp.Ctx, at, "__VA_OPT__ nested too deeply");
    return;
  }
  const size_t rest = m.Variadic ? m.Params.size() - 1 : static_cast<size_t>(-1);
  for (size_t i = begin; i < end;) {
    const Token& t = body[i];
    const int p = ParamIndex(m, t);
    if (m.FunctionLike && Is(t, "#") && i + 1 < end && ParamIndex(m, body[i + 1]) >= 0) {
      out.push_back(Made(pp, TokenKind::String, Stringize(args.Raw[ParamIndex(m, body[i + 1])]), t));
      i += 2;
      continue;
    }
    // GNU: ", ## __VA_ARGS__" drops the comma when the rest is empty.
    if (Is(t, ",") && i + 2 < end && Is(body[i + 1], "##") && ParamIndex(m, body[i + 2]) >= 0 &&
        static_cast<size_t>(ParamIndex(m, body[i + 2])) == rest) {
      if (args.Raw[rest].empty()) {
        i += 3;
      } else {
        out.push_back(t);
        // Steps over the comma and the ## only, so the rest parameter comes next as a plain one
        // and goes in expanded.
        i += 2;
      }
      continue;
    }
    if (m.Variadic && t.Kind == TokenKind::Identifier && t.Text == "__VA_OPT__" && i + 1 < end && Is(body[i + 1], "(")) {
      // Finds the matching parenthesis: in __VA_OPT__(f(a), b) the one after b. Without a match
      // close stops at end, and the min below keeps the range inside the body.
      size_t close = i + 2;
      for (int depth = 1; close < end; ++close) {
        if (Is(body[close], "(")) ++depth;
        if (Is(body[close], ")") && --depth == 0) break;
      }
      if (!ExpandedArgument(pp, args, rest).empty()) Substitute(pp, m, body, i + 2, std::min(close, end), args, out, at, depth + 1);
      i = close + 1;
      continue;
    }
    if (Is(t, "##") && i + 1 < end) {
      const Token& right = body[i + 1];
      const int q = ParamIndex(m, right);
      if (q >= 0) {
        // The left operand is already in out. Only the argument's first token is pasted: x ## p
        // with p given as 1 + 2 makes x1 + 2. An empty argument leaves the left operand as it is.
        const std::vector<Token>& arg = args.Raw[q];
        if (!arg.empty()) {
          if (out.empty()) {
            out.push_back(arg[0]);
          } else {
            Paste(pp, out, arg[0], at);
          }
          out.insert(out.end(), arg.begin() + 1, arg.end());
        }
      } else if (out.empty()) {
        out.push_back(right);
      } else {
        Paste(pp, out, right, at);
      }
      i += 2;
      continue;
    }
    if (p >= 0) {
      const std::vector<Token>& raw = args.Raw[p];
      if (i + 1 < end && Is(body[i + 1], "##")) {
        if (raw.empty()) {
          // An empty left operand: the right operand stands alone.
          const int q = i + 2 < end ? ParamIndex(m, body[i + 2]) : -1;
          // A parameter here is still an operand of ##, so it goes in raw. Any other right operand
          // is left for the next round, which handles it as usual body text.
          if (q >= 0) {
            out.insert(out.end(), args.Raw[q].begin(), args.Raw[q].end());
            i += 3;
          } else {
            i += 2;
          }
          continue;
        }
        out.insert(out.end(), raw.begin(), raw.end());
        // Leaves i at the ##, so the next round pastes onto the last token just copied: with a
        // given as x y and b as 1, a ## b makes x y1.
        ++i;
        continue;
      }
      const std::vector<Token>& expanded = ExpandedArgument(pp, args, p);
      const size_t first = out.size();
      out.insert(out.end(), expanded.begin(), expanded.end());
      if (out.size() > first) {
        // The spacing comes from the parameter's place in the body, not from the call: F( z) with
        // the body (x) gives (z).
        out[first].Flags = static_cast<uint8_t>((out[first].Flags & ~SpaceBefore) | (t.Flags & SpaceBefore));
      }
      ++i;
      continue;
    }
    out.push_back(t);
    ++i;
  }
}

// Reads the arguments of a function-like macro after its "(". Returns false
// when the input ends first.
bool ReadArguments(Preprocessor& pp, const Macro& m, Arguments& args, Token& close) {
  args.Raw.emplace_back();
  int depth = 0;
  for (;;) {
    Token t = NextRaw(pp);
    if (t.Kind == TokenKind::EndOfFile) {
      pp.Pushback.push_back(t);
      return false;
    }
    if (depth == 0 && Is(t, ")")) {
      close = t;
      break;
    }
    // Once the rest argument is being filled, commas belong to it: with the parameters a and
    // __VA_ARGS__, F(1, 2, 3) gives {1} and {2, 3}.
    if (depth == 0 && Is(t, ",") && !(m.Variadic && args.Raw.size() == m.Params.size())) {
      args.Raw.emplace_back();
      continue;
    }
    if (Is(t, "(")) ++depth;
    if (Is(t, ")")) --depth;
    t.Flags &= static_cast<uint8_t>(~AtLineStart);
    args.Raw.back().push_back(t);
  }
  // "F()" passes one empty argument, which is none for a macro without parameters.
  if (m.Params.empty() && args.Raw.size() == 1 && args.Raw[0].empty()) args.Raw.clear();
  // A variadic macro may be called without its rest argument.
  if (m.Variadic && args.Raw.size() + 1 == m.Params.size()) args.Raw.emplace_back();
  return true;
}

bool ExpandBuiltin(Preprocessor& pp, const Macro& m, const Token& at) {
  std::string text;
  TokenKind kind = TokenKind::String;
  // What these give differs from one check (or source) to another.
  if (m.Builtin == BuiltinMacro::Date || m.Builtin == BuiltinMacro::Time ||
      (m.Builtin == BuiltinMacro::File && at.File == 0)) {
    pp.VaryingBuiltinUsed = true;
  }
  switch (m.Builtin) {
    case BuiltinMacro::File: {
      text = "\"";
      for (const char c : pp.Ctx->Files[at.File < pp.Ctx->Files.size() ? at.File : 0]->Path) {
        if (c == '\\' || c == '"') text += '\\';
        text += c;
      }
      text += '"';
      break;
    }
    // PushExpansion gives a body's tokens the line of the call, so __LINE__ inside a macro body
    // yields the line of the call.
    case BuiltinMacro::Line: text = std::to_string(at.Line); kind = TokenKind::Number; break;
    case BuiltinMacro::Counter: text = std::to_string(pp.Counter++); kind = TokenKind::Number; break;
    case BuiltinMacro::Date:
    case BuiltinMacro::Time: {
      const std::time_t now = std::time(nullptr);
      char buffer[32] = "??? ?? ????";
      if (const std::tm* tm = std::localtime(&now)) {
        std::strftime(buffer, sizeof buffer, m.Builtin == BuiltinMacro::Date ? "%b %d %Y" : "%H:%M:%S", tm);
        if (m.Builtin == BuiltinMacro::Date && buffer[4] == '0') buffer[4] = ' ';  // "Jan  5 2025"
      }
      text = "\"" + std::string(buffer) + "\"";
      break;
    }
    case BuiltinMacro::None: return false;
  }
  pp.Pushback.push_back(Made(pp, kind, std::move(text), at));
  return true;
}

// Counts tokens made or copied by expansion; past the limit the check ends.
bool WithinBudget(Preprocessor& pp, size_t count, const Token& at) {
  // The total is not reset between expansions, so many small ones reach the limit just as one that
  // keeps growing does.
  pp.ExpandedTokens += count;
  if (pp.ExpandedTokens <= pp.Setup.ExpansionLimit) return true;
  FatalAt(*pp.Ctx, at, "macro expansion too large (more than " + std::to_string(pp.Setup.ExpansionLimit) + " tokens)");
  return false;
}

// Makes the tokens the next input. They take the call's file and line, so messages point at the
// call. The new hide set is added to each token's own, so names hidden by earlier expansions stay
// hidden.
void PushExpansion(Preprocessor& pp, std::vector<Token> tokens, const Token& at, uint32_t hideset) {
  for (Token& t : tokens) {
    t.File = at.File;
    t.Line = at.Line;
    t.Hideset = Union(pp, t.Hideset, hideset);
    t.Flags &= static_cast<uint8_t>(~AtLineStart);
  }
  if (!tokens.empty()) {
    tokens[0].Flags = static_cast<uint8_t>((tokens[0].Flags & ~SpaceBefore) | (at.Flags & SpaceBefore));
  }
  if (!WithinBudget(pp, tokens.size(), at)) return;
  // Drop exhausted frames first so the stack grows only with real nesting.
  while (!pp.Frames.empty() && !pp.Frames.back().IsFile && pp.Frames.back().Pos >= pp.Frames.back().Count) {
    pp.Frames.pop_back();
  }
  Frame frame;
  frame.Owned = std::move(tokens);
  // Moving a vector keeps its buffer, so this pointer stays valid when the frame is moved into
  // Frames.
  frame.Tokens = frame.Owned.data();
  frame.Count = frame.Owned.size();
  pp.Frames.push_back(std::move(frame));
}

// Expands the macro named by `t` if it may; returns false when `t` stands as
// it is. A name that its own expansion produced is marked to stay unexpanded
// for good.
bool TryExpand(Preprocessor& pp, Token& t) {
  NameInfo& name = NameOf(pp, t);
  if (!name.Definition) return false;
  // The definition outlives a #undef or #define met while the call is read.
  const Macro& m = *name.Definition;
  const uint32_t id = name.Id;
  if (Contains(pp, t.Hideset, id)) {
    t.Flags |= NoExpand;
    return false;
  }
  if (m.Builtin != BuiltinMacro::None) return ExpandBuiltin(pp, m, t);
  if (!m.FunctionLike) {
    // The body's tokens get this macro's id in their hide sets, so with #define x x + 1 the name x
    // becomes x + 1 once and the new x stays.
    PushExpansion(pp, m.Body, t, With(pp, t.Hideset, id));
    return true;
  }
  ++pp.CallsBeingRead;
  const Token next = NextRaw(pp);
  // A macro undefined or redefined between its name and "(" is not called.
  if (!Is(next, "(") || name.Definition != &m) {
    --pp.CallsBeingRead;
    pp.Pushback.push_back(next);
    return false;
  }
  Arguments args;
  Token close;
  const bool closed = ReadArguments(pp, m, args, close);
  --pp.CallsBeingRead;
  if (!closed) {
    ErrorAt(*pp.Ctx, t, "unterminated argument list invoking macro " + Quote(m.Name));
    // True although nothing was pushed: the call's tokens are consumed, so the reader goes on
    // after them.
    return true;
  }
  size_t read = 0;
  for (const std::vector<Token>& arg : args.Raw) read += arg.size();
  if (!WithinBudget(pp, read, t)) return true;
  const size_t wanted = m.Params.size();
  if (args.Raw.size() != wanted) {
    ErrorAt(*pp.Ctx, t,
            "macro " + Quote(m.Name) +
                (args.Raw.size() < wanted ? " requires " + std::to_string(wanted) + " arguments, but only " +
                                                std::to_string(args.Raw.size()) + " given"
                                          : " passed " + std::to_string(args.Raw.size()) + " arguments, but takes just " +
                                                std::to_string(wanted)));
    return true;
  }
  args.Expanded.resize(args.Raw.size());
  args.Done.assign(args.Raw.size(), false);
  std::vector<Token> out;
  Substitute(pp, m, m.Body, 0, m.Body.size(), args, out, t);
  // A name is hidden in the result only if it was hidden both at the macro's name and at the
  // closing parenthesis. With f(a) as a*g and g(a) as f(a), f(2)(9) first gives 2*g with f hidden
  // in g. The ")" after 9 comes from the source with nothing hidden, so the intersection is empty
  // and f may expand again: 2*9*g. That last g has both f and g hidden and stays.
  PushExpansion(pp, std::move(out), t, With(pp, Intersect(pp, t.Hideset, close.Hideset), id));
  return true;
}

// Drops _Pragma("...") and __pragma(...): they carry nothing for the check.
bool SkipPragmaOperator(Preprocessor& pp, const Token& t) {
  if (t.Text != "_Pragma" && t.Text != "__pragma") return false;
  ++pp.CallsBeingRead;
  const Token open = NextRaw(pp);
  if (!Is(open, "(")) {
    --pp.CallsBeingRead;
    pp.Pushback.push_back(open);
    return false;
  }
  for (int depth = 1; depth > 0;) {
    const Token u = NextRaw(pp);
    if (u.Kind == TokenKind::EndOfFile) {
      pp.Pushback.push_back(u);
      break;
    }
    if (Is(u, "(")) ++depth;
    if (Is(u, ")")) --depth;
  }
  --pp.CallsBeingRead;
  return true;
}

// In #if, the operand of a "defined" that a macro expansion produced stays a
// name, as the operator asks.
bool IsDefinedOperand(Preprocessor& pp, const Token& t) {
  // DefinedOperand is 1 just after "defined", 2 after "defined (" and 0 otherwise. In defined(X),
  // "defined" sets 1, "(" sets 2, and X is then returned as an operand. Clearing it first means
  // that any other token ends the wait.
  const int state = pp.DefinedOperand;
  pp.DefinedOperand = 0;
  if (t.Kind == TokenKind::Identifier && t.Text == "defined") {
    pp.DefinedOperand = 1;
    return true;
  }
  if (state == 1 && Is(t, "(")) pp.DefinedOperand = 2;
  return state != 0 && t.Kind == TokenKind::Identifier;
}

Token NextExpanded(Preprocessor& pp) {
  // An expansion only queues tokens, so the loop goes round and reads them as input. A result is
  // thus scanned again together with the text after it, and a macro that expands to nothing is
  // passed over.
  for (;;) {
    Token t = NextRaw(pp);
    // Must come before TryExpand, or defined(X) would ask about what X expands to instead of X.
    if (pp.InCondition && IsDefinedOperand(pp, t)) return t;
    if (t.Kind != TokenKind::Identifier || (t.Flags & NoExpand)) return t;
    if (SkipPragmaOperator(pp, t)) continue;
    if (!TryExpand(pp, t)) return t;
  }
}

}  // namespace

void DefineFromLine(Preprocessor& pp, const std::vector<Token>& line, const Token& where) {
  Macro m;
  const Token& name = line[0];
  m.Name = name.Text;
  if (m.Name == "defined") {
    ErrorAt(*pp.Ctx, name, "\"defined\" cannot be used as a macro name");
    return;
  }
  size_t i = 1;
  // Only a parenthesis directly after the name starts a parameter list: #define F (x) defines an
  // object-like macro with the body (x).
  if (line.size() > 1 && Is(line[1], "(") && !(line[1].Flags & SpaceBefore)) {
    m.FunctionLike = true;
    i = 2;
    for (bool expectName = true;; ++i) {
      if (i >= line.size()) {
        ErrorAt(*pp.Ctx, name, "missing ')' in macro parameter list");
        return;
      }
      const Token& t = line[i];
      if (Is(t, ")") && (m.Params.empty() || !expectName)) {
        ++i;
        break;
      }
      if (expectName && Is(t, "...")) {
        m.Variadic = true;
        // The rest argument takes a place among Params, and it is the last one because only ")"
        // may follow. ReadArguments and Substitute rely on that position.
        m.Params.push_back("__VA_ARGS__");
        expectName = false;
        if (i + 1 < line.size() && Is(line[i + 1], ")")) continue;
        ErrorAt(*pp.Ctx, t, "missing ')' in macro parameter list");
        return;
      }
      if (expectName && t.Kind == TokenKind::Identifier) {
        if (std::find(m.Params.begin(), m.Params.end(), t.Text) != m.Params.end()) {
          ErrorAt(*pp.Ctx, t, "duplicate macro parameter " + Quote(t.Text));
          return;
        }
        m.Params.push_back(t.Text);
        expectName = false;
        if (i + 1 < line.size() && Is(line[i + 1], "...")) {  // GNU named rest: args...
          m.Variadic = true;
          ++i;
        }
        continue;
      }
      if (!expectName && Is(t, ",") && !m.Variadic) {
        expectName = true;
        continue;
      }
      ErrorAt(*pp.Ctx, t, expectName ? "expected parameter name, found " + Quote(t.Text)
                                     : "expected ',' or ')', found " + Quote(t.Text));
      return;
    }
  }
  m.Body.assign(line.begin() + static_cast<std::ptrdiff_t>(i), line.end());
  if (!m.Body.empty()) m.Body[0].Flags &= static_cast<uint8_t>(~SpaceBefore);
  if (!m.Body.empty() && (Is(m.Body.front(), "##") || Is(m.Body.back(), "##"))) {
    ErrorAt(*pp.Ctx, m.Body.front(), "'##' cannot appear at either end of a macro expansion");
    return;
  }
  if (m.FunctionLike) {
    for (size_t k = 0; k < m.Body.size(); ++k) {
      if (Is(m.Body[k], "#") && (k + 1 == m.Body.size() || ParamIndex(m, m.Body[k + 1]) < 0)) {
        ErrorAt(*pp.Ctx, m.Body[k], "'#' is not followed by a macro parameter");
        return;
      }
    }
  }
  // The name's record is changed only after the checks above have passed, so a rejected line
  // leaves an earlier definition in force.
  NameInfo& info = NameOf(pp, name);
  if (info.Definition) {
    // An identical definition keeps the old object, so TryExpand's pointer comparison does not
    // take it for a redefinition.
    if (SameDefinition(*info.Definition, m)) return;
    WarningAt(*pp.Ctx, name, Quote(m.Name) + " redefined");
  }
  (void)where;
  pp.Definitions.push_back(std::move(m));
  info.Definition = &pp.Definitions.back();
}

// Expands the tokens as a complete input of their own. Frames and Pushback are set aside so that a
// call cannot take arguments from beyond them: a function-like name at the end stays as it is here
// and may still be called when the result is read again.
std::vector<Token> ExpandIsolated(Preprocessor& pp, const std::vector<Token>& tokens) {
  std::vector<Token> out;
  if (tokens.empty()) return out;
  if (!WithinBudget(pp, tokens.size(), tokens[0])) return {};
  // Each level nests further C++ calls through NextExpanded and Substitute, so this limit also
  // bounds the stack.
  if (pp.ArgumentNesting >= MaxArgumentNesting) {
    FatalAt(*pp.Ctx, tokens[0], "macro invocations nested more than " + std::to_string(MaxArgumentNesting) + " deep");
    return tokens;
  }
  ++pp.ArgumentNesting;
  std::vector<Frame> savedFrames;
  std::vector<Token> savedPushback;
  std::swap(savedFrames, pp.Frames);
  std::swap(savedPushback, pp.Pushback);
  Frame frame;
  frame.Owned = tokens;
  frame.Tokens = frame.Owned.data();
  frame.Count = frame.Owned.size();
  pp.Frames.push_back(std::move(frame));
  for (;;) {
    const Token t = NextExpanded(pp);
    if (t.Kind == TokenKind::EndOfFile) break;
    out.push_back(t);
  }
  // Leftovers of the isolated input, such as an end token put back by ReadArguments, move into the
  // saved vectors and are freed with them.
  std::swap(savedFrames, pp.Frames);
  std::swap(savedPushback, pp.Pushback);
  --pp.ArgumentNesting;
  return out;
}

Token NextToken(Preprocessor& pp) { return NextExpanded(pp); }

}  // namespace Lcc
