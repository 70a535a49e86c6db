// LibraryMaker.exe: makes a Korvalith user library from the .desc file and
// the archive in a folder, or lists a library's contents.
//   LibraryMaker.exe "<source folder>" /TO "<target folder>" /ALL [/COMPRESSED]
//   LibraryMaker.exe /LIST "<library file>"
#include <cstdio>
#include <string>

#include "common/ToolProcess.h"
#include "librarymaker/LibraryMaker.h"

int main() {
  std::string out, err;
  const int code = LibraryMaker::Main(ToolProcess::RawCommandLine(), ToolProcess::ProgramFolder(), out, err);
  std::fputs(out.c_str(), stdout);
  std::fputs(err.c_str(), stderr);
  return code;
}
