// The real file system.
#include <cstdio>

#include "common/ToolFiles.h"
#include "lcc/FileLayer.h"
#include "lcc/Snapshot.h"

namespace Lcc {

// Builds the FileLayer that works on the disk, mostly by passing calls on to ToolFiles. Read tells
// a file that is too large from a missing one by the wording of the error text, so that wording
// must stay in step with ToolFiles::Read. Append opens in binary mode, which keeps line ends as
// given, and closes the file even after a short write; a failed close counts as failure too.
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

SnapshotPlace DiskSnapshotPlace(const char* setting, const std::string& usual, const std::string& program,
                                const std::string& workingFolder) {
  // An empty place is returned for "off", for lack of a folder, and when the folder cannot be
  // made.
  if (setting && std::string_view(setting) == "off") return {};
  // A null or empty setting means the usual folder.
  const std::string folder = setting && *setting ? std::string(setting) : usual;
  if (folder.empty() || workingFolder.empty() || !ToolFiles::MakeFolders(folder)) return {};
  SnapshotPlace place;
  place.Folder = ToolFiles::Join(folder, "");
  uint64_t size = 0, time = 0;
  ToolFiles::Stamp(program, size, time);
  // Path, size and time of the program and the working folder together form the identity, so a
  // rebuilt program or a run from another folder gets a different one.
  place.Identity = program + "|" + std::to_string(size) + "|" + std::to_string(time) + "|" + workingFolder;
  return place;
}

}  // namespace Lcc
