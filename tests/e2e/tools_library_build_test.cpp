// The three build tools run as Zelvora runs them for Compile: the same
// command lines (from the program's own ToolCommandLine), the same working
// directories, started hidden through the shell; on the sample library, in a
// folder of the test's own.
#include <gtest/gtest.h>
#include <windows.h>
// after windows.h, which it needs
#include <shellapi.h>

#include <string>
#include <vector>

#include "../support/EditorTextForm.h"
#include "E2eHarness.h"
#include "build/BuildNames.h"
#include "build/ToolCommandLine.h"
#include "buildoptions/OptionBlock.h"
#include "core/Paths.h"
#include "librarymaker/DescFile.h"

namespace {

// Limit for one tool run, not for a whole build: three sources may take three times as long.
constexpr DWORD ToolTimeoutMs = 60000;

// Starts a tool as Zelvora does (ShellExecuteExA, hidden, parameters apart
// from the program) and waits for it to end. False when it did not start or
// did not end in time (it is then terminated).
bool RunHidden(const std::string& exe, const std::string& parameters, const std::string& folder) {
  // True says only that the tool ended. Its exit code is not read, so callers judge success by the
  // files it leaves.
  SHELLEXECUTEINFOA info = {};
  info.cbSize = sizeof info;
  // SEE_MASK_NOCLOSEPROCESS makes the shell hand back the process handle, which is needed for
  // waiting and must be closed here. SEE_MASK_FLAG_NO_UI keeps the shell's own error box from
  // blocking the test.
  info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
  info.lpFile = exe.c_str();
  info.lpParameters = parameters.c_str();
  info.lpDirectory = folder.c_str();
  info.nShow = SW_HIDE;
  // The call can succeed without giving a process handle; there is nothing to wait for then, so
  // that counts as not started.
  if (!ShellExecuteExA(&info) || !info.hProcess) return false;
  const bool ended = WaitForSingleObject(info.hProcess, ToolTimeoutMs) == WAIT_OBJECT_0;
  if (!ended) TerminateProcess(info.hProcess, 1);
  CloseHandle(info.hProcess);
  return ended;
}

// SetUp lays out the folders and derives every name from the main source's options. The stages
// then run in the order CompileSources, ArchiveObjects, MakeLibrary, each working on what the one
// before left in `temp`. A failed ASSERT returns only from the stage itself, so tests wrap each
// call in ASSERT_NO_FATAL_FAILURE to stop as well.
class ToolsLibraryBuild : public ::testing::Test {
 protected:
  void SetUp() override {
    tools = root.Path + "tools\\";
    temp = root.Path + "Temp\\";
    userLibs = root.Path + "UserLibraries\\";
    sources = root.Path + "KvString\\";
    // The folders must exist before the copies below, as CopyFileA does not create them.
    for (const std::string& folder : {tools, temp, userLibs, sources}) CreateDirectoryA(folder.c_str(), nullptr);
    for (const char* tool : {"Lcc.exe", "LccLib.exe", "LibraryMaker.exe"}) {
      CopyFileA((E2e::BuildFolder() + tool).c_str(), (tools + tool).c_str(), FALSE);
    }
    for (const char* file : {"KvString.c", "StrCase.c", "StrSearch.c", "KvString.h", "KvString.desc"}) {
      CopyFileA(E2e::SamplePath(std::string("KvString/") + file).c_str(), (sources + file).c_str(), FALSE);
    }
    // The build options, read from the main source as opening it would.
    mainPath = sources + "KvString.c";
    int32_t storeOptions = 0;
    // Fills `options`, on which all the names below depend, so it has to come first.
    // `storeOptions` is only there to receive the second result.
    OptionBlock::ExtractFromEditorText(EditorTextForm(E2e::ReadFileBytes(mainPath)), options, storeOptions);
    // The main source goes first, then the files its options list: for the sample, one plus two
    // gives the three paths the first test expects.
    sourcePaths.push_back(mainPath);
    for (int32_t i = 0; i < UsedFileCount(options); ++i) {
      sourcePaths.push_back(BuildNames::ResolveOptionPath(options.Files[i], mainPath));
    }
    // This one name serves twice: for the archive in `temp` and for the finished library in
    // `userLibs`.
    libraryName = BuildNames::LibraryName(options.DescFile);
    libraryFile = BuildNames::ExpectedLibraryFile(userLibs, libraryName);
    log = tools + "KorvalLibrariesMaker.log";
  }

