// The librarian's logic.
#include "lcclib/LccLib.h"

#include "common/ArArchive.h"
#include "common/CommandLine.h"
#include "common/FileNames.h"
#include "common/ObjectFile.h"
#include "common/ToolFiles.h"

namespace LccLib {

namespace {

// Turns a command line into a request, reads and checks the named objects, and writes them as one
// archive. Main splits the raw text and calls Run, which has ParseArguments fill the request
// before it touches a file. Problems collect in one shared list, so a single run can report
// several of them. An empty list is the condition for writing; every other way past the name check
// leads to the removal of an old archive.
bool StartsWithCaseBlind(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && FileNames::SameName(text.substr(0, prefix.size()), prefix);
}

// A name the user wrote as .\name (or ./name) to keep a leading "-" or "/"
// from reading as an option stands for name.
std::string_view WithoutDotPrefix(std::string_view name) {
  // Only one prefix is removed, so ".\-x.o" becomes "-x.o"; a bare ".\" is left whole for the name
  // check to judge.
  if (name.size() > 2 && name[0] == '.' && (name[1] == '\\' || name[1] == '/')) name.remove_prefix(2);
  return name;
}

// PlainNameProblem returns an empty string for a good name, else words that complete the sentence
// "it ...".
bool CheckName(std::string_view what, std::string_view name, std::vector<std::string>& errors) {
  const std::string problem = FileNames::PlainNameProblem(name);
  if (problem.empty()) return true;
  errors.push_back(std::string(what) + " '" + std::string(name) + "' is not a plain file name: it " + problem);
  return false;
}

}  // namespace

// Success is judged by the errors added here, not by those already in the list. The request is
// filled in even on failure, because Run still needs the archive name.
bool ParseArguments(const std::vector<std::string>& arguments, Request& request, std::vector<std::string>& errors) {
  request = {};
  const size_t errorsBefore = errors.size();
  bool outSeen = false;
  for (const std::string& argument : arguments) {
    if (StartsWithCaseBlind(argument, "/OUT:")) {
      if (outSeen) {
        errors.push_back("/OUT: is given more than once");
        continue;
      }
      outSeen = true;
      request.OutName = std::string(WithoutDotPrefix(std::string_view(argument).substr(5)));
      // The result is not needed: a bad name stays in OutName, and Run tests it again before
      // building a path.
      CheckName("archive name", request.OutName, errors);
    } else if (!argument.empty() && (argument[0] == '/' || argument[0] == '-')) {
      errors.push_back("unknown option '" + argument + "' (write an object named so as .\\" + argument + ")");
    } else {
      const std::string_view name = WithoutDotPrefix(argument);
      if (!CheckName("object name", name, errors)) continue;
      bool twice = false;
      for (const std::string& earlier : request.Objects) twice = twice || FileNames::SameName(earlier, name);
      if (twice) {
        errors.push_back("object '" + std::string(name) + "' is named more than once");
        continue;
      }
      request.Objects.emplace_back(name);
    }
  }
  if (!outSeen) errors.push_back("no archive named: give /OUT:<name>");
  // Has to wait until all arguments are read, since /OUT: may come after the objects.
  for (const std::string& name : request.Objects) {
    if (FileNames::SameName(name, request.OutName)) {
      errors.push_back("the archive '" + request.OutName + "' would replace the object of that name");
    }
  }
  // Said only when nothing else went wrong; a rejected object name also leaves the list empty, and
  // its own message explains more.
  if (outSeen && request.Objects.empty() && errors.size() == errorsBefore) errors.push_back("no object files given");
  return errors.size() == errorsBefore;
}

// The caller passes an empty error list, because the test before writing looks at the whole list.
bool Run(std::string_view folder, const std::vector<std::string>& arguments, std::vector<std::string>& errors) {
  Request request;
  // A failed parse does not end the run: the objects are still read so their problems are reported
  // too, and the old archive still gets removed.
  const bool parsed = ParseArguments(arguments, request, errors);
  // Without a usable archive name there is nothing to write and nothing that
  // may be removed.
  if (request.OutName.empty() || !FileNames::PlainNameProblem(request.OutName).empty()) return false;
  const std::string archivePath = ToolFiles::Join(folder, request.OutName);

  std::vector<ArArchive::Member> members;
  size_t total = 0;
  for (const std::string& name : request.Objects) {
    std::string bytes, error;
    if (!ToolFiles::Read(ToolFiles::Join(folder, name), ObjectSizeLimit, bytes, error)) {
      errors.push_back(error);
      continue;
    }
    ObjectFile::Record record;
    if (!ObjectFile::Read(bytes, record, error)) {
      errors.push_back("'" + name + "' is not an object file of Lcc.exe: " + error);
      continue;
    }
    // Counted before the bytes are moved into the member below. Going over the limit ends the
    // loop, and the error just added prevents the write.
    total += bytes.size();
    if (total > ArchiveSizeLimit) {
      errors.push_back("the objects together are larger than " + std::to_string(ArchiveSizeLimit) + " bytes");
      break;
    }
    members.push_back({name, std::move(bytes)});
  }

  std::string error;
  // The order matters: the write is tried only after a clean parse and clean reads. If it is not
  // tried, error stays empty and nothing is added for it below.
  if (parsed && errors.empty() && ToolFiles::WriteAtomically(archivePath, ArArchive::Write(members), error)) {
    return true;
  }
  if (!error.empty()) errors.push_back(error);
  // A folder that bears the archive's name is no earlier result, so it is left alone.
  if (ToolFiles::IsFolder(archivePath)) return false;
  if (ToolFiles::Exists(archivePath)) {
    if (ToolFiles::Remove(archivePath)) {
      errors.push_back("removed '" + request.OutName + "' of an earlier run");
    } else {
      errors.push_back("cannot remove '" + request.OutName + "' of an earlier run");
    }
  }
  return false;
}

int Main(std::string_view rawCommandLine, std::string& out, std::string& err) {
  const std::vector<std::string> arguments = CommandLine::SplitArguments(CommandLine::Parameters(rawCommandLine));
  std::vector<std::string> errors;
  if (arguments.empty()) {
    err += "usage: LccLib /OUT:<archive> <object> ...\n";
    return 1;
  }
  if (Run("", arguments, errors)) {
    // A successful run had exactly one /OUT: argument and the rest were objects, so three
    // arguments mean two objects.
    out += "LccLib: wrote " + std::to_string(arguments.size() - 1) + " object(s) to the archive\n";
    return 0;
  }
  for (const std::string& error : errors) err += "LccLib: " + error + "\n";
  return 1;
}

}  // namespace LccLib
