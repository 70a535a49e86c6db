// Derived file names of a build.
#include "build/BuildNames.h"

#include "core/Paths.h"

namespace BuildNames {

namespace {

// Drops the last four characters, the length of an extension such as ".lib";
// a shorter name loses what it has instead of underflowing.
std::string WithoutLastFour(std::string_view name) {
  return std::string(name.size() > 4 ? name.substr(0, name.size() - 4) : std::string_view{});
}

}  // namespace

std::string FilePart(std::string_view path) { return Paths::FilePart(path, Paths::Separators::BackslashOrSlash); }

std::string FolderPart(std::string_view path) { return Paths::FolderPart(path, Paths::Separators::BackslashOrSlash); }

bool NamesAFile(std::string_view name) { return !name.empty() && name != "." && name != ".."; }

std::string ObjectName(std::string_view sourcePath) {
  std::string name = FilePart(sourcePath);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.resize(dot + 1);
  return name + "obj";
}

std::string LibraryName(std::string_view descFile) { return WithoutLastFour(FilePart(descFile)) + "lib"; }

std::string ExpectedLibraryFile(std::string_view userLibPath, std::string_view libraryName) {
  return std::string(userLibPath) + WithoutLastFour(libraryName);
}

bool IsAbsoluteOptionPath(std::string_view path) {
  return path.size() >= 3 && path[1] == ':' && path[2] == '\\';
}

std::string ResolveOptionPath(std::string_view path, std::string_view documentPath) {
  if (IsAbsoluteOptionPath(path)) return std::string(path);
  return Paths::FolderPart(documentPath) + std::string(path);
}

}  // namespace BuildNames
