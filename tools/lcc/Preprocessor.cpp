// Files, includes, conditional groups and the directives.
#include "lcc/Preprocessor.h"

#include "lcc/Predefined.h"

#include <algorithm>

namespace Lcc {

namespace {

bool IsAbsolute(const std::string& name) {
  return (!name.empty() && (name[0] == '/' || name[0] == '\\')) || (name.size() > 1 && name[1] == ':');
}

// Folds "." and "name/.." out of a path, so one file has one name.
std::string Normalize(const std::string& path) {
  const char separator = path.find('\\') != std::string::npos && path.find('/') == std::string::npos ? '\\' : '/';
  std::vector<std::string> parts;
  size_t start = 0;
  // Leading separators stay: one for a rooted path, two for a network path.
  size_t leading = 0;
  while (leading < 2 && leading < path.size() && (path[leading] == '/' || path[leading] == '\\')) ++leading;
  while (start <= path.size()) {
    size_t end = path.find_first_of("\\/", start);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty() && parts.back() != ".." && !(parts.size() == 1 && parts[0].size() == 2 && parts[0][1] == ':')) {
        parts.pop_back();
      } else {
        parts.push_back(part);
      }
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string out(leading, separator);
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += separator;
    out += parts[i];
  }
  return out;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool IsSystemPath(const Preprocessor& pp, const std::string& path) {
  for (const std::string& folder : pp.Setup.SystemFolders) {
    const std::string prefix = Normalize(folder);
    if (path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0 &&
        (path[prefix.size()] == '/' || path[prefix.size()] == '\\')) {
      return true;
    }
  }
  return false;
}

// Tokenizes a file's bytes and finds its guard.
void SetContents(SourceFile& file, std::string bytes, uint32_t index) {
  file.Contents = Tokenize(bytes, index);
  file.Guard = FindIncludeGuard(*file.Contents);
  // Making the tokens again needs the bytes when cleaning changed them.
  if (!file.Guard.Name.empty() && !file.Contents->TextIsBytes) file.Contents->Original = std::move(bytes);
}

// The index of the file at `path`, reading and tokenizing it on first use;
// -1 when it cannot be read. A file too large is reported at `where`.
int OpenFile(Preprocessor& pp, const std::string& given, const Token* where) {
  const std::string path = Normalize(given);
  if (const auto found = pp.FileIndexByPath.find(path); found != pp.FileIndexByPath.end()) return found->second;
  // Stamped first: a file changed while it is read then looks changed later.
  if (pp.Setup.Stamp) pp.Probes.emplace_back(path, pp.Setup.Stamp(path));
  std::string bytes;
  const ReadStatus status = pp.Setup.Read(path, bytes);
  if (status == ReadStatus::TooLarge && where) ErrorAt(*pp.Ctx, *where, "file " + Quote(path) + " is too large");
  if (status != ReadStatus::Ok) {
    pp.FileIndexByPath[path] = -1;
    return -1;
  }
  const uint32_t index = static_cast<uint32_t>(pp.Ctx->Files.size());
  auto file = std::make_unique<SourceFile>();
  file->Path = path;
  file->Name = DisplayName(path);
  file->System = IsSystemPath(pp, path);
  SetContents(*file, std::move(bytes), index);
  pp.Ctx->Files.push_back(std::move(file));
  pp.FileIndexByPath[path] = static_cast<int>(index);
  return static_cast<int>(index);
}

// Points a file frame at `contents`' tokens and their directives.
void Walk(Frame& frame, TokenizedFile& contents, bool bodyDropped) {
  frame.Tokens = contents.Tokens.data();
  frame.Count = contents.Tokens.size();
  frame.Directives = &contents.Directives;
  frame.BodyDropped = bodyDropped;
}

// A file whose tokens were not kept (one read by the check a saved state
// was made from): read and tokenized again, its guard's body dropped again
// when it was.
void LoadContents(Preprocessor& pp, SourceFile& file, uint32_t index) {
  std::string bytes;
  if (pp.Setup.Read(file.Path, bytes) != ReadStatus::Ok) bytes.clear();
  SetContents(file, std::move(bytes), index);
  if (file.BodyDropped && !file.Guard.Name.empty()) {
    DropGuardedBody(*file.Contents, file.Guard);
  } else {
    file.BodyDropped = false;
  }
}

void EnterFile(Preprocessor& pp, uint32_t index) {
  SourceFile& file = *pp.Ctx->Files[index];
  if (!file.Contents) LoadContents(pp, file, index);
  for (const uint32_t line : file.Contents->UnterminatedComments) {
    Token at;
    at.File = index;
    at.Line = line;
    ErrorAt(*pp.Ctx, at, "unterminated comment");
  }
  if (pp.Ctx->StrictWarnings) {
    for (const uint32_t line : file.Contents->CommentsInComments) {
      Token at;
      at.File = index;
      at.Line = line;
      WarningAt(*pp.Ctx, at, "\"/*\" within comment");
    }
  }
  Frame frame;
  Walk(frame, *file.Contents, file.BodyDropped);
  frame.IsFile = true;
  frame.FileIndex = index;
  frame.ConditionBase = pp.Conditionals.size();
  pp.Frames.push_back(std::move(frame));
}

// A guarded file read through with its guard's name defined: later readings
// skip the guard's body, so its tokens go (the next files reuse the memory).
// Not while another frame walks the file (a header that includes itself).
void DropBodyOnceGuarded(Preprocessor& pp, uint32_t index) {
  SourceFile& file = *pp.Ctx->Files[index];
  if (file.Guard.Name.empty() || file.BodyDropped || !Intern(pp.Ctx->Names, file.Guard.Name).Definition) return;
  for (const Frame& f : pp.Frames) {
    if (f.IsFile && f.FileIndex == index) return;
  }
  DropGuardedBody(*file.Contents, file.Guard);
  file.BodyDropped = true;
}

// The guard's line was true in a frame that walks the tokens without its
// body: the whole file's tokens are made again from its text (once for the
// file), and the frame goes on in them at the same index.
void RestoreBody(Preprocessor& pp, Frame& frame) {
  SourceFile& file = *pp.Ctx->Files[frame.FileIndex];
  if (file.BodyDropped) {
    std::unique_ptr<TokenizedFile> old = std::move(file.Contents);
    const std::string_view bytes = old->TextIsBytes ? std::string_view(old->Text) : std::string_view(old->Original);
    file.Contents = Tokenize(bytes, frame.FileIndex);
    file.Contents->Original = std::move(old->Original);
    file.BodyDropped = false;
    pp.RetiredContents.push_back(std::move(old));
  }
  Walk(frame, *file.Contents, false);
}

// Closes the conditionals a file left open.
void CloseConditionals(Preprocessor& pp, size_t base) {
  while (pp.Conditionals.size() > base) {
    ErrorAt(*pp.Ctx, pp.Conditionals.back().Where, "unterminated #" + std::string(pp.Conditionals.back().Where.Text));
    pp.Conditionals.pop_back();
  }
}

// Is the token at `pos` of a file frame still on the directive's line?
bool OnLine(const Frame& frame, size_t pos) {
  return pos < frame.Count && !(frame.Tokens[pos].Flags & AtLineStart) && frame.Tokens[pos].Kind != TokenKind::EndOfFile;
}

// An identifier of a file, entered in the name table the first time it is taken.
inline void EnterName(NameTable& names, Token& t) {
  if (t.Kind != TokenKind::Identifier || (t.Flags & Interned)) return;
  t.Text = Intern(names, t.Text).Text();
  t.Flags |= Interned;
}

// The rest of the directive line in the current file frame, copied at once.
std::vector<Token> ReadLine(Preprocessor& pp, Frame& frame) {
  size_t end = frame.Pos;
  while (OnLine(frame, end)) EnterName(pp.Ctx->Names, frame.Tokens[end++]);
  std::vector<Token> line(frame.Tokens + frame.Pos, frame.Tokens + end);
  frame.Pos = end;
  return line;
}

// The text of a directive line as written, for #error and #warning.
std::string Spell(const std::vector<Token>& tokens, size_t from) {
  std::string text;
  for (size_t i = from; i < tokens.size(); ++i) {
    if (i > from && (tokens[i].Flags & SpaceBefore)) text += ' ';
    text += tokens[i].Text;
  }
  return text;
}

void ExtraTokens(Preprocessor& pp, const std::vector<Token>& line, size_t used, std::string_view directive) {
  if (line.size() > used) WarningAt(*pp.Ctx, line[used], "extra tokens at end of #" + std::string(directive) + " directive");
}

// Skips a group whose condition is false: stops before the #elif, #else or
// #endif that ends it, or at the end of the file. Conditionals nested in the
// group are skipped whole, but an #else or #elif after their #else is still
// an error.
// Goes from directive to directive by the file's list of them; stops at the
// file's EndOfFile token when no directive ends the group.
void SkipGroup(Preprocessor& pp, Frame& frame) {
  std::vector<bool> sawElse;  // of each nested conditional, innermost last
  const std::vector<uint32_t>& directives = *frame.Directives;
  auto next = std::lower_bound(directives.begin(), directives.end(), static_cast<uint32_t>(frame.Pos));
  for (; next != directives.end(); ++next) {
    const size_t at = *next;
    const ConditionalWord word = ConditionalWordAt(frame.Tokens, frame.Count, at);
    if (word == ConditionalWord::None) continue;
    if (word == ConditionalWord::If) {
      sawElse.push_back(false);
      continue;
    }
    if (sawElse.empty()) {  // the group's own #elif, #else or #endif
      frame.Pos = at;
      return;
    }
    if (word == ConditionalWord::Endif) {
      sawElse.pop_back();
      continue;
    }
    const Token& name = frame.Tokens[at + 1];
    if (sawElse.back()) ErrorAt(*pp.Ctx, name, "#" + std::string(name.Text) + " after #else");
    if (word == ConditionalWord::Else) sawElse.back() = true;
  }
  frame.Pos = frame.Count - 1;  // the EndOfFile token
}

bool NeedsName(Preprocessor& pp, const std::vector<Token>& line, const Token& directive) {
  if (line.empty()) {
    ErrorAt(*pp.Ctx, directive, "no macro name given in #" + std::string(directive.Text) + " directive");
    return false;
  }
  if (line[0].Kind != TokenKind::Identifier) {
    ErrorAt(*pp.Ctx, line[0], "macro names must be identifiers");
    return false;
  }
  return true;
}

void Include(Preprocessor& pp, Frame& frame, std::vector<Token> line, const Token& directive) {
  if (line.size() == 1 && line[0].Kind == TokenKind::Identifier) line = ExpandIsolated(pp, line);
  std::string name;
  bool quoted = false;
  size_t used = 1;
  if (!line.empty() && line[0].Kind == TokenKind::String && line[0].Text.front() == '"' &&
      line[0].Problem == TokenProblem::None) {
    name = std::string(line[0].Text.substr(1, line[0].Text.size() - 2));
    quoted = true;
  } else if (!line.empty() && line[0].Kind == TokenKind::HeaderName) {
    name = std::string(line[0].Text.substr(1, line[0].Text.size() - 2));
  } else if (!line.empty() && Is(line[0], "<")) {
    for (used = 1; used < line.size() && !Is(line[used], ">"); ++used) {
      if (used > 1 && (line[used].Flags & SpaceBefore)) name += ' ';
      name += line[used].Text;
    }
    if (used == line.size()) name.clear();
    ++used;
  } else {
    ErrorAt(*pp.Ctx, directive, "#include expects \"FILENAME\" or <FILENAME>");
    return;
  }
  if (name.empty()) {
    ErrorAt(*pp.Ctx, directive, "empty file name in #include");
    return;
  }
  if (pp.IncludesStopped) return;
  if (pp.IncludeDepth >= MaxIncludeDepth) {
    bool cycle = false;
    for (const Frame& f : pp.Frames) {
      if (f.IsFile && pp.Ctx->Files[f.FileIndex]->Name == DisplayName(name)) cycle = true;
    }
    ErrorAt(*pp.Ctx, directive,
            cycle ? "#include cycle: " + Quote(name) + " is already being included"
                  : "#include nested more than " + std::to_string(MaxIncludeDepth) + " deep");
    pp.IncludesStopped = true;
    return;
  }
  int index = -1;
  if (IsAbsolute(name)) {
    index = OpenFile(pp, name, &directive);
  } else {
    if (quoted) index = OpenFile(pp, FolderOf(pp.Ctx->Files[frame.FileIndex]->Path) + name, &directive);
    for (size_t i = 0; index < 0 && i < pp.Setup.SearchFolders.size(); ++i) {
      index = OpenFile(pp, pp.Setup.SearchFolders[i] + name, &directive);
    }
  }
  if (index < 0) {
    // Without the header its names are unknown; they are accepted from here on.
    pp.Ctx->Lenient = true;
    if (quoted) ErrorAt(*pp.Ctx, directive, "cannot open include file " + Quote(name));
    return;
  }
  if (pp.OnceFiles.count(static_cast<uint32_t>(index))) return;
  ++pp.IncludeDepth;
  EnterFile(pp, static_cast<uint32_t>(index));
}

void ConditionalDirective(Preprocessor& pp, Frame& frame, const std::vector<Token>& line, const Token& directive) {
  const std::string_view name = directive.Text;
  if (name == "if" || name == "ifdef" || name == "ifndef") {
    bool value = false;
    if (name == "if") {
      value = EvaluateCondition(pp, line, directive);
    } else if (NeedsName(pp, line, directive)) {
      value = DefinitionOf(pp, line[0]) != nullptr;
      if (name == "ifndef") value = !value;
      ExtraTokens(pp, line, 1, name);
    }
    Conditional c;
    c.Where = directive;
    c.Taken = value;
    pp.Conditionals.push_back(c);
    if (!value) {
      SkipGroup(pp, frame);
    } else if (frame.BodyDropped && frame.Pos == pp.Ctx->Files[frame.FileIndex]->Guard.BodyStart) {
      RestoreBody(pp, frame);
    }
    return;
  }
  if (pp.Conditionals.size() <= frame.ConditionBase) {
    ErrorAt(*pp.Ctx, directive, "#" + std::string(name) + " without #if");
    return;
  }
  Conditional& c = pp.Conditionals.back();
  if (name == "endif") {
    ExtraTokens(pp, line, 0, name);
    pp.Conditionals.pop_back();
    return;
  }
  if (c.SawElse) {
    ErrorAt(*pp.Ctx, directive, "#" + std::string(name) + " after #else");
  }
  if (name == "else") {
    ExtraTokens(pp, line, 0, name);
    c.SawElse = true;
    if (c.Taken) {
      SkipGroup(pp, frame);
    } else {
      c.Taken = true;
    }
    return;
  }
  // #elif
  if (c.Taken) {
    SkipGroup(pp, frame);
  } else if (EvaluateCondition(pp, line, directive)) {
    c.Taken = true;
  } else {
    SkipGroup(pp, frame);
  }
}

// #pragma once, and push_macro("NAME") / pop_macro("NAME"), which save a
// macro's definition (or its absence) and put it back; other pragmas carry
// nothing for the check.
void Pragma(Preprocessor& pp, Frame& frame, const std::vector<Token>& line) {
  if (line.empty()) return;
  if (line[0].Text == "once") {
    pp.OnceFiles.insert(frame.FileIndex);
    return;
  }
  const bool push = line[0].Text == "push_macro", pop = line[0].Text == "pop_macro";
  if (!(push || pop) || line.size() < 4 || !Is(line[1], "(") || line[2].Kind != TokenKind::String ||
      line[2].Text.front() != '"' || line[2].Problem != TokenProblem::None || !Is(line[3], ")")) {
    return;
  }
  const std::string_view name = line[2].Text.substr(1, line[2].Text.size() - 2);
  if (push) {
    pp.PushedMacros[name].push_back(Intern(pp.Ctx->Names, name).Definition);
    return;
  }
  const auto pushed = pp.PushedMacros.find(name);
  if (pushed == pp.PushedMacros.end() || pushed->second.empty()) return;
  const Macro* saved = pushed->second.back();
  pushed->second.pop_back();
  Intern(pp.Ctx->Names, name).Definition = saved;
}

void Directive(Preprocessor& pp, Frame& frame, const Token& hash) {
  if (!OnLine(frame, frame.Pos)) return;  // the null directive
  const Token directive = frame.Tokens[frame.Pos++];
  std::vector<Token> line = ReadLine(pp, frame);
  if (directive.Kind == TokenKind::Number) return;  // a line marker: # 12 "file"
  if (directive.Kind != TokenKind::Identifier) {
    ErrorAt(*pp.Ctx, directive, "invalid preprocessing directive");
    return;
  }
  const std::string_view name = directive.Text;
  if (name == "if" || name == "ifdef" || name == "ifndef" || name == "elif" || name == "else" || name == "endif") {
    ConditionalDirective(pp, frame, line, directive);
  } else if (name == "define") {
    if (NeedsName(pp, line, directive)) DefineFromLine(pp, line, directive);
  } else if (name == "undef") {
    if (NeedsName(pp, line, directive)) {
      NameOf(pp, line[0]).Definition = nullptr;
      ExtraTokens(pp, line, 1, name);
    }
  } else if (name == "include" || name == "include_next" || name == "import") {
    Include(pp, frame, std::move(line), directive);
  } else if (name == "error") {
    ErrorAt(*pp.Ctx, directive, "#error " + Spell(line, 0));
  } else if (name == "warning") {
    WarningAt(*pp.Ctx, directive, "#warning " + Spell(line, 0));
  } else if (name == "pragma") {
    Pragma(pp, frame, line);
  } else if (name == "line" || name == "ident" || name == "sccs" || name == "assert" || name == "unassert") {
    // accepted; line numbers in messages stay those of the file
  } else {
    ErrorAt(*pp.Ctx, directive, "invalid preprocessing directive #" + std::string(name));
  }
  (void)hash;
}

void DefineText(Preprocessor& pp, std::string_view text, const Token& where, std::string_view option) {
  const std::vector<Token> line =
      TokenizeFragment(Keep(pp, std::string(text)), where.File, where.Line, &pp.Ctx->Names);
  if (line.empty() || line[0].Kind != TokenKind::Identifier) {
    ErrorAt(*pp.Ctx, where, "macro names must be identifiers (in -D" + std::string(option) + ")");
    return;
  }
  DefineFromLine(pp, line, where);
}

}  // namespace

std::string_view Keep(Preprocessor& pp, std::string text) {
  pp.Arena.push_back(std::move(text));
  return pp.Arena.back();
}

bool HeaderExists(Preprocessor& pp, const std::string& name, bool quoted, uint32_t fromFile) {
  if (name.empty()) return false;
  if (IsAbsolute(name)) return OpenFile(pp, name, nullptr) >= 0;
  if (quoted && OpenFile(pp, FolderOf(pp.Ctx->Files[fromFile]->Path) + name, nullptr) >= 0) return true;
  for (const std::string& folder : pp.Setup.SearchFolders) {
    if (OpenFile(pp, folder + name, nullptr) >= 0) return true;
  }
  return false;
}

ReadStatus OpenSource(Preprocessor& pp, Context& context, PreprocessorSetup setup) {
  pp.Ctx = &context;
  pp.Setup = std::move(setup);
  // Entry 0 names the source even when it cannot be read, so messages about
  // it (and about the command line) carry its name.
  auto main = std::make_unique<SourceFile>();
  main->Path = pp.Setup.SourcePath;
  main->Name = DisplayName(pp.Setup.SourcePath);
  std::string bytes;
  const ReadStatus status = pp.Setup.Read(pp.Setup.SourcePath, bytes);
  main->Contents = Tokenize(status == ReadStatus::Ok ? std::string_view(bytes) : std::string_view(), 0);
  context.Files.push_back(std::move(main));
  pp.FileIndexByPath[pp.Setup.SourcePath] = 0;
  return status;
}

void EnterSourceAt(Preprocessor& pp, size_t at) {
  EnterFile(pp, 0);
  pp.Frames.back().Pos = at;
  pp.Frames.back().ConditionBase = 0;  // the restored conditionals are the source's own
}

void StartPreprocessor(Preprocessor& pp, Context& context, PreprocessorSetup setup) {
  BeginSource(pp, OpenSource(pp, context, std::move(setup)));
}

void BeginSource(Preprocessor& pp, ReadStatus status) {
  Context& context = *pp.Ctx;
  Token first;
  first.File = 0;
  first.Line = 1;
  for (const std::string_view text : PredefinedMacros()) DefineText(pp, text, first, text);
  for (const char* builtin : {"__FILE__", "__LINE__", "__COUNTER__", "__DATE__", "__TIME__"}) {
    Macro& m = pp.Definitions.emplace_back();
    NameInfo& info = Intern(context.Names, builtin);
    m.Name = info.Text();
    info.Definition = &m;
    m.Builtin = builtin[2] == 'F'   ? BuiltinMacro::File
                : builtin[2] == 'L' ? BuiltinMacro::Line
                : builtin[2] == 'C' ? BuiltinMacro::Counter
                : builtin[2] == 'D' ? BuiltinMacro::Date
                                    : BuiltinMacro::Time;
  }
  for (const std::string& define : pp.Setup.Defines) {
    // -Dname=value defines name as value; -Dname defines it as 1.
    std::string text = define;
    const size_t equals = text.find('=');
    if (equals == std::string::npos) {
      text += " 1";
    } else {
      text[equals] = ' ';
    }
    DefineText(pp, text, first, define);
  }
  if (status == ReadStatus::Missing) {
    ErrorAt(context, first, "cannot open source file " + Quote(pp.Setup.SourcePath));
  } else if (status == ReadStatus::TooLarge) {
    ErrorAt(context, first, "source file " + Quote(pp.Setup.SourcePath) + " is too large");
  }
  EnterFile(pp, 0);
}

Token NextRaw(Preprocessor& pp) {
  for (;;) {
    if (!pp.Pushback.empty()) {
      const Token t = pp.Pushback.back();
      pp.Pushback.pop_back();
      return t;
    }
    if (pp.Frames.empty() || pp.Ctx->Fatal) {
      Token eof;
      eof.Kind = TokenKind::EndOfFile;
      if (!pp.Ctx->Files.empty()) eof.Line = pp.Ctx->Files[0]->Contents->LineCount;
      return eof;
    }
    Frame& frame = pp.Frames.back();
    if (frame.Pos >= frame.Count) {
      pp.Frames.pop_back();
      continue;
    }
    Token& t = frame.Tokens[frame.Pos];
    if (!frame.IsFile) {
      ++frame.Pos;
      return t;
    }
    if (t.Kind == TokenKind::EndOfFile) {
      CloseConditionals(pp, frame.ConditionBase);
      if (pp.Frames.size() == 1) {
        pp.MainEnded = true;
        return t;  // the main file's end stays in place
      }
      const uint32_t index = frame.FileIndex;
      pp.Frames.pop_back();
      --pp.IncludeDepth;
      DropBodyOnceGuarded(pp, index);
      continue;
    }
    ++frame.Pos;
    if ((t.Flags & AtLineStart) && Is(t, "#")) {
      const Token hash = t;
      Directive(pp, frame, hash);
      continue;
    }
    if (pp.WatchSourceCode && frame.FileIndex == 0 && pp.Frames.size() == 1 && pp.CallsBeingRead == 0 &&
        pp.ArgumentNesting == 0 && !pp.InCondition && pp.Pushback.empty()) {
      pp.AtSourceCode(frame.Pos - 1);
    }
    EnterName(pp.Ctx->Names, t);
    return t;
  }
}

}  // namespace Lcc
