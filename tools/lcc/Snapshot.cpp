// Saving and restoring a check's state between two file-scope declarations of
// its source (most often at its first line of code).
//
// The file: "LCCSTATE", the format's version, the key, a checksum of the
// rest, then the rest in varints, length-prefixed strings and fixed-width
// tables. A source uses a few hundred of the 55,000 names <windows.h>
// leaves, so the names are not entered on restoring: the name table asks
// for a name it lacks (RecallName), which is found by its hash in a table of
// the state and entered with the id it had, with its macro and its
// file-scope declaration; ids given afresh follow the saved ones (hide sets
// hold ids). A token that pointed at a name's kept spelling is written as
// the name's id and read back pointing at the spelling in the state; any
// other token text is written out and read back pointing into the state's
// bytes, which the check keeps. A file the headers read is not written: its
// stamp is, and should a later #include enter it again, it is read and
// tokenized again then.
#include "lcc/Snapshot.h"

#include <algorithm>
#include <cstring>

#include "lcc/ParserState.h"

namespace Lcc {

namespace {

constexpr char Magic[8] = {'L', 'C', 'C', 'S', 'T', 'A', 'T', 'E'};
constexpr uint32_t Version = 2;
constexpr std::string_view FilePrefix = "lcc-", FileSuffix = ".state";

uint64_t Mix(uint64_t h, uint64_t word) {
  h = (h ^ word) * 0xBF58476D1CE4E5B9u;
  return h ^ (h >> 31);
}

// A 64-bit hash of bytes, eight at a time.
uint64_t HashBytes(std::string_view bytes, uint64_t h = 0x9E3779B97F4A7C15u) {
  h = Mix(h, bytes.size());
  size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, bytes.data() + i, 8);
    h = Mix(h, word);
  }
  uint64_t tail = 0;
  for (size_t k = 0; i + k < bytes.size(); ++k)
    tail |= static_cast<uint64_t>(static_cast<unsigned char>(bytes[i + k])) << (8 * k);
  return Mix(h, tail);
}

// A checksum of a state's bytes: four lanes, so it keeps up with reading.
uint64_t Checksum(std::string_view bytes) {
  uint64_t lanes[4] = {1, 2, 3, 4};
  size_t i = 0;
  for (; i + 32 <= bytes.size(); i += 32) {
    for (int k = 0; k < 4; ++k) {
      uint64_t word;
      std::memcpy(&word, bytes.data() + i + 8 * k, 8);
      lanes[k] = Mix(lanes[k], word);
    }
  }
  uint64_t h = HashBytes(bytes.substr(i));
  for (const uint64_t lane : lanes) h = Mix(h, lane);
  return h;
}

// What the source's first tokens are: their texts, kinds, flags and lines
// decide all the preprocessor did with them.
uint64_t HashPrefix(const TokenizedFile& source, size_t count) {
  uint64_t h = HashBytes({}, count);
  for (size_t i = 0; i < count; ++i) {
    const Token& t = source.Tokens[i];
    h = HashBytes(t.Text, h);
    h = Mix(h, static_cast<uint64_t>(t.Kind) | static_cast<uint64_t>(t.Problem) << 8 |
                   static_cast<uint64_t>(t.Flags & (AtLineStart | SpaceBefore)) << 16 |
                   static_cast<uint64_t>(t.Line) << 32);
  }
  return h;
}

const NameInfo* EnteredName(const Token& t) {
  return (t.Flags & Interned) ? reinterpret_cast<const NameInfo*>(t.Text.data()) - 1 : nullptr;
}

