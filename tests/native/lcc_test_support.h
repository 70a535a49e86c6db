// An in-memory file layer for Lcc's driver and checker, with the headers of
// the tool's own include folder read from the disk.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "lcc/FileLayer.h"
#include "test_paths.h"

namespace LccTest {

// The include folder that ships beside Lcc.exe (the build assembles it).
inline const std::string IncludeFolder = TestPaths::LccInclude();

struct MemoryFiles {
  std::map<std::string, std::string> Files;
  std::vector<std::string> Operations;  // "write <path>", "remove <path>", "append <path>"
  bool FailWrite = false;
  std::string Printed;

  Lcc::FileLayer Layer() {
    Lcc::FileLayer layer;
    const Lcc::FileLayer disk = Lcc::DiskFiles();
    layer.Read = [this, disk](const std::string& path, std::string& bytes) {
      const auto found = Files.find(path);
      if (found != Files.end()) {
        bytes = found->second;
        return Lcc::ReadStatus::Ok;
      }
      if (path.rfind(IncludeFolder, 0) == 0) return disk.Read(path, bytes);
      return Lcc::ReadStatus::Missing;
    };
    layer.Append = [this](const std::string& path, std::string_view bytes) {
      Operations.push_back("append " + path);
      Files[path] += bytes;
      return true;
    };
    layer.WriteAtomically = [this](const std::string& path, std::string_view bytes) {
      Operations.push_back("write " + path);
      if (FailWrite) return false;
      Files[path] = std::string(bytes);
      return true;
    };
    layer.Remove = [this](const std::string& path) {
      Operations.push_back("remove " + path);
      Files.erase(path);
    };
    layer.Print = [this](std::string_view text) { Printed += text; };
    return layer;
  }
};

// The lines of a text with CR LF line ends.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

}  // namespace LccTest
