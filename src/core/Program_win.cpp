#include "core/Program.h"

ProgramRecord Program;

namespace ProgramFolder {

std::string Determine() {
  char path[MAX_PATH * 4] = {};
  DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
  std::string full(path, length < sizeof path ? length : 0);
  size_t slash = full.find_last_of('\\');
  return slash == std::string::npos ? std::string() : full.substr(0, slash + 1);
}

void Enter() {
  if (!Program.ProgramFolder.empty()) SetCurrentDirectoryA(Program.ProgramFolder.c_str());
}

}  // namespace ProgramFolder

namespace LineBuffer {

int ReadLine(HWND editor, int line) {
  // EM_GETLINE takes the most characters to copy from the buffer's first
  // word; the text it copies is not terminated, so only the count is used.
  *reinterpret_cast<DWORD*>(Program.LineBuffer) = LineReadLimit;
  LRESULT count = SendMessageA(editor, EM_GETLINE, static_cast<WPARAM>(line),
                               reinterpret_cast<LPARAM>(Program.LineBuffer));
  if (count < 0) return 0;
  return count > LineReadLimit ? LineReadLimit : static_cast<int>(count);
}

}  // namespace LineBuffer