struct Writer {
  std::string Out;
  void Byte(uint8_t b) { Out.push_back(static_cast<char>(b)); }
  void Number(uint64_t n) {
    while (n >= 0x80) {
      Byte(static_cast<uint8_t>(n | 0x80));
      n >>= 7;
    }
    Byte(static_cast<uint8_t>(n));
  }
  void Text(std::string_view s) {
    Number(s.size());
    Out.append(s);
  }
  void Fixed(uint64_t n) { Out.append(reinterpret_cast<const char*>(&n), 8); }
  void Fixed32(uint32_t n) { Out.append(reinterpret_cast<const char*>(&n), 4); }
  // A text that may be an entered name's kept spelling: 0 and the text, or
  // the name's id.
  void NameText(std::string_view text, const NameTable& names) {
    const NameInfo* name = Find(names, text);
    if (name && name->Text().data() == text.data()) {
      Number(name->Id);
    } else {
      Number(0);
      Text(text);
    }
  }
  // A macro but its name, which the reader knows.
  void Macro(const Lcc::Macro& m, const NameTable& names) {
    Byte(static_cast<uint8_t>(m.FunctionLike | m.Variadic << 1));
    Byte(static_cast<uint8_t>(m.Builtin));
    Number(m.Params.size());
    for (const std::string_view param : m.Params) NameText(param, names);
    Number(m.Body.size());
    for (const Token& t : m.Body) Tok(t);
  }
  // A file-scope declaration but its name, which the reader knows.
  void Declaration(const Symbol& s) {
    Byte(static_cast<uint8_t>(s.Kind));
    Tok(s.Where);
    Byte(static_cast<uint8_t>(s.Used | s.Param << 1 | s.Static << 2 | s.External << 3 | s.QuietIfUnused << 4 |
                              s.FunctionType << 5));
  }
  void Tok(const Token& t) {
    Byte(static_cast<uint8_t>(t.Kind));
    Byte(static_cast<uint8_t>(t.Problem));
    Byte(t.Flags);
    Byte(t.Reserved);
    Number(t.File);
    Number(t.Line);
    Number(t.Hideset);
    if (const NameInfo* name = EnteredName(t)) {
      Number(name->Id);
    } else {
      Text(t.Text);
    }
  }
};

uint32_t Fixed32At(std::string_view bytes, size_t at) {
  uint32_t n;
  std::memcpy(&n, bytes.data() + at, 4);
  return n;
}

// Reads what Writer wrote; any step past the end or out of range fails the
// whole read (Ok turns false and stays so). A token that named an entered
// name gets the name's spelling in the state (its record is made only when
// the name is looked up).
struct Reader {
  std::string_view In;
  size_t At = 0;
  bool Ok = true;
  const SavedNames* Saved = nullptr;

  uint8_t Byte() {
    if (At >= In.size()) {
      Ok = false;
      return 0;
    }
    return static_cast<uint8_t>(In[At++]);
  }
  uint64_t Number() {
    uint64_t n = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      const uint8_t b = Byte();
      n |= static_cast<uint64_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) return n;
    }
    Ok = false;
    return 0;
  }
  // A count of items that each take at least one byte: never more than are left.
  size_t Count() {
    const uint64_t n = Number();
    if (n > In.size() - std::min(At, In.size())) Ok = false;
    return Ok ? static_cast<size_t>(n) : 0;
  }
  uint32_t Small(uint64_t limit) {
    const uint64_t n = Number();
    if (n >= limit) Ok = false;
    return Ok ? static_cast<uint32_t>(n) : 0;
  }
  std::string_view Text() {
    const size_t n = Count();
    if (!Ok) return {};
    const std::string_view s = In.substr(At, n);
    At += n;
    return s;
  }
  uint64_t Fixed() {
    if (In.size() - std::min(At, In.size()) < 8) {
      Ok = false;
      return 0;
    }
    uint64_t n;
    std::memcpy(&n, In.data() + At, 8);
    At += 8;
    return n;
  }
  // Skips `size` bytes; false past the end.
  bool Skip(uint64_t size) {
    if (size > In.size() - std::min(At, In.size())) Ok = false;
    if (Ok) At += static_cast<size_t>(size);
    return Ok;
  }
  // The spelling of the saved name `id`, in the state.
  std::string_view Spelling(uint64_t id) {
    if (!Saved || id == 0 || id > Saved->Count) {
      Ok = false;
      return {};
    }
    Reader entry{In, Saved->Entries + Fixed32At(In, Saved->Index + 8 * (id - 1) + 4)};
    const std::string_view spelling = entry.Text();
    if (!entry.Ok) Ok = false;
    return spelling;
  }
  // What Writer::NameText wrote.
  std::string_view NameText() {
    const uint64_t id = Number();
    if (!Ok) return {};
    return id == 0 ? Text() : Spelling(id);
  }
  Token Tok(uint32_t files, uint32_t hidesets) {
    Token t;
    const uint8_t kind = Byte(), problem = Byte();
    if (kind > static_cast<uint8_t>(TokenKind::EndOfFile) ||
        problem > static_cast<uint8_t>(TokenProblem::EmptyCharConstant)) {
      Ok = false;
    }
    t.Kind = static_cast<TokenKind>(kind);
    t.Problem = static_cast<TokenProblem>(problem);
    t.Flags = Byte();
    t.Reserved = Byte();
    t.File = Small(files);
    t.Line = static_cast<uint32_t>(Small(UINT32_MAX));
    t.Hideset = Small(hidesets);
    if (t.Flags & Interned) {
      t.Text = Spelling(Number());
      t.Flags = static_cast<uint8_t>(t.Flags & ~Interned);
    } else {
      t.Text = Text();
    }
    if (t.Text.empty() && t.Kind != TokenKind::EndOfFile) Ok = false;
    return t;
  }
};