  // Stage 1: each source into its object file in Temp.
  void CompileSources() {
    for (const std::string& source : sourcePaths) {
      const std::string object = temp + BuildNames::ObjectName(source);
      // The working folder is the source's own, while the object is expected in `temp`.
      ASSERT_TRUE(RunHidden(tools + "Lcc.exe", ToolCommandLine::LccCompile(options.Define, source, temp),
                            Paths::FolderPart(source)));
      ASSERT_TRUE(E2e::FileExists(object)) << object;
    }
  }

  // Stage 2: the archive, then the copy of the .desc file beside it.
  void ArchiveObjects() {
    // Run in `temp`, where the archive must appear under the bare library name, without an
    // extension.
    ASSERT_TRUE(RunHidden(tools + "LccLib.exe", ToolCommandLine::LccLib(libraryName, sourcePaths), temp));
    ASSERT_TRUE(E2e::FileExists(temp + libraryName));
    const std::string desc = BuildNames::ResolveOptionPath(options.DescFile, mainPath);
    // FilePart drops the folder, so the copy lies directly in `temp`. FALSE lets it replace an
    // earlier copy.
    ASSERT_TRUE(CopyFileA(desc.c_str(), (temp + Paths::FilePart(desc)).c_str(), FALSE));
  }

  // Stage 3, from the tool's own folder.
  void MakeLibrary() {
    // Checks only that the tool ended, not that it made a library, because the broken .desc test
    // expects a run without one.
    ASSERT_TRUE(
        RunHidden(tools + "LibraryMaker.exe", ToolCommandLine::LibraryMaker(temp, userLibs, options.Compress), tools));
  }

