/*
 * Checks how a raw command line is cut into the part after the program name and then into
 * arguments. It also feeds the output of ToolCommandLine's quoting back through the splitter, so
 * the two sides must agree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "build/ToolCommandLine.h"
#include "common/CommandLine.h"

namespace {

using Args = std::vector<std::string>;

// Only the program name and the blanks after it are removed. Quotes and backslashes in the rest
// stay untouched, as splitting is a separate step.
TEST(CommandLine, ParametersFollowTheProgramName) {
  const struct Case {
    const char* raw;
    const char* parameters;
  } cases[] = {
      {R"("C:\Program Files\Z\LccLib.exe" /OUT:a.lib x.obj)", "/OUT:a.lib x.obj"},
      {R"(LccLib.exe   /OUT:a.lib)", "/OUT:a.lib"},
      {R"(C:\Tools\LibraryMaker.exe "C:\Temp\" /TO "C:\L\" /ALL)", R"("C:\Temp\" /TO "C:\L\" /ALL)"},
      {R"("C:\a b\x.exe"/ALL)", "/ALL"},  // a quoted name ends at its closing quote
      {R"("C:\a b\x.exe" )", ""},
      {R"(x.exe)", ""},
      {R"("unterminated name)", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CommandLine::Parameters(c.raw), c.parameters) << c.raw;
}

// Backslashes count as escapes only before a quote. Two backslashes and a quote give one backslash
// and open or close quoting; three give one backslash and a literal quote. Elsewhere, as in a\\b,
// they are kept as they are.
TEST(CommandLine, SplitsByTheRulesOfTheCRuntime) {
  const struct Case {
    const char* parameters;
    Args arguments;
  } cases[] = {
      {"/OUT:MyLib.lib Util.obj Io.obj", {"/OUT:MyLib.lib", "Util.obj", "Io.obj"}},
      {"  a \t b  ", {"a", "b"}},
      {R"("/OUT:My Lib.lib" "my file.obj")", {"/OUT:My Lib.lib", "my file.obj"}},
      {R"(a"b c"d)", {"ab cd"}},
      {R"("")", {""}},
      {R"(a\\b \\)", {R"(a\\b)", R"(\\)"}},
      {R"(a\"b)", {R"(a"b)"}},
      {R"(a\\"b c")", {R"(a\b c)"}},
      {R"(a\\\"b)", {R"(a\"b)"}},
      {R"("a ""quoted"" word")", {R"(a "quoted" word)"}},
      {R"("unterminated arg)", {"unterminated arg"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(CommandLine::SplitArguments(c.parameters), c.arguments) << c.parameters;
}

TEST(CommandLine, UndoesZelvorasQuoting) {
  for (const char* value : {"plain.obj", "my file.obj", "tab\there.obj", "q\"uote.obj", "trail \\", "\\\\\"", "\"\"",
                            " lead", "a\\\\ b\\"}) {
    // The neighbours on both sides reveal a value that swallows the next argument, as a final
    // backslash would if it escaped the closing quote.
    const std::string line = "/OUT:x.lib " + ToolCommandLine::QuoteArgument(value) + " y.obj";
    EXPECT_EQ(CommandLine::SplitArguments(line), (Args{"/OUT:x.lib", value, "y.obj"})) << line;
  }
}

}  // namespace
