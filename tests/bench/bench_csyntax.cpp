// Throughput of the C language services over a generated C source of about
// 1,000,000 characters with CR LF line breaks, the form the editor streams out.
// Some of its conditions compare with a '"' character constant.
// The CR-counting loop is the yardstick: one plain pass over the same bytes.
//
// The colouring benchmarks split the text into lines once, outside the timed
// loop (the editor hands the walk one line at a time); inside it they walk every
// line, carrying the block-comment state from line to line as the
// whole-document pass does. The tab-expanding variant first copies each line
// into a scratch buffer, as the line read does, so that every run sees the tabs.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "csyntax/Keywords.h"
#include "csyntax/LineColouring.h"
#include "csyntax/ProcedureScan.h"

namespace {

// Exact length of the generated text in bytes: generation runs until it is reached, then the
// excess is cut off.
constexpr size_t TargetSize = 1000000;

// A small fixed-seed generator, so every run measures the same text.
struct Random {
  uint32_t state = 12345;
  // Returns a value from 0 to bound - 1; bound must not be 0. The state wraps modulo 2^32, which
  // unsigned arithmetic defines. The low 8 bits are dropped because in a generator of this kind
  // they repeat after very short cycles.
  uint32_t Next(uint32_t bound) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % bound;
  }
};

// AppendFunction draws from this table with Next(8) and Identifier draws from the next one with
// Next(9), so these bounds must change with the number of entries.
const char* const Types[] = {"int", "char*", "long", "unsigned int", "dword", "void*", "struct Node*", "Float"};
const char* const Words[] = {"count", "buffer", "index", "result", "node", "length", "flags", "total", "item"};

std::string Identifier(Random& random) {
  return std::string(Words[random.Next(9)]) + std::to_string(random.Next(100));
}

// Appends one function, with a section line before it in about one case of four and a block
// comment in about one of three. The block comment spans several lines, which gives the colouring
// passes a state to carry across line breaks.
void AppendFunction(std::string& text, Random& random, int number) {
  const std::string name = "Function_" + std::to_string(number);
  if (random.Next(4) == 0) text += "//- Section " + std::to_string(number) + "\r\n";
  if (random.Next(3) == 0) {
    text += "/*\r\n * " + name + ": updates the " + Identifier(random) + " of the list.\r\n";
    text += " * Returns the new length, or -1 when the list is full.\r\n */\r\n";
  }
  text += std::string(random.Next(2) ? "static " : "") + Types[random.Next(8)] + " " + name + "(" +
          Types[random.Next(8)] + " " + Identifier(random) + ", int " + Identifier(random) + ")\r\n{\r\n";
  // Gives 4 to 15 statements.
  const uint32_t statements = 4 + random.Next(12);
  for (uint32_t s = 0; s < statements; ++s) {
    const std::string a = Identifier(random), b = Identifier(random);
    // Draws 0 to 7, so each form is equally likely and the default stands for 7.
    switch (random.Next(8)) {
      case 0: text += "  int " + a + " = " + b + " + " + std::to_string(random.Next(1000)) + ";\r\n"; break;
      case 1: text += "  if (" + a + " > " + b + " && c != '\"') {\r\n    " + a + " = " + b + ";\r\n  }\r\n"; break;
      case 2: text += "  for (i = 0; i < " + a + "; i++) " + b + "[i] = 0;  // clear " + a + "\r\n"; break;
      case 3: text += "  printf(\"value of " + a + ": %d\\n\", " + a + ");\r\n"; break;
      case 4: text += "  while (" + a + " != NULL) { " + a + " = " + a + "->next; }\r\n"; break;
      case 5: text += "  " + a + " = sizeof(" + b + ") / 2; /* half of " + b + " */\r\n"; break;
      // The only form that writes tabs, three per line: one as indent and two before the comment.
      case 6: text += "\t" + a + " = " + b + ";\t\t// aligned with tabs\r\n"; break;
      default: text += "  return " + a + " * " + b + ";\r\n"; break;
    }
  }
  text += "}\r\n\r\n";
}

std::string GenerateSource() {
  Random random;
  std::string text = "#include <stdio.h>\r\n#include \"korvalith.h\"\r\n\r\n#define MAX_ITEMS 300\r\n";
  text += "typedef struct Node {\r\n  struct Node* next;\r\n  int value;\r\n} Node;\r\n\r\n";
  int number = 0;
  while (text.size() < TargetSize) {
    if (random.Next(10) == 0) text += "extern int " + Identifier(random) + "(void);\r\n";
    AppendFunction(text, random, number++);
  }
  // The loop ends at or beyond the target, so this cut can fall anywhere in the last function,
  // even inside a comment or a line break.
  text.resize(TargetSize);
  return text;
}

// A view into Source::text: count leaves out the line break, and no terminating zero follows the
// characters.
struct Line {
  const char* chars;
  int32_t count;
};

