// FileLayer: every file access of Lcc, so the checker and the driver run from
// memory in tests and from disk in Lcc.exe.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Lcc {

enum class ReadStatus : uint8_t { Ok, Missing, TooLarge };

// What identifies a file's version without reading it: a file rewritten
// changes its size or its time.
struct FileStamp {
  bool Exists = false;
  uint64_t Size = 0;
  uint64_t Time = 0;
  bool operator==(const FileStamp& o) const { return Exists == o.Exists && Size == o.Size && Time == o.Time; }
};

// Files larger than this are refused rather than read.
inline constexpr uint64_t MaxSourceBytes = 64u * 1024 * 1024;

struct FileLayer {
  std::function<ReadStatus(const std::string& path, std::string& bytes)> Read;
  std::function<bool(const std::string& path, std::string_view bytes)> Append;           // creates a missing file
  std::function<bool(const std::string& path, std::string_view bytes)> WriteAtomically;  // all or nothing
  std::function<void(const std::string& path)> Remove;                                   // a missing file is fine
  std::function<FileStamp(const std::string& path)> Stamp;                               // Exists false: no such file
  std::function<bool(const std::string& path, std::string_view bytes)> Replace;  // whole or not at all, not flushed
  std::function<std::vector<std::string>(const std::string& folder)> List;       // its files' names
  std::function<void(std::string_view text)> Print;                                      // standard output
};

// The real file system: the tools' shared file operations (ToolFiles), and
// the C library for appending and printing.
FileLayer DiskFiles();

}  // namespace Lcc
