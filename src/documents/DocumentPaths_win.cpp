/*
 * Resolves a path in two system calls, first to its absolute form and then to its long name, and
 * compares such results as wide text. When a call fails, the best name obtained so far is
 * returned.
 */
#include "documents/DocumentPaths.h"

#include <windows.h>

#include "core/Program.h"

namespace {

// Runs one of the system's path calls that fill a buffer and return the
// length they wrote, or the size they need when the buffer is too small.
template <typename Call>
std::string Filled(Call call) {
  std::string text(MAX_PATH, '\0');
  DWORD length = call(text.data(), static_cast<DWORD>(text.size()));
  // A length that fits leaves out the closing zero; a needed size includes it. With MAX_PATH at
  // 260, a 300-character result reports 301 and is fetched again into 301 bytes.
  if (length >= text.size()) {
    text.assign(length, '\0');
    length = call(text.data(), static_cast<DWORD>(text.size()));
  }
  // Zero means the call failed, and a length still too large that the second buffer did not
  // suffice either. Both give an empty string, which FullPath treats as failure.
  if (length == 0 || length >= text.size()) return {};
  text.resize(length);
  return text;
}

std::wstring Wide(const std::string& text) {
  const int size = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(size), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
  return wide;
}

}  // namespace

namespace DocumentPaths {

std::string FullPath(const std::string& path) {
  if (path.empty()) return path;
  // GetFullPathNameA resolves relative names against the current directory, so this must come
  // first.
  ProgramFolder::Enter();
  const std::string full =
      Filled([&path](char* buffer, DWORD size) { return GetFullPathNameA(path.c_str(), size, buffer, nullptr); });
  if (full.empty()) return path;
  const std::string longName =
      Filled([&full](char* buffer, DWORD size) { return GetLongPathNameA(full.c_str(), buffer, size); });
  return longName.empty() ? full : longName;
}

bool SameFullPath(const std::string& a, const std::string& b) {
  const std::wstring wideA = Wide(a);
  const std::wstring wideB = Wide(b);
  return CompareStringOrdinal(wideA.data(), static_cast<int>(wideA.size()), wideB.data(),
                              static_cast<int>(wideB.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace DocumentPaths
