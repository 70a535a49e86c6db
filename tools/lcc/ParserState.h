// The parser's record and the operations its files share (core, declarations,
// statements, expressions).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "lcc/Parser.h"
#include "lcc/ParserWords.h"

namespace Lcc {

inline constexpr int MaxNesting = 256;

enum class SymbolKind : uint8_t { Typedef, Object, Function, EnumConstant };

struct Symbol {
  NameInfo* Info = nullptr;    // its name's record (spelling), where the scopes stack it
  SymbolKind Kind = SymbolKind::Object;
  Token Where;
  int Level = 0;               // 0: file scope
  bool Used = false;
  bool Param = false;
  bool Static = false;
  bool External = false;       // refers to an external definition (extern, or a function)
  bool QuietIfUnused = false;  // __attribute__((unused)), or made up after an error
  bool FunctionType = false;   // a typedef of a function type
};

struct Specifiers {
  bool Any = false;        // some specifier was read
  bool HasType = false;    // a type specifier was read
  bool Typedef = false;
  bool Extern = false;
  bool Static = false;
  bool Unused = false;     // __attribute__((unused))
  bool FunctionType = false;
  int BaseTypes = 0;       // void, char, int, struct, a typedef name, ...
};

enum class Derivation : uint8_t { None, Pointer, Array, Function };

struct Parameter {
  Token Name;
  bool Named = false;
  bool Unused = false;
};

struct Declarator {
  Token Name;
  bool Named = false;
  Derivation Outer = Derivation::None;  // what the name's type is made of first
  bool Prototype = false;               // its function suffix lists parameter types
  bool IdentifierList = false;          // K&R: names only
  std::vector<Parameter> Params;        // of the function suffix after the name
  bool Unused = false;
};

// Where declaration specifiers stand; decides how unknown names are read.
enum class SpecifierPlace : uint8_t { File, Block, Parameter, Member, TypeName };

struct ExprInfo {
  bool SideEffects = false;
  bool Assignment = false;   // an assignment not in parentheses
  bool VoidCast = false;
  bool Cast = false;         // the value of a cast, no object to assign to
  bool Unknown = false;      // involves a name nobody declared
  bool UnknownCallee = false;  // a bare unknown name (may be a macro of a missing header)
};

// The tokens the parser has looked ahead at, oldest first. They are kept in
// blocks that never move, so a reference from Peek stays valid while more
// tokens are read ahead (until that token is consumed), and looking at a
// waiting token is an index, with no call.
class TokenQueue {
 public:
  size_t Size() const { return Tail - Head; }
  const Token& operator[](size_t i) const {
    const size_t at = Head + i;
    return Blocks[at / BlockSize][at % BlockSize];
  }
  void PushBack(const Token& t) {
    if (Tail / BlockSize == Blocks.size()) Blocks.push_back(std::make_unique<Token[]>(BlockSize));
    Blocks[Tail / BlockSize][Tail % BlockSize] = t;
    ++Tail;
  }
  void PopFront() {
    if (++Head < BlockSize) return;
    // The first block is used up: it goes, and the indexes shift by a block.
    Blocks.erase(Blocks.begin());
    Head -= BlockSize;
    Tail -= BlockSize;
  }

