// The handles of the frame window (WindowId 0) and its parts: the MDI frame
// with menu bar, toolbar, status bar, the MDI area and the docked panels.
// Filled in once by the start-up sequence; every subsystem reads them. The
// frame's window procedure itself is the shell's (shell/FrameWindow.h).
#pragma once

#include <windows.h>

constexpr int MdiClientControlId = 3244;
constexpr int FirstMdiChildId = 33;

struct FrameRecord {
  HWND Window = nullptr;
  HWND MdiClient = nullptr;
  HWND Toolbar = nullptr;
  HWND StatusBar = nullptr;
  // Set while a build runs: the frame then carries out no command (menu,
  // toolbar or shortcut), opens no menu and does not close.
  bool CommandsLocked = false;
};

extern FrameRecord Frame;
