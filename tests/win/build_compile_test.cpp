// Compile driven through the event loop with stand-ins for the three tools:
// the whole road to a user library, every way a stage can fail with its
// message box and result line, outputs of an earlier build never passing for
// this one's, Abort in the middle of a stage, and the progress window.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ToolkitTestSupport.h"
#include "build/Build.h"
#include "build/CompilerMessages.h"
#include "build_test_support.h"
#include "core/Frame.h"
#include "documents_test_support.h"
#include "panels/PanelEvents.h"
#include "panels/Panels.h"
#include "panels_test_support.h"
#include "shell/Commands.h"
#include "shell/EventLoop.h"

namespace {

using namespace BuildTest;
using DocumentsTest::Exists;
using DocumentsTest::ReadBytes;
using DocumentsTest::WriteBytes;
using Items = std::vector<std::string>;
using Boxes = std::vector<SeenBox>;

SeenBox CompilationBox(const std::string& text) { return {"Zelvora - Compilation", text}; }

// A library of three sources: the document util.c, io.c beside it and
// other.c in another folder, with MyLib.desc beside the document.
class Compile : public BuildFixture {
 protected:
  // The base fixture goes first, since the paths below build on its root. The text of util.c is
  // not written here; OpenSource gets it when a test opens the document.
  void SetUp() override {
    BuildFixture::SetUp();
    CreateDirectoryA((root + "lib").c_str(), nullptr);
    ASSERT_TRUE(WriteBytes(Sources() + "io.c", "int io;\r\n"));
    ASSERT_TRUE(WriteBytes(root + "lib\\other.c", "int other;\r\n"));
    ASSERT_TRUE(WriteBytes(Sources() + "MyLib.desc", "description\r\n"));
    WorksWell();
  }

  // The options of the library, and the tools as they work when all goes
  // well; the maker insists on the archive and the .desc copy beside each
  // other in TempPath.
  void WorksWell() {
    // Fresh options let the table of failures call this before every row without keeping what an
    // earlier row changed.
    options = BuildOptions{};
    options.DescFile = "MyLib.desc";
    options.Define = "DEBUG";
    options.Compress = 1;
    // Two files besides the open document, so a complete build runs Lcc three times.
    options.FileCount = 2;
    options.Files[0] = "io.c";
    options.Files[1] = root + "lib\\other.c";
    // A plan line names the source it applies to, or * for every call, and then an action.
    // {arg:-Fo} stands for the rest of the argument that begins with -Fo, so for util.c this
    // writes the text "object" to util.obj in TempPath.
    lccPlan = {"* write {arg:-Fo} object"};
    lccLibPlan = {"* write {arg:/OUT:} archive"};
    // The two checks come before the write: if either file is missing, the maker ends without a
    // library and the Compile has to report a failure.
    makerPlan = {"* exitunless " + Temp() + "MyLib.desc", "* exitunless " + Temp() + "MyLib.lib",
                 "* write " + UserLib() + "MyLib library"};
  }

  // Opens the document with the options and runs the Compile to its end.
  void RunCompile() {
    // The plans have to be in place before the command, which starts the first tool. A failed
    // ASSERT in here leaves this helper only; the calling test goes on to its own checks.
    Plan("Lcc", lccPlan);
    Plan("LccLib", lccLibPlan);
    Plan("LibraryMaker", makerPlan);
    ASSERT_NE(OpenSource("util.c", "int util;\r\n", options), nullptr);
    // An earlier build's error file, which this build must not read.
    ASSERT_TRUE(WriteBytes(Temp() + "~ld_errors.txt", "Error util.c: 1 stale\r\n"));
    // The command starts the build but does not finish it: each tool's end is handed on by the
    // event loop, so the loop has to run until the last stage is over.
    PanelsTest::Command(CmdCompile);
    ASSERT_TRUE(RunUntilBuildEnds());
  }

  std::string MakerLog() const { return Tools() + "KorvalLibrariesMaker.log"; }

