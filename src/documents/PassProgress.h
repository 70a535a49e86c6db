// Keeps the program from looking hung while a long pass over a document runs
// (one message loop, and the pass holds it): once the pass has run for about
// half a second, the status bar shows how far it has got and the program's
// windows are repainted, a few times a second. Only paint messages are
// handled meanwhile; input waits in the queue until the pass has ended.
#pragma once

#include <cstdint>

namespace PassProgress {

// How long a pass runs before its progress shows; tests shorten it.
inline uint64_t QuietMilliseconds = 500;

// Starts timing a pass; `label` heads the status text ("Loading 40%").
void Begin(const char* label);
// The pass has done `done` of `total` steps.
void Report(int64_t done, int64_t total);
// Ends the pass; the status bar gets back what it showed before.
void End();

}  // namespace PassProgress
