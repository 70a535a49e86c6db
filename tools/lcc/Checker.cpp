// Running the preprocessor and the parser over one source.
#include "lcc/Checker.h"

#include <memory>

#include "lcc/Parser.h"
#include "lcc/Preprocessor.h"

namespace Lcc {

CheckResult CheckSource(const CheckSettings& settings,
                        const std::function<ReadStatus(const std::string& path, std::string& bytes)>& read) {
  auto ownedContext = std::make_unique<Context>();
  auto ownedPreprocessor = std::make_unique<Preprocessor>();
  Context& context = *ownedContext;
  Preprocessor& pp = *ownedPreprocessor;
  context.WarnUnused = settings.WarnUnused;
  context.StrictWarnings = settings.StrictWarnings;
  context.ProcessEndsAfter = settings.ProcessEndsAfter;
  PreprocessorSetup setup;
  setup.SourcePath = settings.SourcePath;
  setup.Defines = settings.Defines;
  setup.SearchFolders = settings.IncludeFolders;
  setup.SearchFolders.insert(setup.SearchFolders.end(), settings.SystemFolders.begin(), settings.SystemFolders.end());
  setup.SystemFolders = settings.SystemFolders;
  setup.Read = read;
  setup.ExpansionLimit = settings.ExpansionLimit;
  StartPreprocessor(pp, context, std::move(setup));
  CheckResult result;
  ParseTranslationUnit(pp, context, result.Object);
  const size_t slash = settings.SourcePath.find_last_of("\\/");
  result.Object.Source = slash == std::string::npos ? settings.SourcePath : settings.SourcePath.substr(slash + 1);
  result.Messages = std::move(context.Messages.Messages);
  result.Errors = context.Messages.Errors;
  if (settings.ProcessEndsAfter) {
    // Left to the system, which reclaims them when the program exits.
    (void)ownedContext.release();
    (void)ownedPreprocessor.release();
  }
  return result;
}

}  // namespace Lcc
