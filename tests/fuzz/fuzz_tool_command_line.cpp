// Random build options through the tools' command lines: every piece that
// comes from the options or a file name reaches its tool as exactly one
// argument, split by the Windows rules; a file argument never reads as an
// option; no derived name leaves the folder it is joined to; and a build
// that is not refused gives LibraryMaker.exe its line in its fixed form.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "../support/WindowsArguments.h"
#include "build/BuildNames.h"
#include "build/CompileJob.h"
#include "build/ToolCommandLine.h"

namespace {

using Args = std::vector<std::string>;

void Check(bool condition) {
  if (!condition) std::abort();
}

// The checks that hold for every line: no undocumented quote runs.
Args SplitLine(const std::string& line) {
  Check(!WindowsArguments::HasQuoteRun(line));
  return WindowsArguments::Split(line);
}

void CheckFileArgument(const std::string& argument, const std::string& name) {
  const bool optionLike = name[0] == '-' || name[0] == '/' || name[0] == '@';
  Check(argument == (optionLike ? ".\\" + name : name));
}

bool HasSeparator(const std::string& name) { return name.find_first_of("\\/") != std::string::npos; }

}  // namespace

// Input: fields separated by line feeds: the document's path, the symbol,
// two further source files, the .desc file, TempPath, UserLibPath; a field
// that is missing is empty.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> fields;
  size_t position = 0;
  while (fields.size() < 7) {
    const size_t end = input.find('\n', position);
    fields.emplace_back(input.substr(position, end == std::string_view::npos ? std::string_view::npos : end - position));
    if (end == std::string_view::npos) break;
    position = end + 1;
  }
  fields.resize(7);
  const std::string& document = fields[0];
  const std::string& tempPath = fields[5];
  const std::string& userLibPath = fields[6];

  BuildOptions options;
  options.Define = fields[1];
  options.FileCount = 2;
  options.Files[0] = fields[2];
  options.Files[1] = fields[3];
  options.DescFile = fields[4];
  options.Compress = size % 2;
  BuildJobRecord job;
  CompileJob::Begin(job, document, options);
  const std::string errorOut = "-errout=" + tempPath + "~ld_errors.txt";
  Args start = {"-c"};
  if (!options.Define.empty()) start.push_back("-D" + options.Define);
  start.insert(start.end(), {"-o", "-unused"});

  // Check Syntax of the document.
  const Args check = SplitLine(ToolCommandLine::LccCheck(options.Define, document, tempPath));
  const std::string documentName = BuildNames::FilePart(document);
  const size_t checkCount = start.size() + 1 + (documentName.empty() ? 0 : 1) + 1;
  Check(check.size() == checkCount);
  Check(Args(check.begin(), check.begin() + static_cast<std::ptrdiff_t>(start.size())) == start);
  Check(check[start.size()] == "-check");
  if (!documentName.empty()) CheckFileArgument(check[start.size() + 1], documentName);
  Check(check.back() == errorOut);

  // Each source of the Compile, and the archive of their objects.
  for (int i = 0; i < job.SourceCount; ++i) {
    const std::string& source = job.Sources[static_cast<size_t>(i)];
    const std::string name = BuildNames::FilePart(source);
    const std::string object = BuildNames::ObjectName(source);
    Check(!HasSeparator(name) && !HasSeparator(object) && BuildNames::NamesAFile(object));
    const Args compile = SplitLine(ToolCommandLine::LccCompile(options.Define, source, tempPath));
    Check(compile.size() == start.size() + (name.empty() ? 0 : 1) + 2);
    Check(Args(compile.begin(), compile.begin() + static_cast<std::ptrdiff_t>(start.size())) == start);
    if (!name.empty()) CheckFileArgument(compile[start.size()], name);
    Check(compile[compile.size() - 2] == "-Fo" + tempPath + object);
    Check(compile.back() == errorOut);
  }
  const Args archive = SplitLine(ToolCommandLine::LccLib(
      job.LibraryName, std::span<const std::string>(job.Sources.data(), static_cast<size_t>(job.SourceCount))));
  Check(archive.size() == static_cast<size_t>(job.SourceCount) + 1);
  Check(archive[0] == "/OUT:" + job.LibraryName);
  for (int i = 0; i < job.SourceCount; ++i) {
    CheckFileArgument(archive[static_cast<size_t>(i) + 1], BuildNames::ObjectName(job.Sources[static_cast<size_t>(i)]));
  }

  // The names joined to TempPath and UserLibPath, and the refusal.
  const std::string library = BuildNames::ExpectedLibraryFile("", job.LibraryName);
  const std::string descCopy = CompileJob::DescCopyName(job);
  Check(!HasSeparator(job.LibraryName) && !HasSeparator(library) && !HasSeparator(descCopy));
  const bool refused = !CompileJob::Refusal(job, tempPath, userLibPath).empty();
  const bool quoted = tempPath.find('"') != std::string::npos || userLibPath.find('"') != std::string::npos;
  Check(refused == (quoted || !BuildNames::NamesAFile(library) || !BuildNames::NamesAFile(descCopy)));
  if (!refused) {
    Check(ToolCommandLine::LibraryMaker(tempPath, userLibPath, options.Compress) ==
          "\"" + tempPath + "\" /TO \"" + userLibPath + "\" /ALL" + (options.Compress ? " /COMPRESSED" : ""));
  }
  return 0;
}
