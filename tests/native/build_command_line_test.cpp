#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "build/BuildNames.h"
#include "build/ToolCommandLine.h"
#include "shell/Paths.h"

namespace {

using Args = std::vector<std::string>;

// How a Windows program splits its parameters (the rules of
// CommandLineToArgvW for every argument after the program name):
// blanks and tabs separate arguments outside quotes; a double quote toggles
// quoting; 2n backslashes before a quote give n backslashes and the quote
// toggles, 2n+1 give n backslashes and a literal quote; other backslashes
// are literal.
Args SplitCommandLine(const std::string& s) {
  Args args;
  std::string current;
  bool inQuotes = false, inArgument = false;
  for (size_t i = 0; i < s.size();) {
    const char c = s[i];
    if (c == '\\') {
      size_t n = 0;
      while (i < s.size() && s[i] == '\\') ++n, ++i;
      inArgument = true;
      if (i < s.size() && s[i] == '"') {
        current.append(n / 2, '\\');
        if (n % 2 == 1) current += '"', ++i;  // an escaped quote; else the quote toggles next round
      } else {
        current.append(n, '\\');
      }
    } else if (c == '"') {
      inQuotes = !inQuotes;
      inArgument = true;
      ++i;
    } else if ((c == ' ' || c == '\t') && !inQuotes) {
      if (inArgument) args.push_back(current);
      current.clear();
      inArgument = false;
      ++i;
    } else {
      current += c;
      inArgument = true;
      ++i;
    }
  }
  if (inArgument) args.push_back(current);
  return args;
}

TEST(BuildNames, DerivedNames) {
  struct {
    const char* path;
    const char* filePart;
    const char* folderPart;
    const char* objectName;
  } const paths[] = {
      {"C:\\Src\\Util.c", "Util.c", "C:\\Src\\", "Util.obj"},
      {"Util.c", "Util.c", "", "Util.obj"},
      {"C:\\Src\\Makefile", "Makefile", "C:\\Src\\", "Makefileobj"},
      {"C:\\v1.2\\a.b.c", "a.b.c", "C:\\v1.2\\", "a.b.obj"},
      {"C:\\Src\\dot.", "dot.", "C:\\Src\\", "dot.obj"},
      {"C:\\Src\\", "", "C:\\Src\\", "obj"},
      {"", "", "", "obj"},
  };
  for (const auto& p : paths) {
    SCOPED_TRACE(p.path);
    EXPECT_EQ(Paths::FilePart(p.path), p.filePart);
    EXPECT_EQ(Paths::FolderPart(p.path), p.folderPart);
    EXPECT_EQ(BuildNames::ObjectName(p.path), p.objectName);
  }

  struct {
    const char* descFile;
    const char* libraryName;
    const char* expectedLibrary;  // in C:\Lang\UserLibraries\ .
  } const libraries[] = {
      {"C:\\Libs\\MyLib.desc", "MyLib.lib", "C:\\Lang\\UserLibraries\\MyLib"},
      {"My.dsc", "Mylib", "C:\\Lang\\UserLibraries\\M"},
      {"C:\\Libs\\abcd", "lib", "C:\\Lang\\UserLibraries\\"},  // exactly four characters
      {"C:\\Libs\\ab", "lib", "C:\\Lang\\UserLibraries\\"},    // shorter: loses what it has
      {"", "lib", "C:\\Lang\\UserLibraries\\"},
  };
  for (const auto& l : libraries) {
    SCOPED_TRACE(l.descFile);
    const std::string name = BuildNames::LibraryName(l.descFile);
    EXPECT_EQ(name, l.libraryName);
    EXPECT_EQ(BuildNames::ExpectedLibraryFile("C:\\Lang\\UserLibraries\\", name), l.expectedLibrary);
  }
}

TEST(BuildNames, OptionPathsAbsoluteOrRelativeToTheDocument) {
  struct {
    const char* path;
    const char* resolved;
  } const cases[] = {
      {"D:\\Lib\\Io.c", "D:\\Lib\\Io.c"},
      {"sub\\Io.c", "C:\\Src\\sub\\Io.c"},
      {"Io.c", "C:\\Src\\Io.c"},
      {"C:Io.c", "C:\\Src\\C:Io.c"},          // no backslash after the colon
      {"\\\\server\\Io.c", "C:\\Src\\\\\\server\\Io.c"},  // only drive paths count as absolute
      {"C:\\", "C:\\"},
      {"", "C:\\Src\\"},
  };
  for (const auto& c : cases) EXPECT_EQ(BuildNames::ResolveOptionPath(c.path, "C:\\Src\\Util.c"), c.resolved) << c.path;
  EXPECT_EQ(BuildNames::ResolveOptionPath("sub\\Io.c", ""), "sub\\Io.c");  // a document never saved
}

TEST(ToolCommandLine, ParameterStrings) {
  const std::vector<std::string> sources = {"C:\\Src\\Util.c", "C:\\Src\\Io.c"};
  struct {
    const char* name;
    std::string actual;
    const char* expected;
  } const cases[] = {
      {"check", ToolCommandLine::LccCheck("DEBUG", "C:\\Src\\Util.c", "C:\\Temp\\"),
       R"(-c -DDEBUG -o -unused -check Util.c -errout="C:\Temp\~ld_errors.txt")"},
      {"check without symbol", ToolCommandLine::LccCheck("", "C:\\Src\\Util.c", "C:\\Temp\\"),
       R"(-c -o -unused -check Util.c -errout="C:\Temp\~ld_errors.txt")"},
      {"check of a document never saved", ToolCommandLine::LccCheck("", "", "C:\\Temp\\"),
       R"(-c -o -unused -check  -errout="C:\Temp\~ld_errors.txt")"},
      {"compile", ToolCommandLine::LccCompile("DEBUG", "C:\\Src\\Util.c", "C:\\Temp\\"),
       R"(-c -DDEBUG -o -unused Util.c -Fo"C:\Temp\Util.obj" -errout="C:\Temp\~ld_errors.txt")"},
      {"compile without symbol", ToolCommandLine::LccCompile("", "D:\\Lib\\Makefile", "T\\"),
       R"(-c -o -unused Makefile -Fo"T\Makefileobj" -errout="T\~ld_errors.txt")"},
      {"compile, blank in symbol and file name",
       ToolCommandLine::LccCompile("X Y", "C:\\My Src\\my file.c", "C:\\Temp\\"),
       R"(-c "-DX Y" -o -unused "my file.c" -Fo"C:\Temp\my file.obj" -errout="C:\Temp\~ld_errors.txt")"},
      {"librarian", ToolCommandLine::LccLib("MyLib.lib", sources), "/OUT:MyLib.lib Util.obj Io.obj"},
      {"librarian, one source", ToolCommandLine::LccLib("Name.lib", std::vector<std::string>{"C:\\Name.c"}),
       "/OUT:Name.lib Name.obj"},
      {"librarian, blank in an object name",
       ToolCommandLine::LccLib("MyLib.lib", std::vector<std::string>{"C:\\a b.c", "C:\\c.c"}),
       R"(/OUT:MyLib.lib "a b.obj" c.obj)"},
      {"maker", ToolCommandLine::LibraryMaker("C:\\Temp\\", "C:\\Lang\\UserLibraries\\", 0),
       R"("C:\Temp\" /TO "C:\Lang\UserLibraries\" /ALL)"},
      {"maker, compressed", ToolCommandLine::LibraryMaker("C:\\Temp\\", "C:\\Lib\\", 1),
       R"("C:\Temp\" /TO "C:\Lib\" /ALL /COMPRESSED)"},
      {"maker, any non-zero compress", ToolCommandLine::LibraryMaker("C:\\Temp\\", "C:\\Lib\\", -1),
       R"("C:\Temp\" /TO "C:\Lib\" /ALL /COMPRESSED)"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

// Values a hand-edited OptionBlock or an odd file name can bring.
const char* const HostileValues[] = {
    "a b",
    "a\tb",
    "say \"hi\"",
    "\"",
    "\"\"",
    "trail\\",
    "trail \\",
    "trail \\\\",
    "x\\\"y",
    "a\\\\b c",
    "\\\\\" z",
    "X -errout=\"C:\\evil.txt\"",
    "X\" -errout=\"C:\\evil.txt",
    " ",
    "\\ \\",
};

TEST(ToolCommandLine, QuotingLeavesPlainValuesAlone) {
  for (const char* plain : {"DEBUG", "C:\\Src\\Util.c", "trail\\", "a\\\\b", "X=1", ""})
    EXPECT_EQ(ToolCommandLine::QuoteArgument(plain), plain);
  EXPECT_EQ(ToolCommandLine::QuoteArgument("a b"), "\"a b\"");
  EXPECT_EQ(ToolCommandLine::QuoteArgument("x\\\"y"), R"("x\\\"y")");
  EXPECT_EQ(ToolCommandLine::QuoteArgument("trail \\"), R"("trail \\")");
}

TEST(ToolCommandLine, HostileValuesArriveAsExactlyOneArgument) {
  for (const char* value : HostileValues) {
    SCOPED_TRACE(value);
    const std::string quoted = ToolCommandLine::QuoteArgument(value);
    EXPECT_EQ(SplitCommandLine(quoted), Args{value});
    // Two unescaped quotes in a row would fall under CommandLineToArgvW's
    // undocumented quote-run rules; the quoting never produces them.
    for (size_t i = 1; i + 1 < quoted.size(); ++i) {
      if (quoted[i] == '"' && quoted[i + 1] == '"') {
        EXPECT_EQ(quoted[i - 1], '\\');
      }
    }

    // The whole Lcc.exe line keeps its shape around the hostile symbol.
    EXPECT_EQ(SplitCommandLine(ToolCommandLine::LccCompile(value, "C:\\Src\\Util.c", "C:\\Temp\\")),
              (Args{"-c", "-D" + std::string(value), "-o", "-unused", "Util.c", "-FoC:\\Temp\\Util.obj",
                    "-errout=C:\\Temp\\~ld_errors.txt"}));
    EXPECT_EQ(SplitCommandLine(ToolCommandLine::LccCheck(value, "C:\\Src\\Util.c", "C:\\Temp\\")),
              (Args{"-c", "-D" + std::string(value), "-o", "-unused", "-check", "Util.c",
                    "-errout=C:\\Temp\\~ld_errors.txt"}));
  }
}

TEST(ToolCommandLine, HostileFileNamesArriveAsExactlyOneArgument) {
  // Names as they can reach the tools: a document's own file part (no quotes
  // on Windows) and further files from the options (anything but a backslash),
  // with the object file each becomes.
  struct Name {
    std::string FilePart;
    std::string Object;
  };
  const Name names[] = {{"my file.c", "my file.obj"},   {"tab\there.c", "tab\there.obj"},
                        {" lead.c", " lead.obj"},       {"trail .c", "trail .obj"},
                        {"q\"uote.c", "q\"uote.obj"},   {"x -errout=y.c", "x -errout=y.obj"}};
  for (const Name& name : names) {
    SCOPED_TRACE(name.FilePart);
    const std::string source = "C:\\My Src\\" + name.FilePart;
    const Args check = SplitCommandLine(ToolCommandLine::LccCheck("D", source, "C:\\Temp\\"));
    EXPECT_EQ(check,
              (Args{"-c", "-DD", "-o", "-unused", "-check", name.FilePart, "-errout=C:\\Temp\\~ld_errors.txt"}));
    const Args compile = SplitCommandLine(ToolCommandLine::LccCompile("", source, "C:\\Temp\\"));
    ASSERT_GE(compile.size(), 4u);
    EXPECT_EQ(compile[3], name.FilePart);

    const std::vector<std::string> sources = {source, "C:\\Src\\Io.c"};
    EXPECT_EQ(SplitCommandLine(ToolCommandLine::LccLib("MyLib.lib", sources)),
              (Args{"/OUT:MyLib.lib", name.Object, "Io.obj"}));
  }
}

}  // namespace