 private:
  static constexpr size_t BlockSize = 64;
  std::vector<std::unique_ptr<Token[]>> Blocks;
  size_t Head = 0;  // of the oldest waiting token, in the first block
  size_t Tail = 0;  // one past the newest
};

struct Parser {
  Preprocessor* Pp = nullptr;
  Context* Ctx = nullptr;
  TokenQueue Ahead;
  Token Previous;
  uint64_t Consumed = 0;
  // Called before each declaration at file scope, with its first token
  // read ahead (and perhaps more).
  std::function<void()> AtDeclaration;
  // The parser asks for the first token of a declaration at file scope,
  // holding nothing read ahead.
  bool BetweenDeclarations = false;
  bool Quiet = false;  // a syntax error was reported; quiet until the next statement
  int Nesting = 0;
  // Scopes: the symbols of each open level; each name's record in the name
  // table stacks the symbols it names, innermost last.
  std::vector<std::vector<std::unique_ptr<Symbol>>> Levels;
  // The function being parsed.
  bool InFunction = false;
  // A function definition began at the start of a line inside a body: the
  // body's '}' is missing, so every open block ends there.
  bool BodyAbandoned = false;
  bool IfBodyFollows = false;  // the next compound statement is the body of an 'if'
  int Loops = 0;
  int Switches = 0;
  int StatementExpressions = 0;  // open GNU ({ ... }) expressions
  int Prototypes = 0;            // open parameter lists
  std::unordered_map<std::string_view, Token> Labels;
  std::vector<Token> Gotos;
  // The object file.
  std::set<std::string_view> DefinedFunctions;
  std::vector<std::string> Functions, Data;
  std::set<std::string_view> DataSeen;
  std::vector<std::string_view> UsedOrder;
  std::set<std::string_view> UsedSeen;
};

// ---- core ----
// Reads tokens from the preprocessor until `count` wait in p.Ahead.
void Fill(Parser& p, size_t count);

// The parser asks for the next tokens several times for each one it takes, so
// these are inline: a token already read ahead is found without a call.
inline const Token& Peek(Parser& p, size_t ahead = 0) {
  if (ahead >= p.Ahead.Size()) Fill(p, ahead + 1);
  return p.Ahead[ahead];
}

inline Token Advance(Parser& p) {
  const Token t = Peek(p);
  if (t.Kind == TokenKind::EndOfFile) return t;  // the end stays
  p.Ahead.PopFront();
  p.Previous = t;
  ++p.Consumed;
  return t;
}

inline bool IsPunct(Parser& p, std::string_view punct, size_t ahead = 0) { return Is(Peek(p, ahead), punct); }

inline bool Accept(Parser& p, std::string_view punct) {
  if (!IsPunct(p, punct)) return false;
  Advance(p);
  return true;
}

// An identifier or keyword spelled so.
inline bool IsWord(Parser& p, std::string_view word, size_t ahead = 0) {
  const Token& t = Peek(p, ahead);
  return t.Kind == TokenKind::Identifier && t.Text == word;
}

inline bool AtEnd(Parser& p) { return Peek(p).Kind == TokenKind::EndOfFile; }

// What reserved word a token the parser took is: looked up once, as it came in.
inline Word ClassOf(const Token& t) { return static_cast<Word>(t.Reserved); }
inline bool IsKeyword(Parser&, const Token& t) { return ClassOf(t) != Word::None; }
// Reports "expected X before Y" once per statement; missing closers are
// reported on the line of the token before.
void Expected(Parser& p, std::string_view what);
bool Expect(Parser& p, std::string_view punct);
void SyntaxError(Parser& p, const Token& at, std::string text);
void SkipBalanced(Parser& p);          // at an opening bracket: skips to after its partner
void SkipToStatementEnd(Parser& p);    // to after ';' or before '}'
bool Enter(Parser& p);                 // false when nested too deeply (reported once)
void Leave(Parser& p);

void OpenScope(Parser& p);
void CloseScope(Parser& p, bool warnUnused = true);
Symbol* Lookup(Parser& p, const Token& name);
Symbol* Declare(Parser& p, const Token& name, SymbolKind kind);
bool IsBuiltinName(std::string_view name);
bool IsTypedefName(Parser& p, const Token& t);
bool IsUnknownName(Parser& p, const Token& t);
void NoteUse(Parser& p, Symbol* symbol, const Token& name);

// ---- declarations ----
bool StartsSpecifiers(Parser& p, size_t ahead = 0);   // a keyword or typedef name that begins a declaration
bool StartsTypeName(Parser& p, size_t ahead = 0);
bool StartsBlockDeclaration(Parser& p);
Specifiers ParseSpecifiers(Parser& p, SpecifierPlace place);
Declarator ParseDeclarator(Parser& p, bool abstractAllowed, bool nameAllowed);
void ParseTypeName(Parser& p, bool unknownIsType);
void ParseDeclaration(Parser& p, bool fileScope);
void ParseInitializer(Parser& p);
void SkipAttributes(Parser& p, bool* unused = nullptr);
void ParseStaticAssert(Parser& p);

// ---- statements ----
void ParseCompound(Parser& p, bool newScope);
void ParseStatement(Parser& p);
void ParseAsm(Parser& p);

// ---- expressions ----
ExprInfo ParseExpression(Parser& p);
ExprInfo ParseAssignment(Parser& p);
ExprInfo ParseConditional(Parser& p);
ExprInfo ParseCast(Parser& p);
// "(" starting a type name in an expression, counting unknown names that look
// like one (then reported in strict mode).
bool ParenStartsTypeName(Parser& p, bool* unknown);

// ---- constants ----
// An error text for a malformed number, or empty.
std::string CheckNumber(std::string_view text);

}  // namespace Lcc
