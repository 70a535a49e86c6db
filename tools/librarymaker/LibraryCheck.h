// LibraryCheck: whether a description and the objects of an archive make a
// sound user library. Every problem found is reported, one line each:
//   - the library file's name (taken from the .desc file's name) is not a
//     plain file name, or differs from the Library line of the description;
//   - the archive holds no object, or two members of the same name;
//   - an external name (function or data) is defined by more than one
//     object, which a linker would refuse;
//   - a function the description offers is defined by no object, or only as
//     data.
// Names an object uses without defining them are not checked: they may come
// from the C runtime or from other libraries when the program is linked.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/ObjectFile.h"
#include "librarymaker/DescFile.h"

namespace LibraryCheck {

struct Object {
  std::string Name;  // its name in the archive
  ObjectFile::Record Record;
};

void Check(const DescFile::Description& description, std::string_view descName, std::string_view libraryName,
           const std::vector<Object>& objects, std::vector<std::string>& problems);

}  // namespace LibraryCheck
