// The parser's token supply, error reporting and recovery, scopes, and the
// translation unit.
#include <algorithm>

#include "lcc/ParserState.h"
#include "lcc/ParserWords.h"

namespace Lcc {

namespace {

// Reports what the tokenizer found wrong with a token the program uses.
// Returns false for tokens the parser never sees (stray characters).
bool Admit(Parser& p, const Token& t) {
  // A # or ## that reaches the parser was not consumed by a directive or a macro, so it counts as
  // stray like a token of kind Other.
  if (t.Kind == TokenKind::Other || Is(t, "#") || Is(t, "##")) {
    ErrorAt(*p.Ctx, t, "stray " + Quote(t.Text) + " in program");
    return false;
  }
  // A malformed literal is reported but still admitted: the grammar then finds an operand in its
  // place and adds no syntax error of its own.
  if (t.Problem == TokenProblem::Unterminated) {
    ErrorAt(*p.Ctx, t, t.Kind == TokenKind::String ? "missing terminating \" character" : "missing terminating ' character");
  } else if (t.Problem == TokenProblem::EmptyCharConstant) {
    ErrorAt(*p.Ctx, t, "empty character constant");
  } else if (t.Kind == TokenKind::Number) {
    std::string problem = CheckNumber(t.Text);
    if (!problem.empty()) ErrorAt(*p.Ctx, t, std::move(problem));
  }
  return true;
}

// Level 0 is the file scope, so it never warns. An extern declaration in a block is spared too,
// since its object lives elsewhere.
void WarnUnused(Parser& p, const std::vector<std::unique_ptr<Symbol>>& symbols) {
  if (!p.Ctx->WarnUnused) return;
  for (const auto& s : symbols) {
    if (s->Kind == SymbolKind::Object && !s->Used && !s->QuietIfUnused && !s->External && s->Level > 0) {
      WarningAt(*p.Ctx, s->Where, (s->Param ? "unused parameter " : "unused variable ") + Quote(s->Info->Text()));
    }
  }
}

void ParseExternalDeclaration(Parser& p) {
  // Cleared for each external declaration, so an error in the last one does not silence the first
  // error of this one.
  p.Quiet = false;
  if (Accept(p, ";")) return;
  if (IsWord(p, "_Static_assert")) {
    ParseStaticAssert(p);
    return;
  }
  if (IsWord(p, "__asm__") || IsWord(p, "__asm") || IsWord(p, "asm")) {
    ParseAsm(p);
    return;
  }
  // A leftover closer is taken alone. Sent through ParseDeclaration, a '}' would stop
  // SkipToStatementEnd without being taken, and a ')' would cost the whole next declaration.
  if (IsPunct(p, "}") || IsPunct(p, ")") || IsPunct(p, "]")) {
    SyntaxError(p, Peek(p), "expected declaration before " + Quote(Peek(p).Text));
    Advance(p);
    return;
  }
  ParseDeclaration(p, true);
}

}  // namespace

// Queues tokens until `count` are ready. Those Admit refuses are dropped and do not count; the end
// of the file bypasses Admit.
void Fill(Parser& p, size_t count) {
  while (p.Ahead.Size() < count) {
    Token t = NextToken(*p.Pp);
    if (t.Kind != TokenKind::EndOfFile && !Admit(p, t)) continue;
    if (t.Kind == TokenKind::Identifier) {
      NameInfo& name = InfoOf(p.Ctx->Names, t);
      // The class is worked out once for each name and kept in its record, so later tokens of the
      // same spelling only copy it.
      if (name.Word == WordNotKnown) name.Word = static_cast<uint8_t>(WordClass(t.Text));
      t.Reserved = name.Word;
    } else {
      t.Reserved = 0;
    }
    p.Ahead.PushBack(t);
  }
}

// Reports only the first error after Quiet was last cleared, as those that follow are mostly its
// consequences. Errors sent straight to ErrorAt neither look at Quiet nor set it.
void SyntaxError(Parser& p, const Token& at, std::string text) {
  if (p.Quiet) return;
  ErrorAt(*p.Ctx, at, std::move(text));
  p.Quiet = true;
}

// Places the error at the token before a missing closer, while the text still names the token
// after it. For "int a" with "int b;" on the next line, "',' or ';'" ends with a closer, so the
// error sits on a and says "before" int.
void Expected(Parser& p, std::string_view what) {
  const Token& next = Peek(p);
  const bool closer = what.ends_with("';'") || what.ends_with("')'") || what.ends_with("']'") || what.ends_with("'}'") ||
                      what == "','";
  // A missing closer belongs to the line where the construct ended.
  const Token& at = closer && p.Consumed > 0 ? p.Previous : next;
  if (next.Kind == TokenKind::EndOfFile) {
    SyntaxError(p, at, "expected " + std::string(what) + " at end of input");
  } else {
    SyntaxError(p, at, "expected " + std::string(what) + " before " + Quote(next.Text));
  }
}

// On a mismatch nothing is taken, so the caller can recover from the same token.
bool Expect(Parser& p, std::string_view punct) {
  if (Accept(p, punct)) return true;
  Expected(p, "'" + std::string(punct) + "'");
  return false;
}

// Takes one whole group, or a single token when not at an opener. Each opener pushes the closer it
// needs: in "( [ )" the ')' is not the ']' on top, so the skip ends before it. Called at a closer
// it takes nothing, so a loop must not rely on it alone to move on.
void SkipBalanced(Parser& p) {
  std::string closers;  // innermost last; short groups need no allocation
  for (;;) {
    const Token& t = Peek(p);
    if (Is(t, "(") || Is(t, "[") || Is(t, "{")) {
      closers.push_back(Is(t, "(") ? ')' : Is(t, "[") ? ']' : '}');
    } else if (Is(t, ")") || Is(t, "]") || Is(t, "}")) {
      // A closer of another kind ends the group without being taken.
      if (closers.empty() || !Is(t, std::string_view(&closers.back(), 1))) return;
      closers.pop_back();
    } else if (t.Kind == TokenKind::Identifier) {
      // Names inside count as used (asm operands, attribute arguments).
      if (Symbol* s = Lookup(p, t)) s->Used = true;
    }
    if (AtEnd(p)) return;
    Advance(p);
    if (closers.empty()) return;
  }
}

// Takes the ';' but leaves a '}' to the block it closes. Groups are skipped whole, so a ';' inside
// parentheses or braces does not end the search.
void SkipToStatementEnd(Parser& p) {
  while (!AtEnd(p) && !p.BodyAbandoned) {
    if (IsPunct(p, ";")) {
      Advance(p);
      return;
    }
    if (IsPunct(p, "}")) return;
    if (IsPunct(p, "(") || IsPunct(p, "[") || IsPunct(p, "{")) {
      SkipBalanced(p);
      continue;
    }
    // SkipBalanced may stop in front of a closer of the wrong kind; taking it here keeps the loop
    // moving.
    if (IsPunct(p, ")") || IsPunct(p, "]")) {
      Advance(p);
      continue;
    }
    Advance(p);
  }
}

// Bounds recursion that follows the nesting of the input and could otherwise exhaust the call
// stack. Call Leave only after a true result.
bool Enter(Parser& p) {
  if (p.Ctx->Fatal) return false;
  if (++p.Nesting > MaxNesting) {
    FatalAt(*p.Ctx, Peek(p), "nested more than " + std::to_string(MaxNesting) + " deep");
    return false;
  }
  return true;
}

void Leave(Parser& p) { --p.Nesting; }

void OpenScope(Parser& p) { p.Levels.emplace_back(); }

// The name records hold plain pointers to symbols that Levels owns, so they are popped before the
// level is freed. The last entry is the right one because scopes close innermost first and Declare
// adds a name at most once for each level.
void CloseScope(Parser& p, bool warnUnused) {
  if (warnUnused) WarnUnused(p, p.Levels.back());
  for (const auto& s : p.Levels.back()) {
    if (!s->Info->Symbols.empty()) s->Info->Symbols.pop_back();
  }
  p.Levels.pop_back();
}

Symbol* Lookup(Parser& p, const Token& name) {
  return InfoOf(p.Ctx->Names, name).Innermost();
}

// Returns the name's symbol in the innermost scope, new or reused. A reused one keeps its other
// fields (Used, External and so on) unless the caller sets them again. Levels owns it, so the
// pointer is good only until that scope closes.
Symbol* Declare(Parser& p, const Token& name, SymbolKind kind) {
  const int level = static_cast<int>(p.Levels.size()) - 1;
  NameInfo& info = InfoOf(p.Ctx->Names, name);
  Symbol* previous = info.Innermost();
  if (previous && previous->Level == level) {
    const bool typedefs = previous->Kind == SymbolKind::Typedef, isTypedef = kind == SymbolKind::Typedef;
    // Only a change to or from a typedef is an error here, since it alters how later uses of the
    // name parse. The newest kind wins.
    if (typedefs != isTypedef) {
      ErrorAt(*p.Ctx, name, Quote(name.Text) + " redeclared as a different kind of symbol");
    }
    // A repeated declaration in the same scope names the same entity.
    previous->Kind = kind;
    previous->Where = name;
    return previous;
  }
  // Parameters of a function at file scope sit at level 1, so only names in deeper blocks can
  // shadow, and names hidden at file scope are not reported. Prototypes is above 0 inside a
  // parameter list, whose names hide nothing in a body.
  if (p.Ctx->StrictWarnings && p.Prototypes == 0 && previous && level > 1 && previous->Level >= 1 && kind == SymbolKind::Object &&
      previous->Kind == SymbolKind::Object) {
    WarningAt(*p.Ctx, name,
              "declaration of " + Quote(name.Text) + (previous->Param ? " shadows a parameter" : " shadows a previous local"));
  }
  auto symbol = std::make_unique<Symbol>();
  symbol->Info = &info;
  symbol->Kind = kind;
  symbol->Where = name;
  symbol->Level = level;
  Symbol* raw = symbol.get();
  p.Levels.back().push_back(std::move(symbol));
  info.Symbols.push_back(raw);
  return raw;
}

bool IsBuiltinName(std::string_view name) {
  return IsBuiltinFunctionName(name) || name == "__func__" || name == "__FUNCTION__" || name == "__PRETTY_FUNCTION__";
}

// The innermost declaration decides: a local variable T hides a typedef T for as long as its scope
// is open.
bool IsTypedefName(Parser& p, const Token& t) {
  if (t.Kind != TokenKind::Identifier || IsKeyword(p, t)) return false;
  const Symbol* s = Lookup(p, t);
  return s && s->Kind == SymbolKind::Typedef;
}

bool IsUnknownName(Parser& p, const Token& t) {
  return t.Kind == TokenKind::Identifier && !IsKeyword(p, t) && !Lookup(p, t) && !IsBuiltinName(t.Text);
}

// Records names that another object may have to provide: external functions and objects, and
// undeclared names (null `s`). Others are only marked used. UsedSeen drops repeats while UsedOrder
// keeps the order of first use.
void NoteUse(Parser& p, Symbol* s, const Token& name) {
  if (s) {
    s->Used = true;
    if (!(s->External && (s->Kind == SymbolKind::Function || s->Kind == SymbolKind::Object))) return;
  }
  // What a system header's inline code uses is not the source's to provide.
  if (InSystemHeader(*p.Ctx, name)) return;
  if (p.UsedSeen.insert(name.Text).second) p.UsedOrder.push_back(name.Text);
}

std::unique_ptr<Parser> StartParser(Preprocessor& pp, Context& context) {
  auto owned = std::make_unique<Parser>();
  Parser& p = *owned;
  p.Pp = &pp;
  p.Ctx = &context;
  // Needed before the Declare calls below, which put their symbols in the innermost open level.
  OpenScope(p);
  // Built-in types that headers may also declare themselves (the C library
  // defines _Float32 as a typedef for compilers that lack it).
  for (const char* name : {"__builtin_va_list", "__int128_t", "__uint128_t", "_Float16", "_Float32", "_Float64",
                           "_Float128", "_Float32x", "_Float64x", "__float128", "__float80", "_Decimal32",
                           "_Decimal64", "_Decimal128"}) {
    Token t;
    t.Kind = TokenKind::Identifier;
    t.Text = name;
    Declare(p, t, SymbolKind::Typedef);
  }
  return owned;
}

void ParseRest(Parser& p, ObjectFile::Record& object) {
  for (;;) {
    // True only when no token is queued, that is, when the preprocessor stands exactly where the
    // parser does, and only during the AtEnd call.
    p.BetweenDeclarations = p.Ahead.Size() == 0;
    const bool end = AtEnd(p);
    p.BetweenDeclarations = false;
    if (end || p.Ctx->Fatal) break;
    if (p.AtDeclaration) p.AtDeclaration();
    const uint64_t before = p.Consumed;
    ParseExternalDeclaration(p);
    if (p.Consumed == before && !AtEnd(p)) Advance(p);  // always move on
  }
  // The file scope stays open: closing it would warn about nothing (unused
  // warnings are for block scopes) and only take its symbols apart.
  for (const std::string& name : p.Functions) object.Functions.push_back(IdentifierSpelling(name));
  for (const std::string& name : p.Data) object.Data.push_back(IdentifierSpelling(name));
  // Own definitions are taken out only at the end, because a function may be called above its
  // definition. DefinedFunctions holds static functions as well, so those never count as wanted
  // from outside.
  std::set<std::string_view> defined(p.DefinedFunctions.begin(), p.DefinedFunctions.end());
  for (const std::string& d : p.Data) defined.insert(d);
  for (const std::string_view name : p.UsedOrder) {
    if (!defined.count(name)) object.Uses.push_back(IdentifierSpelling(name));
  }
}

void ParseTranslationUnit(Preprocessor& pp, Context& context, ObjectFile::Record& object) {
  std::unique_ptr<Parser> p = StartParser(pp, context);
  ParseRest(*p, object);
  if (context.ProcessEndsAfter) (void)p.release();  // reclaimed by the system at exit
}

}  // namespace Lcc
