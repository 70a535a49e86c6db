// The program's spine: start-up, the event loop and shutdown, in one fixed
// order. RunZelvora is the whole life of the program; it always returns 0.
#pragma once

#include <windows.h>

#include "settings/AppSettings.h"

// The primary screen's size, asked for by the screen-dependent defaults.
ScreenSize CurrentScreenSize();

namespace Shell {
// Start-up up to the event loop: resources, settings, the frame with its
// command set and MDI client, the documents of the last run; shows the frame.
// False when the program must end at once (no LineBuffer, no frame).
bool StartUp(HINSTANCE instance);
// Hides the frame, captures its geometry, writes the settings, releases.
void ShutDown();
}  // namespace Shell

int RunZelvora(HINSTANCE instance);
