// ToolFiles on POSIX systems, for the native tests of the tools' logic.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "common/ToolFiles.h"

namespace ToolFiles {

namespace {

// Implements the file operations with POSIX calls, reporting failure through return values.
// Descriptor owns an open file and closes it when its scope ends, which the two replacing writers
// use to close the temporary file before renaming it. Both go through WriteAll and then rename, so
// the target path changes only after every byte has been written.
struct Descriptor {
  int Value = -1;
  ~Descriptor() {
    if (Value >= 0) close(Value);
  }
};

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // write may take fewer bytes than offered, so the rest is offered again; an interrupted call
    // has written nothing and is simply repeated.
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

}  // namespace

bool Exists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

bool IsFolder(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool Read(const std::string& path, size_t limit, std::string& bytes, std::string& error) {
  bytes.clear();
  Descriptor file{open(path.c_str(), O_RDONLY)};
  struct stat info;
  // fstat asks about the opened file rather than the path, so the size used below belongs to the
  // file being read even if another is renamed over the path meanwhile.
  if (file.Value < 0 || fstat(file.Value, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = errno == ENOENT ? "'" + path + "' does not exist" : "cannot open '" + path + "'";
    return false;
  }
  if (static_cast<unsigned long long>(info.st_size) > limit) {
    error = "'" + path + "' is larger than " + std::to_string(limit) + " bytes";
    return false;
  }
  bytes.resize(static_cast<size_t>(info.st_size));
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = read(file.Value, bytes.data() + done, bytes.size() - done);
    if (got < 0 && errno == EINTR) continue;
    // Zero means the file ended before the size measured above, so it shrank in between; that
    // counts as a failed read, not as a short result.
    if (got <= 0) {
      error = "cannot read '" + path + "'";
      return false;
    }
    done += static_cast<size_t>(got);
  }
  return true;
}

bool WriteAtomically(const std::string& path, std::string_view bytes, std::string& error) {
  const std::string temporary = TemporaryFor(path);
  bool written = false;
  {
    Descriptor file{open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644)};
    if (file.Value < 0) {
      error = "cannot create '" + temporary + "'";
      return false;
    }
    // The flush comes before the rename, so that after a crash the path does not name a file whose
    // data never reached the disk.
    written = WriteAll(file.Value, bytes) && fsync(file.Value) == 0;
  }
  if (!written) {
    error = "cannot write '" + temporary + "'";
  } else if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    error = "cannot replace '" + path + "'";
  } else {
    return true;
  }
  // Reached after a failed write or rename; a failed open has returned earlier, with nothing to
  // remove.
  unlink(temporary.c_str());
  return false;
}

bool Stamp(const std::string& path, uint64_t& size, uint64_t& time) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  size = static_cast<uint64_t>(info.st_size);
  // Seconds and nanoseconds become one count: 2 s and 5 ns give 2000000005.
  time = static_cast<uint64_t>(info.st_mtim.tv_sec) * 1000000000u + static_cast<uint64_t>(info.st_mtim.tv_nsec);
  return true;
}

bool ReplaceQuickly(const std::string& path, std::string_view bytes) {
  // The process id keeps programs that replace the same file at once from writing into each
  // other's temporary file.
  const std::string temporary = TemporaryFor(path) + "." + std::to_string(getpid());
  bool written = false;
  {
    Descriptor file{open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600)};
    if (file.Value < 0) return false;
    written = WriteAll(file.Value, bytes);
  }
  if (written && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
  unlink(temporary.c_str());
  return false;
}

bool MakeFolders(const std::string& path) {
  // The search starts at 1 to pass over a leading root slash. For "/a/b/c" the loop makes "/a" and
  // "/a/b", and the call after it makes the last folder. mkdir also fails for folders that exist,
  // so its results are ignored and IsFolder decides.
  for (size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1)) {
    mkdir(path.substr(0, at).c_str(), 0700);
  }
  mkdir(path.c_str(), 0700);
  return IsFolder(path);
}

bool Remove(const std::string& path) { return unlink(path.c_str()) == 0 || errno == ENOENT; }

bool ListFiles(const std::string& folder, std::vector<std::string>& names) {
  names.clear();
  DIR* dir = opendir(folder.c_str());
  if (!dir) return false;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    struct stat info;
    // The entry names are relative to the folder, hence Join. stat follows links, so a link to a
    // plain file is listed, while "." and ".." drop out as folders.
    if (stat(Join(folder, name).c_str(), &info) == 0 && S_ISREG(info.st_mode)) names.push_back(name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  return true;
}

}  // namespace ToolFiles
