/*
 * Pins down how a library build turns paths and options into file names and tool command lines. An
 * option path is first resolved against the document, then cut down to a file, object or library
 * name, and the command line builders place that name among their switches. The early tests
 * compare exact text from tables; the later ones push HostileValues through the same steps and
 * compare the arguments that come out of a Windows split. The CompileJob tests fill a job with
 * Begin before they ask it for names or a refusal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/WindowsArguments.h"
#include "build/BuildNames.h"
#include "build/CompileJob.h"
#include "build/ToolCommandLine.h"
#include "core/Paths.h"

namespace {

using Args = std::vector<std::string>;
using WindowsArguments::Split;

TEST(BuildNames, DerivedNames) {
  // A document's own path splits at backslashes only; the names a build
  // derives split at "/" as well.
  struct {
    const char* path;
    const char* filePart;
    const char* folderPart;
    const char* buildFilePart;
    const char* buildFolderPart;
    // What follows the last dot of the file name gives way to "obj". A name without a dot just
    // gets the letters added, so Makefile becomes Makefileobj, and an empty name still gives
    // "obj".
    const char* objectName;
  } const paths[] = {
      {"C:\\Src\\Util.c", "Util.c", "C:\\Src\\", "Util.c", "C:\\Src\\", "Util.obj"},
      {"Util.c", "Util.c", "", "Util.c", "", "Util.obj"},
      {"C:\\Src\\Makefile", "Makefile", "C:\\Src\\", "Makefile", "C:\\Src\\", "Makefileobj"},
      {"C:\\v1.2\\a.b.c", "a.b.c", "C:\\v1.2\\", "a.b.c", "C:\\v1.2\\", "a.b.obj"},
      {"C:\\Src\\dot.", "dot.", "C:\\Src\\", "dot.", "C:\\Src\\", "dot.obj"},
      {"C:\\Src\\", "", "C:\\Src\\", "", "C:\\Src\\", "obj"},
      {"", "", "", "", "", "obj"},
      {"C:/Src/Util.c", "C:/Src/Util.c", "", "Util.c", "C:/Src/", "Util.obj"},
      {"C:\\Src\\../../x/y.c", "../../x/y.c", "C:\\Src\\", "y.c", "C:\\Src\\../../x/", "y.obj"},
      {"C:\\Src/sub\\a.c", "a.c", "C:\\Src/sub\\", "a.c", "C:\\Src/sub\\", "a.obj"},
      {"C:\\Src\\..", "..", "C:\\Src\\", "..", "C:\\Src\\", "..obj"},
  };
  // Each path goes through both pairs of splitters, so a change that makes them agree on "/" fails
  // here. For C:/Src/Util.c, Paths sees one long file name and no folder, while BuildNames sees
  // Util.c in C:/Src/.
  for (const auto& p : paths) {
    SCOPED_TRACE(p.path);
    EXPECT_EQ(Paths::FilePart(p.path), p.filePart);
    EXPECT_EQ(Paths::FolderPart(p.path), p.folderPart);
    EXPECT_EQ(BuildNames::FilePart(p.path), p.buildFilePart);
    EXPECT_EQ(BuildNames::FolderPart(p.path), p.buildFolderPart);
    EXPECT_EQ(BuildNames::ObjectName(p.path), p.objectName);
  }

  // Both steps cut by length, not at a dot. LibraryName drops the last four characters and adds
  // "lib": MyLib.desc gives MyLib.lib, but My.dsc gives Mylib. ExpectedLibraryFile drops four
  // again, which turns Mylib into M.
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
      {"C:\\Libs/../../My.desc", "My.lib", "C:\\Lang\\UserLibraries\\My"},
  };
  for (const auto& l : libraries) {
    SCOPED_TRACE(l.descFile);
    const std::string name = BuildNames::LibraryName(l.descFile);
    EXPECT_EQ(name, l.libraryName);
    // The expected file is derived from the name just computed, as in a build, so a change to the
    // first cut shows up in the second as well.
    EXPECT_EQ(BuildNames::ExpectedLibraryFile("C:\\Lang\\UserLibraries\\", name), l.expectedLibrary);
  }
}

// A path counts as absolute when a drive letter, a colon and a backslash open it. Anything else is
// appended to the document's folder as plain text, with no separators merged, which is why the
// server path ends up with three backslashes in a row.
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


// Compares whole lines as text, so switch order, blanks and quotes all count. The document without
// a name leaves two blanks after -check, because its argument is empty but its separator stays.
// The maker rows need this text form: there a backslash stands right before the closing quote,
// which a split by the Windows rules would take for an escaped quote.
TEST(ToolCommandLine, ParameterStrings) {
  const std::vector<std::string> sources = {"C:\\Src\\Util.c", "C:\\Src\\Io.c"};
  struct {
    const char* name;
    // A std::string, because the builders return their lines by value and the table has to keep
    // them until the loop below runs.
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
      {"compile, a name like an option", ToolCommandLine::LccCompile("", "C:\\Src\\-x.c", "C:\\Temp\\"),
       R"(-c -o -unused .\-x.c -Fo"C:\Temp\-x.obj" -errout="C:\Temp\~ld_errors.txt")"},
      {"compile, a quote in the name", ToolCommandLine::LccCompile("", "C:\\Src\\a\"b.c", "C:\\Temp\\"),
       R"(-c -o -unused "a\"b.c" -Fo"C:\Temp\a\"b.obj" -errout="C:\Temp\~ld_errors.txt")"},
      {"librarian", ToolCommandLine::LccLib("MyLib.lib", sources), "/OUT:MyLib.lib Util.obj Io.obj"},
      {"librarian, one source", ToolCommandLine::LccLib("Name.lib", std::vector<std::string>{"C:\\Name.c"}),
       "/OUT:Name.lib Name.obj"},
      {"librarian, blanks and names like options",
       ToolCommandLine::LccLib("My Lib.lib", std::vector<std::string>{"C:\\a b.c", "C:\\@c.c", "C:\\/x.c"}),
       R"("/OUT:My Lib.lib" "a b.obj" .\@c.obj x.obj)"},
      {"maker", ToolCommandLine::LibraryMaker("C:\\Temp\\", "C:\\Lang\\UserLibraries\\", 0),
       R"("C:\Temp\" /TO "C:\Lang\UserLibraries\" /ALL)"},
      {"maker, compressed", ToolCommandLine::LibraryMaker("C:\\Temp\\", "C:\\Lib\\", 1),
       R"("C:\Temp\" /TO "C:\Lib\" /ALL /COMPRESSED)"},
      {"maker, any non-zero compress", ToolCommandLine::LibraryMaker("C:\\Temp\\", "C:\\Lib\\", -1),
       R"("C:\Temp\" /TO "C:\Lib\" /ALL /COMPRESSED)"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

TEST(ToolCommandLine, QuotingLeavesPlainValuesAlone) {
  // None of these holds a blank or a quote, so they pass unchanged. Backslashes alone need no
  // care: the Windows rules take them literally unless a quote follows.
  for (const char* plain : {"DEBUG", "C:\\Src\\Util.c", "trail\\", "a\\\\b", "X=1", "&|<>^%"})
    EXPECT_EQ(ToolCommandLine::QuoteArgument(plain), plain);
  EXPECT_EQ(ToolCommandLine::QuoteArgument(""), "\"\"");  // still one argument
  EXPECT_EQ(ToolCommandLine::QuoteArgument("a b"), "\"a b\"");
  // The backslash before the quote is doubled and the quote gets one of its own, which makes three
  // in a row.
  EXPECT_EQ(ToolCommandLine::QuoteArgument("x\\\"y"), R"("x\\\"y")");
  // The last backslash is doubled, or it would escape the closing quote and the argument would run
  // on into the next one.
  EXPECT_EQ(ToolCommandLine::QuoteArgument("trail \\"), R"("trail \\")");
  EXPECT_EQ(ToolCommandLine::FileArgument(""), "");  // no file, no argument
}

// Values an OptionBlock received from someone else can hold: each is tried
// as the predefined symbol, as a further source file and as the .desc file.
const char* const HostileValues[] = {
    "lib/x\" -Zinjected \"y.c",
    "My /EVIL:1 z.desc",
    "My Lib.desc",
    "-errout=C:/Users/me/notes.txt",
    "/OUT:evil.c",
    "@response.c",
    "-Zinjected",
    "../../x/y.c",
    "..\\..\\x\\y.c",
    "sub/",
    ".",
    "..",
    "",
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
    "&|<>^%",
    "a & del *.*",
};

const std::string Document = "C:\\Src\\Util.c";
const std::string TempPath = "C:\\Temp\\";
// Written without the quotes that the command line carries, because it is compared with arguments
// after the split has removed them.
const std::string ErrorOut = "-errout=C:\\Temp\\~ld_errors.txt";

// A file name as the tool must see it: as it is, or behind ".\" when it
// would read as an option.
std::string AsFileArgument(const std::string& name) {
  // The rule is spelled out here instead of calling FileArgument, so the expected values do not
  // come from the code under test. An empty name stays empty.
  return !name.empty() && (name[0] == '-' || name[0] == '/' || name[0] == '@') ? ".\\" + name : name;
}

// Gives each value the three roles an option can play and checks the complete argument list, so an
// argument that is added, lost or split in two fails the test.
TEST(ToolCommandLine, HostileOptionValuesCannotBendAToolsArguments) {
  for (const std::string value : HostileValues) {
    SCOPED_TRACE(value);
    std::vector<std::string> lines;

    // As the symbol (an empty one gives no -D at all).
    const Args define = value.empty() ? Args{} : Args{"-D" + value};
    // The expected lists are built as separate arguments, never as text. The value X
    // -errout="C:\evil.txt" must therefore come back whole inside its -D argument and not as a
    // second -errout.
    Args check = {"-c"}, compileUtil = {"-c"};
    check.insert(check.end(), define.begin(), define.end());
    compileUtil.insert(compileUtil.end(), define.begin(), define.end());
    check.insert(check.end(), {"-o", "-unused", "-check", "Util.c", ErrorOut});
    compileUtil.insert(compileUtil.end(), {"-o", "-unused", "Util.c", "-FoC:\\Temp\\Util.obj", ErrorOut});
    lines.push_back(ToolCommandLine::LccCheck(value, Document, TempPath));
    EXPECT_EQ(Split(lines.back()), check);
    lines.push_back(ToolCommandLine::LccCompile(value, Document, TempPath));
    EXPECT_EQ(Split(lines.back()), compileUtil);

    // As a further source file.
    const std::string source = BuildNames::ResolveOptionPath(value, Document);
    const std::string name = BuildNames::FilePart(source);
    const std::string object = BuildNames::ObjectName(source);
    Args compile = {"-c", "-o", "-unused"};
    // The value "sub/" resolves to C:\Src\sub/, whose file name is empty. The source argument is
    // then absent altogether, while -Fo still names C:\Temp\obj.
    if (!name.empty()) compile.push_back(AsFileArgument(name));
    compile.push_back("-FoC:\\Temp\\" + object);
    compile.push_back(ErrorOut);
    lines.push_back(ToolCommandLine::LccCompile("", source, TempPath));
    EXPECT_EQ(Split(lines.back()), compile);
    lines.push_back(ToolCommandLine::LccLib("MyLib.lib", std::vector<std::string>{Document, source}));
    // The object name keeps the first character of the source name, so @response.c has to reach
    // the librarian as .\@response.obj.
    EXPECT_EQ(Split(lines.back()), (Args{"/OUT:MyLib.lib", "Util.obj", AsFileArgument(object)}));

    // As the .desc file.
    const std::string library = BuildNames::LibraryName(BuildNames::ResolveOptionPath(value, Document));
    lines.push_back(ToolCommandLine::LccLib(library, std::vector<std::string>{Document}));
    // The library name needs no ".\" in front, since it follows "/OUT:" within the same argument
    // and cannot be read as an option itself.
    EXPECT_EQ(Split(lines.back()), (Args{"/OUT:" + library, "Util.obj"}));

    // The lines were collected for this last pass, which holds every one of them to the quote rule
    // on top of its split.
    for (const std::string& line : lines) EXPECT_FALSE(WindowsArguments::HasQuoteRun(line)) << line;
  }
}

// Tests the quoting helpers on their own, so a failure here points at them and not at a command
// line builder. The empty value counts too: quoted, it must still arrive as one empty argument.
TEST(ToolCommandLine, HostileValuesArriveAsExactlyOneArgument) {
  for (const std::string value : HostileValues) {
    SCOPED_TRACE(value);
    for (const std::string& argument : {ToolCommandLine::QuoteArgument(value), ToolCommandLine::QuoteAlways(value)}) {
      EXPECT_EQ(Split(argument), Args{value});
      EXPECT_FALSE(WindowsArguments::HasQuoteRun(argument)) << argument;
    }
    // FileArgument gives nothing at all for an empty name, so there would be no argument to
    // compare.
    if (!value.empty()) {
      EXPECT_EQ(Split(ToolCommandLine::FileArgument(value)), Args{AsFileArgument(value)});
    }
  }
}

// Uses each value as both the .desc file and a further source, then looks at the bare names before
// any folder is put in front of them.
TEST(CompileJob, NoDerivedNameLeavesTempPath) {
  for (const std::string value : HostileValues) {
    SCOPED_TRACE(value);
    BuildOptions options;
    options.DescFile = value;
    options.FileCount = 1;
    options.Files[0] = value;
    BuildJobRecord job;
    CompileJob::Begin(job, Document, options);
    const std::string refusal = CompileJob::Refusal(job, TempPath, "C:\\Lib\\");
    // The names joined to TempPath or UserLibPath: objects, archive, the
    // .desc copy, and the library.
    const std::string library = BuildNames::ExpectedLibraryFile("", job.LibraryName);
    // Sources[0] is the document itself, so the value from Files[0] stands at index 1.
    const std::string names[] = {BuildNames::ObjectName(job.Sources[1]), job.LibraryName,
                                 CompileJob::DescCopyName(job), library};
    for (const std::string& name : names) {
      EXPECT_EQ(name.find_first_of("\\/"), std::string::npos) << name;
      // A name that would be the folder itself, or its parent, stops the build.
      if (!BuildNames::NamesAFile(name)) {
        EXPECT_NE(refusal, "") << name;
      }
    }
    // Checks both directions: an unusable name must be refused, and a usable one must not be. "My
    // Lib.desc" passes despite its blank, while "a b" is refused because it is too short: its
    // library name is "lib", and cutting four characters leaves nothing.
    EXPECT_EQ(refusal.empty(), BuildNames::NamesAFile(CompileJob::DescCopyName(job)) &&
                                   BuildNames::NamesAFile(library));
  }
}

// Compares the full message for each reason to refuse, along with one job that may run. The two
// quote rows use a valid .desc file, so the folder alone is what stops them.
TEST(CompileJob, RefusedBeforeAnyToolStarts) {
  struct {
    const char* name;
    const char* descFile;
    const char* tempPath;
    const char* userLibPath;
    const char* refusal;  // "" when the build may run
  } const cases[] = {
      {"a library", "MyLib.desc", "C:\\Temp\\", "C:\\Lib\\", ""},
      {"a .desc path that ends in a folder", "desc\\", "C:\\Temp\\", "C:\\Lib\\",
       "The .Desc file 'desc\\' does not name a file. - Compilation aborted!"},
      {"a .desc file named ..", "sub/..", "C:\\Temp\\", "C:\\Lib\\",
       "The .Desc file 'sub/..' does not name a file. - Compilation aborted!"},
      {"a .desc name that leaves no library name", "abcd", "C:\\Temp\\", "C:\\Lib\\",
       "The .Desc file 'abcd' gives no usable library name. - Compilation aborted!"},
      {"a library named .", ".desc", "C:\\Temp\\", "C:\\Lib\\",
       "The .Desc file '.desc' gives no usable library name. - Compilation aborted!"},
      {"a quote in TempPath", "MyLib.desc", "C:\\Te\"mp\\", "C:\\Lib\\",
       "The temp directory 'C:\\Te\"mp\\' contains a double quote, which LibraryMaker.exe cannot be given. "
       "Please choose another one in the Preferences. - Compilation aborted!"},
      {"a quote in UserLibPath", "MyLib.desc", "C:\\Temp\\", "C:\\\"Lib\\",
       "The UserLibraries directory 'C:\\\"Lib\\' contains a double quote, which LibraryMaker.exe cannot be "
       "given. Please choose another one in the Preferences. - Compilation aborted!"},
  };
  for (const auto& c : cases) {
    BuildOptions options;
    options.DescFile = c.descFile;
    BuildJobRecord job;
    CompileJob::Begin(job, Document, options);
    // The message shows the .desc path as the options gave it, such as 'sub/..', and not the path
    // resolved against the document.
    EXPECT_EQ(CompileJob::Refusal(job, c.tempPath, c.userLibPath), c.refusal) << c.name;
  }
}

}  // namespace
