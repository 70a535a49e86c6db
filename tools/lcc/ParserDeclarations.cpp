// Declarations: specifiers, declarators, initializers, struct and enum
// bodies, and function definitions.
#include "lcc/ParserState.h"
#include "lcc/ParserWords.h"

namespace Lcc {

namespace {

// __extension__ is not among these classes; StartsSpecifiers and ParseSpecifiers check for its
// text themselves.
bool IsSpecifierWord(Word w) {
  return w == Word::Storage || w == Word::Qualifier || w == Word::FunctionSpec || w == Word::CallingConv ||
         w == Word::BaseType || w == Word::Modifier || w == Word::Tag || w == Word::Typeof || w == Word::Attribute ||
         w == Word::Atomic;
}

bool IsPlainName(Parser& p, const Token& t) { return t.Kind == TokenKind::Identifier && !IsKeyword(p, t); }

// A token that can begin a declarator: a name, '*', '(', or a qualifier,
// attribute or calling convention before them.
bool StartsDeclarator(Parser& p) {
  const Token& t = Peek(p);
  // One '[' cannot begin a declarator, but '[[' opens an attribute that may stand before one.
  if (Is(t, "*") || Is(t, "(") || (Is(t, "[") && IsPunct(p, "[", 1))) return true;
  const Word w = ClassOf(t);
  return IsPlainName(p, t) || w == Word::Qualifier || w == Word::Attribute || w == Word::CallingConv || w == Word::Atomic;
}

// "name * ... name" followed by = ; , or [ at `ahead`: a declaration whose
// type nobody declared, since a product is never assigned to or indexed alone.
bool UnknownTypeBeforeStars(Parser& p, size_t ahead) {
  // For T **p = 0 with `ahead` 0, the stars are at 1 and 2, p at 3 and the '=' at 4, so the answer
  // is yes.
  size_t i = ahead + 1;
  if (!IsPunct(p, "*", i)) return false;
  while (IsPunct(p, "*", i)) ++i;
  if (!IsPlainName(p, Peek(p, i))) return false;
  return IsPunct(p, "=", i + 1) || IsPunct(p, ";", i + 1) || IsPunct(p, ",", i + 1) || IsPunct(p, "[", i + 1);
}

// The index of the token after the parenthesis that opens at `open`.
size_t AfterParenthesis(Parser& p, size_t open) {
  // Looks ahead without taking anything. For "( a ( b ) ) c" with `open` 0 the depth returns to 0
  // at index 5 and the result is 6, the c. An unclosed parenthesis gives the index of the
  // end-of-file token.
  int depth = 0;
  for (size_t i = open;; ++i) {
    const Token& t = Peek(p, i);
    if (t.Kind == TokenKind::EndOfFile) return i;
    if (Is(t, "(")) ++depth;
    if (Is(t, ")") && --depth == 0) return i + 1;
  }
}

// The parenthesis that opens at `open` begins a declarator of a pointer
// (to a function, mostly): '*' follows, perhaps after attributes and calling
// conventions, as in T (__stdcall *f)(...). While unknown names are
// accepted, one before the '*' counts as a missing header's calling
// convention, as in T (WINAPI *f)(...).
bool PointerDeclaratorFollows(Parser& p, size_t open) {
  bool unknownSkipped = false;
  for (size_t i = open + 1;;) {
    const Token& t = Peek(p, i);
    const Word w = ClassOf(t);
    if (w == Word::CallingConv) {
      ++i;
    } else if (w == Word::Attribute) {
      // The arguments of an attribute are stepped over as a whole, so a '*' inside them is not
      // mistaken for the declarator's.
      i = IsPunct(p, "(", i + 1) ? AfterParenthesis(p, i + 1) : i + 1;
    } else if (p.Ctx->Lenient && !unknownSkipped && IsUnknownName(p, t) && IsPunct(p, "*", i + 1)) {
      unknownSkipped = true;
      ++i;
    } else {
      return Is(t, "*");
    }
  }
}

void ParseEnumBody(Parser& p) {
  Advance(p);  // {
  while (!IsPunct(p, "}") && !AtEnd(p)) {
    if (!IsPlainName(p, Peek(p))) {
      // Recovery runs to the next ',' so that the remaining constants are still declared. A ';'
      // suggests that the '}' is missing; it is left for the enclosing declaration to end on.
      Expected(p, "identifier");
      while (!AtEnd(p) && !IsPunct(p, ",") && !IsPunct(p, "}") && !IsPunct(p, ";")) Advance(p);
      if (IsPunct(p, ";")) return;
    } else {
      const Token name = Advance(p);
      SkipAttributes(p);
      if (Accept(p, "=")) ParseConditional(p);
      // Declared only after its value is parsed: in enum { A = A + 1 } the A on the right is an
      // outer one, as C requires.
      Declare(p, name, SymbolKind::EnumConstant)->Used = true;
    }
    if (!Accept(p, ",")) break;
  }
  if (!Accept(p, "}")) Expected(p, "',' or '}'");
}

// Opens no scope and declares no members, since member names do not mix with ordinary ones; the
// constants of an enum nested here therefore land in the enclosing scope, as in C. Quiet is
// cleared for each member, so each can report an error, and the Consumed check at the end keeps a
// bad token from looping forever.
void ParseMembers(Parser& p) {
  Advance(p);  // {
  while (!IsPunct(p, "}") && !AtEnd(p) && !p.Ctx->Fatal) {
    const uint64_t before = p.Consumed;
    p.Quiet = false;
    if (Accept(p, ";")) continue;
    if (IsWord(p, "_Static_assert")) {
      ParseStaticAssert(p);
      continue;
    }
    const Specifiers s = ParseSpecifiers(p, SpecifierPlace::Member);
    if (!s.Any) {
      SyntaxError(p, Peek(p), "expected specifier-qualifier-list before " + Quote(Peek(p).Text));
      SkipToStatementEnd(p);
    } else if (!Accept(p, ";")) {
      for (;;) {
        // An unnamed bit-field, as in int : 3, has no declarator, and ParseDeclarator would
        // complain about the missing name.
        if (!IsPunct(p, ":")) ParseDeclarator(p, false, true);
        if (Accept(p, ":")) ParseConditional(p);
        SkipAttributes(p);
        if (!Accept(p, ",")) break;
      }
      if (IsPunct(p, "}")) {
        // For struct { int a } a warning is enough: the '}' stays in place and closes the body
        // normally.
        WarningAt(*p.Ctx, p.Previous, "no semicolon at end of struct or union");
      } else if (!Expect(p, ";")) {
        SkipToStatementEnd(p);
      }
    }
    if (p.Consumed == before) Advance(p);
  }
  Expect(p, "}");
}

// Reads from struct, union or enum through the tag and body, of which at least one must be there.
// The tag is not declared as a symbol, so struct S and a variable S do not clash.
void ParseTagSpecifier(Parser& p) {
  const Token keyword = Advance(p);
  SkipAttributes(p);
  bool tagged = false;
  if (Peek(p).Kind == TokenKind::Identifier && !IsKeyword(p, Peek(p))) {
    Advance(p);
    tagged = true;
    // Lenient: a macro of a missing header that makes the tag, as in struct CTX(type, size).
    if (p.Ctx->Lenient && IsPunct(p, "(")) SkipBalanced(p);
  }
  SkipAttributes(p);
  if (IsPunct(p, "{")) {
    if (!Enter(p)) return;
    if (keyword.Text == "enum") {
      ParseEnumBody(p);
    } else {
      ParseMembers(p);
    }
    Leave(p);
  } else if (!tagged) {
    Expected(p, "'{'");
  }
}

// "(" after a declarator's pointers: a nested declarator, or (false) a
// parameter list.
bool NestedDeclaratorFollows(Parser& p, bool abstractAllowed, bool nameAllowed) {
  const Token& t = Peek(p, 1);
  if (Is(t, "*") || Is(t, "(") || Is(t, "[") || Is(t, "^")) return true;
  if (t.Kind != TokenKind::Identifier) return false;
  const Word w = ClassOf(t);
  if (w == Word::CallingConv || w == Word::Attribute) return true;
  if (w != Word::None) return false;
  // In int f(int (T)) with T a typedef, C reads (T) as a parameter list, so where the name may be
  // left out this is no nested declarator. Where a name is required, T is the name being declared.
  if (IsTypedefName(p, t)) return !abstractAllowed;
  return nameAllowed;
}

// After "(": are the parameters only names (a K&R identifier list)?
bool IdentifierListFollows(Parser& p) {
  // Names sit at even offsets and separators at odd ones: for "a, b)" it checks a and ',', then b
  // and ')'. A typedef name makes the list a prototype, while an undeclared name counts as an
  // identifier.
  for (size_t i = 0;; i += 2) {
    const Token& t = Peek(p, i);
    if (!IsPlainName(p, t) || IsTypedefName(p, t)) return false;
    if (IsPunct(p, ")", i + 1)) return true;
    if (!IsPunct(p, ",", i + 1)) return false;
  }
}

// The parameter list after "(" of a function declarator.
void ParseParameters(Parser& p, Declarator& d, bool keep) {
  // The list has its own scope so that a later parameter can use an earlier one, as in int n, int
  // a[n]. It closes without unused warnings; for a definition, ParseFunctionDefinition declares
  // the parameters again around the body.
  OpenScope(p);
  ++p.Prototypes;
  std::vector<Parameter> params;
  bool prototype = false, identifiers = false;
  // An empty list leaves both flags false, which the strict warnings take as "isn't a prototype".
  if (IsPunct(p, ")")) {
    Advance(p);
  } else if (IdentifierListFollows(p)) {
    identifiers = true;
    do {
      params.push_back({Advance(p), true, false});
    } while (Accept(p, ","));
    Expect(p, ")");
  } else {
    prototype = true;
    for (;;) {
      if (Accept(p, "...")) break;
      const Specifiers s = ParseSpecifiers(p, SpecifierPlace::Parameter);
      if (!s.Any) {
        SyntaxError(p, Peek(p), "expected declaration specifiers or '...' before " + Quote(Peek(p).Text));
        // Stops at a ',' so that the next parameter is still parsed; groups are skipped whole so
        // that a ',' inside them does not count.
        while (!AtEnd(p) && !IsPunct(p, ",") && !IsPunct(p, ")") && !IsPunct(p, ";") && !IsPunct(p, "{")) {
          if (IsPunct(p, "(") || IsPunct(p, "[")) {
            SkipBalanced(p);
          } else {
            Advance(p);
          }
        }
      } else {
        const Declarator pd = ParseDeclarator(p, true, true);
        if (pd.Named) Declare(p, pd.Name, s.Typedef ? SymbolKind::Typedef : SymbolKind::Object);
        // Unnamed parameters are kept too: (void) gives one entry with Named false, which
        // ParseFunctionDefinition passes over.
        params.push_back({pd.Name, pd.Named, s.Unused || pd.Unused});
      }
      if (!Accept(p, ",")) break;
    }
    if (!Expect(p, ")")) {
      while (!AtEnd(p) && !IsPunct(p, ")") && !IsPunct(p, ";") && !IsPunct(p, "{") && !IsPunct(p, "}")) Advance(p);
      Accept(p, ")");
    }
  }
  --p.Prototypes;
  CloseScope(p, false);
  if (keep) {
    d.Params = std::move(params);
    d.Prototype = prototype;
    d.IdentifierList = identifiers;
  }
}

void ParseFunctionDefinition(Parser& p, const Specifiers& s, const Declarator& d, bool fileScope) {
  const std::string_view name = d.Name.Text;
  // Static functions enter this set as well: it catches a second definition and later keeps the
  // file's own functions out of the object's uses. Functions receives only those other files can
  // link to.
  if (!p.DefinedFunctions.insert(name).second) {
    ErrorAt(*p.Ctx, d.Name, "redefinition of " + Quote(name));
  } else if (!s.Static && fileScope && !InSystemHeader(*p.Ctx, d.Name)) {
    p.Functions.emplace_back(name);
  }
  // Declared before the body is parsed, so that the function can call itself.
  Symbol* f = Declare(p, d.Name, SymbolKind::Function);
  f->Static = s.Static;
  f->External = !s.Static;
  if (p.Ctx->StrictWarnings) {
    if (d.IdentifierList) {
      WarningAt(*p.Ctx, d.Name, "old-style function definition");
    } else if (!d.Prototype) {
      WarningAt(*p.Ctx, d.Name, "function declaration isn't a prototype");
    }
  }
  OpenScope(p);
  for (const Parameter& param : d.Params) {
    if (!param.Named) continue;
    Symbol* ps = Declare(p, param.Name, SymbolKind::Object);
    ps->Param = true;
    ps->QuietIfUnused = param.Unused;
  }
  // K&R: the parameters' declarations before the body.
  while (!IsPunct(p, "{") && !AtEnd(p) && !p.Ctx->Fatal) {
    // Only a definition with an identifier list normally has anything here, as in int f(a) int a;
    // { ... }. The parameters are already declared above; these declarations are only checked
    // against them.
    const uint64_t before = p.Consumed;
    const Specifiers ks = ParseSpecifiers(p, SpecifierPlace::Block);
    if (!ks.Any) {
      Expected(p, "'{'");
      SkipToStatementEnd(p);
    } else {
      do {
        const Declarator kd = ParseDeclarator(p, false, true);
        if (kd.Named) {
          Symbol* existing = Lookup(p, kd.Name);
          // The level check rejects a parameter of an enclosing function, which Lookup finds when
          // this function has none of that name.
          if (!existing || !existing->Param || existing->Level != static_cast<int>(p.Levels.size()) - 1) {
            ErrorAt(*p.Ctx, kd.Name, "declaration for parameter " + Quote(kd.Name.Text) + " but no such parameter");
          }
        }
      } while (Accept(p, ","));
      if (!Expect(p, ";")) SkipToStatementEnd(p);
    }
    if (p.Consumed == before) Advance(p);
  }
  // A function may be defined inside another (a GNU extension). The outer one's loops, switches,
  // labels and gotos are set aside and put back at the end, so that a goto here cannot match a
  // label out there.
  const bool inFunction = p.InFunction;
  const int loops = p.Loops, switches = p.Switches;
  auto labels = std::move(p.Labels);
  auto gotos = std::move(p.Gotos);
  // A moved-from container is valid but may still hold something, so both are emptied explicitly.
  p.Labels.clear();
  p.Gotos.clear();
  p.InFunction = true;
  p.Loops = p.Switches = 0;
  if (IsPunct(p, "{")) ParseCompound(p, false);
  // A body cut short may lack the labels its gotos name.
  for (const Token& target : p.BodyAbandoned ? std::vector<Token>() : p.Gotos) {
    // Checked only after the body, because a goto may name a label further down.
    if (!p.Labels.count(target.Text)) ErrorAt(*p.Ctx, target, "label " + Quote(target.Text) + " used but not defined");
  }
  // Kept set when leaving a nested function, so the enclosing body is abandoned too; only the
  // outermost function clears it.
  if (!inFunction) p.BodyAbandoned = false;
  CloseScope(p);
  p.InFunction = inFunction;
  p.Loops = loops;
  p.Switches = switches;
  p.Labels = std::move(labels);
  p.Gotos = std::move(gotos);
}

}  // namespace

// `unused` may be null. It is only ever set to true, so one flag can gather the answer over
// several calls. Only attributes with parenthesized arguments are searched for it, not the [[...]]
// form.
void SkipAttributes(Parser& p, bool* unused) {
  for (;;) {
    const Token& t = Peek(p);
    if (IsPunct(p, "[") && IsPunct(p, "[", 1)) {  // [[attribute]]
      SkipBalanced(p);
      continue;
    }
    if (ClassOf(t) != Word::Attribute) return;
    Advance(p);
    if (!IsPunct(p, "(")) continue;
    // Read by look-ahead first, because SkipBalanced then takes the group without telling what was
    // in it. In ((unused)) the depth goes to 2 and back to 0 at the last ')'.
    if (unused) {
      int depth = 0;
      for (size_t i = 0;; ++i) {
        const Token& u = Peek(p, i);
        if (u.Kind == TokenKind::EndOfFile) break;
        if (Is(u, "(")) ++depth;
        if (Is(u, ")") && --depth == 0) break;
        if (u.Text == "unused" || u.Text == "__unused__") *unused = true;
      }
    }
    SkipBalanced(p);
  }
}

// Checks the syntax only; the value of the condition is not used. The message may be left out or
// made of several adjacent strings.
void ParseStaticAssert(Parser& p) {
  Advance(p);
  if (!Expect(p, "(")) {
    SkipToStatementEnd(p);
    return;
  }
  ParseConditional(p);
  if (Accept(p, ",")) {
    if (Peek(p).Kind != TokenKind::String) Expected(p, "string literal");
    while (Peek(p).Kind == TokenKind::String) Advance(p);
  }
  // When the ')' is missing the ';' is not asked for, and a single recovery serves both cases.
  if (!Expect(p, ")") || !Expect(p, ";")) SkipToStatementEnd(p);
}

bool StartsSpecifiers(Parser& p, size_t ahead) {
  const Token& t = Peek(p, ahead);
  if (t.Kind != TokenKind::Identifier) return false;
  const Word w = ClassOf(t);
  // __extension__ may also precede an expression, so it counts only when a specifier follows; the
  // recursion handles repeated ones.
  if (w != Word::None) return IsSpecifierWord(w) || (t.Text == "__extension__" && StartsSpecifiers(p, ahead + 1));
  return IsTypedefName(p, t);
}

bool StartsTypeName(Parser& p, size_t ahead) {
  const Token& t = Peek(p, ahead);
  if (t.Kind != TokenKind::Identifier) return false;
  const Word w = ClassOf(t);
  // Unlike in a declaration, a storage class or function specifier cannot begin a type name, as in
  // a cast or sizeof.
  if (w == Word::Storage || w == Word::FunctionSpec) return false;
  if (w != Word::None) return IsSpecifierWord(w);
  return IsTypedefName(p, t);
}

// Tells a declaration from an expression statement. The label test comes before the typedef test,
// since "T:" is a label even when T is a type. An undeclared name counts as a type only when what
// follows cannot continue an expression: foo bar; and foo *p = 0; do, foo(x); does not.
// ParseDeclaration also uses it to spot K&R parameter declarations.
bool StartsBlockDeclaration(Parser& p) {
  const Token& t = Peek(p);
  if (t.Kind != TokenKind::Identifier) return false;
  if (IsKeyword(p, t)) return StartsSpecifiers(p);
  if (IsPunct(p, ":", 1)) return false;  // a label
  if (IsTypedefName(p, t)) return true;
  if (!IsUnknownName(p, t)) return false;
  const Token& next = Peek(p, 1);
  if (IsPlainName(p, next) || UnknownTypeBeforeStars(p, 0)) return true;
  const Word w = ClassOf(next);
  return w == Word::Qualifier || w == Word::Storage || w == Word::BaseType || w == Word::Modifier ||
         w == Word::Attribute || w == Word::CallingConv;
}

// Takes tokens for as long as they can be specifiers. Any tells that something was taken, HasType
// that a type is already named, and BaseTypes counts whole types: struct S struct T gives 2 and is
// an error, while modifiers do not add to the count.
Specifiers ParseSpecifiers(Parser& p, SpecifierPlace place) {
  Specifiers s;
  while (!p.Ctx->Fatal) {
    const Token& t = Peek(p);
    if (t.Kind != TokenKind::Identifier) break;
    const Word w = ClassOf(t);
    if (w == Word::Storage) {
      s.Typedef |= t.Text == "typedef";
      s.Extern |= t.Text == "extern";
      s.Static |= t.Text == "static";
      s.Any = true;
      Advance(p);
      continue;
    }
    if (w == Word::Qualifier || w == Word::FunctionSpec || w == Word::CallingConv) {
      s.Any = true;
      Advance(p);
      continue;
    }
    // A type after a struct, union or enum body begins the next declaration: the ';' is missing.
    if ((w == Word::BaseType || w == Word::Modifier || w == Word::Tag) && s.HasType && Is(p.Previous, "}")) break;
    if (w == Word::BaseType || w == Word::Modifier) {
      s.Any = s.HasType = true;
      if (w == Word::BaseType) ++s.BaseTypes;
      Advance(p);
      continue;
    }
    if (w == Word::Tag) {
      s.Any = s.HasType = true;
      ++s.BaseTypes;
      ParseTagSpecifier(p);
      continue;
    }
    // With a parenthesis _Atomic names a type, as in _Atomic(int); without one it falls to the
    // case below and is a mere qualifier, so HasType stays as it was.
    if (w == Word::Typeof || (w == Word::Atomic && IsPunct(p, "(", 1))) {
      s.Any = s.HasType = true;
      ++s.BaseTypes;
      Advance(p);
      if (Expect(p, "(")) {
        if (w == Word::Atomic || StartsTypeName(p)) {
          ParseTypeName(p, w == Word::Atomic);
        } else {
          ParseExpression(p);
        }
        Expect(p, ")");
      }
      continue;
    }
    if (w == Word::Atomic) {
      s.Any = true;
      Advance(p);
      continue;
    }
    if (w == Word::Attribute) {
      s.Any = true;
      SkipAttributes(p, &s.Unused);
      continue;
    }
    if (t.Text == "__extension__") {
      Advance(p);
      continue;
    }
    if (w != Word::None) break;
    const Symbol* symbol = Lookup(p, t);
    // Once a type is named, a typedef name is left for the declarator: after typedef int T, an
    // inner "int T;" declares a variable T.
    if (!s.HasType && symbol && symbol->Kind == SymbolKind::Typedef) {
      s.Any = s.HasType = true;
      ++s.BaseTypes;
      // Carried over so that after typedef int F(void), "F f;" declares a function although its
      // declarator has no parameter list.
      s.FunctionType = symbol->FunctionType;
      Advance(p);
      continue;
    }
    // A name known as something other than a type cannot be a specifier, so it must belong to the
    // declarator.
    if (symbol || IsBuiltinName(t.Text)) break;
    // A name nobody declared.
    const Token& next = Peek(p, 1);
    const bool nextIsName = IsPlainName(p, next);
    const bool nextIsSpecifier = IsSpecifierWord(ClassOf(next));
    // (Not before "name ((": that is a declarator with its parameters in a macro, as in f OF((int x)).)
    // (Nor in "int name MACRO," where the macro follows the declarator.)
    const bool macroParameters = IsPunct(p, "(", 2) && IsPunct(p, "(", 3);
    const bool declaratorEnds = IsPunct(p, ",", 2) || IsPunct(p, ")", 2) || IsPunct(p, ";", 2) || IsPunct(p, "=", 2);
    // In "int API f(void)" API is followed by a name and then '(', so it is skipped as decoration.
    // In "int x MACRO," the ',' at index 2 shows that x is itself the declarator.
    const bool decorates = nextIsName ? !declaratorEnds : Is(next, "*");
    if (p.Ctx->Lenient && (nextIsSpecifier || (s.HasType && !macroParameters && decorates))) {
      // Likely a macro of the missing header that decorates the declaration.
      s.Any = true;
      Advance(p);
      continue;
    }
    // Lenient: a macro with arguments before the declarator, as in void NORETURN PRINTF_STYLE(1, 2) f(...).
    // (Its arguments begin with a constant, unlike parameters.)
    if (p.Ctx->Lenient && s.HasType && Is(next, "(")) {
      const Token& inside = Peek(p, 2);
      // The name is at 0 and its '(' at 1: for MACRO(1, 2) f the ')' is at 5, so `after` is the f
      // at 6.
      const Token& after = Peek(p, AfterParenthesis(p, 1));
      const bool constant = inside.Kind == TokenKind::Number || inside.Kind == TokenKind::String ||
                            inside.Kind == TokenKind::CharConstant;
      if (constant && (IsPlainName(p, after) || Is(after, "*"))) {
        Advance(p);
        SkipBalanced(p);
        continue;
      }
    }
    const bool typePlace = place == SpecifierPlace::TypeName || place == SpecifierPlace::Parameter;
    // In a block "a * b" may be a product, so a '*' alone proves a type only after another
    // specifier or in the pattern UnknownTypeBeforeStars accepts. Elsewhere the '*' is enough.
    const bool pointerType =
        Is(next, "*") && (place != SpecifierPlace::Block || s.Any || UnknownTypeBeforeStars(p, 0));
    const bool functionPointer = Is(next, "(") && PointerDeclaratorFollows(p, 1);  // T (*f)(...)
    // Takes an undeclared name as the type when its place or the next token calls for one: "const
    // foo bar;" makes foo the type, while in "const x = 1;" x stays the declarator. T (*f)(...)
    // needs an earlier specifier, since alone it could be a call. Parsing goes on as if the type
    // were known, which avoids further errors.
    if (!s.HasType && (typePlace || nextIsName || nextIsSpecifier || pointerType || (s.Any && functionPointer))) {
      if (!p.Ctx->Lenient) ErrorAt(*p.Ctx, t, "unknown type name " + Quote(t.Text));
      s.Any = s.HasType = true;
      ++s.BaseTypes;
      Advance(p);
      continue;
    }
    break;
  }
  if (s.BaseTypes > 1) SyntaxError(p, p.Previous, "two or more data types in declaration specifiers");
  return s;
}

// Reads pointers and qualifiers, then the name or a nested declarator, then array and parameter
// suffixes, then asm labels and attributes. When the nesting limit is hit or no name is found, the
// result has Named false, which callers must check if they need a name.
Declarator ParseDeclarator(Parser& p, bool abstractAllowed, bool nameAllowed) {
  Declarator d;
  if (!Enter(p)) return d;
  bool pointer = false;
  for (;;) {
    if (Accept(p, "*")) {
      pointer = true;
      continue;
    }
    const Word w = ClassOf(Peek(p));
    if (w == Word::Attribute) {
      SkipAttributes(p, &d.Unused);
      continue;
    }
    if (w == Word::Qualifier || w == Word::CallingConv || (w == Word::Atomic && !IsPunct(p, "(", 1))) {
      Advance(p);
      continue;
    }
    // Lenient: a calling-convention macro of a missing header, as in (WINAPI *f).
    // (Only before "*" or "name(": not in "char **name MACRO," nor in "name OF((...))".)
    const bool nameWithParameters = IsPunct(p, "(", 2) && !IsPunct(p, "(", 3);
    if (p.Ctx->Lenient && IsUnknownName(p, Peek(p)) &&
        (IsPunct(p, "*", 1) || (IsPlainName(p, Peek(p, 1)) && nameWithParameters))) {
      Advance(p);
      continue;
    }
    break;
  }
  Derivation inner = Derivation::None;
  const Token& t = Peek(p);
  // A typedef name is accepted too, so that an inner scope can reuse it for something else.
  if (nameAllowed && t.Kind == TokenKind::Identifier && !IsKeyword(p, t)) {
    d.Name = Advance(p);
    d.Named = true;
  } else if (IsPunct(p, "(") && NestedDeclaratorFollows(p, abstractAllowed, nameAllowed)) {
    Advance(p);
    // The nested result replaces `d` as a whole, so an attribute seen before the '(' is saved and
    // merged back in.
    const bool unused = d.Unused;
    d = ParseDeclarator(p, abstractAllowed, nameAllowed);
    d.Unused |= unused;
    inner = d.Outer;
    Expect(p, ")");
  } else if (!abstractAllowed) {
    Expected(p, "identifier or '('");
  }
  Derivation first = Derivation::None;
  while (!p.Ctx->Fatal) {
    if (Accept(p, "[")) {
      while (IsWord(p, "static") || ClassOf(Peek(p)) == Word::Qualifier) Advance(p);
      // [*] is an array of unspecified size; the ']' is checked so that [*n] is still parsed as an
      // expression.
      if (IsPunct(p, "*") && IsPunct(p, "]", 1)) Advance(p);
      if (!IsPunct(p, "]")) ParseAssignment(p);
      if (!Expect(p, "]")) break;
      if (first == Derivation::None) first = Derivation::Array;
      continue;
    }
    if (Accept(p, "(")) {
      // Only the list next to the name holds the function's own parameters. In int (*f(int a))(int
      // b) the nested call keeps a; here `inner` is already Function, so b is parsed and dropped.
      const bool keep = first == Derivation::None && inner == Derivation::None;
      ParseParameters(p, d, keep);
      if (first == Derivation::None) first = Derivation::Function;
      continue;
    }
    // Lenient: a macro of a missing header around the parameters, as in f OF((int x)).
    if (p.Ctx->Lenient && d.Named && IsUnknownName(p, Peek(p)) && IsPunct(p, "(", 1)) {
      Advance(p);
      SkipBalanced(p);
      if (first == Derivation::None) first = Derivation::Function;
      continue;
    }
    break;
  }
  for (;;) {
    if (IsWord(p, "__asm__") || IsWord(p, "__asm") || IsWord(p, "asm")) {
      Advance(p);
      if (IsPunct(p, "(")) SkipBalanced(p);
      continue;
    }
    if (ClassOf(Peek(p)) == Word::Attribute || (IsPunct(p, "[") && IsPunct(p, "[", 1))) {
      SkipAttributes(p, &d.Unused);
      continue;
    }
    // Lenient: a decorating macro of a missing header after the declarator.
    if (p.Ctx->Lenient && d.Named && IsUnknownName(p, Peek(p)) &&
        (IsPunct(p, ";", 1) || IsPunct(p, "=", 1) || IsPunct(p, ",", 1) || IsPunct(p, "{", 1) || IsPunct(p, ")", 1))) {
      Advance(p);
      continue;
    }
    break;
  }
  // The derivation nearest the name wins: inside the parentheses first, then the first suffix,
  // then the pointer. So int *f(void) is a Function, int *a[3] an Array, and int (*f)(void) a
  // Pointer.
  d.Outer = inner != Derivation::None ? inner : first != Derivation::None ? first : pointer ? Derivation::Pointer : Derivation::None;
  Leave(p);
  return d;
}

void ParseTypeName(Parser& p, bool unknownIsType) {
  if (!Enter(p)) return;
  const Specifiers s = ParseSpecifiers(p, SpecifierPlace::TypeName);
  if (!s.Any) Expected(p, "type name");
  // The declarator may be empty, and with names not allowed a name after the type is left for the
  // caller to deal with.
  ParseDeclarator(p, true, false);
  Leave(p);
  (void)unknownIsType;
}

// Calls itself for each element, so nested braces count towards the nesting limit. Elements are
// not matched against the type; {} and a trailing comma are accepted.
void ParseInitializer(Parser& p) {
  if (!IsPunct(p, "{")) {
    ParseAssignment(p);
    return;
  }
  if (!Enter(p)) return;
  Advance(p);
  while (!IsPunct(p, "}") && !AtEnd(p) && !p.Ctx->Fatal) {
    const uint64_t before = p.Consumed;
    bool designated = false;
    // Designators may be chained, as in .a[2].b = 1, and an index may be a GNU range such as [1
    // ... 3].
    for (;;) {
      if (Accept(p, ".")) {
        if (Peek(p).Kind == TokenKind::Identifier) {
          Advance(p);
        } else {
          Expected(p, "identifier");
        }
        designated = true;
        continue;
      }
      if (Accept(p, "[")) {
        ParseConditional(p);
        if (Accept(p, "...")) ParseConditional(p);
        Expect(p, "]");
        designated = true;
        continue;
      }
      break;
    }
    // No expression has a ':' right after its first name, so this can only be the old GNU form.
    if (!designated && Peek(p).Kind == TokenKind::Identifier && IsPunct(p, ":", 1)) {
      Advance(p);  // GNU: member: value
      Advance(p);
    } else if (designated) {
      // The '=' is optional here, since GNU C also allows "[2] 5".
      Accept(p, "=");
    }
    ParseInitializer(p);
    if (!Accept(p, ",")) break;
    if (p.Consumed == before) Advance(p);
  }
  if (!Expect(p, "}")) {
    // Looks for the '}' of this level, jumping over inner groups; a ';' is left in place so that
    // the declaration can still end there.
    while (!AtEnd(p) && !IsPunct(p, "}") && !IsPunct(p, ";")) {
      if (IsPunct(p, "(") || IsPunct(p, "[") || IsPunct(p, "{")) {
        SkipBalanced(p);
      } else {
        Advance(p);
      }
    }
    Accept(p, "}");
  }
  Leave(p);
}

// Handles one declaration with all its declarators, or one function definition. `fileScope`
// decides linkage, whether an object is recorded as data, and whether a missing type may mean int.
void ParseDeclaration(Parser& p, bool fileScope) {
  const Specifiers s = ParseSpecifiers(p, fileScope ? SpecifierPlace::File : SpecifierPlace::Block);
  if (!s.Any) {
    // An old-style "main() { ... }" has no specifiers at all; a plain name followed by '(' is let
    // through as a function returning int.
    const bool implicitInt = fileScope && IsPlainName(p, Peek(p)) && IsPunct(p, "(", 1);
    if (!implicitInt) {
      SyntaxError(p, Peek(p),
                  AtEnd(p) ? "expected declaration at end of input"
                           : "expected identifier or '(' before " + Quote(Peek(p).Text));
      // A stray block is skipped alone; SkipToStatementEnd would run on to the next ';' and
      // swallow what follows the block.
      if (IsPunct(p, "{")) {
        SkipBalanced(p);
      } else {
        SkipToStatementEnd(p);
      }
      return;
    }
    if (!p.Ctx->Lenient) WarningAt(*p.Ctx, Peek(p), "type defaults to 'int' in declaration of " + Quote(Peek(p).Text));
  }
  if (Accept(p, ";")) return;
  if (s.HasType && Is(p.Previous, "}") && !StartsDeclarator(p)) {
    // What follows a struct, union or enum body that no declarator can begin
    // starts something new: the ';' after the body is missing.
    const Token& next = Peek(p);
    SyntaxError(p, p.Previous,
                "expected ';', identifier or '(' " + (AtEnd(p) ? std::string("at end of input") : "before " + Quote(next.Text)));
    // Returns without taking the next token, so that whatever begins there is parsed as a
    // declaration or statement of its own.
    return;
  }
  for (;;) {
    const Declarator d = ParseDeclarator(p, false, true);
    if (!d.Named) {
      SkipToStatementEnd(p);
      return;
    }
    // With typedef int F(void), "F f;" is a function because nothing is derived from F, while "F
    // *p;" has Outer Pointer and is an object.
    const bool function = d.Outer == Derivation::Function || (d.Outer == Derivation::None && s.FunctionType);
    if (function && !s.Typedef &&
        (IsPunct(p, "{") || (d.IdentifierList && StartsBlockDeclaration(p) && !IsWord(p, "__attribute__")))) {
      ParseFunctionDefinition(p, s, d, fileScope);
      return;
    }
    const SymbolKind kind = s.Typedef ? SymbolKind::Typedef : function ? SymbolKind::Function : SymbolKind::Object;
    // Declared before the initializer is parsed: C puts a name in scope right after its
    // declarator, so int x = sizeof x refers to the new x.
    Symbol* symbol = Declare(p, d.Name, kind);
    symbol->Static = s.Static;
    // Inside a block, extern objects and function declarations still refer to outside entities,
    // while a plain int x does not. Static names and typedefs are never external.
    symbol->External = !s.Typedef && !s.Static && (s.Extern || function || fileScope);
    symbol->QuietIfUnused = s.Unused || d.Unused;
    symbol->FunctionType = s.Typedef && function;
    if (function && !s.Typedef && d.Outer == Derivation::Function) {
      if (p.Ctx->StrictWarnings && !d.Prototype && !d.IdentifierList) {
        WarningAt(*p.Ctx, d.Name, "function declaration isn't a prototype");
      }
      if (d.IdentifierList && !p.Ctx->Lenient) {
        WarningAt(*p.Ctx, d.Name, "parameter names (without types) in function declaration");
      }
    }
    bool initialized = false;
    if (Accept(p, "=")) {
      ParseInitializer(p);
      initialized = true;
    }
    // "int x;" and "extern int x = 1;" define x, but "extern int x;" only declares it. DataSeen
    // keeps a repeated "int x; int x = 1;" to one entry.
    if (fileScope && kind == SymbolKind::Object && !s.Static && (!s.Extern || initialized) &&
        !InSystemHeader(*p.Ctx, d.Name)) {
      if (p.DataSeen.insert(d.Name.Text).second) p.Data.emplace_back(d.Name.Text);
    }
    if (Accept(p, ",")) continue;
    // After the error the rest is skipped up to and including the ';', so parsing resumes at the
    // next declaration.
    if (!Accept(p, ";")) {
      Expected(p, "',' or ';'");
      SkipToStatementEnd(p);
    }
    return;
  }
}

}  // namespace Lcc
