/*
 * Checks that LibraryCheck::Check finds the contradictions between a library's description, its
 * file name and the objects in its archive. One fixed description is held against a different set
 * of objects in each case, and the whole list of problems is compared, order included.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "librarymaker/LibraryCheck.h"

namespace {

using Lines = std::vector<std::string>;
using LibraryCheck::Object;

// Each object also uses printf, which no object defines. Since the sound case reports nothing,
// such unresolved names must not count as problems.
Object Obj(const char* name, std::vector<std::string> functions, std::vector<std::string> data = {}) {
  return {name, {std::string(name) + "c", std::move(functions), std::move(data), {"printf"}}};
}

TEST(LibraryCheck, ComparesTheDescriptionWithTheObjects) {
  // Two functions are offered, so a case that defines only one of them leaves the other to be
  // reported.
  const DescFile::Description desc{"KvString", "1.0", "", {{"Str_Upper", ""}, {"Str_Find", "finds"}}};
  const struct Case {
    const char* name;
    const char* libraryName;
    std::vector<Object> objects;
    // A clash gives one message that names all the objects involved, whether the name is a
    // function or data in them. File and member names are compared without regard to letter case:
    // "kvstring" fits KvString, and CASE.OBJ repeats Case.obj. The name "con" brings only the
    // message about an invalid file name, not the mismatch as well.
    Lines problems;
  } cases[] = {
      {"sound: helpers not offered and unresolved uses are fine",
       "kvstring",
       {Obj("Case.obj", {"Str_Upper", "Helper"}), Obj("Find.obj", {"Str_Find"}, {"Table"})},
       {}},
      {"offered but not defined",
       "KvString",
       {Obj("Case.obj", {"Str_Upper"})},
       {"function Str_Find offered by KvString.desc is not defined by any object"}},
      {"offered function defined as data",
       "KvString",
       {Obj("Case.obj", {"Str_Upper"}, {"Str_Find"})},
       {"function Str_Find offered by KvString.desc is data, not a function, in Case.obj"}},
      {"defined twice",
       "KvString",
       {Obj("Case.obj", {"Str_Upper", "Str_Find"}), Obj("Find.obj", {"Str_Find"}), Obj("More.obj", {}, {"Str_Find"})},
       {"Str_Find is defined more than once: in Case.obj, Find.obj, More.obj"}},
      {"private names clash too",
       "KvString",
       {Obj("Case.obj", {"Str_Upper", "Str_Find", "Helper"}), Obj("Find.obj", {}, {"Helper"})},
       {"Helper is defined more than once: in Case.obj, Find.obj"}},
      {"the same member twice",
       "KvString",
       {Obj("Case.obj", {"Str_Upper"}), Obj("CASE.OBJ", {"Str_Find"})},
       {"the archive holds more than one member named 'CASE.OBJ'"}},
      {"no objects",
       "KvString",
       {},
       {"the archive holds no object", "function Str_Upper offered by KvString.desc is not defined by any object",
        "function Str_Find offered by KvString.desc is not defined by any object"}},
      {"library named otherwise",
       "MyStr",
       {Obj("Case.obj", {"Str_Upper", "Str_Find"})},
       {"KvString.desc names the library 'KvString', but its file name makes it 'MyStr': rename the file or change the "
        "Library line"}},
      {"library name no file name",
       "con",
       {Obj("Case.obj", {"Str_Upper", "Str_Find"})},
       {"the library name 'con' taken from KvString.desc is not a valid file name: it is the name of a device"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lines problems;
    LibraryCheck::Check(desc, "KvString.desc", c.libraryName, c.objects, problems);
    EXPECT_EQ(problems, c.problems);
  }
}

}  // namespace
