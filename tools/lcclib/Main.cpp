// LccLib.exe: archives Lcc.exe's object files into a library.
//   LccLib.exe /OUT:<archive> <object> ...
#include <cstdio>
#include <string>

#include "common/ToolProcess.h"
#include "lcclib/LccLib.h"

int main() {
  std::string out, err;
  const int code = LccLib::Main(ToolProcess::RawCommandLine(), out, err);
  std::fputs(out.c_str(), stdout);
  std::fputs(err.c_str(), stderr);
  return code;
}