// A macro as Writer::Macro wrote it, checked to have the shape a definition
// read from a line always has (which expansion relies on).
bool ReadMacro(Reader& r, Macro& m, uint32_t files, uint32_t hidesets) {
  const uint8_t flags = r.Byte();
  m.FunctionLike = flags & 1;
  m.Variadic = (flags & 2) != 0;
  const uint8_t builtin = r.Byte();
  if (builtin > static_cast<uint8_t>(BuiltinMacro::Time)) r.Ok = false;
  m.Builtin = static_cast<BuiltinMacro>(builtin);
  for (size_t n = r.Count(); n > 0 && r.Ok; --n) m.Params.push_back(r.NameText());
  const size_t body = r.Count();
  m.Body.reserve(body);
  for (size_t n = 0; n < body && r.Ok; ++n) m.Body.push_back(r.Tok(files, hidesets));
  if ((m.Variadic && (!m.FunctionLike || m.Params.empty())) ||
      (!m.Body.empty() && (Is(m.Body.front(), "##") || Is(m.Body.back(), "##"))) ||
      (!m.FunctionLike && !m.Params.empty())) {
    r.Ok = false;
  }
  for (size_t k = 0; m.FunctionLike && k < m.Body.size() && r.Ok; ++k) {
    if (Is(m.Body[k], "#") &&
        (k + 1 == m.Body.size() || std::find(m.Params.begin(), m.Params.end(), m.Body[k + 1].Text) == m.Params.end())) {
      r.Ok = false;
    }
  }
  return r.Ok;
}

// A declaration as Writer::Declaration wrote it.
void ReadDeclaration(Reader& r, Symbol& s, uint32_t files, uint32_t hidesets) {
  const uint8_t kind = r.Byte();
  if (kind > static_cast<uint8_t>(SymbolKind::EnumConstant)) r.Ok = false;
  s.Kind = static_cast<SymbolKind>(kind);
  s.Where = r.Tok(files, hidesets);
  const uint8_t flags = r.Byte();
  s.Used = flags & 1;
  s.Param = (flags & 2) != 0;
  s.Static = (flags & 4) != 0;
  s.External = (flags & 8) != 0;
  s.QuietIfUnused = (flags & 16) != 0;
  s.FunctionType = (flags & 32) != 0;
}

// The name table's Recall for a restored state: the saved name spelled
// `name`, entered with its id, its macro and its file-scope declaration.
NameInfo* RecallName(NameTable& table, void* from, std::string_view name, uint32_t hash) {
  const SavedNames& saved = *static_cast<const SavedNames*>(from);
  const size_t mask = saved.SlotCount - 1;
  for (size_t i = hash & mask, probes = 0; probes < saved.SlotCount; i = (i + 1) & mask, ++probes) {
    const uint32_t id = Fixed32At(saved.Bytes, saved.Slots + 4 * i);
    if (id == 0 || id > saved.Count) return nullptr;
    const size_t index = saved.Index + 8 * (id - 1);
    if (Fixed32At(saved.Bytes, index) != hash) continue;
    Reader r{saved.Bytes, saved.Entries + Fixed32At(saved.Bytes, index + 4)};
    r.Saved = &saved;
    if (r.Text() != name || !r.Ok) continue;
    NameInfo& info = EnterWithId(table, name, hash, id);
    const uint8_t flags = r.Byte();
    const uint32_t hidesets = static_cast<uint32_t>(saved.Pp->Hidesets.size());
    if (flags & 1) {
      Macro& m = saved.Pp->Definitions.emplace_back();
      m.Name = info.Text();
      if (ReadMacro(r, m, saved.Files, hidesets)) info.Definition = &m;
    }
    if ((flags & 2) && r.Ok) {
      auto s = std::make_unique<Symbol>();
      s->Info = &info;
      ReadDeclaration(r, *s, saved.Files, hidesets);
      if (r.Ok) {
        info.Symbols.push_back(s.get());
        saved.Parse->Levels[0].push_back(std::move(s));
      }
    }
    return &info;
  }
  return nullptr;
}

