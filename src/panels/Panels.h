// The two tool panels, the Procedure Browser and the Compiler Output. Each is a
// captionless popup window (WindowId 2 or 3) holding one list box (GadgetId 1
// or 2), created once at start-up and never destroyed; the user chooses where
// it lives: a topmost tool window, docked in the frame, inside a PanelContainer
// (an MDI child in the MDI area), or hidden. SetPanelMode is the state machine
// that moves a panel between those places, storing the geometry of the place
// it leaves in AppSettings and restoring the geometry of the place it enters.
#pragma once

#include <windows.h>

#include "ui/DialogWindows.h"  // MakeTopmostToolWindow, the dialogs' last step
#include "ui/Toolkit.h"

enum PanelMode : int {
  NotCreated = -1,
  ToolWindow = 0,
  Docked = 1,
  MdiWindow = 2,
  Hide = 3,
};

enum PanelIndex : int {
  BrowserPanel = 0,
  OutputPanel = 1,
};

// GadgetIds of the two lists.
constexpr int BrowserList = 1;
constexpr int OutputList = 2;

struct ToolPanel {
  int Mode = NotCreated;
  HWND Container = nullptr;  // the PanelContainer while in MdiWindow mode
};

extern ToolPanel Panels[2];

void SetPanelMode(int panel, int mode);
bool IsPanelDocked(int panel);
HWND PanelWindow(int panel);  // nullptr before the panel exists

// The panel whose PanelContainer `window` is, or -1.
int PanelOfContainer(HWND window);
// What the document window procedure does for a PanelContainer.
void SizePanelToContainer(int panel);

// The toolkit's window callback: keeps each list filling its panel window.
void PanelSizeCallback(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Start-up: places the Procedure Browser, then the Compiler Output, in their
// stored modes (a stored value outside 0-3 counts as Hide).
void PlacePanelsAtStartUp();
// Shutdown: copies the current modes into the settings, then hides both
// panels (which stores their tool window and MDI window geometry).
void HidePanelsAtShutdown();

