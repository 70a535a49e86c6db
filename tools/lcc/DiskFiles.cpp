// The real file system through the C library.
#include <cstdio>

#include "lcc/FileLayer.h"

namespace Lcc {

namespace {

ReadStatus ReadWhole(const std::string& path, std::string& bytes) {
  bytes.clear();
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return ReadStatus::Missing;
  char buffer[65536];
  size_t got;
  ReadStatus status = ReadStatus::Ok;
  while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
    if (bytes.size() + got > MaxSourceBytes) {
      status = ReadStatus::TooLarge;
      bytes.clear();
      break;
    }
    bytes.append(buffer, got);
  }
  // A folder opens on some systems but reads nothing with an error.
  if (status == ReadStatus::Ok && std::ferror(f)) status = ReadStatus::Missing;
  std::fclose(f);
  return status;
}

bool WriteWith(const char* mode, const std::string& path, std::string_view bytes) {
  std::FILE* f = std::fopen(path.c_str(), mode);
  if (!f) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && written;
}

}  // namespace

FileLayer DiskFiles() {
  FileLayer files;
  files.Read = ReadWhole;
  files.Append = [](const std::string& path, std::string_view bytes) { return WriteWith("ab", path, bytes); };
  files.Write = [](const std::string& path, std::string_view bytes) { return WriteWith("wb", path, bytes); };
  files.Rename = [](const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
  };
  files.Remove = [](const std::string& path) { std::remove(path.c_str()); };
  files.Print = [](std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); };
  return files;
}

}  // namespace Lcc
