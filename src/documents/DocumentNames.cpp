/*
 * Works on names as text alone, without asking the disk. The extension rules look only at the
 * file-name part of a path, and the filter rule adds an ending only where they find none. The
 * device check cuts a path down to a bare upper-case stem and compares that with the reserved
 * names.
 */
#include "documents/DocumentNames.h"

#include <array>

#include "core/Paths.h"

namespace DocumentNames {

bool HasExtension(std::string_view path) {
  return Paths::FilePart(path).find('.') != std::string::npos;
}

bool IsCSourceName(std::string_view name) {
  // A dot in a folder name is no extension.
  const std::string fileName = Paths::FilePart(name);
  const size_t dot = fileName.rfind('.');
  // Exactly one character must follow the last dot: "a.c" has its dot at 1 and size 3, while
  // "a.cpp" has size 5 and fails.
  if (dot == std::string::npos || dot + 2 != fileName.size()) return false;
  const char extension = fileName[dot + 1];
  return extension == 'c' || extension == 'C' || extension == 'h' || extension == 'H';
}

std::string WithFilterExtension(std::string_view chosen, int filterIndex) {
  std::string name(chosen);
  // Any dot counts as an extension, so "notes.txt" stays as it is under the C filter.
  if (HasExtension(name)) return name;
  if (filterIndex == CFilesFilter) name += ".c";
  if (filterIndex == CHeadersFilter) name += ".h";
  return name;
}

std::string TemporarySaveName(std::string_view path) {
  return std::string(path) + ".zelvora-saving";
}

std::string ReservedDeviceName(std::string_view path) {
  // Either separator ends a folder; a drive-relative name ("C:nul") starts
  // after its colon.
  std::string name = Paths::FilePart(path, Paths::Separators::BackslashOrSlash);
  // An equal size means no folder was cut off. Without this step the cut at the colon below would
  // leave "C" of "C:nul".
  if (name.size() == path.size() && name.size() >= 2 && name[1] == ':') name.erase(0, 2);
  std::string stem = name.substr(0, name.find_first_of(".:"));
  while (!stem.empty() && stem.back() == ' ') stem.pop_back();
  for (char& c : stem) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  static constexpr std::array<std::string_view, 4> named = {"CON", "PRN", "AUX", "NUL"};
  for (std::string_view device : named) {
    if (stem == device) return stem;
  }
  // The size test comes first because it makes stem[3] valid; it also leaves "COM10" a file name.
  const bool numbered = stem.size() == 4 && stem[3] >= '1' && stem[3] <= '9' &&
                        (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0);
  return numbered ? stem : std::string();
}

std::string ReservedDeviceReason(std::string_view device) {
  return "Windows reserves the name " + std::string(device) + ", with or without an extension, for a device.";
}

}  // namespace DocumentNames
