// Preprocessor: reads the checked source and its includes and hands the
// parser fully macro-expanded tokens, executing the directives on the way.
//
// Tokens flow through a stack of frames: a file frame walks a tokenized file
// (and runs its directives), an expansion frame walks the result of one macro
// expansion. Macro expansion follows the hide-set rule: a token never expands
// a macro that produced it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "lcc/Context.h"
#include "lcc/FileLayer.h"
#include "lcc/Token.h"

namespace Lcc {

// Limits that keep any input finite.
inline constexpr int MaxIncludeDepth = 200;
inline constexpr int MaxArgumentNesting = 200;
inline constexpr uint64_t MaxExpandedTokens = 8000000;  // made or copied by expansions

enum class BuiltinMacro : uint8_t { None, File, Line, Counter, Date, Time };

struct Macro {
  std::string_view Name;
  bool FunctionLike = false;
  bool Variadic = false;
  std::vector<std::string_view> Params;  // a variadic macro's last is its rest parameter
  std::vector<Token> Body;
  BuiltinMacro Builtin = BuiltinMacro::None;
};

struct Frame {
  Token* Tokens = nullptr;  // a file frame's are the file's own: their names are entered as they are taken
  size_t Count = 0;
  size_t Pos = 0;
  std::vector<Token> Owned;  // an expansion frame's tokens
  bool IsFile = false;
  uint32_t FileIndex = 0;
  const std::vector<uint32_t>* Directives = nullptr;  // a file frame's: where its Tokens' directives stand
  bool BodyDropped = false;  // a file frame walks the file's tokens without its guard's body
  size_t ConditionBase = 0;  // conditionals open when the file was entered
};

struct Conditional {
  Token Where;        // the #if line, for "unterminated" messages
  bool Taken = false; // some group of this conditional was (or is being) processed
  bool SawElse = false;
};

struct PreprocessorSetup {
  std::string SourcePath;
  std::vector<std::string> Defines;  // the texts of -D options
  std::vector<std::string> SearchFolders;  // for <...> (and quoted) headers; each ends with a separator
  std::vector<std::string> SystemFolders;  // those of them (and the folders below) that hold system headers
  std::function<ReadStatus(const std::string& path, std::string& bytes)> Read;
  // Given, every file looked for is stamped before it is read (Probes).
  std::function<FileStamp(const std::string& path)> Stamp;
  uint64_t ExpansionLimit = MaxExpandedTokens;
};

struct Preprocessor {
  Context* Ctx = nullptr;
  PreprocessorSetup Setup;
  // Every definition made, kept until the check ends: the name table's
  // records point at the ones in force, and an expansion whose macro is
  // undefined or redefined while its arguments are read (a directive inside
  // them) still holds its definition.
  std::deque<Macro> Definitions;
  std::vector<Frame> Frames;
  std::vector<Token> Pushback;  // tokens read ahead, next one last
  std::vector<Conditional> Conditionals;
  std::deque<std::string> Arena;  // texts of made tokens; a deque keeps them in place
  std::unordered_map<std::string, int> FileIndexByPath;  // -1: the file is missing
  std::set<uint32_t> OnceFiles;                         // files with #pragma once
  // A file's contents before its tokens were made again: tokens, macros and
  // messages still point into their text, and a frame may still walk them.
  std::vector<std::unique_ptr<TokenizedFile>> RetiredContents;
  // Definitions saved by #pragma push_macro, innermost last; null: the
  // macro was not defined.
  std::unordered_map<std::string_view, std::vector<const Macro*>> PushedMacros;
  int IncludeDepth = 0;
  bool IncludesStopped = false;
  bool MainEnded = false;
  uint64_t ExpandedTokens = 0;
  int ArgumentNesting = 0;
  // While an #if line is expanded: where a "defined" that an expansion made
  // stands, whose operand must stay unexpanded (1: after "defined", 2: after
  // "defined (").
  bool InCondition = false;
  int DefinedOperand = 0;
  uint32_t Counter = 0;
  // __DATE__, __TIME__ or the source's own __FILE__ was expanded.
  bool VaryingBuiltinUsed = false;
  // A function-like macro's call (or a _Pragma operator) is being read.
  int CallsBeingRead = 0;
  // While WatchSourceCode is set, AtSourceCode is called with the index of
  // each token of the source taken outside a directive with no header,
  // expansion or macro call open, before it is handed on (a macro's
  // expansion may follow): what the preprocessor knows then depends only on
  // the source's tokens before it and the files they read.
  std::function<void(size_t index)> AtSourceCode;
  bool WatchSourceCode = false;
  // Each file looked for, with its stamp taken before reading it, in order
  // (only with Setup.Stamp).
  std::vector<std::pair<std::string, FileStamp>> Probes;
  // Hide sets: sorted macro-name ids, interned; set 0 is empty.
  std::vector<std::vector<uint32_t>> Hidesets{{}};
  std::map<std::vector<uint32_t>, uint32_t> HidesetIndex{{{}, 0}};
  std::unordered_map<uint64_t, uint32_t> UnionCache;  // (a << 32 | b) -> a union b
  std::unordered_map<uint64_t, uint32_t> WithCache;   // (set << 32 | id) -> set with id
};

// Sets up the preprocessor on the source; a source that cannot be read is
// reported, and the token stream is then empty.
void StartPreprocessor(Preprocessor& pp, Context& context, PreprocessorSetup setup);

// StartPreprocessor in two steps: OpenSource reads and tokenizes the source
// as file 0 and says how its reading went; BeginSource defines the
// predefined macros and those of -D options, reports a source that could not
// be read, and enters it.
ReadStatus OpenSource(Preprocessor& pp, Context& context, PreprocessorSetup setup);
void BeginSource(Preprocessor& pp, ReadStatus status);
// Enters the source at its token `at`, where a saved state left it, once
// the state is restored (its comment problems reported as at the start).
void EnterSourceAt(Preprocessor& pp, size_t at);

// The next token for the parser; EndOfFile (repeatedly) at the end.
Token NextToken(Preprocessor& pp);

// ---- shared by the preprocessor's files ----
Token NextRaw(Preprocessor& pp);
std::vector<Token> ExpandIsolated(Preprocessor& pp, const std::vector<Token>& tokens);
std::string_view Keep(Preprocessor& pp, std::string text);
// What the name table holds of an identifier token's name.
inline NameInfo& NameOf(Preprocessor& pp, const Token& t) { return InfoOf(pp.Ctx->Names, t); }
// The macro an identifier stands for now, or null.
inline const Macro* DefinitionOf(Preprocessor& pp, const Token& t) { return NameOf(pp, t).Definition; }
void DefineFromLine(Preprocessor& pp, const std::vector<Token>& line, const Token& where);
bool HeaderExists(Preprocessor& pp, const std::string& name, bool quoted, uint32_t fromFile);
// Evaluates an #if/#elif line (the tokens after the directive name).
bool EvaluateCondition(Preprocessor& pp, const std::vector<Token>& line, const Token& directive);

}  // namespace Lcc
