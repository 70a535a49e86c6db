// CompileJob: the decisions of a Compile, made on the BuildJob record so that
// they hold apart from Win32: which sources it builds, the names it derives,
// the temporary files it records for deletion, the file each stage's tool
// must leave behind, and what follows when a tool has ended.
//
// A Compile runs Lcc.exe once per source (stage 1), then LccLib.exe (stage
// 2), then LibraryMaker.exe (stage 3). Stages 1 and 2 write into TempPath; the
// file a stage writes there is deleted before its tool starts, so that only
// this build's tool can make it appear. Stage 3 writes the user library into
// UserLibPath, which is never deleted: it counts as produced only when it is
// new or has changed since the stage began (FileStamp).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "build/BuildJob.h"
#include "build/CompilerMessage.h"
#include "buildoptions/BuildOptions.h"

namespace CompileJob {

// The error file is read into at most this many messages during a Compile,
// so that the result line and the empty line before it always find room.
constexpr int32_t ErrorFileCapacity = MaxCompilerMessages - 2;

// The library's sources: the document itself, then its further files, each
// resolved against the document's folder.
std::vector<std::string> LibrarySources(std::string_view documentPath, const BuildOptions& options);

// Fills the job for a Compile of the document at documentPath: Sources holds
// the document, then its further files resolved against its folder;
// LibraryName comes from the .desc file; TempFiles holds only the error file;
// CurrentSource is 1 and Stage 1. The path and options are kept in the job.
void Begin(BuildJobRecord& job, std::string_view documentPath, const BuildOptions& options);

// Why the Compile the job was begun for cannot be run, or "" when it can.
// Checked before any tool starts: the .desc file must name a file, so must
// the library named after it, and the folders given to LibraryMaker.exe
// (which reads its raw command line) must hold no double quote.
std::string Refusal(const BuildJobRecord& job, std::string_view tempPath, std::string_view userLibPath);

// Appends a file name (relative to TempPath) to TempFiles; a full list keeps
// the names it has.
void RecordTempFile(BuildJobRecord& job, std::string_view name);

// The path of the source that stage 1 compiles now.
const std::string& CurrentSourcePath(const BuildJobRecord& job);

// The file (relative to TempPath) that the tool of the current stage writes:
// the object of the current source in stage 1, the archive in stage 2, none
// (empty) in stage 3.
std::string StageOutput(const BuildJobRecord& job);

// The .desc file resolved against the document's folder, and the name of its
// copy in TempPath.
std::string DescFilePath(const BuildJobRecord& job);
std::string DescCopyName(const BuildJobRecord& job);

enum class Step {
  CompileNextSource,   // start Lcc.exe on the next source
  RunLibrarian,        // every source compiled: start LccLib.exe
  RunLibraryMaker,     // archive written: copy the .desc file, start LibraryMaker.exe
  Succeeded,           // the user library was written
  SourceFailed,        // the object of the current source is missing
  LibrarianFailed,     // the archive is missing
  LibraryMakerFailed,  // no new user library
};

// What follows the end of the current stage's tool, given whether it left
// its output behind.
Step AfterTool(const BuildJobRecord& job, bool outputProduced);

// A file as noted before stage 3 and looked at again after it.
struct FileStamp {
  bool Exists = false;
  uint64_t LastWrite = 0;  // FILETIME ticks
  uint64_t Size = 0;

  bool operator==(const FileStamp&) const = default;
};

// True when the file is there now and was not before, or has changed since:
// only such a file was written by the tool that ran in between.
bool WrittenSince(const FileStamp& before, const FileStamp& after);

}  // namespace CompileJob