std::vector<const NameInfo*> NamesById(const NameTable& table) {
  std::vector<const NameInfo*> byId(table.Count + 1, nullptr);
  for (const NameTable::Slot& s : table.Slots) {
    if (s.Info && s.Info->Id < byId.size()) byId[s.Info->Id] = s.Info;
  }
  return byId;
}

// Before a declaration at file scope, and the source's token `index` taken
// from the file with nothing after it: either the parser asks for it now,
// holding nothing read ahead, or it has read it ahead as the file holds it
// (no expansion of it begun) and nothing else.
bool ParserIsAtRest(const Parser& p, const Preprocessor& pp, const TokenizedFile& source, size_t index) {
  if (pp.Frames.size() != 1 || pp.Frames[0].Pos != index + 1) return false;
  if (p.Ahead.Size() == 0) {
    if (!p.BetweenDeclarations) return false;
  } else {
    const Token& next = p.Ahead[0];
    const Token& there = source.Tokens[index];
    if (p.Ahead.Size() != 1 || next.File != 0 || next.Line != there.Line || next.Text.data() != there.Text.data()) {
      return false;
    }
  }
  return p.Levels.size() == 1 &&
         !p.Quiet && p.Nesting == 0 && !p.InFunction && !p.BodyAbandoned && !p.IfBodyFollows && p.Loops == 0 &&
         p.Switches == 0 && p.StatementExpressions == 0 && p.Prototypes == 0 && p.Labels.empty() && p.Gotos.empty();
}

}  // namespace

std::string SnapshotPath(const std::string& folder, const std::string& key, const TokenizedFile& source) {
  // The source's leading directive lines and the token after them: where
  // its first line of code most often stands. Sources that begin alike share
  // the file; a state of another source is then simply not used.
  size_t end = 0;
  const std::vector<Token>& tokens = source.Tokens;
  while (end + 1 < tokens.size() && (tokens[end].Flags & AtLineStart) && Is(tokens[end], "#")) {
    ++end;
    while (end + 1 < tokens.size() && !(tokens[end].Flags & AtLineStart)) ++end;
  }
  static const char digits[] = "0123456789abcdef";
  std::string name(FilePrefix);
  const uint64_t hash = Mix(HashBytes(key), HashPrefix(source, end + 1));
  for (int shift = 60; shift >= 0; shift -= 4) name += digits[(hash >> shift) & 15];
  return folder + name + std::string(FileSuffix);
}

void PruneSnapshots(const SnapshotPlace& place) {
  if (!place.List || !place.Remove || !place.Stamp) return;
  struct State {
    uint64_t Time, Size;
    std::string Path;
  };
  std::vector<State> states;
  for (const std::string& name : place.List(place.Folder)) {
    // A state, or what a check stopped while saving one left ("~lcc-....state.tmp.<process>").
    const size_t start = !name.empty() && name[0] == '~' ? 1 : 0;
    if (name.compare(start, FilePrefix.size(), FilePrefix) != 0 || name.find(FileSuffix) == std::string::npos) continue;
    std::string path = place.Folder + name;
    const FileStamp stamp = place.Stamp(path);
    if (stamp.Exists) states.push_back({stamp.Time, stamp.Size, std::move(path)});
  }
  std::sort(states.begin(), states.end(), [](const State& a, const State& b) { return a.Time > b.Time; });
  uint64_t bytes = 0;
  for (size_t i = 0; i < states.size(); ++i) {
    bytes += states[i].Size;
    if (i > 0 && (i >= place.KeptStates || bytes > place.KeptBytes)) place.Remove(states[i].Path);
  }
}

