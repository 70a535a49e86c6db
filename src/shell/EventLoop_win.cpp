#include "shell/EventLoop.h"

#include "build/BuildJob.h"
#include "core/Program.h"

BuildJobRecord BuildJob;

namespace {
EventLoop::EventHandler Handlers[WindowIdLimit] = {};
EventLoop::Continuation AdvanceCompileStep = nullptr;
EventLoop::Continuation FinishSyntaxCheckStep = nullptr;

bool ToolHasEnded() {
  DWORD exitCode = 0;
  GetExitCodeProcess(BuildJob.Process, &exitCode);
  // A tool may end with the very code that stands for "still running"; only
  // then is the process itself asked.
  return exitCode != STILL_ACTIVE || WaitForSingleObject(BuildJob.Process, 0) == WAIT_OBJECT_0;
}

// Polling form of a pass while a tool runs: the exit code is read on every
// pass, also on passes that carry an event, so a tool that ends while the
// user keeps the queue busy is still noticed on the next pass.
Event PollWhileBuilding(EventLoop::Continuation continuation) {
  Event event = Ui::PollEvent();
  if (ToolHasEnded()) {
    if (continuation) continuation();
  } else if (event.Kind == EventKind::None) {
    Sleep(1);
  }
  return event;
}
}  // namespace

namespace EventLoop {

void SetWindowHandler(int window, EventHandler handler) {
  if (window >= 0 && window < WindowIdLimit) Handlers[window] = handler;
}

void SetBuildContinuations(Continuation advanceCompile, Continuation finishSyntaxCheck) {
  AdvanceCompileStep = advanceCompile;
  FinishSyntaxCheckStep = finishSyntaxCheck;
}

void RunPass() {
  Event event;
  if (BuildJob.CompileRunning) {
    event = PollWhileBuilding(AdvanceCompileStep);
  } else if (BuildJob.SyntaxCheckRunning) {
    event = PollWhileBuilding(FinishSyntaxCheckStep);
  } else {
    event = Ui::WaitEvent();
  }
  Route(event);
}

void Route(const Event& event) {
  if (event.Kind == EventKind::None) return;
  if (event.Window >= 0 && event.Window < WindowIdLimit && Handlers[event.Window]) {
    Handlers[event.Window](event);
  }
}

void Run() {
  while (!Program.QuitRequested) RunPass();
}

}  // namespace EventLoop
