// Running the preprocessor and the parser over one source, from the start or
// from a state saved at its first line of code.
#include "lcc/Checker.h"

#include <memory>

#include "lcc/Parser.h"
#include "lcc/ParserState.h"
#include "lcc/Preprocessor.h"

namespace Lcc {

namespace {

// Everything besides the files that decides what a check does before its
// first line of code, each part with its length so no two settings read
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

uint64_t HeaderBytes(const Context& context) {
  uint64_t bytes = 0;
  for (size_t i = 1; i < context.Files.size(); ++i) {
    if (context.Files[i]->Contents) bytes += context.Files[i]->Contents->Text.size();
  }
  return bytes;
}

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

// Puts the check, whose source is open, at the source's first line of code
// from the state saved there; false when there is none for this source as it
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
      // Once, as the source's first line of code is reached: when the
      // parser waits for it between declarations, at once; when it read
      // that token ahead while finishing a declaration, at the next one.
      Context* context = check.Ctx.get();
      Preprocessor* pp = check.Pp.get();
      Parser* parser = check.Parse.get();
      const auto save = [&result, &key, &statePath, &place, context, pp, parser]() {
        if (pp->FirstCode == Preprocessor::NoFirstCode || HeaderBytes(*context) < place.WorthBytes) return;
        const std::string state = SaveSnapshot(key, *context, *pp, *parser, pp->FirstCode);
        result.SnapshotSaved = !state.empty() && place.Replace(statePath, state);
        if (result.SnapshotSaved) PruneSnapshots(place);
      };
      pp->AtFirstCode = [parser, save]() {
        if (parser->BetweenDeclarations) save();
      };
      parser->AtDeclaration = [&result, pp, save, asked = false]() mutable {
        if (asked || !pp->FirstCodeReached) return;
        asked = true;
        if (!result.SnapshotSaved) save();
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
