// The rules of the Compiler Options dialog for the further source files of a
// library: how a chosen file is named in the list, and which names Add takes.
#pragma once

#include <string>
#include <string_view>

namespace FileToAdd {

// A chosen file as the list names it: without `folder` (the main source's
// folder, up to and including its last backslash) when the path begins with
// it, the folder compared without regard to letter case; so a file in the
// folder becomes its bare name and one below it a path such as sub\x.c.
// Any other path, and every path when the folder is empty (a document never
// saved), stays as chosen.
std::string RelativeToFolder(std::string_view chosen, std::string_view folder);

enum class Verdict {
  Add,               // append the text to the list
  ListFull,          // the list already holds MaxOptionFiles items
  Empty,             // nothing to add
  SourceFileItself,  // the main source by its full path or bare name
};

// What Add does with `text` for a list of `itemCount` items belonging to the
// main source at `sourcePath`. The source is recognised only as typed: its
// full path or its file name, compared exactly, letter case included.
Verdict Check(int itemCount, std::string_view text, std::string_view sourcePath);

}  // namespace FileToAdd
