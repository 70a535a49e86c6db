// Text handling of the file and folder requesters.
#include "ui/RequesterText.h"

namespace RequesterText {

std::string FilterList(const std::string& pattern) {
  std::string list = pattern;
  for (char& c : list)
    if (c == '|') c = '\0';
  // Each entry ends with a NUL and the list with one more.
  list.push_back('\0');
  list.push_back('\0');
  return list;
}

SplitPath SplitInitialPath(const std::string& path) {
  const size_t slash = path.rfind('\\');
  if (slash == std::string::npos) return SplitPath{"", path};
  std::string folder = path.substr(0, slash);
  // A root keeps its backslash: "C:" or "" would name the current folder.
  if (folder.empty() || (folder.size() == 2 && folder[1] == ':')) folder.push_back('\\');
  return SplitPath{folder, path.substr(slash + 1)};
}

std::string BrowseSelection(const std::string& text) {
  if (text.size() > 3 && text.back() == '\\') return text.substr(0, text.size() - 1);
  return text;
}

std::string WithTrailingBackslash(const std::string& folder) {
  if (folder.empty() || folder.back() == '\\') return folder;
  return folder + '\\';
}

}  // namespace RequesterText
