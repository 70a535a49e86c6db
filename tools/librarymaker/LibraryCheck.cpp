// Checking a description against its objects.
#include "librarymaker/LibraryCheck.h"

#include <map>

#include "common/FileNames.h"

namespace LibraryCheck {

namespace {

// Compares a parsed description with the object records of an archive and appends one line per
// problem to the caller's list, without touching earlier entries. The library name and the member
// names are checked first. Then a map from external name to its definitions is filled from the
// objects and read twice: for names with several definitions, and for the functions the
// description offers. The map points into the caller's objects, which must stay in place during
// the call.
struct Definition {
  const Object* Owner;
  bool IsFunction;
};

std::string OwnerList(const std::vector<Definition>& definitions) {
  std::string list;
  for (const Definition& definition : definitions) {
    if (!list.empty()) list += ", ";
    list += definition.Owner->Name;
  }
  return list;
}

}  // namespace

void Check(const DescFile::Description& description, std::string_view descName, std::string_view libraryName,
           const std::vector<Object>& objects, std::vector<std::string>& problems) {
  const std::string desc(descName), library(libraryName);
  const std::string nameProblem = FileNames::PlainNameProblem(libraryName);
  if (!nameProblem.empty()) {
    problems.push_back("the library name '" + library + "' taken from " + desc + " is not a valid file name: it " +
                       nameProblem);
  } else if (!FileNames::SameName(description.Library, libraryName)) {
    problems.push_back(desc + " names the library '" + description.Library + "', but its file name makes it '" +
                       library + "': rename the file or change the Library line");
  }

  if (objects.empty()) problems.push_back("the archive holds no object");
  std::map<std::string, const Object*, std::less<>> members;
  for (const Object& object : objects) {
    // Windows file names ignore case: Util.obj and UTIL.OBJ would be one file.
    std::string key = object.Name;
    // Only A to Z are folded, and other letters must match exactly. The first member keeps the
    // key, so three members of one name give two lines.
    for (char& c : key) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (!members.emplace(key, &object).second) {
      problems.push_back("the archive holds more than one member named '" + object.Name + "'");
    }
  }

  std::map<std::string, std::vector<Definition>, std::less<>> definitions;
  for (const Object& object : objects) {
    // Functions and data share one list per name, so a function in one object and data of that
    // name in another count as two definitions.
    for (const std::string& name : object.Record.Functions) definitions[name].push_back({&object, true});
    for (const std::string& name : object.Record.Data) definitions[name].push_back({&object, false});
  }
  for (const auto& [name, list] : definitions) {
    if (list.size() > 1) problems.push_back(name + " is defined more than once: in " + OwnerList(list));
  }

  for (const DescFile::Function& function : description.Functions) {
    // The data test below needs a single definition, because a name with several was reported in
    // the loop above.
    const auto found = definitions.find(function.Name);
    if (found == definitions.end()) {
      problems.push_back("function " + function.Name + " offered by " + desc + " is not defined by any object");
    } else if (found->second.size() == 1 && !found->second.front().IsFunction) {
      problems.push_back("function " + function.Name + " offered by " + desc + " is data, not a function, in " +
                         found->second.front().Owner->Name);
    }
  }
}

}  // namespace LibraryCheck
