// LibraryMaker: turns the .desc file and the archive in a folder into a user
// library, and lists what a built library holds.
//
// Making (<source folder> /TO <target folder> /ALL [/COMPRESSED]):
//   1. the source folder holds exactly one file whose name ends in ".desc";
//   2. the archive beside it is named after it as Zelvora names it: the
//      .desc file name without its last four characters, plus "lib"
//      (KvString.desc gives KvString.lib);
//   3. the description is read (DescFile.h), the archive's members are read
//      as object files, and both are checked together (LibraryCheck.h);
//   4. the library goes to the target folder under the archive's name
//      without its last four characters (KvString), written atomically.
// On any failure no library is left under that name (one of an earlier run
// is removed, so it cannot pass for this run's result), and the reasons, one
// per line, go to "KorvalLibrariesMaker.log" in the program's own folder. A
// successful run removes that log.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "librarymaker/MakerCommandLine.h"
#include "librarymaker/UserLibrary.h"

namespace LibraryMaker {

inline constexpr std::string_view LogName = "KorvalLibrariesMaker.log";
inline constexpr size_t ArchiveSizeLimit = 256u << 20;  // bytes
inline constexpr size_t ProblemLimit = 50;              // lines in the log

// The archive name for a .desc file name, and the library name for an
// archive name: each drops the last four characters (all of a shorter
// name); the archive name then gets "lib".
std::string ArchiveNameFor(std::string_view descName);
std::string LibraryNameFor(std::string_view archiveName);

// Makes the library the request asks for. True on success, with the path
// written; otherwise `problems` holds the reasons.
bool Make(const MakerCommandLine::Request& request, std::string& libraryPath, std::vector<std::string>& problems);

// What a user sees of a library: name, version, description, storage,
// the functions offered and each object with what it defines.
std::string Listing(const UserLibrary::Contents& contents, bool compressed, size_t fileSize);

// The whole program: parameters from the raw command line, the log in
// programFolder. Returns the exit code (0 on success, 1 otherwise); reports
// go to `out` and `err`.
int Main(std::string_view rawCommandLine, std::string_view programFolder, std::string& out, std::string& err);

}  // namespace LibraryMaker
