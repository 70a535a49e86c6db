// The portable half of ToolFiles: names and paths.
#include "common/ToolFiles.h"

namespace ToolFiles {

namespace {

#ifdef _WIN32
// Joins and splits paths purely as text, without touching the disk. Both slashes count as
// separators on every platform; only the one that Join adds differs.
constexpr char Separator = '\\';
#else
constexpr char Separator = '/';
#endif

size_t LastSeparator(std::string_view path) { return path.find_last_of("\\/"); }

}  // namespace

std::string Join(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (!path.empty() && path.back() != '\\' && path.back() != '/') path += Separator;
  path += name;
  return path;
}

std::string FolderOf(std::string_view path) {
  const size_t slash = LastSeparator(path);
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string NameOf(std::string_view path) {
  const size_t slash = LastSeparator(path);
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// FolderOf keeps its separator, so the parts concatenate directly: "out/a.obj" gives
// "out/~a.obj.tmp", and a bare "a.obj" gives "~a.obj.tmp".
std::string TemporaryFor(std::string_view path) { return FolderOf(path) + "~" + NameOf(path) + ".tmp"; }

}  // namespace ToolFiles
