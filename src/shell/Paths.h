// The two halves of a backslash path, as every part of the program splits it:
// the folder (up to and including the last backslash) and the file part (the
// text after it). A path without a backslash is all file part.
#pragma once

#include <string>
#include <string_view>

namespace Paths {

// The text after the last backslash (all of path when it has none).
inline std::string FilePart(std::string_view path) {
  const size_t slash = path.rfind('\\');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// The text up to and including the last backslash ("" when there is none).
inline std::string FolderPart(std::string_view path) {
  const size_t slash = path.rfind('\\');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

}  // namespace Paths
