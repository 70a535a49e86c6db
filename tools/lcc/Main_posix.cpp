// lcc: the checker of Lcc.exe as a Linux program, for measuring it on large
// corpora of real C beside gcc (scripts/measure-lcc.py) without Wine. Takes
// Lcc.exe's arguments, reads <...> headers from the "include" folder beside
// the program, and runs the check on a thread with a large stack, as Lcc.exe
// does, since deeply nested sources recurse deeply.
#include <pthread.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "lcc/Driver.h"
#include "lcc/FileLayer.h"

namespace {

// Under AddressSanitizer the leak checker would report what the program
// leaves for the system to reclaim, so that build frees everything.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool LeaksReported = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool LeaksReported = true;
#else
constexpr bool LeaksReported = false;
#endif
#else
constexpr bool LeaksReported = false;
#endif

struct Run {
  std::vector<std::string> Args;
  std::string IncludeFolder;
  int ExitCode = 2;
};

void* CheckThread(void* parameter) {
  Run& run = *static_cast<Run*>(parameter);
  run.ExitCode = Lcc::RunLcc(run.Args, Lcc::DiskFiles(), run.IncludeFolder, /*processEnds=*/!LeaksReported);
  return nullptr;
}

std::string ProgramFolder() {
  std::string path(4096, '\0');
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0) return "./";
  path.resize(static_cast<size_t>(length));
  return path.substr(0, path.rfind('/') + 1);
}

}  // namespace

int main(int argc, char** argv) {
  Run run;
  run.Args.assign(argv + 1, argv + argc);
  run.IncludeFolder = ProgramFolder() + "include/";
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, 256u * 1024 * 1024);
  pthread_t thread;
  if (pthread_create(&thread, &attributes, CheckThread, &run) != 0) {
    CheckThread(&run);
  } else {
    pthread_join(thread, nullptr);
  }
  pthread_attr_destroy(&attributes);
  return run.ExitCode;
}
