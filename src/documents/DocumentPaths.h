// Whether two names lead to one file, as Windows resolves names: used to keep
// any file in one document window at most.
#pragma once

#include <string>

namespace DocumentPaths {

// The full form of `path`: a relative name counts from the program folder, as
// every open and save does; "/" becomes "\"; "." and ".." parts and trailing
// dots and blanks go; the short (8.3) name of an existing file becomes its
// long one. A path the system cannot resolve stays as it is.
std::string FullPath(const std::string& path);

// True when two full paths are equal without regard to letter case, letter
// by letter as Windows compares file names.
bool SameFullPath(const std::string& a, const std::string& b);

}  // namespace DocumentPaths