  E2e::ProgramFolder root;
  std::string tools, temp, userLibs, sources, mainPath, libraryName, libraryFile, log;
  BuildOptions options;
  std::vector<std::string> sourcePaths;
};

TEST_F(ToolsLibraryBuild, TheSampleBecomesAUserLibraryThatListsItsFunctions) {
  ASSERT_EQ(sourcePaths.size(), 3u);
  // Compression has to be on for the listing to say "compressed with zlib" further down.
  ASSERT_NE(options.Compress, 0);
  // Planted so that the check after the build proves a successful run removes an old log.
  ASSERT_TRUE(E2e::WriteFileBytes(log, "a failure of an earlier run\r\n"));
  ASSERT_NO_FATAL_FAILURE(CompileSources());
  ASSERT_NO_FATAL_FAILURE(ArchiveObjects());
  ASSERT_NO_FATAL_FAILURE(MakeLibrary());
  ASSERT_TRUE(E2e::FileExists(libraryFile)) << E2e::ReadFileBytes(log);
  EXPECT_FALSE(E2e::FileExists(log));

  const std::string listing = E2e::RunConsole(tools + "LibraryMaker.exe", "/LIST \"" + libraryFile + "\"", tools);
  EXPECT_NE(listing.find("Library:     KvString\n"), std::string::npos) << listing;
  EXPECT_NE(listing.find(", compressed with zlib\n"), std::string::npos) << listing;
  DescFile::Description description;
  std::vector<std::string> errors;
  ASSERT_TRUE(DescFile::Read(E2e::ReadFileBytes(sources + "KvString.desc"), description, errors));
  ASSERT_EQ(description.Functions.size(), 11u);
  for (const DescFile::Function& function : description.Functions) {
    // The line break and two spaces before the name and the space after it make this a match of
    // the whole name, so a longer name with the same start does not pass.
    EXPECT_NE(listing.find("\n  " + function.Name + " "), std::string::npos) << function.Name << "\n" << listing;
  }
  for (const char* object :
       {"  KvString.obj (from KvString.c)", "  StrCase.obj (from StrCase.c)", "  StrSearch.obj (from StrSearch.c)"}) {
    EXPECT_NE(listing.find(object), std::string::npos) << object << "\n" << listing;
  }
}

TEST_F(ToolsLibraryBuild, ABrokenDescGivesTheLogAndNoLibraryUntilItIsMended) {
  ASSERT_NO_FATAL_FAILURE(CompileSources());
  ASSERT_NO_FATAL_FAILURE(ArchiveObjects());
  const std::string copiedDesc = temp + "KvString.desc";
  const std::string good = E2e::ReadFileBytes(copiedDesc);
  std::string broken = good;
  // 17 is the length of the text replaced, "Version     = 1.0".
  broken.replace(broken.find("Version     = 1.0"), 17, "Version     = one");
  // A second fault, which the log must not mention yet: the bad version is expected to be its only
  // line.
  broken += "Function    = KvStr_Missing\r\n";
  ASSERT_TRUE(E2e::WriteFileBytes(copiedDesc, broken));

  ASSERT_NO_FATAL_FAILURE(MakeLibrary());
  EXPECT_FALSE(E2e::FileExists(libraryFile));
  EXPECT_EQ(E2e::ReadFileBytes(log), "KvString.desc, line 4: version 'one' is not numbers with dots, like 1.0\r\n");

  // Starts again from the good text, so the undefined function is the only fault left. The exact
  // comparison below also shows that the log was replaced, not added to.
  broken = good + "Function    = KvStr_Missing\r\n";
  ASSERT_TRUE(E2e::WriteFileBytes(copiedDesc, broken));
  ASSERT_NO_FATAL_FAILURE(MakeLibrary());
  EXPECT_FALSE(E2e::FileExists(libraryFile));
  EXPECT_EQ(E2e::ReadFileBytes(log),
            "function KvStr_Missing offered by KvString.desc is not defined by any object\r\n");

  // Nothing is compiled or archived again: the library has to come from what the failed runs left
  // in `temp`.
  ASSERT_TRUE(E2e::WriteFileBytes(copiedDesc, good));
  ASSERT_NO_FATAL_FAILURE(MakeLibrary());
  EXPECT_TRUE(E2e::FileExists(libraryFile));
  EXPECT_FALSE(E2e::FileExists(log));
}

TEST_F(ToolsLibraryBuild, AMissingObjectLeavesNoArchive) {
  ASSERT_NO_FATAL_FAILURE(CompileSources());
  ASSERT_NO_FATAL_FAILURE(ArchiveObjects());  // an archive of an earlier run
  // `sourcePaths` still names StrCase.c, so the next command line still asks for its object.
  ASSERT_TRUE(DeleteFileA((temp + "StrCase.obj").c_str()));
  ASSERT_TRUE(RunHidden(tools + "LccLib.exe", ToolCommandLine::LccLib(libraryName, sourcePaths), temp));
  // The earlier archive must be gone too; left in place, it could pass for the result of this run.
  EXPECT_FALSE(E2e::FileExists(temp + libraryName));
  EXPECT_FALSE(E2e::FileExists(temp + "~" + libraryName + ".tmp"));

  // Run a second time because RunHidden captures no output. RunConsole turns CR LF into LF, hence
  // the plain line end in the expected text.
  const std::string errors =
      E2e::RunConsole(tools + "LccLib.exe", ToolCommandLine::LccLib(libraryName, sourcePaths), temp);
  EXPECT_EQ(errors, "LccLib: 'StrCase.obj' does not exist\n");
}

}  // namespace
