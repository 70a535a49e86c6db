// The frame's window procedure. It replaces the toolkit's at start-up, so the
// frame produces no toolkit events: layout, commands and closing all happen
// in FrameWindowProc.
#pragma once

#include <windows.h>

namespace FrameWin {
LRESULT CALLBACK FrameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Lays out the client area from the live window sizes (what WM_SIZE does).
void Layout();
// The quit handling of WM_CLOSE and the Quit command.
void Quit();
// Creates the MDI client (control id 3244, window list under ids from 33 in
// windowMenu) and returns it.
HWND CreateMdiClient(HMENU windowMenu);
}  // namespace FrameWin
