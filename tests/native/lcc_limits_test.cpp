// Sources that could make a checker crash or hang end with an error (or pass)
// within limits: binary bytes, very long lines, deep nesting, include cycles
// and exploding macros.
#include <gtest/gtest.h>

#include <string>

#include "lcc/Checker.h"
#include "lcc/Diagnostics.h"
#include "lcc_test_support.h"

namespace {

// Feeds the checker sources built to exhaust it and compares the messages it ends with. Repeat
// builds the long or deeply nested texts, and FirstMessage checks one as an in-memory Big.c and
// returns its first message. A table runs through those cases, and the expansion limit and the
// error limit are then tested on the last message instead. An empty expected string means the
// check must finish without any message.
std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// The first message of a check, or "" when there is none.
std::string FirstMessage(const std::string& source, uint64_t expansionLimit = 8000000) {
  LccTest::MemoryFiles memory;
  // The file is stored and looked up as "Big.c", while the expected messages spell it "big.c".
  memory.Files["Big.c"] = source;
  Lcc::CheckSettings settings;
  settings.SourcePath = "Big.c";
  settings.IncludeFolders = {LccTest::IncludeFolder};
  settings.ExpansionLimit = expansionLimit;
  // The reader holds a pointer to memory, so memory has to outlive the check.
  const Lcc::CheckResult result = Lcc::CheckSource(settings, memory.Layer().Read);
  return result.Messages.empty() ? "" : Lcc::FormatLine(result.Messages.front());
}

TEST(LccLimits, EndsEveryHostileSourceWithAnErrorOrSuccess) {
  std::string binary;
  for (int i = 0; i < 20000; ++i) binary += static_cast<char>(i * 7 % 256);
  std::string exploding = "#define A0 x x\n";
  for (int i = 1; i < 40; ++i) exploding += "#define A" + std::to_string(i) + " A" + std::to_string(i - 1) + " A" + std::to_string(i - 1) + "\n";
  exploding += "int y = A39;\n";
  const struct {
    const char* name;
    std::string source;
    std::string first;
    // Only the exploding macros lower this, to 100000, so that they hit the limit early.
    uint64_t limit = 8000000;
  } cases[] = {
      {"binary", binary, "Error big.c: 1 stray '\\000' in program"},
      {"NUL bytes", std::string("int a;\0int b;\n", 14), "Error big.c: 1 stray '\\000' in program"},
      {"a 100,000-character line", "int x = " + Repeat("1 + ", 25000) + "1;\n", ""},
      {"deep parentheses", "int x = " + Repeat("(", 100000) + "1" + Repeat(")", 100000) + ";\n", "Error big.c: 1 nested more than 256 deep"},
      {"deep blocks", "void f(void) " + Repeat("{", 100000) + Repeat("}", 100000), "Error big.c: 1 nested more than 256 deep"},
      {"deep unary operators", "int x = " + Repeat("-", 100001) + "1;\n", "Error big.c: 1 nested more than 256 deep"},
      {"deep #if expression", "#if " + Repeat("1 ? 1 : ", 100000) + "1\n#endif\n", "Error big.c: 1 expression nested too deeply"},
      {"deep #if nesting", Repeat("#if 1\n", 20000) + Repeat("#endif\n", 20000), ""},
      {"deep macro arguments", "#define F(x) x\nint y = " + Repeat("F(", 300) + "1" + Repeat(")", 300) + ";\n",
       "Error big.c: 2 macro invocations nested more than 200 deep"},
      {"exploding macros", exploding, "Error big.c: 41 'x' undeclared", 100000},
      {"self include", "#include \"Big.c\"\n#include \"Big.c\"\nint x;\n",
       "Error big.c: 1 #include cycle: 'Big.c' is already being included"},
  };
  // For the exploding macros the first message is about the undeclared x, not the limit, so this
  // loop alone would not show that the limit was reached.
  for (const auto& c : cases) EXPECT_EQ(FirstMessage(c.source, c.limit), c.first) << c.name;
  // The expansion limit ends the check with its own message.
  LccTest::MemoryFiles memory;
  memory.Files["Big.c"] = exploding;
  Lcc::CheckSettings settings;
  settings.SourcePath = "Big.c";
  settings.ExpansionLimit = 100000;
  const Lcc::CheckResult result = Lcc::CheckSource(settings, memory.Layer().Read);
  // Stops the test here, since back() on an empty list is undefined.
  ASSERT_FALSE(result.Messages.empty());
  EXPECT_EQ(Lcc::FormatLine(result.Messages.back()), "Error big.c: 41 macro expansion too large (more than 100000 tokens)");
}

TEST(LccLimits, StopsAfterAHundredErrors) {
  LccTest::MemoryFiles memory;
  // 9 is not an octal digit, so each of the 500 lines holds an error, five times what the check
  // reports.
  memory.Files["Big.c"] = Repeat("int a = 09;\n", 500);
  Lcc::CheckSettings settings;
  settings.SourcePath = "Big.c";
  const Lcc::CheckResult result = Lcc::CheckSource(settings, memory.Layer().Read);
  ASSERT_EQ(result.Messages.size(), 101u);
  EXPECT_EQ(Lcc::FormatLine(result.Messages.back()), "Error big.c: 101 too many errors; the check stops here");
}

}  // namespace
