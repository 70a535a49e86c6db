// ToolProcess on Windows.
#include <windows.h>

#include "common/ToolProcess.h"

namespace ToolProcess {

std::string RawCommandLine() { return GetCommandLineA(); }

std::string ProgramFolder() {
  std::string path(MAX_PATH, '\0');
  for (;;) {
    const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);  // the name was cut short: try a larger buffer
  }
  return path.substr(0, path.find_last_of('\\') + 1);
}

}  // namespace ToolProcess
