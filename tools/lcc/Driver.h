// Driver: what Lcc.exe does with its command line: check the source, append
// the messages to the error file (or print them without -errout), and write
// the object file only when there was no error.
#pragma once

#include <string>
#include <vector>

#include "lcc/FileLayer.h"
#include "lcc/Snapshot.h"

namespace Lcc {

// Exit codes: 0 no error, 1 errors found, 2 the error file could not be written.
// `processEnds`: the program exits right after (Lcc.exe, lcc), so the check's
// structures are left for the system to reclaim instead of being freed.
// `snapshots`: where the check saves and looks for its state between two of
// the source's file-scope declarations (its file operations default to
// `files`').
int RunLcc(const std::vector<std::string>& args, const FileLayer& files, const std::string& systemFolder,
           bool processEnds = false, const SnapshotPlace& snapshots = {});

}  // namespace Lcc
