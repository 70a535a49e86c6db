// The one event loop of the program. It blocks on the next message while no
// tool runs; while a build runs it polls events, reads the running tool's exit
// code on every pass, sleeps 1 ms on passes with nothing to do, and calls the
// build's continuation once the tool has ended. Toolkit events are routed to
// the handler registered for their window; the frame produces no events.
#pragma once

#include "ui/Toolkit.h"

namespace EventLoop {
using EventHandler = void (*)(const Event& event);
using Continuation = void (*)();

// Each window's Part registers the handler of its events at start-up.
// Events of windows without a handler are ignored.
void SetWindowHandler(int window, EventHandler handler);
// The continuations of the two builds: called when the running tool has ended
// while CompileRunning (advanceCompile) or SyntaxCheckRunning (finishSyntaxCheck)
// is set.
void SetBuildContinuations(Continuation advanceCompile, Continuation finishSyntaxCheck);

// Hands an event to the handler of its window (nothing without one).
void Route(const Event& event);
// One pass of the loop: take an event (waiting or polling), drive a running
// build, route the event.
void RunPass();
// Runs passes until Program.QuitRequested is set.
void Run();
}  // namespace EventLoop
