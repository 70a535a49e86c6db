#include "documents/DocumentNames.h"

#include "core/Paths.h"

namespace DocumentNames {

bool HasExtension(std::string_view path) {
  return Paths::FilePart(path).find('.') != std::string::npos;
}

bool IsCSourceName(std::string_view name) {
  // A dot in a folder name is no extension.
  const std::string fileName = Paths::FilePart(name);
  const size_t dot = fileName.rfind('.');
  if (dot == std::string::npos || dot + 2 != fileName.size()) return false;
  const char extension = fileName[dot + 1];
  return extension == 'c' || extension == 'C' || extension == 'h' || extension == 'H';
}

std::string WithFilterExtension(std::string_view chosen, int filterIndex) {
  std::string name(chosen);
  if (HasExtension(name)) return name;
  if (filterIndex == CFilesFilter) name += ".c";
  if (filterIndex == CHeadersFilter) name += ".h";
  return name;
}

std::string TemporarySaveName(std::string_view path) {
  return std::string(path) + ".zelvora-saving";
}

}  // namespace DocumentNames
