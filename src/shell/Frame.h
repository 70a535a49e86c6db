// The frame window (WindowId 0): MDI frame with menu bar, toolbar, status bar,
// the MDI area and the docked panels. Its window procedure replaces the
// toolkit's at start-up, so the frame produces no toolkit events: layout,
// commands and closing all happen in FrameWindowProc.
#pragma once

#include <windows.h>

constexpr int MdiClientControlId = 3244;
constexpr int FirstMdiChildId = 33;

struct FrameRecord {
  HWND Window = nullptr;
  HWND MdiClient = nullptr;
  HWND Toolbar = nullptr;
  HWND StatusBar = nullptr;
};

extern FrameRecord Frame;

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
