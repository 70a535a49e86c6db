// The two halves of a path, as every part of the program splits it: the
// folder (up to and including the last separator) and the file part (the text
// after it). A path without a separator is all file part.
//
// Documents name their files with the backslash only. The names a build
// derives from its options split at "/" as well, because Windows accepts both
// in a path: a name taken after the last backslash alone could still climb out
// of the folder it is joined to.
#pragma once

#include <string>
#include <string_view>

namespace Paths {

enum class Separators { Backslash, BackslashOrSlash };

inline size_t LastSeparator(std::string_view path, Separators separators) {
  return separators == Separators::Backslash ? path.rfind('\\') : path.find_last_of("\\/");
}

// The text after the last separator (all of path when it has none).
inline std::string FilePart(std::string_view path, Separators separators = Separators::Backslash) {
  const size_t slash = LastSeparator(path, separators);
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// The text up to and including the last separator ("" when there is none).
inline std::string FolderPart(std::string_view path, Separators separators = Separators::Backslash) {
  const size_t slash = LastSeparator(path, separators);
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

}  // namespace Paths
