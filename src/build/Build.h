// Check Syntax and Compile, the two build commands. Each starts a tool and
// returns; the event loop polls the tool and calls the build's continuation
// when it has ended. Both act on the active document.
#pragma once

#include <string>

#include "ui/Toolkit.h"

// Check Syntax (F9): Lcc.exe checks the active file; its messages are listed.
void StartSyntaxCheck();
// Called by the event loop once the checking tool has ended.
void FinishSyntaxCheck();

// Compile (F5): every source to an object, the objects to an archive, the
// archive and the .desc file to a user library.
void StartCompile();
// Called by the event loop each time a tool of the Compile has ended.
void AdvanceCompile();
// The one way a Compile ends: gives the interface back, lists the compiler's
// messages and the result, stops the last tool and deletes the temporary
// files.
void EndBuild(const std::string& result);
// Events of CompilingWindow: its Abort button ends the Compile.
void HandleCompilingWindowEvent(const Event& event);
