// LccLib: the librarian. Given /OUT:<archive> and object names, it checks
// that every object is an object file of ours and writes a standard ar
// archive of them, each under its file name, in the given order.
//
// Everything happens in one folder (the working directory of LccLib.exe):
// the archive and the objects are plain file names, and a name that begins
// with "-" or "/" may be written ".\name" so it is not taken for an option.
// A failure writes no archive and removes one of that name left by an
// earlier run, so a stale archive never passes for this run's result.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace LccLib {

inline constexpr size_t ObjectSizeLimit = 16u << 20;    // bytes per object file
inline constexpr size_t ArchiveSizeLimit = 256u << 20;  // bytes of all objects together

struct Request {
  std::string OutName;               // the archive's file name
  std::vector<std::string> Objects;  // the objects' file names, ".\" removed
};

// Reads the arguments (already split by the Windows rules). Options are
// case-blind ("/out:" works too). On failure returns false with the reasons,
// one per line, in `errors`.
bool ParseArguments(const std::vector<std::string>& arguments, Request& request, std::vector<std::string>& errors);

// Runs the librarian in `folder` ("" for the working directory). Returns
// true when the archive was written; otherwise `errors` holds the reasons.
bool Run(std::string_view folder, const std::vector<std::string>& arguments, std::vector<std::string>& errors);

// The whole program: the raw command line in, the exit code out (0 when the
// archive was written, 1 otherwise); what it reports goes to `out` (the
// summary) and `err` (the errors, each line "LccLib: " + reason).
int Main(std::string_view rawCommandLine, std::string& out, std::string& err);

}  // namespace LccLib
