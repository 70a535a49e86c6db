// Running the preprocessor and the parser over one source, from the start or
// from a state saved between two of its file-scope declarations (most often
// at its first line of code).
#include "lcc/Checker.h"

#include <memory>

#include "lcc/Parser.h"
#include "lcc/ParserState.h"
#include "lcc/Preprocessor.h"

namespace Lcc {

namespace {

// Everything besides the files that decides what a check does before the
// place its state is saved at, each part with its length so no two settings read
// alike. The source's own name is not part of it: sources of one folder
// that begin alike share a state. Its folder is, since quoted headers are
// looked for there first.
std::string SnapshotKey(const CheckSettings& settings) {
  std::string key;
  auto add = [&key](std::string_view part) {
    key += std::to_string(part.size());
    key += ':';
    key += part;
    key += '\n';
  };
  add(settings.Snapshots.Identity);
  add(settings.SourcePath.substr(0, settings.SourcePath.find_last_of("\\/") + 1));
  for (const auto* list : {&settings.Defines, &settings.IncludeFolders, &settings.SystemFolders}) {
    add(std::to_string(list->size()));
    for (const std::string& item : *list) add(item);
  }
  add(std::to_string(settings.WarnUnused) + std::to_string(settings.StrictWarnings) +
      std::to_string(settings.ExpansionLimit));
  return key;
}

// Saving a fresh check's state, at the first place where it can be and is
// worth it: the headers read so far reach the place's WorthBytes and the
// parser stands between two file-scope declarations, before a token of the
// source itself, unexpanded. That is most often the source's first line of
// code; a source whose code begins with a macro the parser reads ahead
// while finishing the headers' last declaration gets a later place. A
// source that includes more headers further down (<windows.h> below code
// that needed only <stdio.h>) saves again, over the first state, at the
// first such place once the headers read have doubled since: the next
// check then reads none of them. A save that fails (names the state cannot
// hold) ends the saving; a message ends it too, since no later place can
// be saved either.
struct Saving {
  const SnapshotPlace* Place = nullptr;
  const std::string* Key = nullptr;
  const std::string* Path = nullptr;
  CheckResult* Result = nullptr;
  Context* Ctx = nullptr;
  Preprocessor* Pp = nullptr;
  Parser* Parse = nullptr;
  size_t FilesCounted = 0;  // Ctx->Files.size() when HeaderBytes was counted
  uint64_t HeaderBytes = 0;
  uint64_t SavedAt = 0;     // HeaderBytes when the state was last saved

  void Stop() { Pp->WatchSourceCode = false; }

