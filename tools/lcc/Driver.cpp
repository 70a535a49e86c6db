// Running one check from the command line's options.
#include "lcc/Driver.h"

#include "lcc/Checker.h"
#include "lcc/CommandLine.h"
#include "lcc/Diagnostics.h"

namespace Lcc {

// Carries out one run: parse the options, remove the old object, check the source, write the new
// object, then deliver the messages. Messages from the command line and from the check gather in
// one result, whose error count decides both whether the object is written and the exit code.
// Delivery has to come last, so that a failure to write the object is still listed.
int RunLcc(const std::vector<std::string>& args, const FileLayer& files, const std::string& systemFolder,
           bool processEnds, const SnapshotPlace& snapshots) {
  const Options options = ParseOptions(args);
  // An object left by an earlier run must not stand for this one.
  if (!options.ObjectPath.empty()) files.Remove(options.ObjectPath);

  CheckResult result;
  const std::string name = DisplayName(options.Source);
  auto add = [&](Severity kind, std::string text) {
    result.Messages.push_back({kind, name, 1, std::move(text)});
    if (kind == Severity::Error) ++result.Errors;
  };
  // A missing option value counts as an error: the source is still checked, but no object is
  // written.
  for (const std::string& problem : options.Problems) add(Severity::Error, problem);
  for (const std::string& unknown : options.Unknown) add(Severity::Warning, "unknown option " + Quote(unknown) + " ignored");
  for (const std::string& ignored : options.Ignored) add(Severity::Warning, "argument " + Quote(ignored) + " ignored");
  if (options.Source.empty()) {
    add(Severity::Error, "no source file was named on the command line");
  } else {
    CheckSettings settings;
    settings.SourcePath = options.Source;
    settings.Defines = options.Defines;
    for (std::string folder : options.IncludeFolders) {
      // The added separator follows the folder's own style: inc/sys becomes inc/sys/, while inc,
      // which has no slash, gets a backslash.
      if (folder.back() != '\\' && folder.back() != '/') folder += folder.find('/') != std::string::npos ? '/' : '\\';
      settings.IncludeFolders.push_back(std::move(folder));
    }
    if (!systemFolder.empty()) settings.SystemFolders.push_back(systemFolder);
    settings.WarnUnused = options.WarnUnused;
    settings.StrictWarnings = options.StrictWarnings;
    settings.ProcessEndsAfter = processEnds;
    settings.Snapshots = snapshots;
    // Only operations the caller left empty are filled in, so a caller can supply its own for
    // snapshots.
    if (!settings.Snapshots.Stamp) settings.Snapshots.Stamp = files.Stamp;
    if (!settings.Snapshots.Replace) settings.Snapshots.Replace = files.Replace;
    if (!settings.Snapshots.List) settings.Snapshots.List = files.List;
    if (!settings.Snapshots.Remove) settings.Snapshots.Remove = files.Remove;
    CheckResult check = CheckSource(settings, files.Read);
    // Appended rather than assigned, to keep the command line's messages and their errors.
    result.Messages.insert(result.Messages.end(), check.Messages.begin(), check.Messages.end());
    result.Errors += check.Errors;
    result.Object = std::move(check.Object);
  }

  if (!options.ObjectPath.empty() && result.Errors == 0 &&
      // All or nothing, so a run that is stopped half-way leaves no partial object.
      !files.WriteAtomically(options.ObjectPath, ObjectFile::Write(result.Object))) {
    add(Severity::Error, "cannot write the object file " + Quote(options.ObjectPath));
  }

  std::string text;
  for (const Diagnostic& d : result.Messages) text += FormatLine(d) + "\r\n";
  if (options.ErrorPath.empty()) {
    files.Print(text);
  } else if (!text.empty() && !files.Append(options.ErrorPath, text)) {
    // An unwritable error file takes precedence over the result of the check, as its messages did
    // not arrive.
    return 2;
  } else if (text.empty()) {
    // Appending nothing still creates the file, so its presence says the tool ran.
    if (!files.Append(options.ErrorPath, "")) return 2;
  }
  // Warnings alone still give 0.
  return result.Errors > 0 ? 1 : 0;
}

}  // namespace Lcc
