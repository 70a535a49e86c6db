// The checker over constructs left unfinished: each kind of statement and
// declaration without its ';', ')', ']' or '}', followed in turn by each kind
// of token that can come next. The first error must stand on the line where
// the construct broke, so a checker that accepts too much, or notices the
// fault only far away, fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lcc/Driver.h"
#include "lcc_test_support.h"

namespace {

struct Broken {
  const char* text;     // the construct, on a line of its own
  const char* message;  // its first error; "%s" stands for how the next token is named
};

struct Follower {
  const char* text;  // what follows the construct's line; "" is the end of the file
  const char* next;  // "before '<token>'" or "at end of input"
};

// The first error line of checking `source` as Frag.c, or "" when there is none.
std::string FirstError(const std::string& source) {
  LccTest::MemoryFiles memory;
  memory.Files["Frag.c"] = source;
  Lcc::RunLcc({"-c", "Frag.c", "-errout=err.txt"}, memory.Layer(), LccTest::IncludeFolder);
  for (const std::string& line : LccTest::Lines(memory.Files["err.txt"])) {
    if (line.starts_with("Error ")) return line;
  }
  return "";
}

// Checks every construct after `before`, followed by every follower.
void ExpectEachReportedOnItsLine(const std::string& before, const std::vector<Broken>& constructs,
                                 const std::vector<Follower>& followers) {
  const size_t line = 1 + static_cast<size_t>(std::count(before.begin(), before.end(), '\n'));
  for (const Broken& b : constructs) {
    for (const Follower& f : followers) {
      std::string message = b.message;
      if (const size_t slot = message.find("%s"); slot != std::string::npos) message.replace(slot, 2, f.next);
      const std::string source = before + b.text + "\n" + f.text;
      EXPECT_EQ(FirstError(source), "Error frag.c: " + std::to_string(line) + " " + message) << source;
    }
  }
}

TEST(LccUnfinished, StatementsAndLocalDeclarationsReportTheLineWhereTheyBroke) {
  const std::string before = "int g(int);\nstruct S { int m; };\nvoid f(int x, int *p) {\n";
  ExpectEachReportedOnItsLine(
      before,
      {
          // ';' missing
          {"  x = g(x)", "expected ';' %s"},
          {"  return x", "expected ';' %s"},
          {"  while (x) break", "expected ';' %s"},
          {"  for (;;) continue", "expected ';' %s"},
          {"  do x++; while (x < 3)", "expected ';' %s"},
          {"  goto out", "expected ';' %s"},
          {"  if (x) x = 1; else x = 2", "expected ';' %s"},
          {"  _Static_assert(1, \"one\")", "expected ';' %s"},
          {"  int y = x", "expected ',' or ';' %s"},
          {"  struct S s, *t", "expected ',' or ';' %s"},
          {"  typedef int T", "expected ',' or ';' %s"},
          {"  for (x = 0; x < 3 x++) ;", "expected ';' before 'x'"},
          // ')' missing
          {"  if (x > 0", "expected ')' %s"},
          {"  while (x < 3", "expected ')' %s"},
          {"  switch (x", "expected ')' %s"},
          {"  for (x = 0; x < 3; x++", "expected ')' %s"},
          {"  int (*fp)(int a", "expected ')' %s"},
          {"  g(x;", "expected ')' before ';'"},
          {"  x = (x + 1) * (x - 1;", "expected ')' before ';'"},
          {"  x = sizeof(int;", "expected ')' before ';'"},
          {"  if (x > 0 {", "expected ')' before '{'"},
          {"  while (x < 3 {", "expected ')' before '{'"},
          {"  switch (x {", "expected ')' before '{'"},
          {"  for (x = 0; x < 3; x++ {", "expected ')' before '{'"},
          // ']' missing
          {"  int a[3", "expected ']' %s"},
          {"  int a[3;", "expected ']' before ';'"},
          {"  int a[3, b;", "expected ']' before ','"},
          {"  x = p[1;", "expected ']' before ';'"},
          // '}' missing in an initializer
          {"  int v[2] = { 1, 2;", "expected '}' before ';'"},
          {"  struct S s = { 1;", "expected '}' before ';'"},
      },
      {
          {"}\n", "before '}'"},
          {"  x = 1;\n}\n", "before 'x'"},
          {"  int z = 2;\n}\n", "before 'int'"},
          {"", "at end of input"},
      });
}

TEST(LccUnfinished, FileScopeDeclarationsReportTheLineWhereTheyBroke) {
  ExpectEachReportedOnItsLine(
      "int g(int);\n",
      {
          // ';' missing
          {"int a = 1", "expected ',' or ';' %s"},
          {"char *s = \"abc\"", "expected ',' or ';' %s"},
          {"int k(int a)", "expected ',' or ';' %s"},
          {"typedef struct { int x; } Pt", "expected ',' or ';' %s"},
          {"struct P { int x; }", "expected ';', identifier or '(' %s"},
          {"_Static_assert(1, \"one\")", "expected ';' %s"},
          // ')' missing
          {"int k(int a", "expected ')' %s"},
          {"int (*fp)(int a", "expected ')' %s"},
          {"int n = (1 + 2;", "expected ')' before ';'"},
          {"int k(int a {", "expected ')' before '{'"},
          // ']' missing
          {"int a[3", "expected ']' %s"},
          {"int a[3;", "expected ']' before ';'"},
          {"int a[3, b;", "expected ']' before ','"},
          // '}' missing in an initializer or an enumeration
          {"int v[2] = { 1, 2;", "expected '}' before ';'"},
          {"enum E { A, B;", "expected ',' or '}' before ';'"},
      },
      {
          {"}\n", "before '}'"},
          {"int z;\n", "before 'int'"},
          {"void h(void) {\n}\n", "before 'void'"},
          {"", "at end of input"},
      });
}

TEST(LccUnfinished, AMissingBraceIsReportedWhereTheCodeShowsIt) {
  const struct {
    const char* name;
    const char* source;
    const char* first;
  } cases[] = {
      {"at the end of the file", "void f(int x) {\n  if (x) {\n    x = 2;\n  }\n", "Error frag.c: 4 expected '}' at end of input"},
      {"at the end of the file, after a group the preprocessor skips",
       "void f(int x) {\n  x = 1;\n#if 0\n}\nint g(void) {\n  return 0;\n}\n#endif\n", "Error frag.c: 2 expected '}' at end of input"},
      {"before a function defined at the start of a line",
       "void f(int x) {\n  x = 1;\n\nint g(void) {\n  return 0;\n}\nint h(void) { return g(); }\n",
       "Error frag.c: 4 expected '}' before 'int'"},
      {"of an inner block, before a function defined at the start of a line",
       "void f(int x) {\n  if (x) {\n    x = 2;\n}\n\nstatic void *g(int a, char **b)\n{\n  return 0;\n}\n",
       "Error frag.c: 6 expected '}' before 'static'"},
      {"before else", "void f(int x) {\n  if (x) {\n    x = 1;\n  else {\n    x = 2;\n  }\n}\n",
       "Error frag.c: 4 expected '}' before 'else'"},
      {"before else, the brace's line left empty", "void f(int x) {\n  if (x) {\n    x = 1;\n\n  else\n    x = 2;\n}\n",
       "Error frag.c: 5 expected '}' before 'else'"},
  };
  for (const auto& c : cases) EXPECT_EQ(FirstError(c.source), c.first) << c.name;
  // Indented definitions and declarations at the start of a line stay what they are.
  EXPECT_EQ(FirstError("void f(int x) {\nint y = x;\n  (void)y;\n}\nint g(void) { return 0; }\n"), "");
}

}  // namespace