  BuildOptions options;
  std::vector<std::string> lccPlan, lccLibPlan, makerPlan;
};

TEST_F(Compile, ASuccessfulBuildLeavesOnlyTheUserLibrary) {
  // Put in front of the general line, so for util.c both apply: the warning is appended and the
  // object is still written. The doubled backslashes leave \r\n as text in the plan, to become
  // line breaks when the tool writes.
  lccPlan.insert(lccPlan.begin(), "util.c append {arg:-errout=} util.c:\\r\\nWarning util.c: 2 unused x\\r\\n");
  RunCompile();

  EXPECT_EQ(TakeBoxes(), Boxes{});
  // The heading "util.c:" of the error file is not listed. An empty line separates the messages
  // from the result, which is selected as the last of three items, index 2.
  EXPECT_EQ(OutputItems(), (Items{"Warning util.c: 2 unused x", "", "Compilation successfull!"}));
  EXPECT_EQ(Ui::GetSelectedIndex(OutputList), 2);
  EXPECT_EQ(DocumentList::Current()->Messages[0].Line, 1);
  // Objects, archive, .desc copy and error file are all gone, the stale error file of RunCompile
  // included.
  EXPECT_EQ(FilesIn(Temp()), Items{});
  EXPECT_EQ(FilesIn(UserLib()), Items{"MyLib"});

  const std::string temp = Temp();
  const std::vector<ToolCall> lcc = Calls("Lcc");
  ASSERT_EQ(lcc.size(), 3u);
  // The raw text pins the quoting down: the two paths are quoted, the plain words are not. The
  // loop below compares the arguments after splitting.
  EXPECT_EQ(lcc[0].Raw, "-c -DDEBUG -o -unused util.c -Fo\"" + temp + "util.obj\" -errout=\"" + temp +
                            "~ld_errors.txt\"");
  const struct {
    std::string folder, file;
  } sources[] = {{Sources(), "util.c"}, {Sources(), "io.c"}, {root + "lib\\", "other.c"}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(sources[i].file);
    // Each source is compiled in its own folder and named without a path. The recorded folder has
    // no backslash at its end, so one is added for the comparison.
    EXPECT_EQ(lcc[i].Folder + "\\", sources[i].folder);
    // Drops the "c" and adds "obj": util.c becomes util.obj.
    const std::string object = sources[i].file.substr(0, sources[i].file.size() - 1) + "obj";
    EXPECT_EQ(lcc[i].Arguments, (Items{"-c", "-DDEBUG", "-o", "-unused", sources[i].file, "-Fo" + temp + object,
                                       "-errout=" + temp + "~ld_errors.txt"}));
  }
  const std::vector<ToolCall> lccLib = Calls("LccLib");
  ASSERT_EQ(lccLib.size(), 1u);
  // Bare file names are enough here, because the tool runs in TempPath, as the next check shows.
  EXPECT_EQ(lccLib[0].Raw, "/OUT:MyLib.lib util.obj io.obj other.obj");
  EXPECT_EQ(lccLib[0].Folder + "\\", temp);
  const std::vector<ToolCall> maker = Calls("LibraryMaker");
  ASSERT_EQ(maker.size(), 1u);
  // Both folders end with a backslash right before the closing quote, which the usual splitting
  // rules read as an escaped quote. The raw command line is therefore compared, not the arguments.
  EXPECT_EQ(maker[0].Raw, "\"" + temp + "\" /TO \"" + UserLib() + "\" /ALL /COMPRESSED");
  EXPECT_EQ(maker[0].Folder + "\\", Tools());

  // The lock on the commands, the disabled browser panel, the progress window and the process
  // handle last as long as the build; each has to be undone at its end.
  EXPECT_FALSE(Frame.CommandsLocked);
  EXPECT_TRUE(IsWindowEnabled(PanelWindow(BrowserPanel)));
  EXPECT_EQ(Ui::WindowHandle(CompilingWindow), nullptr);
  EXPECT_EQ(BuildJob.Process, nullptr);
}

// Every row starts from tools that work, disturbs one thing and runs the Compile to its end. The
// number of Lcc runs tells how far it came: 0 when Lcc could not start, 1 or 2 when that source
// stopped the build, 3 when a later stage failed.
TEST_F(Compile, EveryFailureIsReportedAndCleansUp) {
  const std::string failLcc = "Can't execute 'Lcc.exe' - Please check the Path in the Preferences";
  const std::string failLccLib = "Can't execute 'LccLib.exe' - Please check the Path in the Preferences";
  const std::string failMaker = "Can't execute 'LibraryMaker.exe' - Please check the Path in the Preferences";
  const std::string makerError = "LibraryMaker Error! Following is the Output of 'KorvalLibrariesMaker.log'";
  const std::string noLog = "Cannot read 'KorvalLibrariesMaker.log'";
  const std::string crashedLcc = "'Lcc.exe' crashed with exception code 0xC0000005";
  struct Row {
    const char* name;
    // Called after the plans, options and settings have been reset, because the reset would undo
    // its changes. Old files are written here for the same reason: the loop deletes them before.
    std::function<void()> arrange;
    Boxes boxes;
    Items output;
    size_t lccRuns;
    Items userLib;  // afterwards
  };
  const Row rows[] = {
      {"the second source does not compile",
       [this] {
         // No line writes an object for io.c, and that missing object makes the stage fail. The
         // line for other.c goes unused, as the build stops at the second source.
         lccPlan = {"io.c append {arg:-errout=} io.c:\\r\\nError io.c: 3 bad\\r\\n", "util.c write {arg:-Fo} o",
                      "other.c write {arg:-Fo} o"};
       },
       {CompilationBox("Failed to compile the file 'io.c'\rCompilation aborted!")},
       {"Error io.c: 3 bad", "", "Failed To compile the file 'io.c'"}, 2, {}},
      {"no archive", [this] { lccLibPlan = {}; },
       {CompilationBox("Failed to run LccLib - Compilation aborted.")},
       {"", "Failed to run LccLib - Compilation aborted."}, 3, {}},
      {"the .desc file cannot be copied", [this] { options.DescFile = "Missing.desc"; },
       {CompilationBox("Can't copy the .Desc file to the temp directory! - Compilation aborted!")},
       {"", "Can't copy the .Desc file to the temp directory! - Compilation aborted!"}, 3, {}},
      {"no library, the maker's log explains",
       [this] { makerPlan = {"* write " + MakerLog() + " first reason\\r\\nsecond reason\\r\\n"}; },
       {CompilationBox("LibraryMaker Error! Compilation Failed!")},
       {"", makerError, "first reason", "second reason"}, 3, {}},
      {"no library and no log", [this] { makerPlan = {}; },
       {CompilationBox("LibraryMaker Error! Compilation Failed!")}, {"", makerError, noLog}, 3, {}},
      {"a library of an earlier build is no new one",
       [this] {
         // The maker ends normally but writes nothing, so the old file is the only library there.
         // It must not count as success, yet it stays in place: userLib still lists MyLib.
         makerPlan = {};
         WriteBytes(UserLib() + "MyLib", "old library");
       },
       {CompilationBox("LibraryMaker Error! Compilation Failed!")}, {"", makerError, noLog}, 3, {"MyLib"}},
      {"a log of an earlier run is not this run's",
       [this] {
         // The old log exists when the build starts, but its text must not be shown as this run's
         // explanation; the expected output says that no log can be read.
         makerPlan = {};
         WriteBytes(MakerLog(), "stale reason\r\n");
       },
       {CompilationBox("LibraryMaker Error! Compilation Failed!")}, {"", makerError, noLog}, 3, {}},
      {"an object of an earlier build is no new one",
       [this] {
         // util.c gets no object of its own, so the one written below would hide the failure if it
         // were accepted. One Lcc run is expected, as the build has to stop at the first source.
         lccPlan = {"io.c write {arg:-Fo} o", "other.c write {arg:-Fo} o"};
         WriteBytes(Temp() + "util.obj", "old object");
       },
       {CompilationBox("Failed to compile the file 'util.c'\rCompilation aborted!")},
       {"", "Failed To compile the file 'util.c'"}, 1, {}},
      {"an archive of an earlier build is no new one",
       [this] {
         // The same for the archive: LccLib writes nothing, and the old MyLib.lib must neither
         // pass for its output nor remain in TempPath.
         lccLibPlan = {};
         WriteBytes(Temp() + "MyLib.lib", "old archive");
       },
       {CompilationBox("Failed to run LccLib - Compilation aborted.")},
       {"", "Failed to run LccLib - Compilation aborted."}, 3, {}},
      {"Lcc.exe cannot be started", [this] { AppSettings.LccPath += "x"; },
       {CompilationBox("Can't run Lcc.exe, please check the Path in the Preferences")}, {"", failLcc}, 0, {}},
      {"LccLib.exe cannot be started", [this] { AppSettings.LccLibPath.clear(); },
       {CompilationBox("Can't run LccLib.exe, please check the Path in the Preferences")}, {"", failLccLib}, 3, {}},
      {"LibraryMaker.exe cannot be started", [this] { AppSettings.LibMakerPath = Tools(); },
       {CompilationBox("Can't run LibraryMaker.exe, please check the Path in the Preferences")},
       {"", failMaker}, 3, {}},
      // A crashed tool fails its stage even when its output is there.
      {"Lcc.exe crashes on the second source",
       [this] {
         // The lines that match are carried out in order: for io.c the warning, then the object,
         // then the crash. The object is there, so the exit code alone gives the failure away, and
         // the warning written before it is still listed.
         lccPlan = {"io.c append {arg:-errout=} io.c:\\r\\nWarning io.c: 3 odd\\r\\n", "* write {arg:-Fo} object",
                    "io.c exit 3221225477"};  // 0xC0000005
       },
       {CompilationBox(crashedLcc + " on the file 'io.c'\rCompilation aborted!")},
       {"Warning io.c: 3 odd", "", crashedLcc + " on the file 'io.c' - Compilation aborted!"}, 2, {}},
      {"LccLib.exe crashes", [this] { lccLibPlan.push_back("* exit 3221225725"); },  // 0xC00000FD
       {CompilationBox("'LccLib.exe' crashed with exception code 0xC00000FD\rCompilation aborted!")},
       {"", "'LccLib.exe' crashed with exception code 0xC00000FD - Compilation aborted!"}, 3, {}},
      {"LibraryMaker.exe crashes after writing the library", [this] { makerPlan.push_back("* exit 3221225477"); },
       {CompilationBox("'LibraryMaker.exe' crashed with exception code 0xC0000005\rCompilation aborted!")},
       {"", "'LibraryMaker.exe' crashed with exception code 0xC0000005 - Compilation aborted!"}, 3, {"MyLib"}},
  };
  // Some rows change the tool paths, so the working settings are kept here and put back before
  // each row.
  const AppSettingsRecord settings = AppSettings;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Closes the util.c of the previous row, so that RunCompile opens it anew with this row's
    // options.
    DocumentsTest::CloseAllDocuments();
    // The call files collect runs. Left in place, the second row would count 2 + 3 = 5 Lcc runs
    // instead of 3.
    for (const char* tool : {"Lcc", "LccLib", "LibraryMaker"}) DeleteFileA((Tools() + tool + ".calls").c_str());
    // Some rows leave MyLib behind, which would spoil the expected folder content of the row after
    // them.
    DeleteFileA((UserLib() + "MyLib").c_str());
    DeleteFileA(MakerLog().c_str());
    WorksWell();
    AppSettings = settings;
    row.arrange();
    RunCompile();

    EXPECT_EQ(TakeBoxes(), row.boxes);
    EXPECT_EQ(OutputItems(), row.output);
    // The result is the last line and is selected: with three lines of output that is index 2.
    EXPECT_EQ(Ui::GetSelectedIndex(OutputList), static_cast<int>(row.output.size()) - 1);
    EXPECT_EQ(Calls("Lcc").size(), row.lccRuns);
    EXPECT_EQ(FilesIn(Temp()), Items{});
    EXPECT_EQ(FilesIn(UserLib()), row.userLib);
    EXPECT_FALSE(BuildJob.CompileRunning);
    EXPECT_FALSE(Frame.CommandsLocked);
    EXPECT_EQ(Ui::WindowHandle(CompilingWindow), nullptr);
  }
}

