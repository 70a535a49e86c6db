// Statements and blocks.
#include "lcc/ParserState.h"
#include "lcc/ParserWords.h"

namespace Lcc {

namespace {

// The parenthesised condition of if, while, do and switch.
void ParseCondition(Parser& p, std::string_view statement) {
  if (!Expect(p, "(")) return;
  const ExprInfo e = ParseExpression(p);
  // Assignment is false when the source doubles the parentheses, so "if ((a = b))" passes. A
  // switch tests no truth value and is left out.
  if (p.Ctx->StrictWarnings && e.Assignment && statement != "switch") {
    WarningAt(*p.Ctx, p.Previous, "suggest parentheses around assignment used as truth value");
  }
  if (!Expect(p, ")")) {
    // Resynchronise at the end of the parenthesis when it comes before the statement ends.
    int depth = 0;
    // Only the condition's own ")" takes depth below zero: in "if (a b(c) d) x;" the skip starts
    // at b, depth goes to 1, 0, then -1 at the last ")", and x is read as the body.
    while (!AtEnd(p) && !IsPunct(p, ";") && !IsPunct(p, "{") && !IsPunct(p, "}")) {
      if (IsPunct(p, "(")) ++depth;
      if (IsPunct(p, ")") && --depth < 0) {
        Advance(p);
        break;
      }
      Advance(p);
    }
  }
}

void ParseBody(Parser& p, std::string_view statement) {
  if (p.Ctx->StrictWarnings && statement == "if" && IsPunct(p, ";")) {
    WarningAt(*p.Ctx, Peek(p), "suggest braces around empty body in an 'if' statement");
  }
  // Must be set right before ParseStatement: ParseCompound takes the flag and clears it on entry,
  // so blocks nested in the body do not inherit it.
  p.IfBodyFollows = statement == "if" && IsPunct(p, "{");
  ParseStatement(p);
}

// At the start of a line in a function body: does a function definition
// begin here (specifiers and a name, its parameters, then '{')? Code inside a
// body is indented, so such a line shows that the body's '}' is missing.
bool FunctionDefinitionStartsLine(Parser& p) {
  const Token& t = Peek(p);
  if (!(t.Flags & AtLineStart) || (t.Flags & SpaceBefore) || t.Kind != TokenKind::Identifier) return false;
  if (!StartsSpecifiers(p) && !IsUnknownName(p, t)) return false;
  size_t i = 0;
  while (Peek(p, i).Kind == TokenKind::Identifier || IsPunct(p, "*", i)) ++i;
  // In "static int *f(int a) {" i stops at 4 on the "(", so the name is f at 3. Fewer than two
  // tokens before the "(" means a call such as "f(x) {", which does not count as a definition.
  const Token& name = Peek(p, i - 1);
  if (i < 2 || !IsPunct(p, "(", i) || name.Kind != TokenKind::Identifier || IsKeyword(p, name)) return false;
  // Finds the ")" that matches the first "(" and asks for "{" right after it, so a prototype
  // ending in ";" is no match.
  for (int depth = 0;; ++i) {
    const Token& u = Peek(p, i);
    if (u.Kind == TokenKind::EndOfFile || Is(u, ";") || Is(u, "{") || Is(u, "}")) return false;
    if (Is(u, "(")) ++depth;
    if (Is(u, ")") && --depth == 0) return IsPunct(p, "{", i + 1);
  }
}

void ParseFor(Parser& p) {
  if (!Expect(p, "(")) {
    SkipToStatementEnd(p);
    return;
  }
  // The scope opens before the first clause so that a variable declared there covers the
  // condition, the step and the body. Every path from here on must reach CloseScope.
  OpenScope(p);
  if (StartsBlockDeclaration(p)) {
    ParseDeclaration(p, false);
  } else {
    if (!IsPunct(p, ";")) ParseExpression(p);
    Expect(p, ";");
  }
  if (!IsPunct(p, ";")) {
    const ExprInfo e = ParseExpression(p);
    if (p.Ctx->StrictWarnings && e.Assignment) {
      WarningAt(*p.Ctx, p.Previous, "suggest parentheses around assignment used as truth value");
    }
  }
  Expect(p, ";");
  if (!IsPunct(p, ")")) ParseExpression(p);
  if (Expect(p, ")")) {
    ++p.Loops;
    ParseStatement(p);
    --p.Loops;
  } else {
    SkipToStatementEnd(p);
  }
  CloseScope(p);
}

void ParseExpressionStatement(Parser& p) {
  const Token first = Peek(p);
  // Asked before ParseExpression, which consumes these tokens and in strict mode may declare the
  // name, after which it would no longer be unknown.
  const bool unknownCall = IsUnknownName(p, first) && IsPunct(p, "(", 1);
  const ExprInfo e = ParseExpression(p);
  // The last statement of a GNU statement expression gives its value.
  const bool value = p.StatementExpressions > 0 && IsPunct(p, ";") && IsPunct(p, "}", 1);
  if (p.Ctx->StrictWarnings && !e.SideEffects && !e.VoidCast && !e.Unknown && !p.Quiet && !value) {
    WarningAt(*p.Ctx, first, "statement with no effect");
  }
  // Lenient: a call of an unknown macro may stand for a loop header, as in FOREACH(x) { ... }.
  if (unknownCall && p.Ctx->Lenient && Is(p.Previous, ")") && IsPunct(p, "{")) {
    ParseStatement(p);
    return;
  }
  if (!Expect(p, ";")) SkipToStatementEnd(p);
}

// The token is taken by value because Advance below ends the life of a reference from Peek, while
// t and w are needed to the end.
void ParseKeywordStatement(Parser& p, const Token t) {
  const std::string_view w = t.Text;
  Advance(p);
  if (w == "if") {
    ParseCondition(p, w);
    ParseBody(p, w);
    // An inner 'if' gets here first, so an 'else' goes to the nearest 'if' that has none.
    if (IsWord(p, "else")) {
      Advance(p);
      ParseBody(p, "else");
    }
  } else if (w == "while") {
    ParseCondition(p, w);
    ++p.Loops;
    ParseStatement(p);
    --p.Loops;
  } else if (w == "do") {
    ++p.Loops;
    ParseStatement(p);
    --p.Loops;
    // The missing 'while' would only be a consequence of the missing '}' already reported.
    if (p.BodyAbandoned) return;
    if (IsWord(p, "while")) {
      Advance(p);
      ParseCondition(p, "while");
      if (!Expect(p, ";")) SkipToStatementEnd(p);
    } else {
      Expected(p, "'while'");
      SkipToStatementEnd(p);
    }
  } else if (w == "for") {
    ParseFor(p);
  } else if (w == "switch") {
    ParseCondition(p, w);
    ++p.Switches;
    ParseStatement(p);
    --p.Switches;
  } else if (w == "case" || w == "default") {
    if (p.Switches == 0) ErrorAt(*p.Ctx, t, std::string(w == "case" ? "case label" : "'default' label") + " not within a switch statement");
    if (w == "case") {
      ParseConditional(p);
      if (Accept(p, "...")) ParseConditional(p);
    }
    if (!Expect(p, ":")) {
      SkipToStatementEnd(p);
      return;
    }
    // Stacked labels recurse: "case 1: case 2: f();" enters ParseStatement three times, each one a
    // nesting level.
    if (!IsPunct(p, "}")) ParseStatement(p);
  } else if (w == "goto") {
    if (Accept(p, "*")) {
      ParseExpression(p);
    } else if (Peek(p).Kind == TokenKind::Identifier) {
      // The label may stand further down, so the name is only recorded here.
      p.Gotos.push_back(Advance(p));
    } else {
      Expected(p, "identifier");
    }
    if (!Expect(p, ";")) SkipToStatementEnd(p);
  } else if (w == "continue" || w == "break") {
    // Inside a switch but no loop, "break" passes and "continue" is an error.
    if (p.Loops == 0 && (w == "continue" || p.Switches == 0)) {
      ErrorAt(*p.Ctx, t, std::string(w) + " statement not within " + (w == "break" ? "loop or switch" : "a loop"));
    }
    if (!Expect(p, ";")) SkipToStatementEnd(p);
  } else if (w == "return") {
    if (!IsPunct(p, ";")) ParseExpression(p);
    if (!Expect(p, ";")) SkipToStatementEnd(p);
  } else {  // else without if
    SyntaxError(p, t, "'else' without a previous 'if'");
    ParseStatement(p);
  }
}

void ParseBlockItem(Parser& p) {
  if (StartsBlockDeclaration(p)) {
    ParseDeclaration(p, false);
  } else {
    ParseStatement(p);
  }
}

}  // namespace

void ParseAsm(Parser& p) {
  Advance(p);
  while (IsWord(p, "volatile") || IsWord(p, "__volatile__") || IsWord(p, "__volatile") || IsWord(p, "goto") ||
         IsWord(p, "inline")) {
    Advance(p);
  }
  if (IsPunct(p, "(")) {
    SkipBalanced(p);
  } else {
    Expected(p, "'('");
  }
  if (!Expect(p, ";")) SkipToStatementEnd(p);
}

void ParseCompound(Parser& p, bool newScope) {
  if (!Enter(p)) return;
  const bool ifBody = p.IfBodyFollows;
  p.IfBodyFollows = false;
  Advance(p);  // {
  if (newScope) OpenScope(p);
  while (!IsPunct(p, "}") && !p.Ctx->Fatal && !p.BodyAbandoned) {
    if (AtEnd(p)) {
      // On the line of the last token, as for any missing closer: what
      // follows it may be a group the preprocessor skipped.
      SyntaxError(p, p.Consumed > 0 ? p.Previous : Peek(p), "expected '}' at end of input");
      break;
    }
    const uint64_t before = p.Consumed;
    p.Quiet = false;
    if (IsWord(p, "__label__")) {
      SkipToStatementEnd(p);
      continue;
    }
    // An 'else' inside the braces of an 'if' belongs to that 'if': its '}' is missing.
    if (ifBody && IsWord(p, "else")) {
      SyntaxError(p, Peek(p), "expected '}' before 'else'");
      break;
    }
    if (p.InFunction && p.StatementExpressions == 0 && FunctionDefinitionStartsLine(p)) {
      SyntaxError(p, Peek(p), "expected '}' before " + Quote(Peek(p).Text));
      p.BodyAbandoned = true;
      break;
    }
    ParseBlockItem(p);
    // An item can fail without consuming anything; without this step the loop would meet the same
    // token again and again.
    if (p.Consumed == before) Advance(p);
  }
  // An abandoned body leaves the new definition's tokens unread. The flag also ends the loops of
  // the enclosing blocks, and each of them still closes the scope it opened and leaves its nesting
  // level.
  if (!p.BodyAbandoned) Accept(p, "}");
  if (newScope) CloseScope(p);
  Leave(p);
}

void ParseStatement(Parser& p) {
  if (!Enter(p)) return;
  const Token& t = Peek(p);
  if (IsPunct(p, "{")) {
    ParseCompound(p, true);
  } else if (IsPunct(p, ";")) {
    Advance(p);
  } else if (IsWord(p, "_Static_assert")) {
    ParseStaticAssert(p);
  } else if (ClassOf(t) == Word::Statement) {
    ParseKeywordStatement(p, t);
  } else if (IsWord(p, "__asm__") || IsWord(p, "__asm") || IsWord(p, "asm")) {
    ParseAsm(p);
  } else if (t.Kind == TokenKind::Identifier && !IsKeyword(p, t) && IsPunct(p, ":", 1)) {
    // Labels are tested before declarations, since a name before ":" could otherwise be taken for
    // a type.
    const Token label = Advance(p);
    Advance(p);
    // emplace keeps the first label of that name; a second one is reported and not stored.
    if (!p.Labels.emplace(label.Text, label).second) ErrorAt(*p.Ctx, label, "duplicate label " + Quote(label.Text));
    SkipAttributes(p);
    if (!IsPunct(p, "}")) ParseBlockItem(p);
  } else if (StartsBlockDeclaration(p)) {
    ParseDeclaration(p, false);
  } else if (IsPunct(p, "}")) {
    // The "}" is not consumed: in "{ if (x) }" it still closes the enclosing block.
    SyntaxError(p, t, "expected statement before '}'");
  } else {
    ParseExpressionStatement(p);
  }
  Leave(p);
}

}  // namespace Lcc
