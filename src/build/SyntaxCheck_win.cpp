// Check Syntax: one Lcc.exe run on the active document's file as stored on
// disk, with CheckingSyntaxWindow shown until the tool has ended.
#include "build/Build.h"

#include "build/BuildFiles.h"
#include "build/BuildJob.h"
#include "build/BuildNames.h"
#include "build/CompilerMessages.h"
#include "build/ErrorFile.h"
#include "build/ToolCommandLine.h"
#include "build/ToolExit.h"
#include "build/ToolRunner.h"
#include "documents/Documents.h"
#include "panels/Panels.h"
#include "settings/AppSettings.h"
#include "ui/Toolkit.h"

namespace {

void OpenCheckingSyntaxWindow() {
  // A caption and a sizing border, but no system menu: it cannot be closed.
  if (!Ui::OpenWindow(CheckingSyntaxWindow, 0, 0, 210, 68, "Checking Syntax...", WS_CAPTION | WS_THICKFRAME, 0,
                      true))
    return;
  Ui::Frame(CheckingSyntaxWindow, 0, 5, 5, 200, 60, "", WS_EX_STATICEDGE);
  Ui::TextLabel(CheckingSyntaxWindow, 0, 15, 30, 185, 15, "Checking Syntax...", SS_CENTER);
  MakeTopmostToolWindow(CheckingSyntaxWindow);
}

std::string ErrorFilePath() { return AppSettings.TempPath + std::string(ErrorFile::FileName); }

}  // namespace

void StartSyntaxCheck() {
  SourceDocument* document = DocumentList::Current();
  if (!document || BuildJob.SyntaxCheckRunning || BuildJob.CompileRunning) return;

  // The compiler appends to its error file: one left over from an earlier
  // build would be read as this check's.
  BuildFiles::Delete(ErrorFilePath());
  const std::string parameters =
      ToolCommandLine::LccCheck(document->Options.Define, document->Path, AppSettings.TempPath);
  BuildProcess::Replace(RunTool(AppSettings.LccPath, parameters, BuildNames::FolderPart(document->Path)));
  if (!BuildJob.Process) {
    Ui::MessageRequester("Zelvora - Compilation", "Can't run Lcc.exe, please check the Path in the Preferences",
                         MB_ICONERROR);
    return;
  }
  BuildJob.SyntaxCheckRunning = true;
  OpenCheckingSyntaxWindow();
  LockUserInterface();
}

void FinishSyntaxCheck() {
  BuildJob.SyntaxCheckRunning = false;
  const DWORD exitCode = BuildProcess::ExitCode();
  BuildProcess::TerminateAndRelease();  // it has ended; only the handle is left
  UnlockUserInterface();
  Ui::CloseWindow(CheckingSyntaxWindow);
  // A crashed compiler may have found nothing yet: its end is listed after
  // whatever messages it wrote, so the check cannot pass for a clean one.
  if (ToolExit::IsCrash(exitCode)) {
    ReadErrorFileForSyntaxCheck(MaxCompilerMessages - 1);
    AddOutputLine(ToolExit::CrashText("Lcc.exe", exitCode) + " - the check is incomplete!");
    SelectLastOutputLine();
  } else {
    ReadErrorFileForSyntaxCheck();
  }
  BuildFiles::Delete(ErrorFilePath());
  FocusActiveEditor();
}
