/*
 * Answers a build's questions about files through Win32 calls and keeps no state of its own
 * between them. Each function enters the program's folder first, since Win32 resolves a relative
 * path against the process's current directory.
 */
#include "build/BuildFiles.h"

#include <windows.h>

#include "core/Program.h"

namespace BuildFiles {

bool Exists(const std::string& path) {
  ProgramFolder::Enter();
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

CompileJob::FileStamp Stamp(const std::string& path) {
  ProgramFolder::Enter();
  WIN32_FILE_ATTRIBUTE_DATA data = {};
  // Attributes that cannot be read give the default stamp: Exists false, both numbers zero.
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return {};
  CompileJob::FileStamp stamp;
  stamp.Exists = true;
  // The high half is widened before the shift, since a 32-bit value cannot be shifted by 32.
  stamp.LastWrite = (uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) | data.ftLastWriteTime.dwLowDateTime;
  stamp.Size = (uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
  return stamp;
}

bool Read(const std::string& path, std::string& bytes) {
  ProgramFolder::Enter();
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bytes.clear();
  char chunk[65536];
  DWORD read = 0;
  while (ReadFile(file, chunk, sizeof chunk, &read, nullptr) && read > 0) bytes.append(chunk, read);
  CloseHandle(file);
  return true;
}

void Delete(const std::string& path) {
  ProgramFolder::Enter();
  DeleteFileA(path.c_str());
}

}  // namespace BuildFiles
