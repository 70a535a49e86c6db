// BuildOptions: how a library is built from its main C source: the .desc file,
// the symbol predefined for the compiler, the compress flag and up to
// MaxOptionFiles further source files. Each SourceDocument embeds one record;
// the OptionBlock (OptionBlock.h) is its form inside the saved source file.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

constexpr int32_t MaxOptionFiles = 30;

struct BuildOptions {
  std::string DescFile;   // absolute, or relative to the folder of the main source
  std::string Define;     // given to the compiler as -D<Define> when not empty
  int32_t Compress = 0;   // not 0: the library maker compresses the library
  int32_t FileCount = 0;  // used entries of Files, 0 to MaxOptionFiles
  std::array<std::string, MaxOptionFiles> Files;  // absolute or relative paths

  bool operator==(const BuildOptions&) const = default;
};

// The number of Files entries a reader may use. FileCount always lies in
// 0..MaxOptionFiles when it came from the OptionBlock reader or the options
// dialog; the clamp keeps every user of Files inside the array regardless.
inline int32_t UsedFileCount(const BuildOptions& options) {
  return std::clamp(options.FileCount, int32_t{0}, MaxOptionFiles);
}
