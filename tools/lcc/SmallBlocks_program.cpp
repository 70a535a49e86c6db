// The program's new and delete, for Lcc.exe and the Linux lcc (not for the
// tests' and fuzz targets' builds of the checker, which keep the library's).
#include <cstddef>
#include <cstdlib>
#include <new>

#include "lcc/AddressSanitizer.h"

namespace {

#ifndef LCC_ADDRESS_SANITIZER
// The blocks of C++'s new and delete. A check makes hundreds of thousands of
// small blocks (token vectors, strings, map nodes) and frees most of them only
// when it ends, which keeps malloc off its fast path: each new and delete cost
// glibc's malloc some 80 instructions, and Windows' more. Here a block of up
// to 1 KB is cut from a large chunk, its size rounded up to a step of 16
// bytes, and a freed block waits in its step's list for the next new of that
// step. A 16-byte header before each
// block holds the step (0: a larger block, which malloc serves), so delete
// needs no size and blocks stay aligned for any type. Not thread-safe: the
// check is the only thread that allocates while it runs (the main thread
// waits for it), and the sanitizer builds keep malloc, whose checks they need.
namespace SmallBlocks {
constexpr size_t Header = 16, Step = 16, Steps = 64, Chunk = 1u << 20;
struct FreeBlock {
  FreeBlock* Next;
};
FreeBlock* Freed[Steps + 1];
char* Next = nullptr;
char* End = nullptr;

void* Allocate(size_t size) {
  const size_t step = size == 0 ? 1 : (size + Step - 1) / Step;
  if (step > Steps) {
    char* block = static_cast<char*>(std::malloc(size + Header));
    if (!block) throw std::bad_alloc();
    *reinterpret_cast<size_t*>(block) = 0;
    return block + Header;
  }
  if (FreeBlock* reused = Freed[step]) {
    Freed[step] = reused->Next;
    return reused;
  }
  const size_t bytes = Header + step * Step;
  if (static_cast<size_t>(End - Next) < bytes) {
    Next = static_cast<char*>(std::malloc(Chunk));  // the rest of the old chunk stays unused
    if (!Next) throw std::bad_alloc();
    End = Next + Chunk;
  }
  char* block = Next;
  Next += bytes;
  *reinterpret_cast<size_t*>(block) = step;
  return block + Header;
}

void Release(void* payload) noexcept {
  if (!payload) return;
  char* block = static_cast<char*>(payload) - Header;
  const size_t step = *reinterpret_cast<size_t*>(block);
  if (step == 0) {
    std::free(block);
    return;
  }
  FreeBlock* freed = static_cast<FreeBlock*>(payload);
  freed->Next = Freed[step];
  Freed[step] = freed;
}
}  // namespace SmallBlocks
#endif

}  // namespace

#ifndef LCC_ADDRESS_SANITIZER
// The program's new and delete (the aligned forms keep the library's).
void* operator new(std::size_t size) { return SmallBlocks::Allocate(size); }
void* operator new[](std::size_t size) { return SmallBlocks::Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return SmallBlocks::Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return SmallBlocks::Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* block) noexcept { SmallBlocks::Release(block); }
void operator delete[](void* block) noexcept { SmallBlocks::Release(block); }
void operator delete(void* block, std::size_t) noexcept { SmallBlocks::Release(block); }
void operator delete[](void* block, std::size_t) noexcept { SmallBlocks::Release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { SmallBlocks::Release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { SmallBlocks::Release(block); }
#endif
