// The file operations of a build: whether a tool's output is there, a file's
// stamp before and after a tool, reading a tool's text file, and deleting a
// temporary file. Relative paths resolve in the program's folder.
#pragma once

#include <string>

#include "build/CompileJob.h"

namespace BuildFiles {
// A file or folder of that name is present.
bool Exists(const std::string& path);
CompileJob::FileStamp Stamp(const std::string& path);
// The whole file; false when it cannot be opened.
bool Read(const std::string& path, std::string& bytes);
// Deletes the file; a missing one is no error.
void Delete(const std::string& path);
}  // namespace BuildFiles
