// Throughput of Lcc's checker (tokenizer, preprocessor and parser together)
// over a generated C source of about 4 MB: typedefs, structs, macros with
// arguments, functions with loops, switches and calls, comments. Reported as
// bytes processed per second. The source must check without errors, so the
// figure is that of the normal path rather than of error recovery.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "lcc/Checker.h"

namespace {

// Generate tests the size before it starts a function, so the text ends a little past this figure,
// always on a whole function.
constexpr size_t TargetSize = 4000000;

// A linear congruential generator with a fixed seed, so the same draws come on every run and
// timings stay comparable. The multiplication wraps modulo 2^32, which is well defined for
// uint32_t.
struct Random {
  uint32_t state = 2024;
  uint32_t Next(uint32_t bound) {
    state = state * 1664525u + 1013904223u;
    // The low bits of such a generator repeat after short cycles, so eight are dropped first;
    // bound must not be 0. The first call, Next(10), turns 2024 into 87935527, shifts that to
    // 343498 and returns 8, so the first function gets 4 + 8 = 12 statements.
    return (state >> 8) % bound;
  }
};

std::string Generate() {
  Random random;
  std::string text =
      "/* Generated source for the checker benchmark. */\r\n"
      "typedef unsigned long Size;\r\ntypedef struct Node { struct Node *next; int value; char name[16]; } Node;\r\n"
      "#define MAX(a, b) ((a) > (b) ? (a) : (b))\r\n#define CLAMP(x, lo, hi) MAX(lo, (x) < (hi) ? (x) : (hi))\r\n"
      "#define FIELD(n, f) ((n)->f)\r\nextern int Report(const char *format, ...);\r\n\r\n";
  for (int number = 0; text.size() < TargetSize; ++number) {
    // The running number keeps the names distinct, since a second definition of the same function
    // would be an error.
    const std::string name = "Function_" + std::to_string(number);
    text += "/*\r\n * " + name + ": walks the list and sums what it finds.\r\n */\r\n";
    text += "static int " + name + "(Node *list, Size limit, int flags)\r\n{\r\n  int total = 0;\r\n  Size count = 0;\r\n";
    const uint32_t statements = 4 + random.Next(10);
    for (uint32_t s = 0; s < statements; ++s) {
      // Every statement uses only the three parameters, total, count and the names declared at the
      // top of the text, so the cases can follow each other in any order.
      switch (random.Next(6)) {
        case 0: text += "  for (Node *n = list; n && count < limit; n = n->next, ++count) total += FIELD(n, value);\r\n"; break;
        case 1: text += "  if (flags & " + std::to_string(1u << random.Next(8)) + ") {\r\n    total = CLAMP(total, 0, " + std::to_string(random.Next(10000)) + ");\r\n  } else {\r\n    total -= (int)count;\r\n  }\r\n"; break;
        case 2: text += "  switch (total % 4) {\r\n    case 0: total += 3; break;\r\n    case 1: total *= 2; break;\r\n    default: total = -total;\r\n  }\r\n"; break;
        case 3: text += "  Report(\"%s: %d of %lu\\n\", list ? list->name : \"none\", total, count); // progress\r\n"; break;
        case 4: text += "  while (list && list->value > " + std::to_string(random.Next(100)) + ") list = list->next;\r\n"; break;
        default: text += "  total += sizeof(Node) * (Size)MAX(flags, " + std::to_string(random.Next(64)) + ") / 2;\r\n"; break;
      }
    }
    text += "  return total + (int)count;\r\n}\r\n\r\n";
  }
  return text;
}

void BM_CheckLargeSource(benchmark::State& state) {
  const std::string source = Generate();
  const auto read = [&](const std::string& path, std::string& bytes) {
    // The source has no include lines, so this one name is enough; any other path is answered as
    // missing.
    if (path != "Big.c") return Lcc::ReadStatus::Missing;
    bytes = source;
    return Lcc::ReadStatus::Ok;
  };
  Lcc::CheckSettings settings;
  settings.SourcePath = "Big.c";
  settings.WarnUnused = true;
  // One check outside the timed loop, so that a source with errors stops the benchmark instead of
  // giving a figure.
  if (Lcc::CheckSource(settings, read).Errors != 0) {
    state.SkipWithError("the generated source has errors");
    return;
  }
  for (auto _ : state) {
    const Lcc::CheckResult result = Lcc::CheckSource(settings, read);
    benchmark::DoNotOptimize(result.Errors);
  }
  // The total over all iterations: 50 passes over 4,000,000 bytes count as 200,000,000 bytes.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * source.size()));
}
BENCHMARK(BM_CheckLargeSource)->Unit(benchmark::kMillisecond);

}  // namespace
