// ToolProcess on Windows.
#include <windows.h>

#include "common/ToolProcess.h"

namespace ToolProcess {

// Asks Windows about the running process and its folders and returns the answers as strings. The
// program path and working folder are read into a buffer that grows until the answer fits.
std::string RawCommandLine() { return GetCommandLineA(); }

std::string ProgramPath() {
  std::string path(MAX_PATH, '\0');
  for (;;) {
    const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    // A cut-off path returns the full buffer size, so only a smaller length is complete.
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);  // the name was cut short: try a larger buffer
  }
  return path;
}

std::string ProgramFolder() {
  const std::string path = ProgramPath();
  // Without a backslash, npos + 1 wraps to 0 and the folder is empty.
  return path.substr(0, path.find_last_of('\\') + 1);
}

std::string WorkingFolder() {
  std::string path(MAX_PATH, '\0');
  for (;;) {
    const DWORD length = GetCurrentDirectoryA(static_cast<DWORD>(path.size()), path.data());
    if (length == 0) return std::string();
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(length);  // the size it needs, with the terminating zero
  }
}

std::string TemporaryFolder() {
  char path[MAX_PATH + 1];
  const DWORD length = GetTempPathA(sizeof path, path);
  // A length above MAX_PATH is the size needed, not text that was written.
  return length > 0 && length <= MAX_PATH ? std::string(path, length) : std::string();
}

}  // namespace ToolProcess