// The build is refused inside the command itself, so the checks follow at once without running the
// loop. The older message must survive, which shows that a refused build does not clear the list.
TEST_F(Compile, WithoutADescFileNothingStarts) {
  options.DescFile.clear();
  Plan("Lcc", lccPlan);
  ASSERT_NE(OpenSource("util.c", "int util;\r\n", options), nullptr);
  AddOutputLine("older message");
  PanelsTest::Command(CmdCompile);

  EXPECT_EQ(TakeBoxes(), Boxes{CompilationBox("Please set a .Desc file in the Options first.")});
  EXPECT_FALSE(BuildJob.CompileRunning);
  EXPECT_EQ(Ui::WindowHandle(CompilingWindow), nullptr);
  EXPECT_FALSE(Frame.CommandsLocked);
  EXPECT_EQ(OutputItems(), Items{"older message"});
  EXPECT_EQ(Calls("Lcc").size(), 0u);
}

// Aborts the Compile while the tool whose plan holds "hang" runs, with a
// real click on the progress window's Abort button. The tool must be gone
// and every temporary file deleted.
class CompileAbort : public Compile {
 protected:
  // The predicate has to become true only once the tool that hangs is running, since
  // BuildJob.Process is taken as that tool's handle right afterwards.
  void AbortWhile(const std::function<bool()>& toolHangs) {
    ASSERT_TRUE(PanelsTest::RunLoopUntil(toolHangs, 20000));
    ASSERT_TRUE(BuildJob.CompileRunning);
    // A handle of our own, to see the tool end after the program let go.
    HANDLE tool = nullptr;
    // SYNCHRONIZE is the one right that waiting needs. The duplicate keeps the process object
    // alive after the program closes its own handle.
    ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), BuildJob.Process, GetCurrentProcess(), &tool, SYNCHRONIZE,
                                FALSE, 0));
    // A wait of 0 ms just asks for the state: a timeout means the tool still runs. This rules out
    // a test that passes because the tool ended by itself.
    ASSERT_EQ(WaitForSingleObject(tool, 0), static_cast<DWORD>(WAIT_TIMEOUT));

    HWND abort = Ui::GadgetHandle(45);
    ASSERT_NE(abort, nullptr);
    // The click goes to whatever window lies under the pointer, so the progress window has to be
    // in front.
    ASSERT_TRUE(ToolkitTest::BringToFront(Ui::WindowHandle(CompilingWindow)));
    ToolkitTest::ClickControl(abort);
    EXPECT_TRUE(RunUntilBuildEnds());
    // Again no waiting: the tool must already have ended when the build does, not some time later.
    EXPECT_EQ(WaitForSingleObject(tool, 0), static_cast<DWORD>(WAIT_OBJECT_0));
    CloseHandle(tool);
    EXPECT_EQ(FilesIn(Temp()), Items{});
    EXPECT_EQ(Ui::WindowHandle(CompilingWindow), nullptr);
    EXPECT_FALSE(Frame.CommandsLocked);
    EXPECT_TRUE(IsWindowEnabled(PanelWindow(BrowserPanel)));
    // An abort the user asked for is reported in the output list and not in a message box.
    EXPECT_EQ(TakeBoxes(), Boxes{});
  }
};

