/*
 * Shortens a chosen path against the main source's folder and rules on whether a text may join the
 * list, working from the arguments alone and changing nothing.
 */
#include "buildoptions/FileToAdd.h"

#include "buildoptions/BuildOptions.h"
#include "core/Paths.h"

namespace FileToAdd {

namespace {

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool BeginsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (AsciiLower(text[i]) != AsciiLower(prefix[i])) return false;
  return true;
}

}  // namespace

std::string RelativeToFolder(std::string_view chosen, std::string_view folder) {
  if (folder.empty() || !BeginsWithIgnoringCase(chosen, folder)) return std::string(chosen);
  return std::string(chosen.substr(folder.size()));
}

Verdict Check(int itemCount, std::string_view text, std::string_view sourcePath) {
  if (itemCount >= MaxOptionFiles) return Verdict::ListFull;
  if (text.empty()) return Verdict::Empty;
  if (text == sourcePath || text == Paths::FilePart(sourcePath)) return Verdict::SourceFileItself;
  return Verdict::Add;
}

}  // namespace FileToAdd
