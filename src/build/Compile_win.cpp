// Compile: Lcc.exe on every source, LccLib.exe on the objects, then
// LibraryMaker.exe on TempPath with the .desc file copied into it. StartCompile
// starts the first tool; the event loop calls AdvanceCompile each time the
// running tool has ended, which checks that tool's output and starts the next
// tool or ends the build through EndBuild.
#include "build/Build.h"

#include <algorithm>
#include <span>

#include "build/BuildFiles.h"
#include "build/BuildJob.h"
#include "build/BuildNames.h"
#include "build/CompileJob.h"
#include "build/CompilerMessages.h"
#include "build/TextLines.h"
#include "build/ToolCommandLine.h"
#include "build/ToolExit.h"
#include "build/ToolRunner.h"
#include "core/Paths.h"
#include "core/Program.h"
#include "documents/Documents.h"
#include "panels/Panels.h"
#include "settings/AppSettings.h"
#include "ui/Toolkit.h"

namespace {

constexpr const char* Title = "Zelvora - Compilation";
constexpr int StatusText = 44;
constexpr int AbortButton = 45;
constexpr const char* MakerLogName = "KorvalLibrariesMaker.log";

// Noted before LibraryMaker.exe starts: the user library and the maker's log
// count as this build's only when they are new or changed afterwards.
CompileJob::FileStamp LibraryBefore;
CompileJob::FileStamp LogBefore;

void OpenCompilingWindow() {
  // A caption without system menu or sizing border: Abort is the only way out.
  if (!Ui::OpenWindow(CompilingWindow, 0, 0, 294, 121, "Compiling....", WS_CAPTION, 0, true)) return;
  Ui::Frame(CompilingWindow, 0, 5, 5, 285, 50, "", WS_EX_STATICEDGE);
  Ui::TextLabel(CompilingWindow, 0, 10, 20, 275, 15, "Compiling...", SS_CENTER);
  Ui::TextLabel(CompilingWindow, StatusText, 5, 60, 285, 35, "", SS_LEFT, WS_EX_CLIENTEDGE);
  Ui::Button(CompilingWindow, AbortButton, 200, 100, 90, 20, "Abort");
  MakeTopmostToolWindow(CompilingWindow);
}

// A progress line: listed, and shown in the progress window.
void ShowProgress(const std::string& text) {
  AddOutputLine(text);
  Ui::SetGadgetText(StatusText, text);
}

void Fail(const std::string& message, const std::string& result) {
  Ui::MessageRequester(Title, message, MB_ICONERROR);
  EndBuild(result);
}

void FailToStart(const std::string& tool) {
  Fail("Can't run " + tool + ", please check the Path in the Preferences",
       "Can't execute '" + tool + "' - Please check the Path in the Preferences");
}

std::string InTemp(const std::string& name) { return AppSettings.TempPath + name; }

std::string ExpectedLibrary() {
  return BuildNames::ExpectedLibraryFile(AppSettings.UserLibPath, BuildJob.LibraryName);
}

std::string MakerLogPath() { return Paths::FolderPart(AppSettings.LibMakerPath) + MakerLogName; }

// Starts the tool of the job's stage after deleting the output a former run
// may have left where this one must write it.
HANDLE StartStageTool(const std::string& program, const std::string& parameters,
                      const std::string& workingDirectory) {
  const std::string output = CompileJob::StageOutput(BuildJob);
  if (!output.empty()) BuildFiles::Delete(InTemp(output));
  HANDLE process = RunTool(program, parameters, workingDirectory);
  BuildProcess::Replace(process);
  return process;
}

void StartCompiler() {
  BuildJob.Stage = 1;
  const std::string& source = CompileJob::CurrentSourcePath(BuildJob);
  const std::string parameters =
      ToolCommandLine::LccCompile(BuildJob.Options.Define, source, AppSettings.TempPath);
  if (!StartStageTool(AppSettings.LccPath, parameters, BuildNames::FolderPart(source))) {
    FailToStart("Lcc.exe");
    return;
  }
  CompileJob::RecordTempFile(BuildJob, CompileJob::StageOutput(BuildJob));
  ShowProgress("Compiling File: " + BuildNames::FilePart(source));
}

void StartLibrarian() {
  BuildJob.Stage = 2;
  const std::string parameters = ToolCommandLine::LccLib(
      BuildJob.LibraryName, std::span<const std::string>(BuildJob.Sources.data(), BuildJob.SourceCount));
  if (!StartStageTool(AppSettings.LccLibPath, parameters, AppSettings.TempPath)) {
    FailToStart("LccLib.exe");
    return;
  }
  CompileJob::RecordTempFile(BuildJob, BuildJob.LibraryName);
  ShowProgress("Executing LccLib.exe...");
}

void StartLibraryMaker() {
  ProgramFolder::Enter();
  const std::string descCopy = CompileJob::DescCopyName(BuildJob);
  if (!CopyFileA(CompileJob::DescFilePath(BuildJob).c_str(), InTemp(descCopy).c_str(), FALSE)) {
    Fail("Can't copy the .Desc file to the temp directory! - Compilation aborted!",
         "Can't copy the .Desc file to the temp directory! - Compilation aborted!");
    return;
  }
  CompileJob::RecordTempFile(BuildJob, descCopy);

  BuildJob.Stage = 3;
  LibraryBefore = BuildFiles::Stamp(ExpectedLibrary());
  LogBefore = BuildFiles::Stamp(MakerLogPath());
  const std::string parameters = ToolCommandLine::LibraryMaker(AppSettings.TempPath, AppSettings.UserLibPath,
                                                               BuildJob.Options.Compress);
  if (!StartStageTool(AppSettings.LibMakerPath, parameters, Paths::FolderPart(AppSettings.LibMakerPath))) {
    FailToStart("LibraryMaker.exe");
    return;
  }
  CompileJob::RecordTempFile(BuildJob, BuildJob.LibraryName);
  ShowProgress("Executing LibraryMaker.exe...");
}

// After a failed last stage: the maker's log, when this run wrote one.
void ListMakerLog() {
  std::string bytes;
  const bool written = CompileJob::WrittenSince(LogBefore, BuildFiles::Stamp(MakerLogPath()));
  if (!written || !BuildFiles::Read(MakerLogPath(), bytes)) {
    AddOutputLine("Cannot read '" + std::string(MakerLogName) + "'");
  } else {
    TextLines lines{bytes};
    std::string_view line;
    while (lines.Next(line)) AddOutputLine(std::string(line));
  }
  SelectLastOutputLine();
}

// The stage's tool ended with an exception status.
void FailOnCrash(DWORD exitCode) {
  static const char* const Tools[] = {"Lcc.exe", "LccLib.exe", "LibraryMaker.exe"};
  const int stage = std::clamp(BuildJob.Stage, 1, 3);
  std::string crash = ToolExit::CrashText(Tools[stage - 1], exitCode);
  if (stage == 1) crash += " on the file '" + BuildNames::FilePart(CompileJob::CurrentSourcePath(BuildJob)) + "'";
  Fail(crash + "\rCompilation aborted!", crash + " - Compilation aborted!");
}

bool StageOutputProduced() {
  if (BuildJob.Stage == 3) return CompileJob::WrittenSince(LibraryBefore, BuildFiles::Stamp(ExpectedLibrary()));
  return BuildFiles::Exists(InTemp(CompileJob::StageOutput(BuildJob)));
}

}  // namespace

