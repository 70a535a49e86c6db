// The end of a Compile, whatever ended it: success, a failed stage, a tool
// that could not be started, or the Abort button.
#include "build/Build.h"

#include <span>

#include "build/BuildFiles.h"
#include "build/BuildJob.h"
#include "build/CompileJob.h"
#include "build/CompilerMessages.h"
#include "build/ToolRunner.h"
#include "documents/Documents.h"
#include "settings/AppSettings.h"
#include "ui/Toolkit.h"

void EndBuild(const std::string& result) {
  const std::string text = result;  // the caller's text may live in the job
  UnlockUserInterface();
  Ui::CloseWindow(CompilingWindow);

  // The progress lines give way to the compiler's messages, then the result.
  ReadErrorFileForCompile(std::span<const std::string>(BuildJob.Sources.data(), BuildJob.SourceCount),
                          CompileJob::ErrorFileCapacity);
  AddOutputLine("");
  AddOutputLine(text);
  SelectLastOutputLine();

  // After a normal end the tool is gone already; after Abort it is stopped
  // here, before the files it may hold are deleted.
  BuildProcess::TerminateAndRelease();
  for (int i = 0; i < BuildJob.TempFileCount; ++i) BuildFiles::Delete(AppSettings.TempPath + BuildJob.TempFiles[i]);
  BuildJob.CompileRunning = false;
  FocusActiveEditor();
}
