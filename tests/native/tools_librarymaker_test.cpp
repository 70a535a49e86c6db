/*
 * Runs LibraryMaker::Main in process on real files in a scratch folder and checks the traces it
 * leaves: return value, output text, error text, log and folder contents. Each test builds a
 * Folders fixture holding valid input, changes it where a failure is wanted, and then runs Main
 * with a command line made from the fixture's paths. A failed build returns 1 and writes its
 * reasons to the log in the program folder, while a failed listing reports them only in the error
 * text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "build/ToolCommandLine.h"
#include "common/ArArchive.h"
#include "common/ObjectFile.h"
#include "librarymaker/LibraryMaker.h"
#include "tools_test_support.h"

namespace {

using Names = std::vector<std::string>;

// The comment line and the CR LF ends are there on purpose: the description read back from the
// finished library has neither. Both functions offered here must be defined by the fixture's
// objects.
const std::string Desc =
    "; the sample\r\nLibrary = KvString\r\nVersion = 1.0\r\nDescription = String helpers\r\n"
    "Function = KvStr_Length : Counts the characters\r\nFunction = KvStr_ToUpper\r\n";

// A program folder, the temporary folder Zelvora fills and a UserLibraries
// folder, each under one scratch folder.
struct Folders {
  // Root must stay the first member, because the paths below are built from it during
  // initialization. It also removes the whole tree when the fixture is destroyed.
  ToolsTest::ScratchFolder Root;
  std::string Program = Root / "program/", Temp = Root / "temp/", Libs = Root / "libs/";
  // Each record lists source, functions, data and used names, in that order. Helper is defined but
  // not offered by the description, and malloc is used but defined nowhere; neither stops a build.
  std::vector<ArArchive::Member> Objects = {
      {"KvString.obj", ObjectFile::Write({"KvString.c", {"KvStr_Length", "Helper"}, {"KvStr_Table"}, {"malloc"}})},
      {"StrCase.obj", ObjectFile::Write({"StrCase.c", {"KvStr_ToUpper"}, {}, {}})}};

  // The paths and Objects are already initialized when this body runs. The folders have to be
  // created before the two input files can be written into Temp.
  Folders() {
    for (const std::string& folder : {Program, Temp, Libs}) std::filesystem::create_directory(folder);
    ToolsTest::WriteBytes(Temp + "KvString.desc", Desc);
    ToolsTest::WriteBytes(Temp + "KvString.lib", ArArchive::Write(Objects));
  }
  // Main expects the program name in front of the parameters. The paths are read at the time of
  // the call, so a test that changes Libs beforehand gets the changed target.
  std::string CommandLine(int compress) const {
    return "LibraryMaker.exe " + ToolCommandLine::LibraryMaker(Temp, Libs, compress);
  }
  // Directory iteration has no fixed order, so the names are sorted to make them comparable with a
  // literal list.
  Names In(const std::string& folder) const {
    Names names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST(LibraryMaker, MakesTheLibraryAndListsIt) {
  for (int compress : {0, 1}) {
    SCOPED_TRACE(compress);
    Folders folders;
    // A log left by an earlier run is planted so that the test can tell a removed log from one
    // that was never there.
    ToolsTest::WriteBytes(folders.Program + "KorvalLibrariesMaker.log", "a failure of an earlier run\r\n");
    std::string out, err;
    ASSERT_EQ(LibraryMaker::Main(folders.CommandLine(compress), folders.Program, out, err), 0) << err;
    EXPECT_EQ(out, "LibraryMaker: wrote " + folders.Libs + "KvString\n");
    EXPECT_EQ(err, "");
    EXPECT_EQ(folders.In(folders.Libs), Names{"KvString"});
    EXPECT_EQ(folders.In(folders.Program), Names{});  // the old log is gone
    EXPECT_EQ(folders.In(folders.Temp), (Names{"KvString.desc", "KvString.lib"}));

    UserLibrary::Contents contents;
    bool compressed = false;
    std::string error;
    ASSERT_TRUE(UserLibrary::Read(ToolsTest::ReadBytes(folders.Libs + "KvString"), contents, compressed, error));
    EXPECT_EQ(compressed, compress != 0);
    EXPECT_EQ(contents.DescName, "KvString.desc");
    // The description is stored normalized: the leading comment is dropped and CR LF has become
    // LF.
    EXPECT_EQ(contents.Description,
              "Library = KvString\nVersion = 1.0\nDescription = String helpers\n"
              "Function = KvStr_Length : Counts the characters\nFunction = KvStr_ToUpper\n");
    EXPECT_EQ(contents.Objects, folders.Objects);

    // Cleared so that the comparison below sees the listing alone, without the message of the
    // build.
    out.clear();
    // The size is taken from the disk because the length of the compressed form depends on zlib.
    // The listing gives the size of the whole file, header included.
    const std::string size = std::to_string(std::filesystem::file_size(folders.Libs + "KvString"));
    ASSERT_EQ(LibraryMaker::Main("LibraryMaker.exe /LIST \"" + folders.Libs + "KvString\"", folders.Program, out, err),
              0);
    // Function names are padded to the longest one plus two blanks: KvStr_ToUpper has 13
    // characters, so the text after KvStr_Length starts 15 characters in. Used names such as
    // malloc are not listed, and an object without data gets no data part.
    EXPECT_EQ(out,
              "Library:     KvString\n"
              "Version:     1.0\n"
              "Description: String helpers\n"
              "Stored:      " +
                  size + " bytes" + (compress ? ", compressed with zlib" : "") +
                  "\n"
                  "Functions:   2\n"
                  "  KvStr_Length   Counts the characters\n"
                  "  KvStr_ToUpper\n"
                  "Objects:     2\n"
                  "  KvString.obj (from KvString.c), functions: KvStr_Length, Helper, data: KvStr_Table\n"
                  "  StrCase.obj (from StrCase.c), functions: KvStr_ToUpper\n");
    EXPECT_EQ(folders.In(folders.Program), Names{});  // listing never writes the log
  }
}

TEST(LibraryMaker, AFailureWritesTheLogAndNoLibrary) {
  // Each change breaks one thing in a valid fixture. For the archive cut to 100 bytes, 8 bytes of
  // signature and 60 of member header leave 32 of the 85 bytes that KvString.obj needs.
  const struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing; they reach the
    // fixture through the reference.
    void (*change)(Folders&);
    std::vector<std::string> log;  // "@" stands for the temporary folder, "#" for the root
  } cases[] = {
      {"broken .desc",
       [](Folders& f) {
         // Two faulty lines give two log entries, so checking goes on after the first error.
         ToolsTest::WriteBytes(f.Temp + "KvString.desc",
                               "Library = KvString\nVersion = one\nFunction = KvStr_Length\nFuncton = x\n");
       },
       {"KvString.desc, line 2: version 'one' is not numbers with dots, like 1.0",
        "KvString.desc, line 4: unknown key 'Functon'"}},
      {"function not defined",
       [](Folders& f) { ToolsTest::WriteBytes(f.Temp + "KvString.desc", Desc + "Function = KvStr_Find\n"); },
       {"function KvStr_Find offered by KvString.desc is not defined by any object"}},
      {"defined twice",
       [](Folders& f) {
         // Objects is extended and the whole archive rewritten, since the constructor has already
         // stored the archive without Dup.obj.
         f.Objects.push_back({"Dup.obj", ObjectFile::Write({"Dup.c", {"KvStr_ToUpper"}, {}, {}})});
         ToolsTest::WriteBytes(f.Temp + "KvString.lib", ArArchive::Write(f.Objects));
       },
       {"KvStr_ToUpper is defined more than once: in StrCase.obj, Dup.obj"}},
      {"archive missing",
       [](Folders& f) { std::filesystem::remove(f.Temp + "KvString.lib"); },
       {"'@KvString.lib' does not exist"}},
      {"archive cut short",
       [](Folders& f) { ToolsTest::WriteBytes(f.Temp + "KvString.lib", ArArchive::Write(f.Objects).substr(0, 100)); },
       {"KvString.lib: member at offset 8 claims 85 bytes, but only 32 follow"}},
      {"member not ours",
       [](Folders& f) {
         f.Objects.push_back({"Io.obj", "MZ\x90"});
         ToolsTest::WriteBytes(f.Temp + "KvString.lib", ArArchive::Write(f.Objects));
       },
       {"member 'Io.obj' of KvString.lib is not an object file of Lcc.exe: not an object file (no \"KVOBJ 1\" "
        "signature)"}},
      {"library named otherwise",
       [](Folders& f) {
         ToolsTest::WriteBytes(f.Temp + "KvString.desc", "Library = Other\nVersion = 1.0\nFunction = KvStr_Length\n");
       },
       {"KvString.desc names the library 'Other', but its file name makes it 'KvString': rename the file or change the "
        "Library line"}},
      {"no .desc",
       [](Folders& f) { std::filesystem::remove(f.Temp + "KvString.desc"); },
       {"no .desc file in '@'"}},
      {"two .desc files",
       [](Folders& f) { ToolsTest::WriteBytes(f.Temp + "Other.DESC", Desc); },
       {"more than one .desc file in '@': KvString.desc, Other.DESC"}},
      {"target folder missing",
       [](Folders& f) { f.Libs = f.Root / "nowhere/"; },
       {"the target folder '#nowhere/' does not exist"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Folders folders;
    ToolsTest::WriteBytes(folders.Libs + "KvString", "the library of an earlier build");
    // The change has to come before CommandLine is called below, because one case redirects Libs.
    c.change(folders);
    std::string out, err;
    EXPECT_EQ(LibraryMaker::Main(folders.CommandLine(1), folders.Program, out, err), 1);
    EXPECT_EQ(out, "");

    std::string log, errors;
    // The line is taken by value because the marks are replaced in it. Only the first occurrence
    // of each mark is replaced, so an expected line can use each mark once.
    for (std::string line : c.log) {
      for (const auto& [mark, folder] : {std::pair{'@', folders.Temp}, std::pair{'#', folders.Root.Path}}) {
        if (const size_t at = line.find(mark); at != std::string::npos) line.replace(at, 1, folder);
      }
      // The same messages are expected in two forms: bare with CR LF in the log, and with the
      // program's prefix and LF in the error text.
      log += line + "\r\n";
      errors += "LibraryMaker: " + line + "\n";
    }
    EXPECT_EQ(ToolsTest::ReadBytes(folders.Program + "KorvalLibrariesMaker.log"), log);
    EXPECT_EQ(err, errors);
    EXPECT_EQ(folders.In(folders.Program), Names{"KorvalLibrariesMaker.log"});
    // Built from Root and not from folders.Libs, which the last case points at a folder that does
    // not exist.
    const std::string libs = folders.Root / "libs/";
    // The earlier library is kept, byte for byte.
    EXPECT_EQ(folders.In(libs), Names{"KvString"});
    EXPECT_EQ(ToolsTest::ReadBytes(libs + "KvString"), "the library of an earlier build");
  }
}

TEST(LibraryMaker, ALibraryThatCannotBeWrittenLeavesNoTemporaryFile) {
  Folders folders;
  std::filesystem::create_directory(folders.Libs + "KvString");  // the rename onto a folder fails
  std::string out, err;
  EXPECT_EQ(LibraryMaker::Main(folders.CommandLine(0), folders.Program, out, err), 1);
  EXPECT_EQ(ToolsTest::ReadBytes(folders.Program + "KorvalLibrariesMaker.log"),
            "cannot replace '" + folders.Libs + "KvString'\r\n");
  // A temporary file left beside the target would show up as a second name here.
  EXPECT_EQ(folders.In(folders.Libs), Names{"KvString"});
  EXPECT_TRUE(std::filesystem::is_directory(folders.Libs + "KvString"));
}

TEST(LibraryMaker, ABadCommandLineIsLoggedAndAListingFailureIsNot) {
  Folders folders;
  std::string out, err;
  EXPECT_EQ(LibraryMaker::Main("LibraryMaker.exe \"" + folders.Temp + "\" /ALL", folders.Program, out, err), 1);
  EXPECT_EQ(ToolsTest::ReadBytes(folders.Program + "KorvalLibrariesMaker.log"),
            "no target folder given: /TO \"<folder>\" is missing\r\n");
  // Removed by hand so that the empty program folder at the end proves that the listing failures
  // wrote no log.
  std::filesystem::remove(folders.Program + "KorvalLibrariesMaker.log");

  // The bare /LIST already fails in the parser and still must not be logged, unlike the build line
  // above.
  const struct Case {
    std::string parameters;
    std::string error;
  } cases[] = {
      {"/LIST", "/LIST must be followed by a library file"},
      {"/LIST \"" + folders.Temp + "none\"", "'" + folders.Temp + "none' does not exist"},
      {"/LIST \"" + folders.Temp + "KvString.lib\"",
       "'" + folders.Temp + "KvString.lib': not a Korvalith user library (no \"KORVLIB1\" header)"},
  };
  for (const Case& c : cases) {
    err.clear();
    // The program name is quoted here and unquoted in the other tests, so both ways of skipping it
    // are covered.
    EXPECT_EQ(LibraryMaker::Main("\"C:\\Tools\\LibraryMaker.exe\" " + c.parameters, folders.Program, out, err), 1);
    EXPECT_EQ(err, "LibraryMaker: " + c.error + "\n");
  }
  EXPECT_EQ(out, "");
  EXPECT_EQ(folders.In(folders.Program), Names{});
}

}  // namespace
