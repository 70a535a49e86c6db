// The library maker's logic.
#include "librarymaker/LibraryMaker.h"

#include <algorithm>

#include "common/ArArchive.h"
#include "common/CommandLine.h"
#include "common/FileNames.h"
#include "common/ObjectFile.h"
#include "common/ToolFiles.h"
#include "librarymaker/DescFile.h"
#include "librarymaker/LibraryCheck.h"

namespace LibraryMaker {

namespace {

// Runs the two jobs of the program, building a user library from a folder and listing a finished
// one. The parsed request decides which: a listing reads one file and prints its contents, while a
// build finds the .desc file, derives the archive and library names from it, reads and
// cross-checks both inputs and writes the result only if nothing was found wrong. Build steps
// append to a shared problem list instead of stopping at the first fault, so one run can report
// several. That list ends up both in the log file and on the error output.
constexpr std::string_view DescExtension = ".desc";

// The size test keeps the subtraction from wrapping around: a name of four characters or fewer
// gives an empty string.
std::string WithoutLastFour(std::string_view name) {
  return std::string(name.substr(0, name.size() > 4 ? name.size() - 4 : 0));
}

// The name must be longer than the extension. A file called just ".desc" is passed over, since the
// names derived from it would be ".lib" for the archive and an empty one for the library.
bool IsDescName(std::string_view name) {
  return name.size() > DescExtension.size() &&
         FileNames::SameName(name.substr(name.size() - DescExtension.size()), DescExtension);
}

// Finds the one .desc file of the folder.
bool FindDesc(const std::string& folder, std::string& descName, std::vector<std::string>& problems) {
  std::vector<std::string> names, found;
  if (!ToolFiles::ListFiles(folder, names)) {
    problems.push_back("cannot list the files of '" + folder + "'");
    return false;
  }
  for (const std::string& name : names) {
    if (IsDescName(name)) found.push_back(name);
  }
  // descName is set only when there is exactly one match. With none or several the caller gets
  // false and a line that says which case it was.
  if (found.size() == 1) {
    descName = found.front();
    return true;
  }
  if (found.empty()) {
    problems.push_back("no .desc file in '" + folder + "'");
  } else {
    std::string list;
    for (const std::string& name : found) list += (list.empty() ? "" : ", ") + name;
    problems.push_back("more than one .desc file in '" + folder + "': " + list);
  }
  return false;
}

// Reads the archive's members as object files.
bool ReadObjects(const std::string& path, const std::string& archiveName, std::vector<ArArchive::Member>& members,
                 std::vector<LibraryCheck::Object>& objects, std::vector<std::string>& problems) {
  std::string bytes, error;
  if (!ToolFiles::Read(path, ArchiveSizeLimit, bytes, error)) {
    problems.push_back(error);
    return false;
  }
  if (!ArArchive::Read(bytes, members, error)) {
    problems.push_back(archiveName + ": " + error);
    return false;
  }
  // A member that cannot be read does not end the loop, so each bad member gets its own line. The
  // false result then keeps Make from checking an incomplete set of objects, which would report
  // functions as undefined merely because their object was skipped.
  bool allObjects = true;
  for (const ArArchive::Member& member : members) {
    LibraryCheck::Object object{member.Name, {}};
    if (!ObjectFile::Read(member.Data, object.Record, error)) {
      problems.push_back("member '" + member.Name + "' of " + archiveName +
                         " is not an object file of Lcc.exe: " + error);
      allObjects = false;
      continue;
    }
    objects.push_back(std::move(object));
  }
  return allObjects;
}

std::string JoinNames(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
  return list;
}

std::string PadRight(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

}  // namespace

// Dropping four characters from KvString.desc leaves "KvString.", dot included, so adding "lib"
// gives KvString.lib. LibraryNameFor then drops ".lib" and gives KvString.
std::string ArchiveNameFor(std::string_view descName) { return WithoutLastFour(descName) + "lib"; }

std::string LibraryNameFor(std::string_view archiveName) { return WithoutLastFour(archiveName); }

// Success means that no step added a line to problems and the file was written. The members are
// read once and used twice: parsed into objects for the check, and as raw members for the library
// itself.
bool Make(const MakerCommandLine::Request& request, std::string& libraryPath, std::vector<std::string>& problems) {
  libraryPath.clear();
  // The caller's list may already hold entries, so failure is judged by whether it has grown, not
  // by whether it is empty.
  const size_t problemsBefore = problems.size();
  const std::string& source = request.SourceFolder;
  const std::string& target = request.TargetFolder;
  if (!ToolFiles::IsFolder(source)) problems.push_back("the source folder '" + source + "' does not exist");
  if (!ToolFiles::IsFolder(target)) problems.push_back("the target folder '" + target + "' does not exist");
  std::string descName;
  // Both folders are tested before this return, so two missing folders are reported together.
  // FindDesc runs only when both exist.
  if (problems.size() != problemsBefore || !FindDesc(source, descName, problems)) return false;

  const std::string archiveName = ArchiveNameFor(descName);
  const std::string libraryName = LibraryNameFor(archiveName);
  // An unusable name leaves path empty, and that path never reaches the write: Check reports the
  // same name problem, and if Check is not run, an earlier step has already added a line.
  const bool nameUsable = FileNames::PlainNameProblem(libraryName).empty();
  const std::string path = nameUsable ? ToolFiles::Join(target, libraryName) : std::string();

  std::string descBytes, error;
  DescFile::Description description;
  bool descRead = false;
  if (!ToolFiles::Read(ToolFiles::Join(source, descName), DescFile::SizeLimit, descBytes, error)) {
    problems.push_back(error);
  } else {
    std::vector<std::string> descProblems;
    descRead = DescFile::Read(descBytes, description, descProblems);
    for (const std::string& problem : descProblems) problems.push_back(descName + ", " + problem);
  }
  std::vector<ArArchive::Member> members;
  std::vector<LibraryCheck::Object> objects;
  // Runs even when the description was refused, so faults in both inputs show up in one run.
  const bool objectsRead = ReadObjects(ToolFiles::Join(source, archiveName), archiveName, members, objects, problems);
  // The two are compared only when both were read whole; otherwise the
  // comparison would only repeat the problems above in other words.
  if (descRead && objectsRead) LibraryCheck::Check(description, descName, libraryName, objects, problems);

  if (problems.size() == problemsBefore) {
    std::string bytes;
    // The library stores the description as DescFile::Write forms it, not the bytes of the source
    // file, so comments and spacing are not carried over. members is moved from here and must not
    // be used afterwards.
    const UserLibrary::Contents contents{descName, DescFile::Write(description), std::move(members)};
    if (!UserLibrary::Write(contents, request.Compressed, bytes)) {
      problems.push_back("not enough memory to compress the library");
    } else if (!ToolFiles::WriteAtomically(path, bytes, error)) {
      problems.push_back(error);
    } else {
      // Set only after the write has succeeded. On every failure it keeps the empty value given at
      // the start.
      libraryPath = path;
      return true;
    }
  }
  // A library of an earlier build stays as it is: a failed build must not
  // cost the user the last good one.
  return false;
}

// Damage does not stop the listing: a bad description adds a warning line and an unreadable object
// shows its error, while the rest is still printed.
std::string Listing(const UserLibrary::Contents& contents, bool compressed, size_t fileSize) {
  DescFile::Description description;
  std::vector<std::string> problems;
  const bool wellFormed = DescFile::Read(contents.Description, description, problems);
  std::string out;
  out += "Library:     " + description.Library + "\n";
  out += "Version:     " + description.Version + "\n";
  if (!description.Text.empty()) out += "Description: " + description.Text + "\n";
  out += "Stored:      " + std::to_string(fileSize) + " bytes" + (compressed ? ", compressed with zlib" : "") + "\n";
  // front() relies on DescFile::Read giving at least one problem whenever it returns false.
  if (!wellFormed) out += "Warning:     the stored description is damaged: " + problems.front() + "\n";
  out += "Functions:   " + std::to_string(description.Functions.size()) + "\n";
  size_t width = 0;
  // The longest name sets the help column. With KvStr_Reverse (13 characters) and KvStr_Length
  // (12), names are padded to 15, so the help texts line up two blanks after the longer one.
  for (const DescFile::Function& function : description.Functions) width = std::max(width, function.Name.size());
  for (const DescFile::Function& function : description.Functions) {
    std::string line =
        "  " + (function.Help.empty() ? function.Name : PadRight(function.Name, width + 2) + function.Help);
    out += line + "\n";
  }
  out += "Objects:     " + std::to_string(contents.Objects.size()) + "\n";
  for (const ArArchive::Member& member : contents.Objects) {
    ObjectFile::Record record;
    std::string error;
    if (!ObjectFile::Read(member.Data, record, error)) {
      out += "  " + member.Name + ": " + error + "\n";
      continue;
    }
    out += "  " + member.Name + " (from " + record.Source + ")";
    if (!record.Functions.empty()) out += ", functions: " + JoinNames(record.Functions);
    if (!record.Data.empty()) out += ", data: " + JoinNames(record.Data);
    out += "\n";
  }
  return out;
}

int Main(std::string_view rawCommandLine, std::string_view programFolder, std::string& out, std::string& err) {
  MakerCommandLine::Request request;
  std::string error;
  // The result is not tested at once, because request.List also counts after a failed parse: a
  // /LIST with a missing file name is answered as a listing error and leaves the build log alone.
  const bool parsed = MakerCommandLine::Parse(CommandLine::Parameters(rawCommandLine), request, error);
  if (request.List) {
    std::string bytes;
    UserLibrary::Contents contents;
    bool compressed = false;
    // After a failed parse the file is not read, so error still holds the parser's message.
    if (!parsed ||
        !ToolFiles::Read(request.ListFile, UserLibrary::HeaderSize + UserLibrary::PayloadLimit, bytes, error)) {
      err += "LibraryMaker: " + error + "\n";
      return 1;
    }
    if (!UserLibrary::Read(bytes, contents, compressed, error)) {
      err += "LibraryMaker: '" + request.ListFile + "': " + error + "\n";
      return 1;
    }
    out += Listing(contents, compressed, bytes.size());
    return 0;
  }

  const std::string logPath = ToolFiles::Join(programFolder, LogName);
  std::vector<std::string> problems;
  std::string libraryPath;
  if (!parsed) {
    problems.push_back(error);
  } else if (Make(request, libraryPath, problems)) {
    // A log left by an earlier failed build would otherwise suggest that this one had failed too.
    ToolFiles::Remove(logPath);
    out += "LibraryMaker: wrote " + libraryPath + "\n";
    return 0;
  }
  // The surplus is counted before the list is cut: 53 problems become the first 50 and a line
  // saying "... and 3 more problems".
  if (problems.size() > ProblemLimit) {
    const size_t more = problems.size() - ProblemLimit;
    problems.resize(ProblemLimit);
    problems.push_back("... and " + std::to_string(more) + " more problems");
  }
  std::string log;
  for (const std::string& problem : problems) {
    log += problem + "\r\n";
    err += "LibraryMaker: " + problem + "\n";
  }
  // problems has its own copy of any earlier message, so error can be reused here. A log that
  // cannot be written adds a line to err, and the exit code is 1 either way.
  if (!ToolFiles::WriteAtomically(logPath, log, error)) err += "LibraryMaker: cannot write the log: " + error + "\n";
  return 1;
}

}  // namespace LibraryMaker