bool SnapshotCanBeSaved(const Context& context, const Preprocessor& pp, const Parser& p, size_t index) {
  return context.Messages.Messages.empty() && context.Messages.Errors == 0 && context.Messages.Warnings == 0 &&
         !context.Fatal && !pp.IncludesStopped && !pp.MainEnded && !pp.VaryingBuiltinUsed && pp.Pushback.empty() &&
         index < context.Files[0]->Contents->Tokens.size() &&
         ParserIsAtRest(p, pp, *context.Files[0]->Contents, index);
}

std::string SaveSnapshot(const std::string& key, const Context& context, const Preprocessor& pp, const Parser& p,
                         size_t index) {
  if (!SnapshotCanBeSaved(context, pp, p, index)) return {};
  const std::vector<const NameInfo*> names = NamesById(context.Names);
  for (size_t id = 1; id < names.size(); ++id) {
    if (!names[id]) return {};
  }
  Writer w;
  w.Out.reserve(4u << 20);
  w.Number(index);
  // The token the state stands before counts too: the parser looked at it.
  w.Fixed(HashPrefix(*context.Files[0]->Contents, index + 1));
  w.Number(pp.Probes.size());
  for (const auto& [path, stamp] : pp.Probes) {
    w.Text(path);
    w.Byte(stamp.Exists);
    w.Number(stamp.Size);
    w.Number(stamp.Time);
  }
  // Files after the source, and every path looked up.
  w.Number(context.Files.size() - 1);
  for (size_t i = 1; i < context.Files.size(); ++i) {
    const SourceFile& f = *context.Files[i];
    w.Text(f.Path);
    w.Byte(static_cast<uint8_t>(f.System | f.BodyDropped << 1));
  }
  w.Number(pp.FileIndexByPath.size());
  for (const auto& [path, fileIndex] : pp.FileIndexByPath) {
    w.Text(path);
    w.Number(static_cast<uint64_t>(fileIndex + 1));
  }

  // The names, each with the macro it stands for and the declaration it
  // names at file scope, read back only when the check meets the name: a
  // table of each name's hash and place, then a table of ids by hash (open
  // addressing, a power of two, at most half full), then the names.
  const auto& symbols = p.Levels[0];
  size_t stacked = 0;
  for (size_t id = 1; id < names.size(); ++id) stacked += names[id]->Symbols.size();
  if (stacked != symbols.size()) return {};
  Writer entries;
  entries.Out.reserve(4u << 20);
  std::vector<uint32_t> hashes(names.size());
  w.Number(names.size() - 1);
  for (size_t id = 1; id < names.size(); ++id) {
    const NameInfo& name = *names[id];
    // With the file scope alone open, a name stacks one declaration at most.
    if (name.Symbols.size() > 1 || (name.Symbols.size() == 1 && name.Symbols[0]->Info != &name)) return {};
    hashes[id] = NameHash(name.Text());
    w.Fixed32(hashes[id]);
    w.Fixed32(static_cast<uint32_t>(entries.Out.size()));
    entries.Text(name.Text());
    entries.Byte(static_cast<uint8_t>((name.Definition != nullptr) | !name.Symbols.empty() << 1));
    if (name.Definition) entries.Macro(*name.Definition, context.Names);
    if (!name.Symbols.empty()) entries.Declaration(*name.Symbols[0]);
  }
  size_t slotCount = 16;
  while (slotCount < names.size() * 2) slotCount *= 2;
  std::vector<uint32_t> slots(slotCount, 0);
  for (size_t id = 1; id < names.size(); ++id) {
    size_t i = hashes[id] & (slotCount - 1);
    while (slots[i]) i = (i + 1) & (slotCount - 1);
    slots[i] = static_cast<uint32_t>(id);
  }
  w.Number(slotCount);
  for (const uint32_t id : slots) w.Fixed32(id);
  w.Number(entries.Out.size());
  w.Out += entries.Out;

  // The macros pushed: 0 for none, 1 for the one in force, 2 and the macro.
  w.Number(pp.PushedMacros.size());
  for (const auto& [name, stack] : pp.PushedMacros) {
    w.Text(name);
    w.Number(stack.size());
    const NameInfo* info = Find(context.Names, name);
    for (const Macro* m : stack) {
      if (!m) {
        w.Number(0);
      } else if (info && info->Definition == m) {
        w.Number(1);
      } else {
        w.Number(2);
        w.Macro(*m, context.Names);
      }
    }
  }

  // The parser's record of the object file, and its last token.
  w.Tok(p.Previous);
  w.Number(p.Consumed);
  auto texts = [&w](const auto& list) {
    w.Number(list.size());
    for (const auto& text : list) w.Text(text);
  };
  texts(p.DefinedFunctions);
  texts(p.Functions);
  texts(p.Data);
  texts(p.DataSeen);
  texts(p.UsedOrder);
  texts(p.UsedSeen);

  // The rest of the preprocessor.
  w.Number(pp.Counter);
  w.Number(pp.ExpandedTokens);
  w.Byte(context.Lenient);
  w.Number(pp.Conditionals.size());
  for (const Conditional& c : pp.Conditionals) {
    w.Tok(c.Where);
    w.Byte(static_cast<uint8_t>(c.Taken | c.SawElse << 1));
  }
  w.Number(pp.OnceFiles.size());
  for (const uint32_t once : pp.OnceFiles) w.Number(once);
  w.Number(pp.Hidesets.size());
  for (const auto& set : pp.Hidesets) {
    w.Number(set.size());
    for (const uint32_t id : set) w.Number(id);
  }

  Writer head;
  head.Out.append(Magic, sizeof Magic);
  head.Number(Version);
  head.Text(key);
  head.Fixed(Checksum(w.Out));
  return head.Out + w.Out;
}

