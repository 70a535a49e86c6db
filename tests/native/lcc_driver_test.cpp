// Lcc.exe's command line, its error file and its object file, through the
// portable driver with an in-memory file layer (and once on disk).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "build/ToolCommandLine.h"
#include "common/CommandLine.h"
#include "lcc/CommandLine.h"
#include "lcc/Driver.h"
#include "lcc_test_support.h"
#include "settings_test_support.h"

namespace {

// Pins down what the compiler driver makes of a command line, and what it leaves behind. The first
// two tests stop at ParseOptions and compare the fields of the Options it returns. The later ones
// run RunLcc and judge it by exit code, error lines and object file. The in-memory ones go through
// DriverRun, whose file layer has to hold the sources before Run is called and keeps its contents
// from one Run to the next. The last test repeats a plain compile with DiskFiles in a scratch
// folder.
TEST(LccCommandLine, ReadsTheOptions) {
  // Zelvora's Compile line, with a -D option spread over two arguments and a
  // file name with a blank, split as Lcc.exe splits its command line.
  const Lcc::Options o = Lcc::ParseOptions(CommandLine::SplitArguments(CommandLine::Parameters(
      "\"C:\\Program Files\\Lcc.exe\" -c -DDEBUG -D LEVEL=2 -o -unused LEVEL -Iinc -x My File.c "
      "-Fo\"C:\\T\\My.obj\" -errout=\"C:\\T\\~ld_errors.txt\"")));
  // The unquoted blank splits the name into "My" and "File.c", which have to be joined again.
  // LEVEL is a bare word too, but options stand between it and the name, so it lands in Ignored
  // instead.
  EXPECT_EQ(o.Source, "My File.c");
  EXPECT_EQ(o.Defines, (std::vector<std::string>{"DEBUG", "LEVEL=2"}));
  EXPECT_EQ(o.IncludeFolders, std::vector<std::string>{"inc"});
  EXPECT_EQ(o.ObjectPath, "C:\\T\\My.obj");
  EXPECT_EQ(o.ErrorPath, "C:\\T\\~ld_errors.txt");
  EXPECT_TRUE(o.WarnUnused);
  EXPECT_FALSE(o.StrictWarnings);
  EXPECT_EQ(o.Unknown, std::vector<std::string>{"-x"});
  EXPECT_EQ(o.Ignored, std::vector<std::string>{"LEVEL"});
  EXPECT_TRUE(o.Problems.empty());
  // -Fo must not swallow the -D after it as its file name, so both options are reported, in
  // argument order.
  EXPECT_EQ(Lcc::ParseOptions({"-c", "-Fo", "-D"}).Problems,
            (std::vector<std::string>{"option -Fo needs a file name", "option -D needs a macro name"}));
}

// A round trip: what ToolCommandLine quotes, ParseOptions must read back unchanged. These strings
// hold no program name, so they skip the Parameters step used above.
TEST(LccCommandLine, ReadsZelvorasCommandLinesBack) {
  // The source comes back without its folder, and the object path is the temporary folder plus the
  // source's stem. "-dash.c" gains ".\" so that it cannot be taken for an option. The last case
  // has no source, which is no problem for ParseOptions; RunLcc reports it.
  struct Case {
    std::string parameters;
    std::string source, define, object, errors;
    bool check;
  } cases[] = {
      {ToolCommandLine::LccCompile("NAME WITH BLANK", "C:\\Src\\My File.c", "C:\\My Temp\\"), "My File.c",
       "NAME WITH BLANK", "C:\\My Temp\\My File.obj", "C:\\My Temp\\~ld_errors.txt", false},
      {ToolCommandLine::LccCheck("DEBUG=1", "C:\\Src\\-dash.c", "C:\\Temp\\"), ".\\-dash.c", "DEBUG=1", "",
       "C:\\Temp\\~ld_errors.txt", true},
      {ToolCommandLine::LccCheck("", "", "C:\\Temp\\"), "", "", "", "C:\\Temp\\~ld_errors.txt", true},
  };
  for (const Case& c : cases) {
    const Lcc::Options o = Lcc::ParseOptions(CommandLine::SplitArguments(c.parameters));
    EXPECT_EQ(o.Source, c.source) << c.parameters;
    // An empty define in the table means no -D at all, so the list must be empty rather than hold
    // one empty string.
    EXPECT_EQ(o.Defines, c.define.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.define}) << c.parameters;
    EXPECT_EQ(o.ObjectPath, c.object) << c.parameters;
    EXPECT_EQ(o.ErrorPath, c.errors) << c.parameters;
    EXPECT_TRUE(o.WarnUnused);
    EXPECT_EQ(o.StrictWarnings, c.check);
    EXPECT_TRUE(o.Unknown.empty() && o.Ignored.empty() && o.Problems.empty()) << c.parameters;
  }
}

