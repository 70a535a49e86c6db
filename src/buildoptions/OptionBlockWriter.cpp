// Formats BuildOptions as the OptionBlock that saving appends to a C source.
#include <string>

#include "buildoptions/OptionBlock.h"

namespace OptionBlock {

namespace {

constexpr const char* LineEnd = "\r\n";

// Every key line puts its "=" in column 13: " * " and the key padded with
// blanks to ten characters.
void AppendKeyLine(std::string& out, const std::string& paddedKey, const std::string& value) {
  out += " * ";
  out += paddedKey;
  out += "= ";
  out += value;
  out += LineEnd;
}

std::string FileKey(int32_t index) {
  std::string key = "FILE";
  key += std::to_string(index);
  key.resize(10, ' ');
  return key;
}

}  // namespace

std::string Format(const BuildOptions& options) {
  const int32_t fileCount = UsedFileCount(options);
  std::string out = LineEnd;  // ends the last line of the program text
  out += StartMarker;
  out += LineEnd;
  AppendKeyLine(out, "USEDFILES ", std::to_string(fileCount));
  for (int32_t i = 0; i < fileCount; ++i) AppendKeyLine(out, FileKey(i), options.Files[i]);
  AppendKeyLine(out, "DESC      ", options.DescFile);
  AppendKeyLine(out, "DEFINE    ", options.Define);
  AppendKeyLine(out, "COMPRESS  ", std::to_string(options.Compress));
  out += EndMarker;
  out += LineEnd;
  out += " */";  // the last line has no line end
  return out;
}

}  // namespace OptionBlock
