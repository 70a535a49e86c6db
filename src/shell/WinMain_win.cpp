// Zelvora: an MDI editor for the C sources of a Korvalith user library.
//
// Architecture in brief. The program is one thread with one event loop
// (shell/EventLoop). Windows and controls are addressed by small numbers through
// the toolkit layer (ui/), which turns user actions on dialog and panel windows
// into polled events; the frame window handles its own messages (shell/Frame).
// Portable rules (settings file, C colouring and scanning, option blocks, tool
// command lines) live in files without the _win suffix and are tested natively;
// the _win files apply them to Win32 controls. State is kept in plain records,
// one per module (Program, Frame, AppSettings, BuildJob, ...), with operations
// that act on them.
#include <windows.h>

#include "shell/Shell.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  RunZelvora(instance);
  return 0;
}