struct DriverRun {
  LccTest::MemoryFiles memory;
  // Neither of the codes the tests expect (0 and 1), so a run that never happened cannot pass for
  // one.
  int exitCode = -1;
  // Looks at this one path only, so a Run must name it in -errout for its messages to show up
  // here.
  std::vector<std::string> Lines() { return LccTest::Lines(memory.Files["C:\\Temp\\~ld_errors.txt"]); }
  void Run(std::vector<std::string> args) { exitCode = Lcc::RunLcc(args, memory.Layer(), LccTest::IncludeFolder); }
};

TEST(LccDriver, WritesTheObjectOnlyWithoutErrorsAndAppendsMessages) {
  DriverRun run;
  run.memory.Files["C:\\Temp\\~ld_errors.txt"] = "Error other.c: 3 from the source before\r\n";
  // Both objects start out stale, so the end of the test tells a replaced object from a removed
  // one.
  run.memory.Files["C:\\Temp\\Util.obj"] = "stale";
  run.memory.Files["C:\\Temp\\Io.obj"] = "stale";
  run.memory.Files["Util.c"] = "static int hidden;\nint Util_Add(int a, int b) { int unused; return a + b + Io_Read(); }\n";
  run.memory.Files["Io.c"] = "int Io_Read(void) { return missing; }\n";
  run.Run({"-c", "-o", "-unused", "Util.c", "-FoC:\\Temp\\Util.obj", "-errout=C:\\Temp\\~ld_errors.txt"});
  EXPECT_EQ(run.exitCode, 0);
  run.Run({"-c", "-o", "-unused", "Io.c", "-FoC:\\Temp\\Io.obj", "-errout=C:\\Temp\\~ld_errors.txt"});
  EXPECT_EQ(run.exitCode, 1);
  // Old text stays in front and each run adds to it. Messages give the file name in lower case.
  // The unused variable is declared before the call to Io_Read, yet its warning comes second.
  EXPECT_EQ(run.Lines(), (std::vector<std::string>{"Error other.c: 3 from the source before",
                                                   "Warning util.c: 2 implicit declaration of function 'Io_Read'",
                                                   "Warning util.c: 2 unused variable 'unused'",
                                                   "Error io.c: 1 'missing' undeclared"}));
  // The static variable hidden leaves no line in the object, while Io_Read, called but not defined
  // here, is listed under uses.
  EXPECT_EQ(run.memory.Files["C:\\Temp\\Util.obj"], "KVOBJ 1\nsource Util.c\nfunc Util_Add\nuses Io_Read\n");
  EXPECT_FALSE(run.memory.Files.count("C:\\Temp\\Io.obj")) << "a stale object must not survive a failed check";
}