  // The parser is to take the source's token `index` next.
  void Try(size_t index) {
    if (!Pp->WatchSourceCode) return;
    const Diagnostics& messages = Ctx->Messages;
    if (!messages.Messages.empty() || messages.Errors > 0 || messages.Warnings > 0 || Pp->VaryingBuiltinUsed) {
      Stop();
      return;
    }
    if (!SnapshotCanBeSaved(*Ctx, *Pp, *Parse, index)) return;
    if (Ctx->Files.size() != FilesCounted) {  // a fresh check's files are read once each
      FilesCounted = Ctx->Files.size();
      HeaderBytes = 0;
      for (size_t i = 1; i < FilesCounted; ++i) {
        if (Ctx->Files[i]->Contents) HeaderBytes += Ctx->Files[i]->Contents->Text.size();
      }
    }
    if (HeaderBytes < Place->WorthBytes || HeaderBytes < 2 * SavedAt) return;
    const std::string state = SaveSnapshot(*Key, *Ctx, *Pp, *Parse, index);
    if (state.empty() || !Place->Replace(*Path, state)) {
      Stop();
      return;
    }
    Result->SnapshotSaved = true;
    SavedAt = HeaderBytes;
    PruneSnapshots(*Place);
  }
};

// The records of one check.
struct Check {
  std::unique_ptr<Context> Ctx;
  std::unique_ptr<Preprocessor> Pp;
  std::unique_ptr<Parser> Parse;
  std::unique_ptr<SavedNames> Saved;  // of a restored state
};

Check FreshCheck(const CheckSettings& settings) {
  Check check;
  check.Ctx = std::make_unique<Context>();
  check.Pp = std::make_unique<Preprocessor>();
  check.Ctx->WarnUnused = settings.WarnUnused;
  check.Ctx->StrictWarnings = settings.StrictWarnings;
  check.Ctx->ProcessEndsAfter = settings.ProcessEndsAfter;
  return check;
}

// Puts the check, whose source is open, at the place in the source where the
// state was saved, from that state; false when there is none for this source as it
// stands (the check may then hold part of the state).
bool Restore(const CheckSettings& settings, const std::string& key, const std::string& statePath, Check& check) {
  std::string bytes;
  if (check.Pp->Setup.Read(statePath, bytes) != ReadStatus::Ok) return false;
  check.Parse = std::make_unique<Parser>();
  check.Parse->Pp = check.Pp.get();
  check.Parse->Ctx = check.Ctx.get();
  check.Saved = std::make_unique<SavedNames>();
  return RestoreSnapshot(std::move(bytes), key, settings.Snapshots.Stamp, *check.Ctx, *check.Pp, *check.Parse,
                         *check.Saved);
}

}  // namespace

CheckResult CheckSource(const CheckSettings& settings,
                        const std::function<ReadStatus(const std::string& path, std::string& bytes)>& read) {
  PreprocessorSetup setup;
  setup.SourcePath = settings.SourcePath;
  setup.Defines = settings.Defines;
  setup.SearchFolders = settings.IncludeFolders;
  setup.SearchFolders.insert(setup.SearchFolders.end(), settings.SystemFolders.begin(), settings.SystemFolders.end());
  setup.SystemFolders = settings.SystemFolders;
  setup.Read = read;
  setup.ExpansionLimit = settings.ExpansionLimit;

  const SnapshotPlace& place = settings.Snapshots;
  const bool snapshots = !place.Folder.empty() && place.Stamp && place.Replace;
  const std::string key = snapshots ? SnapshotKey(settings) : std::string();
  if (snapshots) setup.Stamp = place.Stamp;

  CheckResult result;
  Check check = FreshCheck(settings);
  ReadStatus status = OpenSource(*check.Pp, *check.Ctx, setup);
  const std::string statePath =
      snapshots ? SnapshotPath(place.Folder, key, *check.Ctx->Files[0]->Contents) : std::string();
  if (snapshots && status == ReadStatus::Ok) {
    result.FromSnapshot = Restore(settings, key, statePath, check);
    if (result.FromSnapshot) {
      check.Pp->Setup.Stamp = nullptr;  // nothing more is saved
    } else if (check.Parse) {  // a state was read but not used: start afresh
      check = FreshCheck(settings);
      status = OpenSource(*check.Pp, *check.Ctx, setup);
    }
  }
  if (!result.FromSnapshot) {
    BeginSource(*check.Pp, status);
    check.Parse = StartParser(*check.Pp, *check.Ctx);
    if (snapshots) {
      auto saving = std::make_shared<Saving>();
      *saving = {&place, &key, &statePath, &result, check.Ctx.get(), check.Pp.get(), check.Parse.get()};
      check.Pp->WatchSourceCode = true;
      // The parser asks for the token with nothing read ahead, to begin a
      // declaration ...
      check.Pp->AtSourceCode = [saving](size_t index) {
        if (saving->Parse->BetweenDeclarations) saving->Try(index);
      };
      // ... or it read just that token ahead while finishing the last one.
      check.Parse->AtDeclaration = [saving]() {
        const Preprocessor& pp = *saving->Pp;
        if (pp.WatchSourceCode && pp.Frames.size() == 1 && saving->Parse->Ahead.Size() == 1) {
          saving->Try(pp.Frames[0].Pos - 1);
        }
      };
    }
  }
  ParseRest(*check.Parse, result.Object);

  const size_t slash = settings.SourcePath.find_last_of("\\/");
  result.Object.Source = slash == std::string::npos ? settings.SourcePath : settings.SourcePath.substr(slash + 1);
  result.Messages = std::move(check.Ctx->Messages.Messages);
  result.Errors = check.Ctx->Messages.Errors;
  if (settings.ProcessEndsAfter) {
    // Left to the system, which reclaims them when the program exits.
    (void)check.Parse.release();
    (void)check.Ctx.release();
    (void)check.Pp.release();
    (void)check.Saved.release();
  }
  return result;
}

}  // namespace Lcc
