// Include guards: which conditional of a header serves as its guard, and
// what is left of its tokens once the guard's body is taken out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lcc/IncludeGuard.h"
#include "lcc/Tokenizer.h"

namespace {

// Checks how a header's include guard is found and what remains once its body is dropped. One
// table feeds header texts through GuardOf and compares the name found, with an empty name meaning
// no guard. A second test finds the guard, drops its body from the same token file, then compares
// the remaining tokens, their lines and the directive indexes.
std::string GuardOf(const std::string& text) {
  return std::string(Lcc::FindIncludeGuard(*Lcc::Tokenize(text, 1)).Name);
}

TEST(LccIncludeGuard, FindsTheConditionalThatASecondReadingSkipsSilently) {
  struct Case {
    const char* name;
    const char* text;
    const char* guard;  // "": none
  };
  // An unguarded #include or #if beside the guard does not disqualify it, but its own #else or
  // #elif does. Of two candidates the longer wins: L encloses two declarations, S only one.
  const std::vector<Case> cases = {
      {"plain", "/* c */\n#ifndef G_H\n#define G_H\nint a;\n#endif\n", "G_H"},
      {"lines before and after", "#include <x.h>\n#ifndef G\n#define G\nint a;\n#endif\n#if X\nint b;\n#endif\n", "G"},
      {"!defined(NAME)", "#if !defined(G)\n#define G\n#endif", "G"},
      {"!defined NAME", "#if !defined G\n#define G\n#endif\n", "G"},
      {"nested conditionals and an #else inside", "#ifndef G\n#ifdef A\n#else\n#if B\n#elif C\n#endif\n#endif\n#endif\n",
       "G"},
      {"the longer of two", "#ifndef S\nint s;\n#endif\n#ifndef L\nint l1;\nint l2;\n#endif\n", "L"},
      {"its own #else", "#ifndef G\nint a;\n#else\nint b;\n#endif\n", ""},
      {"its own #elif", "#ifndef G\nint a;\n#elif X\nint b;\n#endif\n", ""},
      {"#else after #else inside, which a skip reports", "#ifndef G\n#if A\n#else\n#else\n#endif\n#endif\n", ""},
      {"more on the line", "#ifndef G extra\nint a;\n#endif\n", ""},
      {"another condition", "#ifdef G\nint a;\n#endif\n#if defined(G)\n#endif\n#if !defined(G) || X\n#endif\n", ""},
      {"never closed", "#ifndef G\n#define G\nint a;\n", ""},
      {"not outside every other", "#if 1\n#ifndef G\nint a;\n#endif\n#endif\n", ""},
      {"a directive in a comment is none", "#ifndef G\n/*\n#else\n*/\nint a;\n#endif\n", "G"},
  };
  for (const Case& c : cases) EXPECT_EQ(GuardOf(c.text), c.guard) << c.name;
}

TEST(LccIncludeGuard, DroppingTheBodyKeepsTheGuardsLinesAndWhatSurroundsThem) {
  // A splice and a CR LF: the kept tokens keep their lines.
  const std::string text =
      "#include <x.h>\r\n#if !defined(G)\n#define G \\\n 1\nint a;\n#if A\nint b;\n#endif\n#endif /* G */\nint after;\n";
  auto file = Lcc::Tokenize(text, 1);
  const Lcc::IncludeGuard guard = Lcc::FindIncludeGuard(*file);
  ASSERT_EQ(guard.Name, "G");
  // The guard has to be found first, because the drop works from that result.
  Lcc::DropGuardedBody(*file, guard);
  std::string spelled;
  for (const Lcc::Token& t : file->Tokens) {
    spelled += std::to_string(t.Line) + ":" + std::string(t.Text) + " ";
  }
  EXPECT_EQ(spelled, "1:# 1:include 1:<x.h> 2:# 2:if 2:! 2:defined 2:( 2:G 2:) 9:# 9:endif 10:int 10:after 10:; 10: ");
  // Left are #include, the guard's #if and its #endif; the #define and the inner #if and #endif
  // went with the body.
  ASSERT_EQ(file->Directives.size(), 3u);
  for (const uint32_t at : file->Directives) EXPECT_EQ(file->Tokens[at].Text, "#") << at;
  EXPECT_EQ(file->Tokens[file->Directives[2] + 1].Text, "endif");
  // Three tokens of the #include line plus seven of "#if !defined(G)" put the body at index 10.
  EXPECT_EQ(guard.BodyStart, 10u) << "where a frame stands after the guard's line, in both token lists";
}

}  // namespace
