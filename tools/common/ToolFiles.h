// ToolFiles: the few file operations the tools need, with messages a user can
// act on. The Windows implementation (ToolFiles_win.cpp) uses the "A" entry
// points, so names in the ANSI code page work as Zelvora passes them; the
// POSIX one (ToolFiles_posix.cpp) lets the native tests run the tools' logic
// on real folders.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ToolFiles {

// Joins a folder and a name, adding a separator ("\" on Windows, "/"
// elsewhere) unless the folder is empty or already ends with "\" or "/".
std::string Join(std::string_view folder, std::string_view name);

// Splits a path after its last "\" or "/": the folder (with that separator,
// "" when there is none) and the file name.
std::string FolderOf(std::string_view path);
std::string NameOf(std::string_view path);

// The temporary file an atomic write of path goes through: "~" + the name +
// ".tmp", in the same folder, so the final rename never crosses volumes.
std::string TemporaryFor(std::string_view path);

bool Exists(const std::string& path);  // a file or a folder
bool IsFolder(const std::string& path);

// Reads the whole file when it holds at most `limit` bytes. On failure
// `error` says why: "'<path>' does not exist", "cannot open '<path>'",
// "'<path>' is larger than <limit> bytes", "cannot read '<path>'".
bool Read(const std::string& path, size_t limit, std::string& bytes, std::string& error);

// Writes the file so that it either holds all the bytes or keeps what it
// held before: the bytes go to TemporaryFor(path), are flushed to disk, and
// the temporary file is renamed over path. On failure the temporary file is
// removed and `error` says why.
bool WriteAtomically(const std::string& path, std::string_view bytes, std::string& error);

// The size and last-write time of a file (the time in the system's finest
// unit), or false when there is no such file. A file rewritten in place
// changes its time.
bool Stamp(const std::string& path, uint64_t& size, uint64_t& time);

// Replaces a file whole, as WriteAtomically does, but without flushing to
// disk: for caches, which may be lost but never read half-written. Several
// programs may replace the same file at once: each writes through a
// temporary file of its own, and the last rename wins.
bool ReplaceQuickly(const std::string& path, std::string_view bytes);

// Creates a folder and any missing folders above it. True when it exists.
bool MakeFolders(const std::string& path);

// Removes a file. True when no file of that name is left.
bool Remove(const std::string& path);

// The names of the plain files (not folders) in a folder, sorted. False when
// the folder cannot be listed.
bool ListFiles(const std::string& folder, std::vector<std::string>& names);

}  // namespace ToolFiles
