// Expressions, by precedence climbing over the binary operators.
#include "lcc/Operators.h"
#include "lcc/ParserState.h"
#include "lcc/ParserWords.h"

namespace Lcc {

namespace {

bool IsAssignmentOperator(const Token& t) {
  if (t.Kind != TokenKind::Punctuator) return false;
  const std::string_view s = t.Text;
  return s == "=" || s == "+=" || s == "-=" || s == "*=" || s == "/=" || s == "%=" || s == "<<=" || s == ">>=" ||
         s == "&=" || s == "^=" || s == "|=";
}

// Only these two flags rise from a part to the whole. The other four describe the outermost form
// of `into`, so a caller that builds a larger expression has to reset them itself.
void Merge(ExprInfo& into, const ExprInfo& from) {
  into.SideEffects |= from.SideEffects;
  into.Unknown |= from.Unknown;
}

// A token that can begin the operand of a cast but cannot continue an
// expression: after "(name)" it shows that the name is a type.
bool OnlyStartsOperand(const Token& t) {
  return t.Kind == TokenKind::Identifier || t.Kind == TokenKind::Number || t.Kind == TokenKind::CharConstant ||
         t.Kind == TokenKind::String || Is(t, "~") || Is(t, "!") || Is(t, "{");
}

// The arguments of a call; an unknown callee may be a macro of a missing
// header, whose arguments may be type names.
ExprInfo ParseArguments(Parser& p, bool unknownCallee) {
  ExprInfo info;
  info.SideEffects = true;
  if (Accept(p, ")")) return info;
  for (;;) {
    if (unknownCallee && StartsTypeName(p)) {
      ParseTypeName(p, false);
    } else {
      Merge(info, ParseAssignment(p));
    }
    if (!Accept(p, ",")) break;
  }
  if (!Expect(p, ")")) {
    // Skips to the call's own ")". Groups are passed over whole so that an inner ")" does not end
    // the search: in "f(a b(c), d)" it starts at b, jumps over "(c)" and stops at the last ")". A
    // ";" or "}" is left for the statement parser.
    while (!AtEnd(p) && !IsPunct(p, ";") && !IsPunct(p, "}") && !IsPunct(p, ")")) {
      if (IsPunct(p, "(") || IsPunct(p, "[") || IsPunct(p, "{")) {
        SkipBalanced(p);
      } else {
        Advance(p);
      }
    }
    Accept(p, ")");
  }
  return info;
}

ExprInfo ParseBuiltinWithType(Parser& p, std::string_view name) {
  ExprInfo info;
  if (!Expect(p, "(")) return info;
  if (name == "__builtin_va_arg") {
    Merge(info, ParseAssignment(p));
    Expect(p, ",");
    ParseTypeName(p, false);
  } else if (name == "__builtin_offsetof") {
    ParseTypeName(p, false);
    Expect(p, ",");
    if (Peek(p).Kind == TokenKind::Identifier) {
      Advance(p);
    } else {
      Expected(p, "identifier");
    }
    for (;;) {
      if (Accept(p, ".")) {
        if (Peek(p).Kind == TokenKind::Identifier) Advance(p);
        continue;
      }
      if (Accept(p, "[")) {
        ParseExpression(p);
        Expect(p, "]");
        continue;
      }
      break;
    }
  } else {  // __builtin_types_compatible_p
    ParseTypeName(p, false);
    Expect(p, ",");
    ParseTypeName(p, false);
  }
  Expect(p, ")");
  return info;
}

ExprInfo ParseGeneric(Parser& p) {
  ExprInfo info;
  if (!Expect(p, "(")) return info;
  Merge(info, ParseAssignment(p));
  while (Accept(p, ",")) {
    if (IsWord(p, "default")) {
      Advance(p);
    } else {
      ParseTypeName(p, false);
    }
    Expect(p, ":");
    Merge(info, ParseAssignment(p));
  }
  Expect(p, ")");
  return info;
}

ExprInfo ParseIdentifier(Parser& p) {
  ExprInfo info;
  const Token name = Advance(p);
  if (IsBuiltinName(name.Text)) {
    info.SideEffects = name.Text.starts_with("__builtin_") || name.Text.starts_with("__sync_") ||
                       name.Text.starts_with("__atomic_");
    return info;
  }
  Symbol* symbol = Lookup(p, name);
  if (symbol) {
    if (symbol->Kind == SymbolKind::Typedef) {
      SyntaxError(p, name, "expected expression before " + Quote(name.Text));
      return info;
    }
    NoteUse(p, symbol, name);
    return info;
  }
  const bool call = IsPunct(p, "(");
  // Unknown keeps ParseExpressionStatement from judging the statement, and UnknownCallee lets
  // ParsePostfix accept type names as arguments in lenient mode.
  info.Unknown = true;
  info.UnknownCallee = call;
  if (call) NoteUse(p, nullptr, name);
  if (!p.Ctx->Lenient) {
    if (call) {
      WarningAt(*p.Ctx, name, "implicit declaration of function " + Quote(name.Text));
    } else {
      ErrorAt(*p.Ctx, name, Quote(name.Text) + " undeclared");
    }
  }
  // Lenient: a name of a missing header directly before an operand is a
  // macro that converts it, as in BAD_CAST name.
  if (p.Ctx->Lenient && !call) {
    const Token& next = Peek(p);
    if ((next.Kind == TokenKind::Identifier && !IsKeyword(p, next)) || next.Kind == TokenKind::Number ||
        next.Kind == TokenKind::String || next.Kind == TokenKind::CharConstant) {
      // ParseCast reads one operand and no binary operator, so in "BAD_CAST p + 1" the macro
      // covers p and "+ 1" is left to ParseBinary.
      ExprInfo operand = ParseCast(p);
      operand.Unknown = true;
      return operand;
    }
  }
  // Declared now, so the name is reported once per function.
  if (p.Levels.size() > 1 && !p.Ctx->Lenient) {
    // Later uses in its scope are found by Lookup and do not get this far. The entry has no
    // declaration in the source, so it is marked to stay out of unused-name warnings.
    Symbol* s = Declare(p, name, call ? SymbolKind::Function : SymbolKind::Object);
    s->Used = true;
    s->QuietIfUnused = true;
    s->External = call;
  }
  return info;
}

ExprInfo ParsePrimary(Parser& p) {
  ExprInfo info;
  const Token& t = Peek(p);
  switch (t.Kind) {
    case TokenKind::Number:
    case TokenKind::CharConstant:
      Advance(p);
      return info;
    case TokenKind::String:
      // Lenient: a string macro of a missing header between strings, as in "a" FMT "b".
      while (Peek(p).Kind == TokenKind::String ||
             (p.Ctx->Lenient && IsUnknownName(p, Peek(p)) && Peek(p, 1).Kind == TokenKind::String)) {
        Advance(p);
      }
      return info;
    case TokenKind::Identifier: {
      const std::string_view w = t.Text;
      if (w == "_Generic") {
        Advance(p);
        return ParseGeneric(p);
      }
      if (w == "__builtin_va_arg" || w == "__builtin_offsetof" || w == "__builtin_types_compatible_p") {
        Advance(p);
        return ParseBuiltinWithType(p, w);
      }
      if (!IsKeyword(p, t)) return ParseIdentifier(p);
      break;
    }
    default:
      break;
  }
  if (IsPunct(p, "(")) {
    Advance(p);
    if (IsPunct(p, "{")) {  // GNU statement expression
      // The count tells ParseExpressionStatement that a last statement may give a value, and keeps
      // ParseCompound from looking for a function definition at a line start.
      ++p.StatementExpressions;
      ParseCompound(p, true);
      --p.StatementExpressions;
      info.SideEffects = true;
    } else {
      // VoidCast and Cast pass through the parentheses, so "((int)a) = 1" is still refused, while
      // clearing Assignment lets "if ((a = b))" go without a warning.
      info = ParseExpression(p);
      info.Assignment = false;  // (a = b) is meant
      info.UnknownCallee = false;
    }
    Expect(p, ")");
    return info;
  }
  SyntaxError(p, t, AtEnd(p) ? "expected expression at end of input" : "expected expression before " + Quote(t.Text));
  return info;
}

ExprInfo ParsePostfix(Parser& p, ExprInfo info) {
  for (;;) {
    if (Accept(p, "[")) {
      Merge(info, ParseExpression(p));
      Expect(p, "]");
    } else if (Accept(p, "(")) {
      // The flag is read before it is cleared below, so in lenient mode "M(int)(x)" with an
      // undeclared M may have a type in the first list but not in the second.
      Merge(info, ParseArguments(p, info.UnknownCallee && p.Ctx->Lenient));
    } else if (IsPunct(p, ".") || IsPunct(p, "->")) {
      Advance(p);
      if (Peek(p).Kind == TokenKind::Identifier) {
        Advance(p);
      } else {
        Expected(p, "identifier");
      }
    } else if (IsPunct(p, "++") || IsPunct(p, "--")) {
      Advance(p);
      info.SideEffects = true;
    } else {
      return info;
    }
    info.UnknownCallee = false;
    info.VoidCast = false;
    info.Cast = false;
  }
}

ExprInfo ParseUnaryNested(Parser& p);

ExprInfo ParseUnary(Parser& p) {
  // A refused Enter is not paired with Leave. One pair of parentheses costs three levels, in
  // ParseAssignment, ParseCast and here, so "((a))" enters nine times.
  if (!Enter(p)) return {};
  ExprInfo info = ParseUnaryNested(p);
  Leave(p);
  return info;
}

ExprInfo ParseUnaryNested(Parser& p) {
  const Token& t = Peek(p);
  if (IsPunct(p, "++") || IsPunct(p, "--")) {
    Advance(p);
    ExprInfo info = ParseUnary(p);
    info.SideEffects = true;
    return info;
  }
  if (IsPunct(p, "&&") && Peek(p, 1).Kind == TokenKind::Identifier) {  // GNU: address of a label
    Advance(p);
    Advance(p);
    return {};
  }
  if (IsPunct(p, "&") || IsPunct(p, "*") || IsPunct(p, "+") || IsPunct(p, "-") || IsPunct(p, "~") || IsPunct(p, "!")) {
    Advance(p);
    ExprInfo info = ParseCast(p);
    info.UnknownCallee = false;
    info.VoidCast = false;
    // The result is no longer the value of a cast. Without this, "*(int *)p = 1" would be refused
    // by the check in ParseAssignment.
    info.Cast = false;
    return info;
  }
  if (t.Kind == TokenKind::Identifier) {
    const std::string_view w = t.Text;
    if (w == "sizeof" || w == "_Alignof" || w == "__alignof__" || w == "__alignof") {
      Advance(p);
      bool unknown = false;
      // The type form ends at its ")", so "sizeof (int) - 1" returns from this branch and
      // ParseBinary reads the minus as subtraction, not as a cast of -1. If the parenthesis holds
      // an expression, ParseUnary below reads it.
      if (IsPunct(p, "(") && ParenStartsTypeName(p, &unknown)) {
        Advance(p);
        ParseTypeName(p, unknown);
        Expect(p, ")");
        if (IsPunct(p, "{")) {  // sizeof of a compound literal
          ParseInitializer(p);
          ParsePostfix(p, {});
        }
        return {};
      }
      ExprInfo info = ParseUnary(p);
      return {false, false, false, info.Unknown, false};
    }
    if (w == "__extension__" || w == "__real__" || w == "__imag__") {
      Advance(p);
      return ParseCast(p);
    }
  }
  return ParsePostfix(p, ParsePrimary(p));
}

}  // namespace

ExprInfo ParseCast(Parser& p) {
  ExprInfo info;
  if (!Enter(p)) return info;
  bool unknown = false;
  if (IsPunct(p, "(") && ParenStartsTypeName(p, &unknown)) {
    Advance(p);
    // Both tokens are needed to tell "(void)" from "(void *)", and they must be looked at before
    // ParseTypeName consumes them.
    const bool toVoid = IsWord(p, "void") && IsPunct(p, ")", 1);
    ParseTypeName(p, unknown);
    Expect(p, ")");
    if (IsPunct(p, "{")) {  // compound literal
      ParseInitializer(p);
      info = ParsePostfix(p, info);
    } else {
      // A chain of casts nests to the right and each level overwrites VoidCast, so the outermost
      // decides: "(int)(void)x" is not a void cast.
      info = ParseCast(p);
      info.VoidCast = toVoid;
      info.Cast = true;
      info.UnknownCallee = false;
      info.Assignment = false;
    }
    Leave(p);
    return info;
  }
  info = ParseUnary(p);
  Leave(p);
  return info;
}

namespace {

// Reads operators whose precedence is at least `minimum`. The right side is read with precedence +
// 1, which leaves an equal operator to this loop: "a - b - c" groups as (a - b) - c, while in "a +
// b * c" the right side takes "b * c" whole.
ExprInfo ParseBinary(Parser& p, int minimum) {
  ExprInfo left = ParseCast(p);
  for (;;) {
    const int precedence = BinaryPrecedence(Peek(p));
    if (precedence == 0 || precedence < minimum || p.Ctx->Fatal) return left;
    Advance(p);
    const ExprInfo right = ParseBinary(p, precedence + 1);
    Merge(left, right);
    left.Assignment = false;
    left.VoidCast = false;
    left.Cast = false;
    left.UnknownCallee = false;
  }
}

}  // namespace

namespace {

// ParenStartsTypeName for the "(" `open` tokens ahead.
bool CastAt(Parser& p, size_t open, bool* unknown, int depth) {
  if (StartsTypeName(p, open + 1)) return true;
  const Token& name = Peek(p, open + 1);
  if (!IsUnknownName(p, name)) return false;
  // Lenient: a decorating macro before a type, as in (z_const unsigned char *).
  if (p.Ctx->Lenient && StartsTypeName(p, open + 2)) return true;
  // (name) followed by an operand, or (name *...) : a type nobody declared.
  size_t i = open + 2;
  while (IsPunct(p, "*", i)) ++i;
  if (!IsPunct(p, ")", i)) return false;
  // (name) before a further cast, as in (DWORD)(ULONG_PTR)p or (PFN)(void *)h.
  bool inner = false;
  // With both names undeclared in "(DWORD)(ULONG_PTR)p", open is 0 and i is 2; the inner call
  // starts at 3 and finds its ")" at 5 and p at 6, so both are casts. The depth limit bounds the
  // lookahead, and `inner` is discarded.
  const bool castFollows = i == open + 2 && IsPunct(p, "(", i + 1) && depth < 8 && CastAt(p, i + 1, &inner, depth + 1);
  // A plain "(name)" needs proof from what follows, since "(n) - 1" and "(f)(x)" can be
  // expressions too. With a star before the ")", as in "(name *)", i is past open + 2 and no proof
  // is asked.
  if (i == open + 2 && !OnlyStartsOperand(Peek(p, i + 1)) && !castFollows) return false;
  *unknown = true;
  return true;
}

}  // namespace

bool ParenStartsTypeName(Parser& p, bool* unknown) { return CastAt(p, 0, unknown, 0); }

ExprInfo ParseConditional(Parser& p) {
  ExprInfo info = ParseBinary(p, 1);
  if (!Accept(p, "?")) return info;
  if (!IsPunct(p, ":")) Merge(info, ParseExpression(p));  // GNU: a ?: b
  if (!Expect(p, ":")) return info;
  Merge(info, ParseConditional(p));
  info.Assignment = false;
  info.VoidCast = false;
  info.Cast = false;
  info.UnknownCallee = false;
  return info;
}

ExprInfo ParseAssignment(Parser& p) {
  if (!Enter(p)) return {};
  const Token first = Peek(p);
  const uint64_t before = p.Consumed;
  ExprInfo info = ParseConditional(p);
  if (IsAssignmentOperator(Peek(p))) {
    // Neither a function's name alone nor the value of a cast is an object to assign to.
    const Symbol* target = p.Consumed == before + 1 && first.Kind == TokenKind::Identifier ? Lookup(p, first) : nullptr;
    // The name test applies only when the left side was exactly one token: for a function f, "f =
    // 1" is refused here, while "f[0] = 1" has consumed four tokens and is not looked up. Parsing
    // goes on after the error so that the right side is still read.
    if ((target && target->Kind == SymbolKind::Function) || info.Cast) {
      SyntaxError(p, Peek(p), "lvalue required as left operand of assignment");
    }
    Advance(p);
    Merge(info, ParseAssignment(p));
    info.SideEffects = true;
    info.Assignment = true;
    info.VoidCast = false;
    info.UnknownCallee = false;
  }
  Leave(p);
  return info;
}

ExprInfo ParseExpression(Parser& p) {
  ExprInfo info = ParseAssignment(p);
  while (Accept(p, ",")) {
    const ExprInfo next = ParseAssignment(p);
    Merge(info, next);
    // The value of a comma expression is its last operand, so "a, (void)b" counts as a void cast.
    info.VoidCast = next.VoidCast;
    info.Assignment = false;
    info.UnknownCallee = false;
  }
  return info;
}

}  // namespace Lcc
