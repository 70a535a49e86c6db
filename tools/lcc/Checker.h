// Checker: one check of one source file from start to end: preprocessing,
// parsing, and the messages and object record that result.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/ObjectFile.h"
#include "lcc/Diagnostics.h"
#include "lcc/FileLayer.h"
#include "lcc/Snapshot.h"

namespace Lcc {

struct CheckSettings {
  std::string SourcePath;            // as named on the command line
  std::vector<std::string> Defines;  // the texts of -D options
  std::vector<std::string> IncludeFolders;  // searched in order for <...> headers, and for quoted ones
                                            // not beside their includer; each ends with a separator
  std::vector<std::string> SystemFolders;   // searched after them; the headers found in them (the C
                                            // runtime's and Windows') are the system's: their warnings
                                            // are not reported and they add nothing to the object file
  bool WarnUnused = false;           // -unused
  bool StrictWarnings = false;       // -check
  uint64_t ExpansionLimit = 8000000; // tokens that macro expansion may make or copy
  // The program exits right after this check: what the check built (files,
  // tokens, macros, symbols) is not freed piece by piece, since the system
  // takes the whole memory back at once.
  bool ProcessEndsAfter = false;
  // Where the state saved between two of the source's file-scope
  // declarations is kept and looked for (off when its folder is empty).
  SnapshotPlace Snapshots;
};

struct CheckResult {
  std::vector<Diagnostic> Messages;
  int Errors = 0;
  ObjectFile::Record Object;  // meaningful only without errors
  bool FromSnapshot = false;   // the check started from a saved state
  bool SnapshotSaved = false;  // the check saved its state
};

CheckResult CheckSource(const CheckSettings& settings,
                        const std::function<ReadStatus(const std::string& path, std::string& bytes)>& read);

}  // namespace Lcc
