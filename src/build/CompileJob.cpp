// The decisions of a Compile.
#include "build/CompileJob.h"

#include <algorithm>

#include "build/BuildNames.h"
#include "build/ErrorFile.h"

namespace CompileJob {

std::vector<std::string> LibrarySources(std::string_view documentPath, const BuildOptions& options) {
  std::vector<std::string> sources = {std::string(documentPath)};
  const int32_t files = UsedFileCount(options);
  for (int32_t i = 0; i < files; ++i) sources.push_back(BuildNames::ResolveOptionPath(options.Files[i], documentPath));
  return sources;
}

void Begin(BuildJobRecord& job, std::string_view documentPath, const BuildOptions& options) {
  job.DocumentPath = std::string(documentPath);
  job.Options = options;
  // Resetting the count empties the list; older names stay in the array beyond it. The error file
  // recorded next thus becomes TempFiles[0], the entry StartCompile deletes before the first tool
  // runs.
  job.TempFileCount = 0;
  RecordTempFile(job, ErrorFile::FileName);

  // At most MaxOptionFiles + 1 sources, far below the list's capacity.
  const std::vector<std::string> sources = LibrarySources(documentPath, options);
  job.SourceCount = static_cast<int>(sources.size());
  // Entries past SourceCount may still hold an earlier build's paths, so readers must stop at the
  // count.
  std::copy(sources.begin(), sources.end(), job.Sources.begin());
  job.LibraryName = BuildNames::LibraryName(options.DescFile);
  job.CurrentSource = 1;
  job.Stage = 1;
}

std::string Refusal(const BuildJobRecord& job, std::string_view tempPath, std::string_view userLibPath) {
  const std::string& desc = job.Options.DescFile;
  if (!BuildNames::NamesAFile(DescCopyName(job))) {
    return "The .Desc file '" + desc + "' does not name a file. - Compilation aborted!";
  }
  // The library is the archive's name less its extension, in UserLibPath.
  const std::string library = BuildNames::ExpectedLibraryFile("", job.LibraryName);
  // The empty folder above leaves the bare name to test. For example, ".desc" gives the archive
  // ".lib", which less four characters is empty and is refused here; "MyLib.desc" ends as "MyLib"
  // and passes.
  if (!BuildNames::NamesAFile(library)) {
    return "The .Desc file '" + desc + "' gives no usable library name. - Compilation aborted!";
  }
  if (tempPath.find('"') != std::string_view::npos) {
    return "The temp directory '" + std::string(tempPath) +
           "' contains a double quote, which LibraryMaker.exe cannot be given. Please choose another one in the "
           "Preferences. - Compilation aborted!";
  }
  if (userLibPath.find('"') != std::string_view::npos) {
    return "The UserLibraries directory '" + std::string(userLibPath) +
           "' contains a double quote, which LibraryMaker.exe cannot be given. Please choose another one in the "
           "Preferences. - Compilation aborted!";
  }
  return {};
}

// Duplicates are kept: the archive's name is recorded in stage 2 and again in stage 3, which is
// harmless because deleting a missing file is no error.
void RecordTempFile(BuildJobRecord& job, std::string_view name) {
  if (job.TempFileCount < 0 || job.TempFileCount >= BuildListCapacity) return;
  job.TempFiles[static_cast<size_t>(job.TempFileCount++)] = std::string(name);
}

const std::string& CurrentSourcePath(const BuildJobRecord& job) {
  static const std::string none;
  // CurrentSource counts from 1, so with three sources 1 to 3 are valid and map to indexes 0 to 2.
  // The fallback is static because a reference to it is returned.
  if (job.CurrentSource < 1 || job.CurrentSource > job.SourceCount) return none;
  return job.Sources[static_cast<size_t>(job.CurrentSource) - 1];
}

std::string StageOutput(const BuildJobRecord& job) {
  switch (job.Stage) {
    case 1:
      return BuildNames::ObjectName(CurrentSourcePath(job));
    case 2:
      return job.LibraryName;
    default:
      return {};
  }
}

std::string DescFilePath(const BuildJobRecord& job) {
  return BuildNames::ResolveOptionPath(job.Options.DescFile, job.DocumentPath);
}

std::string DescCopyName(const BuildJobRecord& job) { return BuildNames::FilePart(DescFilePath(job)); }

Step AfterTool(const BuildJobRecord& job, bool outputProduced) {
  switch (job.Stage) {
    case 1:
      if (!outputProduced) return Step::SourceFailed;
      // With three sources, the first two ends ask for the next source and the third for the
      // librarian. The job is only read here; AdvanceCompile moves CurrentSource on.
      return job.CurrentSource < job.SourceCount ? Step::CompileNextSource : Step::RunLibrarian;
    case 2:
      return outputProduced ? Step::RunLibraryMaker : Step::LibrarianFailed;
    default:
      return outputProduced ? Step::Succeeded : Step::LibraryMakerFailed;
  }
}

bool WrittenSince(const FileStamp& before, const FileStamp& after) {
  // Any difference in time or size counts, even an earlier time. A file that has vanished since
  // does not count.
  return after.Exists && !(before == after);
}

}  // namespace CompileJob
