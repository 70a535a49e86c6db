// ToolFiles on Windows, through the "A" entry points.
#include <windows.h>

#include <algorithm>

#include "common/ToolFiles.h"

namespace ToolFiles {

namespace {

// Implements the file operations with Win32 calls, reporting failure through return values. Handle
// owns an open file and closes it at the end of its scope, or earlier through Close, which the two
// replacing writers call before they rename. Both write a temporary file with WriteAll and then
// move it over the target, so the path changes only after every byte has been written.
struct Handle {
  HANDLE Value = INVALID_HANDLE_VALUE;
  ~Handle() { Close(); }
  void Close() {
    if (Value != INVALID_HANDLE_VALUE) CloseHandle(Value);
    // Resetting the value lets the destructor run after an explicit Close without closing the
    // handle twice.
    Value = INVALID_HANDLE_VALUE;
  }
};

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    // WriteFile takes a 32-bit count, so the data goes out in pieces of at most 1 MiB, which keeps
    // the cast from cutting off a large size.
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 20));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

}  // namespace

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool IsFolder(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool Read(const std::string& path, size_t limit, std::string& bytes, std::string& error) {
  bytes.clear();
  Handle file{
      CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
  if (file.Value == INVALID_HANDLE_VALUE) {
    // The code is fetched before the message strings are built, since later calls may overwrite
    // it.
    const DWORD code = GetLastError();
    error = code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND ? "'" + path + "' does not exist"
                                                                         : "cannot open '" + path + "'";
    return false;
  }
  LARGE_INTEGER size = {};
  if (!GetFileSizeEx(file.Value, &size) || size.QuadPart < 0) {
    error = "cannot read '" + path + "'";
    return false;
  }
  if (static_cast<unsigned long long>(size.QuadPart) > limit) {
    error = "'" + path + "' is larger than " + std::to_string(limit) + " bytes";
    return false;
  }
  bytes.resize(static_cast<size_t>(size.QuadPart));
  size_t done = 0;
  while (done < bytes.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 20));
    DWORD got = 0;
    // A successful read of zero bytes means the file ended before the size measured above;
    // treating it as a failure also keeps the loop from running forever.
    if (!ReadFile(file.Value, bytes.data() + done, chunk, &got, nullptr) || got == 0) {
      error = "cannot read '" + path + "'";
      return false;
    }
    done += got;
  }
  return true;
}

bool WriteAtomically(const std::string& path, std::string_view bytes, std::string& error) {
  const std::string temporary = TemporaryFor(path);
  // Share mode 0 keeps other programs from opening the temporary file while it is written, and
  // CREATE_ALWAYS empties one left over from an earlier run.
  Handle file{CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)};
  if (file.Value == INVALID_HANDLE_VALUE) {
    error = "cannot create '" + temporary + "'";
    return false;
  }
  const bool written = WriteAll(file.Value, bytes) && FlushFileBuffers(file.Value);
  // The file was opened without sharing, so it must be closed here: the move or the delete below
  // would fail while the handle is open.
  file.Close();
  if (!written) {
    error = "cannot write '" + temporary + "'";
  } else if (!MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    error = "cannot replace '" + path + "'";
  } else {
    return true;
  }
  DeleteFileA(temporary.c_str());
  return false;
}

bool Stamp(const std::string& path, uint64_t& size, uint64_t& time) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return false;
  }
  // The size comes in two 32-bit halves: high 1 and low 5 give 4294967296 + 5 = 4294967301.
  size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  time = (static_cast<uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
  return true;
}

bool ReplaceQuickly(const std::string& path, std::string_view bytes) {
  // The process id gives each program its own temporary file, so simultaneous replacements do not
  // collide.
  const std::string temporary = TemporaryFor(path) + "." + std::to_string(GetCurrentProcessId());
  Handle file{CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)};
  if (file.Value == INVALID_HANDLE_VALUE) return false;
  const bool written = WriteAll(file.Value, bytes);
  file.Close();
  // Unlike WriteAtomically, this neither flushes nor asks for a write-through move, trading
  // durability for speed.
  if (written && MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
  DeleteFileA(temporary.c_str());
  return false;
}

bool MakeFolders(const std::string& path) {
  // Each folder on the way, skipping a drive ("C:\") or a share ("\\server\share\").
  for (size_t at = path.find_first_of("\\/", path.size() > 2 && path[1] == ':' ? 3 : 2); at != std::string::npos;
       at = path.find_first_of("\\/", at + 1)) {
    // For "C:\a\b" the search starts at 3, past the drive's backslash, so "C:\a" is made here and
    // "C:\a\b" after the loop. Results are ignored because the call also fails for folders that
    // exist; IsFolder gives the answer.
    CreateDirectoryA(path.substr(0, at).c_str(), nullptr);
  }
  CreateDirectoryA(path.c_str(), nullptr);
  return IsFolder(path);
}

bool Remove(const std::string& path) {
  if (DeleteFileA(path.c_str())) return true;
  const DWORD code = GetLastError();
  // A file or folder that was already missing counts as success, since nothing of that name is
  // left.
  return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
}

bool ListFiles(const std::string& folder, std::vector<std::string>& names) {
  names.clear();
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA(Join(folder, "*").c_str(), &data);
  // No match at all is a listing with no names, not a failure; other errors, such as a missing
  // folder, return false.
  if (find == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND;
  do {
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) names.push_back(data.cFileName);
  } while (FindNextFileA(find, &data));
  FindClose(find);
  // The order of the search depends on the file system, so sorting makes the result repeatable.
  std::sort(names.begin(), names.end());
  return true;
}

}  // namespace ToolFiles