bool RestoreSnapshot(std::string bytes, const std::string& key,
                     const std::function<FileStamp(const std::string& path)>& stamp, Context& context, Preprocessor& pp,
                     Parser& p, SavedNames& saved) {
  if (bytes.size() < sizeof Magic || std::memcmp(bytes.data(), Magic, sizeof Magic) != 0) return false;
  // The bytes stay for the whole check: restored tokens point into them.
  const std::string_view kept = Keep(pp, std::move(bytes));
  Reader r{kept};
  r.At = sizeof Magic;
  if (r.Number() != Version || r.Text() != key || !r.Ok) return false;
  const uint64_t checksum = r.Fixed();
  if (!r.Ok || Checksum(kept.substr(r.At)) != checksum) return false;

  // The source up to the saved place, and every file looked for.
  const TokenizedFile& source = *context.Files[0]->Contents;
  const size_t index = r.Count();
  if (!r.Ok || index >= source.Tokens.size() || r.Fixed() != HashPrefix(source, index + 1)) return false;
  for (size_t n = r.Count(); n > 0 && r.Ok; --n) {
    const std::string path(r.Text());
    FileStamp was;
    was.Exists = r.Byte() != 0;
    was.Size = r.Number();
    was.Time = r.Number();
    if (!r.Ok || !(stamp(path) == was)) return false;
  }

  const size_t fileCount = r.Count();
  for (size_t i = 1; i <= fileCount && r.Ok; ++i) {
    auto file = std::make_unique<SourceFile>();
    file->Path = std::string(r.Text());
    file->Name = DisplayName(file->Path);
    const uint8_t flags = r.Byte();
    file->System = flags & 1;
    file->BodyDropped = (flags & 2) != 0;  // Contents stays empty until the file is entered
    context.Files.push_back(std::move(file));
  }
  const uint32_t files = static_cast<uint32_t>(context.Files.size());
  for (size_t n = r.Count(); n > 0 && r.Ok; --n) {
    const std::string path(r.Text());
    const int fileIndex = static_cast<int>(r.Small(files + 1)) - 1;
    // The source saved is this one's file 0 no more; this source, read as a
    // header of that one, would be two files.
    if (fileIndex == 0) continue;
    if (path == pp.Setup.SourcePath) return false;
    pp.FileIndexByPath[path] = fileIndex;
  }
  if (!r.Ok) return false;

  // The names: brought in as the check meets them.
  saved.Bytes = kept;
  saved.Count = static_cast<uint32_t>(r.Small(UINT32_MAX));
  saved.Index = r.At;
  if (!r.Skip(8 * uint64_t{saved.Count})) return false;
  saved.SlotCount = static_cast<uint32_t>(r.Small(UINT32_MAX));
  saved.Slots = r.At;
  if (!r.Ok || saved.SlotCount < 2 * uint64_t{saved.Count} || (saved.SlotCount & (saved.SlotCount - 1)) != 0 ||
      !r.Skip(4 * uint64_t{saved.SlotCount})) {
    return false;
  }
  const uint64_t entries = r.Number();
  saved.Entries = r.At;
  if (!r.Skip(entries)) return false;
  saved.Files = files;
  saved.Pp = &pp;
  saved.Parse = &p;
  r.Saved = &saved;
  p.Levels.clear();
  p.Levels.emplace_back();
  context.Names.Count = saved.Count;  // new names are numbered after the saved ones
  context.Names.Recall = RecallName;
  context.Names.RecallFrom = &saved;

  // Hide sets come last in the file but tokens name them: their count is
  // checked once they are read (tokens are checked against a bound first).
  constexpr uint32_t HidesetBound = UINT32_MAX;
  std::vector<const Macro*> pushed;
  for (size_t n = r.Count(); n > 0 && r.Ok; --n) {
    const NameInfo& name = Intern(context.Names, r.Text());
    std::vector<const Macro*>& stack = pp.PushedMacros[name.Text()];
    for (size_t k = r.Count(); k > 0 && r.Ok; --k) {
      const uint32_t entry = r.Small(3);
      if (entry == 2) {
        Macro& m = pp.Definitions.emplace_back();
        m.Name = name.Text();
        ReadMacro(r, m, files, HidesetBound);
        pushed.push_back(&m);
        stack.push_back(&m);
      } else {
        stack.push_back(entry == 0 ? nullptr : name.Definition);
      }
    }
  }
  if (!r.Ok) return false;

  p.Previous = r.Tok(files, HidesetBound);
  p.Consumed = r.Number();
  for (size_t n = r.Count(); n > 0 && r.Ok; --n) p.DefinedFunctions.insert(r.Text());
  for (size_t n = r.Count(); n > 0 && r.Ok; --n) p.Functions.emplace_back(r.Text());
  for (size_t n = r.Count(); n > 0 && r.Ok; --n) p.Data.emplace_back(r.Text());
  for (size_t n = r.Count(); n > 0 && r.Ok; --n) p.DataSeen.insert(r.Text());
  for (size_t n = r.Count(); n > 0 && r.Ok; --n) p.UsedOrder.push_back(r.Text());
  for (size_t n = r.Count(); n > 0 && r.Ok; --n) p.UsedSeen.insert(r.Text());

  pp.Counter = static_cast<uint32_t>(r.Small(UINT32_MAX));
  pp.ExpandedTokens = r.Number();
  context.Lenient = r.Byte() != 0;
  for (size_t n = r.Count(); n > 0 && r.Ok; --n) {
    Conditional c;
    c.Where = r.Tok(files, HidesetBound);
    const uint8_t flags = r.Byte();
    c.Taken = flags & 1;
    c.SawElse = (flags & 2) != 0;
    pp.Conditionals.push_back(c);
  }
  for (size_t n = r.Count(); n > 0 && r.Ok; --n) pp.OnceFiles.insert(r.Small(files));
  pp.Hidesets.clear();
  pp.HidesetIndex.clear();
  const uint32_t nameBound = saved.Count + 1;
  for (size_t n = r.Count(); n > 0 && r.Ok; --n) {
    std::vector<uint32_t> set;
    for (size_t k = r.Count(); k > 0 && r.Ok; --k) set.push_back(r.Small(nameBound));
    pp.HidesetIndex.emplace(set, static_cast<uint32_t>(pp.Hidesets.size()));
    pp.Hidesets.push_back(std::move(set));
  }
  if (!r.Ok || r.At != kept.size() || pp.Hidesets.empty() || !pp.Hidesets[0].empty()) return false;
  // Every hide set a token names exists.
  const auto inRange = [&](const Token& t) { return t.Hideset < pp.Hidesets.size(); };
  for (const Macro* m : pushed) {
    for (const Token& t : m->Body) {
      if (!inRange(t)) return false;
    }
  }
  for (const Conditional& c : pp.Conditionals) {
    if (!inRange(c.Where)) return false;
  }
  if (!inRange(p.Previous)) return false;
  EnterSourceAt(pp, index);
  return true;
}

}  // namespace Lcc
