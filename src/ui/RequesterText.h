// Text handling of the file and folder requesters, kept apart from the Win32
// calls so that it builds and is tested everywhere.
#pragma once

#include <string>

namespace RequesterText {

// "Desc|*.a|Desc|*.b" -> "Desc\0*.a\0Desc\0*.b\0\0", the filter list form of
// the file dialogs. The result holds the NUL characters; use data().
std::string FilterList(const std::string& pattern);

struct SplitPath {
  std::string Folder;    // starting folder; empty for none
  std::string FileName;  // preset file name
};
// Splits at the last backslash: the folder is what stands before it (a root
// such as "C:\" or "\" keeps its backslash, since "C:" alone would mean the
// drive's current folder), the file name what follows. Without a backslash
// the whole text is the file name and there is no folder.
SplitPath SplitInitialPath(const std::string& path);

// The folder browser's initial selection: one trailing backslash removed when
// the text is longer than three characters, so "C:\" stays a drive root.
std::string BrowseSelection(const std::string& text);

// A chosen folder with a trailing backslash (empty stays empty).
std::string WithTrailingBackslash(const std::string& folder);

}  // namespace RequesterText
