// lcc: the checker of Lcc.exe as a Linux program, for measuring it on large
// corpora of real C beside gcc (scripts/measure-lcc.py) without Wine. Takes
// Lcc.exe's arguments, reads <...> headers from the "include" folder beside
// the program, and runs the check on a thread with a large stack, as Lcc.exe
// does, since deeply nested sources recurse deeply.
#include <pthread.h>
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#include <sys/mman.h>
#endif

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "lcc/AddressSanitizer.h"
#include "lcc/Driver.h"
#include "lcc/FileLayer.h"

namespace {

// Under AddressSanitizer the leak checker would report what the program
// leaves for the system to reclaim, so that build frees everything.
#ifdef LCC_ADDRESS_SANITIZER
constexpr bool LeaksReported = true;
#else
constexpr bool LeaksReported = false;
#endif

struct Run {
  std::vector<std::string> Args;
  std::string IncludeFolder;
  Lcc::SnapshotPlace Snapshots;
  int ExitCode = 2;
};

void* CheckThread(void* parameter) {
  Run& run = *static_cast<Run*>(parameter);
  run.ExitCode =
      Lcc::RunLcc(run.Args, Lcc::DiskFiles(), run.IncludeFolder, /*processEnds=*/!LeaksReported, run.Snapshots);
  return nullptr;
}

std::string ProgramPath() {
  std::string path(4096, '\0');
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0) return std::string();
  path.resize(static_cast<size_t>(length));
  return path;
}

std::string ProgramFolder() {
  const std::string path = ProgramPath();
  return path.empty() ? "./" : path.substr(0, path.rfind('/') + 1);
}

// Saved states go to "lcc" in the user's cache folder ($XDG_CACHE_HOME, or
// ~/.cache).
Lcc::SnapshotPlace SnapshotPlace() {
  std::string usual;
  if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache == '/') {
    usual = std::string(cache) + "/lcc";
  } else if (const char* home = std::getenv("HOME"); home && *home == '/') {
    usual = std::string(home) + "/.cache/lcc";
  }
  char working[PATH_MAX];
  return Lcc::DiskSnapshotPlace(std::getenv("LCC_SAVED_STATES"), usual, ProgramPath(),
                                getcwd(working, sizeof working) ? working : "");
}

// A check allocates tens of megabytes in many small blocks (tokens, macro
// bodies, symbols) and frees little before the program ends. glibc's
// defaults suit a long-running program instead: the check's thread would get
// an arena of its own that grows a page range at a time (a system call each),
// and the heap would be trimmed back as blocks are freed. One arena, grown
// 64 MB at a time, never trimmed, with no block mapped apart, and backed by
// huge pages where the system grants them, takes most of that cost away.
void TuneHeap() {
#ifdef __GLIBC__
  constexpr size_t Step = 64u << 20;
  mallopt(M_ARENA_MAX, 1);
  mallopt(M_TOP_PAD, static_cast<int>(Step));
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  // A block of the step's size raises the heap's end by two steps, which stay
  // when it is freed; that range is offered huge pages (the advice is only a
  // hint, ignored where unsupported).
  const uintptr_t before = reinterpret_cast<uintptr_t>(sbrk(0));
  void* volatile block = std::malloc(Step);  // volatile: the pair is not optimised away
  std::free(block);
  const uintptr_t after = reinterpret_cast<uintptr_t>(sbrk(0));
  constexpr uintptr_t Huge = 2u << 20;
  const uintptr_t start = (before + Huge - 1) & ~(Huge - 1);
  if (after > start) madvise(reinterpret_cast<void*>(start), after - start, MADV_HUGEPAGE);
#endif
}

}  // namespace

int main(int argc, char** argv) {
  TuneHeap();
  Run run;
  run.Args.assign(argv + 1, argv + argc);
  run.IncludeFolder = ProgramFolder() + "include/";
  run.Snapshots = SnapshotPlace();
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
