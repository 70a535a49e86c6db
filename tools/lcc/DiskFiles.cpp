// The real file system.
#include <cstdio>

#include "common/ToolFiles.h"
#include "lcc/FileLayer.h"

namespace Lcc {

FileLayer DiskFiles() {
  FileLayer files;
  files.Read = [](const std::string& path, std::string& bytes) {
    std::string error;
    if (ToolFiles::Read(path, MaxSourceBytes, bytes, error)) return ReadStatus::Ok;
    return ToolFiles::Exists(path) && !ToolFiles::IsFolder(path) && error.find("is larger than") != std::string::npos
               ? ReadStatus::TooLarge
               : ReadStatus::Missing;
  };
  files.Append = [](const std::string& path, std::string_view bytes) {
    std::FILE* f = std::fopen(path.c_str(), "ab");
    if (!f) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && written;
  };
  files.WriteAtomically = [](const std::string& path, std::string_view bytes) {
    std::string error;
    return ToolFiles::WriteAtomically(path, bytes, error);
  };
  files.Remove = [](const std::string& path) { ToolFiles::Remove(path); };
  files.Stamp = [](const std::string& path) {
    FileStamp stamp;
    stamp.Exists = ToolFiles::Stamp(path, stamp.Size, stamp.Time);
    return stamp;
  };
  files.Replace = [](const std::string& path, std::string_view bytes) {
    return ToolFiles::ReplaceQuickly(path, bytes);
  };
  files.List = [](const std::string& folder) {
    std::vector<std::string> names;
    ToolFiles::ListFiles(folder, names);
    return names;
  };
  files.Print = [](std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); };
  return files;
}

}  // namespace Lcc