TEST_F(CompileAbort, WhileTheSecondOfThreeSourcesCompiles) {
  // For io.c the hang comes before the general line, so its object is not written. util.c gets its
  // warning and its object and lets the build move on to the second source.
  Plan("Lcc", {"util.c append {arg:-errout=} Warning util.c: 1 w\\r\\n", "io.c hang", "* write {arg:-Fo} object"});
  ASSERT_NE(OpenSource("util.c", "int util;\r\n", options), nullptr);
  // Hidden beforehand to show that starting a build brings the output back, docked.
  SetPanelMode(OutputPanel, Hide);
  PanelsTest::Command(CmdCompile);

  // The progress window, the lock, and the hidden output docked.
  HWND progress = Ui::WindowHandle(CompilingWindow);
  // The window exists as soon as the command returns, before the loop has run.
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(DocumentsTest::WindowTitle(progress), "Compiling....");
  EXPECT_EQ(PanelsTest::ClientSize(progress), (PanelsTest::Rect{0, 0, 294, 121}));
  // Without a system menu and a sizing border the window offers no close box and cannot be
  // resized.
  EXPECT_FALSE(GetWindowLongPtrA(progress, GWL_STYLE) & (WS_SYSMENU | WS_THICKFRAME));
  EXPECT_TRUE(GetWindowLongPtrA(progress, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(Ui::GetGadgetText(45), "Abort");
  EXPECT_EQ(Panels[OutputPanel].Mode, Docked);
  // The item after CmdOutputToolWindow is the one checked while the output is docked.
  EXPECT_TRUE(PanelsTest::IsChecked(CmdOutputToolWindow + 1));
  EXPECT_TRUE(Frame.CommandsLocked);
  EXPECT_FALSE(IsWindowEnabled(Frame.Toolbar));
  EXPECT_FALSE(IsWindowEnabled(DocumentList::Current()->ChildWindow));
  // The browser is locked during a build while the output panel stays usable, so messages can be
  // clicked as they arrive.
  EXPECT_FALSE(IsWindowEnabled(PanelWindow(BrowserPanel)));
  EXPECT_TRUE(IsWindowEnabled(PanelWindow(OutputPanel)));

  // Two recorded calls mean that Lcc has been started for io.c, where it hangs.
  AbortWhile([&] { return Calls("Lcc").size() == 2; });
  // The warning of the source that did compile is kept in front of the abort line.
  EXPECT_EQ(OutputItems(), (Items{"Warning util.c: 1 w", "", "Aborted on User request."}));
  // Still two calls, so the third source was not started after the abort.
  EXPECT_EQ(Calls("Lcc").size(), 2u);
  EXPECT_EQ(Calls("LccLib").size(), 0u);
}

TEST_F(CompileAbort, WhileTheArchiveIsWritten) {
  Plan("Lcc", lccPlan);
  // Writes part of the archive before it hangs, so the abort also has to delete a file that is
  // only half written.
  Plan("LccLib", {"* write {arg:/OUT:} part of an archive", "* hang"});
  ASSERT_NE(OpenSource("util.c", "int util;\r\n", options), nullptr);
  PanelsTest::Command(CmdCompile);
  // The call count shows that the tool has started, the text of gadget 44 that the progress window
  // has moved on to this stage.
  AbortWhile([&] { return Calls("LccLib").size() == 1 && Ui::GetGadgetText(44) == "Executing LccLib.exe..."; });
  EXPECT_EQ(OutputItems(), (Items{"", "Aborted on User request."}));
  EXPECT_EQ(Calls("LibraryMaker").size(), 0u);
}

// The list ends at 300 lines, and the empty line and the result take the last two. Of 350 warnings
// 298 remain, so index 297 holds warning 298.
TEST_F(Compile, TheResultFindsRoomBehindAFullErrorFile) {
  std::string warnings;
  for (int i = 1; i <= 350; ++i) warnings += "Warning util.c: " + std::to_string(i) + " w\\r\\n";
  // Replaces the whole plan, so no object is written and the build fails at its first source.
  lccPlan = {"* append {arg:-errout=} " + warnings};
  RunCompile();
  EXPECT_EQ(TakeBoxes(), Boxes{CompilationBox("Failed to compile the file 'util.c'\rCompilation aborted!")});
  const Items items = OutputItems();
  ASSERT_EQ(items.size(), 300u);
  EXPECT_EQ(items[297], "Warning util.c: 298 w");
  EXPECT_EQ(items[298], "");
  EXPECT_EQ(items[299], "Failed To compile the file 'util.c'");
}

TEST_F(Compile, OptionsFromAReceivedFileReachTheToolsAsSingleArguments) {
  // Split by the system's own rules in the stand-ins.
  ASSERT_TRUE(CreateDirectoryA((Sources() + "sub").c_str(), nullptr));
  ASSERT_TRUE(WriteBytes(Sources() + "-x.c", "int x;\r\n"));
  ASSERT_TRUE(WriteBytes(Sources() + "sub\\io.c", "int io;\r\n"));
  ASSERT_TRUE(WriteBytes(Sources() + "My Lib.desc", "description\r\n"));
  // The quotes and spaces belong to the value. Passed on without escaping, they would end the
  // argument early and make -Zinjected a switch of its own.
  options.Define = "X\" -Zinjected \"y";
  // A name that begins with a dash would be taken for a switch. The tools are given .\-x.c and
  // .\-x.obj instead, while -Fo needs no such prefix, as a full path follows it.
  options.Files[0] = "-x.c";
  // A forward slash separates folders too: the source is passed as io.c and its object is named
  // io.obj, without the folder.
  options.Files[1] = "sub/io.c";
  options.DescFile = "My Lib.desc";
  // The path is quoted inside the plan because the library's name contains a space.
  makerPlan = {"* write \"" + UserLib() + "My Lib\" library"};
  RunCompile();

  EXPECT_EQ(TakeBoxes(), Boxes{});
  EXPECT_EQ(OutputItems().back(), "Compilation successfull!");
  const std::vector<ToolCall> lcc = Calls("Lcc");
  ASSERT_EQ(lcc.size(), 3u);
  const std::string errorOut = "-errout=" + Temp() + "~ld_errors.txt";
  const std::string define = "-DX\" -Zinjected \"y";
  EXPECT_EQ(lcc[1].Arguments, (Items{"-c", define, "-o", "-unused", ".\\-x.c", "-Fo" + Temp() + "-x.obj", errorOut}));
  EXPECT_EQ(lcc[2].Arguments, (Items{"-c", define, "-o", "-unused", "io.c", "-Fo" + Temp() + "io.obj", errorOut}));
  ASSERT_EQ(Calls("LccLib").size(), 1u);
  // The space in the library's name stays within the one /OUT: argument.
  EXPECT_EQ(Calls("LccLib")[0].Arguments, (Items{"/OUT:My Lib.lib", "util.obj", ".\\-x.obj", "io.obj"}));
  EXPECT_EQ(FilesIn(UserLib()), Items{"My Lib"});
  EXPECT_EQ(FilesIn(Temp()), Items{});
}

TEST_F(Compile, ARefusedBuildStartsNoTool) {
  // Both cases use the same open document and change just its .desc name and TempPath. The refusal
  // comes within the command, so no loop is run, and the older message has to outlast both.
  struct {
    const char* name;
    const char* descFile;
    std::string tempPath;
    std::string message;
  } const cases[] = {
      {"a .desc path without a file name", "desc/", Temp(),
       "The .Desc file 'desc/' does not name a file. - Compilation aborted!"},
      {"a quote in TempPath", "MyLib.desc", root + "te\"mp\\",
       "The temp directory '" + root + "te\"mp\\' contains a double quote, which LibraryMaker.exe cannot be given. "
       "Please choose another one in the Preferences. - Compilation aborted!"},
  };
  Plan("Lcc", lccPlan);
  ASSERT_NE(OpenSource("util.c", "int util;\r\n"), nullptr);
  AddOutputLine("older message");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Set directly on the open document, because the build takes its options from there.
    DocumentList::Current()->Options.DescFile = c.descFile;
    AppSettings.TempPath = c.tempPath;
    PanelsTest::Command(CmdCompile);
    EXPECT_EQ(TakeBoxes(), Boxes{CompilationBox(c.message)});
    EXPECT_FALSE(BuildJob.CompileRunning);
    EXPECT_EQ(Ui::WindowHandle(CompilingWindow), nullptr);
    EXPECT_FALSE(Frame.CommandsLocked);
    EXPECT_EQ(OutputItems(), Items{"older message"});
    EXPECT_EQ(Calls("Lcc").size(), 0u);
  }
}

// At namespace scope because the handler that counts captures nothing. It is not set back to 0
// between clicks; each click compares with the value before it.
int OutputEventsHandled = 0;

// A message about another source of the library brings that source forward,
// open or not, at the message's line; the message stays in the list of the
// document that was built. The options name the sources in another letter
// case than the compiler's lower-case names.
TEST_F(Compile, AMessageAboutAnotherSourceOpensItAtItsLine) {
  // Long enough that a message's line lies well below the top, so the check of the first visible
  // line proves that the editor scrolled.
  std::string lines;
  for (int i = 0; i < 200; ++i) lines += "int line" + std::to_string(i) + ";\r\n";
  ASSERT_TRUE(WriteBytes(Sources() + "io.c", lines));
  ASSERT_TRUE(WriteBytes(root + "lib\\other.c", lines));
  // The files on disk are io.c and other.c. Windows ignores case in file names, so they are found,
  // but the program has to ignore it as well when it matches messages to sources.
  options.Files[0] = "IO.C";
  options.Files[1] = root + "lib\\Other.C";
  // The compiler writes the names of the files it checks in lower case.
  lccPlan = {"IO.C append {arg:-errout=} io.c:\\r\\nWarning io.c: 14 odd\\r\\nWarning kvstring.h: 2 x\\r\\n",
             "util.c write {arg:-Fo} object", "IO.C write {arg:-Fo} object",
             "Other.C append {arg:-errout=} other.c:\\r\\nError other.c: 40 bad\\r\\n"};
  // Other.C gets a message but no object, so the build fails at the third source with the messages
  // of all three listed.
  RunCompile();
  EXPECT_EQ(TakeBoxes(), Boxes{CompilationBox("Failed to compile the file 'Other.C'\rCompilation aborted!")});
  SourceDocument* built = DocumentList::Current();
  const Items listed = {"Warning io.c: 14 odd", "Warning kvstring.h: 2 x", "Error other.c: 40 bad", "",
                        "Failed To compile the file 'Other.C'"};
  ASSERT_EQ(OutputItems(), listed);
  ASSERT_TRUE(PanelsTest::PlaceFrame(800, 600));
  ASSERT_TRUE(ToolkitTest::BringToFront(Frame.Window));
  // Counts the list events the loop hands on, so that a click that must do
  // nothing can be told from one not handled yet.
  EventLoop::SetWindowHandler(OutputPanelWindow, [](const Event& event) {
    ++OutputEventsHandled;
    HandleOutputPanelEvent(event);
  });

  struct Click {
    const char* name;
    int item;
    std::string path;  // of the document active afterwards
    int line;          // where its caret stands then
    int documents;     // open afterwards
  };
  const Click clicks[] = {
      {"a file of the library not open yet", 2, root + "lib\\Other.C", 39, 2},
      {"another one", 0, Sources() + "IO.C", 13, 3},
      {"one already open is brought forward, not opened again", 2, root + "lib\\Other.C", 39, 3},
      {"a header is no source of the library", 1, Sources() + "util.c", 0, 3},
  };
  for (const Click& click : clicks) {
    SCOPED_TRACE(click.name);
    // The list shows the messages of the active document, so each click starts from the one that
    // was built.
    ShowDocument(built);
    ASSERT_EQ(DocumentList::Current(), built);
    ASSERT_EQ(OutputItems(), listed);
    // Puts the caret at the start, where the header's row expects to find it unmoved.
    SendMessageA(built->Editor, EM_SETSEL, 0, 0);
    const int handled = OutputEventsHandled;
    ClickOutputItem(click.item);
    ASSERT_TRUE(PanelsTest::RunLoopUntil([&] { return OutputEventsHandled > handled; }, 5000));
    SourceDocument* shown = DocumentList::Current();
    ASSERT_NE(shown, nullptr);
    // Compared without regard to case, as the same file may be spelled either way.
    EXPECT_EQ(_stricmp(shown->Path.c_str(), click.path.c_str()), 0) << shown->Path;
    EXPECT_EQ(DocumentList::Count(), click.documents);
    EXPECT_EQ(DocumentState.ActiveEditor, shown->Editor);
    // The index of the line's first character, where the caret has to stand.
    const LONG lineStart = static_cast<LONG>(SendMessageA(shown->Editor, EM_LINEINDEX, click.line, 0));
    EXPECT_EQ(DocumentsTest::Selection(shown->Editor).cpMin, lineStart);
    if (shown != built) {
      EXPECT_EQ(SendMessageA(shown->Editor, EM_GETFIRSTVISIBLELINE, 0, 0), click.line - 3);
      EXPECT_EQ(GetFocus(), shown->Editor);
    }
    // The message belongs to the document that was built.
    EXPECT_EQ(built->MessageCount, 5);
  }
}

// The handle of each tool as the loop hands its end to the Compile.
std::vector<std::pair<HANDLE, DWORD>> EndedTools;

TEST_F(Compile, EveryProcessHandleIsReleased) {
  EndedTools.clear();
  // Wraps the program's own step. The handle and the process number are noted first, because
  // AdvanceCompile lets go of the handle.
  EventLoop::SetBuildContinuations(
      [] {
        EndedTools.emplace_back(BuildJob.Process, GetProcessId(BuildJob.Process));
        AdvanceCompile();
      },
      FinishSyntaxCheck);
  RunCompile();
  ASSERT_EQ(OutputItems().back(), "Compilation successfull!");
  // Three runs of Lcc, one of LccLib and one of LibraryMaker.
  ASSERT_EQ(EndedTools.size(), 5u);
  for (const auto& [handle, process] : EndedTools) {
    // A number other than 0 shows that the handle was still valid when it was noted; otherwise the
    // next check would prove nothing.
    EXPECT_NE(process, 0u);
    // Closed: the handle is invalid now, or names another object.
    EXPECT_NE(GetProcessId(handle), process);
  }
}

}  // namespace