TEST(LccDriver, RemovesAStaleObjectFirstAndWritesTheNewOneAtomically) {
  DriverRun run;
  run.memory.Files["Util.c"] = "int Util_Counter;\n";
  run.Run({"-c", "Util.c", "-FoC:\\Temp\\Util.obj", "-errout=C:\\Temp\\~ld_errors.txt"});
  // The removal is expected even though no old object exists, and before the write, so a failure
  // in between cannot leave an outdated object. The append comes last, even with nothing to say.
  const std::vector<std::string> expected = {"remove C:\\Temp\\Util.obj", "write C:\\Temp\\Util.obj",
                                             "append C:\\Temp\\~ld_errors.txt"};
  EXPECT_EQ(run.memory.Operations, expected);
  EXPECT_EQ(run.memory.Files["C:\\Temp\\Util.obj"], "KVOBJ 1\nsource Util.c\ndata Util_Counter\n");
  EXPECT_EQ(run.memory.Files["C:\\Temp\\~ld_errors.txt"], "");

  // A failed write leaves no object, and says so.
  DriverRun failing;
  // Fails the object's write but not the append, so the error line below can still arrive.
  failing.memory.FailWrite = true;
  failing.memory.Files["Util.c"] = "int Util_Counter;\n";
  failing.Run({"-c", "Util.c", "-FoC:\\Temp\\Util.obj", "-errout=C:\\Temp\\~ld_errors.txt"});
  EXPECT_EQ(failing.exitCode, 1);
  EXPECT_FALSE(failing.memory.Files.count("C:\\Temp\\Util.obj"));
  EXPECT_EQ(failing.Lines(),
            std::vector<std::string>{"Error util.c: 1 cannot write the object file 'C:\\Temp\\Util.obj'"});
}

TEST(LccDriver, ReportsCommandLineProblemsAsErrorLines) {
  // A separate word after -Fo is not its value: "My" and "Prog.c" become the source "My Prog.c".
  // With no source to name, the file part of the line stays empty.
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> lines;
  } cases[] = {
      {{"-c", "-o", "-unused", "-check"}, {"Error : 1 no source file was named on the command line"}},
      {{"-c", "Gone.c"}, {"Error gone.c: 1 cannot open source file 'Gone.c'"}},
      {{"-c", "-q", ".\\-Name.c"}, {"Warning -name.c: 1 unknown option '-q' ignored"}},
      {{"-c", "-Fo", "My", "Prog.c"}, {"Error my prog.c: 1 option -Fo needs a file name"}},
      {{"-c", "-D9x", ".\\-Name.c"}, {"Error -name.c: 1 macro names must be identifiers (in -D9x)"}},
  };
  for (const Case& c : cases) {
    DriverRun run;
    run.memory.Files[".\\-Name.c"] = "int a;\n";
    run.memory.Files["My Prog.c"] = "int a;\n";
    std::vector<std::string> args = c.args;
    args.push_back("-errout=C:\\Temp\\~ld_errors.txt");
    run.Run(args);
    // The second argument labels a failure, so every case needs at least two.
    EXPECT_EQ(run.Lines(), c.lines) << c.args[1];
  }
  // Without -errout the lines go to standard output.
  DriverRun printed;
  printed.Run({"-c"});
  EXPECT_EQ(printed.memory.Printed, "Error : 1 no source file was named on the command line\r\n");
}

using LccDriverOnDisk = SettingsTest::ScratchFolder;

TEST_F(LccDriverOnDisk, ReplacesAnObjectAndLeavesNoTemporaryFile) {
  SettingsTest::WriteBytes(PathOf("Util.c"), "int Util_Add(int a) { return a; }\n");
  SettingsTest::WriteBytes(PathOf("Util.obj"), "old");
  const int code = Lcc::RunLcc({"-c", PathOf("Util.c"), "-Fo" + PathOf("Util.obj"), "-errout=" + PathOf("err.txt")},
                               Lcc::DiskFiles(), LccTest::IncludeFolder);
  EXPECT_EQ(code, 0);
  // The object records the bare file name, although the source was given with its full path.
  EXPECT_EQ(SettingsTest::ReadBytes(PathOf("Util.obj")), "KVOBJ 1\nsource Util.c\nfunc Util_Add\n");
  EXPECT_TRUE(std::filesystem::exists(PathOf("err.txt")));
  EXPECT_FALSE(std::filesystem::exists(PathOf("~Util.obj.tmp")));
}

}  // namespace