// The lines point into text, so a copy of this struct would still refer to the characters of the
// object it was copied from.
struct Source {
  std::string text;
  std::vector<Line> lines;
};

// Built on the first call and shared by all benchmarks. Each one calls this before its timed loop,
// so neither generating the text nor filling the keyword tables is measured.
const Source& TheSource() {
  static const Source source = [] {
    Keywords::FillKeywordTable();
    Keywords::FillIdentifierChars();
    Source s;
    s.text = GenerateSource();
    size_t start = 0;
    // Runs one step past the last character so that a final line without a break is stored too.
    // For "ab\r\nc", i = 2 stores "ab", skips the LF and sets start to 4; i = 5 equals the size
    // and stores "c".
    for (size_t i = 0; i <= s.text.size(); ++i) {
      if (i == s.text.size() || s.text[i] == '\r') {
        s.lines.push_back({s.text.data() + start, static_cast<int32_t>(i - start)});
        if (i + 1 < s.text.size() && s.text[i + 1] == '\n') ++i;
        start = i + 1;
      }
    }
    return s;
  }();
  return source;
}

// Totals over all iterations of a benchmark; the reports divide them by the iteration count.
struct Counts {
  int64_t ranges = 0;
  int64_t tabs = 0;
};

// The sink keeps the address of counts, so counts must outlive it. The lambdas capture nothing and
// reach the totals through the context pointer.
LineColouring::ColourSink CountingSink(Counts& counts) {
  LineColouring::ColourSink sink;
  sink.Context = &counts;
  sink.Colour = [](void* context, int32_t, int32_t, uint32_t) { ++static_cast<Counts*>(context)->ranges; };
  sink.TabExpanded = [](void* context, int32_t) { ++static_cast<Counts*>(context)->tabs; };
  return sink;
}

void BM_ColourLines(benchmark::State& state) {
  const Source& source = TheSource();
  Counts counts;
  const LineColouring::ColourSink sink = CountingSink(counts);
  for (auto _ : state) {
    // Starts afresh in each run, since the cut end of the text may leave a comment open that must
    // not leak into the next pass.
    LineColouring::CommentState comment;
    int32_t lineStart = 0;
    for (const Line& line : source.lines) {
      comment = LineColouring::ColourLine(line.chars, line.count, lineStart, comment, sink);
      // A line break counts as one position although the text holds CR LF: after "ab" the next
      // line starts at 3, not at 4.
      lineStart += line.count + 1;
    }
    benchmark::DoNotOptimize(counts.ranges);
  }
  state.counters["ranges/run"] = static_cast<double>(counts.ranges) / static_cast<double>(state.iterations());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(source.text.size()));
}
BENCHMARK(BM_ColourLines);

void BM_ColourLinesExpandingTabs(benchmark::State& state) {
  const Source& source = TheSource();
  // Twice the longest line copied below, which leaves 2000 characters for the growth caused by
  // expanding tabs.
  static char scratch[4000];
  Counts counts;
  const LineColouring::ColourSink sink = CountingSink(counts);
  for (auto _ : state) {
    LineColouring::CommentState comment;
    int32_t lineStart = 0;
    for (const Line& line : source.lines) {
      // Cuts longer lines to 2000 characters so that the copy stays within the scratch buffer.
      int32_t count = line.count < 2000 ? line.count : 2000;
      std::memcpy(scratch, line.chars, static_cast<size_t>(count));
      comment = LineColouring::ColourLineExpandingTabs(scratch, count, sizeof scratch, lineStart, comment, sink);
      lineStart += count + 1;
    }
    benchmark::DoNotOptimize(counts.ranges);
  }
  state.counters["tabs/run"] = static_cast<double>(counts.tabs) / static_cast<double>(state.iterations());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(source.text.size()));
}
BENCHMARK(BM_ColourLinesExpandingTabs);

void BM_ProcedureScan(benchmark::State& state) {
  const Source& source = TheSource();
  static ProcedureEntry entries[ProcedureCapacity];
  int found = 0;
  for (auto _ : state) {
    // Receives no text length, hence c_str() with its terminating zero; the capacity passed is the
    // size of the entries array.
    found = ProcedureScan::ScanText(source.text.c_str(), entries, ProcedureCapacity);
    benchmark::DoNotOptimize(found);
  }
  // Not divided by the iterations: found is overwritten in each run and holds the result of the
  // last one.
  state.counters["entries"] = found;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(source.text.size()));
}
BENCHMARK(BM_ProcedureScan);

void BM_CountCarriageReturns(benchmark::State& state) {
  const Source& source = TheSource();
  for (auto _ : state) {
    int64_t breaks = 0;
    // The comparison adds 1 for a CR and 0 otherwise, so the loop has no branch of its own per
    // character.
    for (char c : source.text) breaks += c == '\r';
    // Marks the sum as used; without it the compiler could drop the whole loop.
    benchmark::DoNotOptimize(breaks);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(source.text.size()));
}
BENCHMARK(BM_CountCarriageReturns);

}  // namespace