void StartCompile() {
  SourceDocument* document = DocumentList::Current();
  if (!document || BuildJob.SyntaxCheckRunning || BuildJob.CompileRunning) return;
  if (document->Options.DescFile.empty()) {
    Ui::MessageRequester(Title, "Please set a .Desc file in the Options first.", MB_ICONWARNING);
    return;
  }

  CompileJob::Begin(BuildJob, document->Path, document->Options);
  const std::string refusal = CompileJob::Refusal(BuildJob, AppSettings.TempPath, AppSettings.UserLibPath);
  if (!refusal.empty()) {
    Ui::MessageRequester(Title, refusal, MB_ICONERROR);
    return;
  }
  BuildJob.CompileRunning = true;
  OpenCompilingWindow();
  LockUserInterface();
  document->MessageCount = 0;
  Ui::ClearGadgetItems(OutputList);
  if (Panels[OutputPanel].Mode == Hide) SetPanelMode(OutputPanel, Docked);
  // The compiler appends to its error file: one left over from an earlier
  // build would be read as this one's.
  BuildFiles::Delete(InTemp(BuildJob.TempFiles[0]));
  StartCompiler();
}

void AdvanceCompile() {
  // A tool that crashed fails its stage, whatever it left behind.
  const DWORD exitCode = BuildProcess::ExitCode();
  if (ToolExit::IsCrash(exitCode)) {
    FailOnCrash(exitCode);
    return;
  }
  switch (CompileJob::AfterTool(BuildJob, StageOutputProduced())) {
    case CompileJob::Step::CompileNextSource:
      ++BuildJob.CurrentSource;
      StartCompiler();
      break;
    case CompileJob::Step::RunLibrarian:
      StartLibrarian();
      break;
    case CompileJob::Step::RunLibraryMaker:
      StartLibraryMaker();
      break;
    case CompileJob::Step::Succeeded:
      EndBuild("Compilation successfull!");
      break;
    case CompileJob::Step::SourceFailed: {
      const std::string name = BuildNames::FilePart(CompileJob::CurrentSourcePath(BuildJob));
      Fail("Failed to compile the file '" + name + "'\rCompilation aborted!",
           "Failed To compile the file '" + name + "'");
      break;
    }
    case CompileJob::Step::LibrarianFailed:
      Fail("Failed to run LccLib - Compilation aborted.", "Failed to run LccLib - Compilation aborted.");
      break;
    case CompileJob::Step::LibraryMakerFailed:
      Fail("LibraryMaker Error! Compilation Failed!",
           "LibraryMaker Error! Following is the Output of 'KorvalLibrariesMaker.log'");
      ListMakerLog();
      break;
  }
}

void HandleCompilingWindowEvent(const Event& event) {
  // An Abort taken in the same pass in which the build ended finds none.
  if (!BuildJob.CompileRunning) return;
  if (event.Kind == EventKind::GadgetEvent && event.Item == AbortButton) EndBuild("Aborted on User request.");
}
