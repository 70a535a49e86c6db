// Which option values a C source can carry in its OptionBlock. The block
// writes each value as it stands, without quoting, and the load pass reads it
// back from its key line; a value that would not come back as typed, or that
// would end the comment early and leave the file no valid C, is refused
// before it is stored.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "buildoptions/BuildOptions.h"

namespace StoredValues {

enum class Fault {
  None,
  LineBreak,   // CR or LF: the rest of the value would start a line of its own
  CommentEnd,  // "*/" would close the block's comment in the middle
  OuterBlank,  // the reader drops blanks at either end of a value
  TooLong,     // the key line would be longer than the load pass reads whole
};

// The fault of one value; longestLine is the most characters of a line that
// the load pass reads whole.
Fault Check(std::string_view value, size_t longestLine);

// The longest value whose key line the load pass still reads whole.
size_t LongestValue(size_t longestLine);

enum class Field { DescFile, File, Define };

struct Refusal {
  Field Where = Field::DescFile;
  int FileIndex = 0;  // the entry of Files, for Field::File
  Fault Why = Fault::None;
};

// The first value of the options that cannot be stored, in the order the
// dialog shows them (the .desc file, the files in list order, the symbol);
// nothing when all of them can. Files beyond UsedFileCount are not stored and
// not checked.
std::optional<Refusal> FirstRefusal(const BuildOptions& options, size_t longestLine);

// The warning shown for a refusal, naming the field as the dialog labels it.
std::string WarningText(const Refusal& refusal, size_t longestLine);

}  // namespace StoredValues
