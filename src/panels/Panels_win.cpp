/*
 * Moves two panel windows between a floating tool frame, the main frame, an MDI child and being
 * hidden. A change runs in a fixed order: LeaveMode undoes the old place while Panels still holds
 * the old mode, the new mode is recorded, the frame is laid out again, and EnterMode sets up the
 * new place. The first change creates the panel window and its list; later ones reuse them.
 * Descriptions supplies the ids, menu commands and settings fields that let both panels share this
 * code.
 */
#include "panels/Panels.h"

#include <cstdint>

#include "core/Frame.h"
#include "core/Program.h"
#include "settings/AppSettings.h"
#include "shell/Commands.h"

ToolPanel Panels[2];

namespace {

// Everything that differs between the two panels.
struct PanelDescription {
  int Window;
  int List;
  const char* Title;
  int FirstModeCommand;  // the menu items of modes 0-3 follow this one
  // Tool window geometry mixes two measures: the position is the outer corner on the screen, the
  // size is that of the client area.
  int32_t AppSettingsRecord::*ToolX;
  int32_t AppSettingsRecord::*ToolY;
  int32_t AppSettingsRecord::*ToolWidth;
  int32_t AppSettingsRecord::*ToolHeight;
  int32_t AppSettingsRecord::*MdiX;
  int32_t AppSettingsRecord::*MdiY;
  int32_t AppSettingsRecord::*MdiWidth;
  int32_t AppSettingsRecord::*MdiHeight;
  int32_t AppSettingsRecord::*State;
};

// Rows are in PanelIndex order, because the panel number is the subscript.
const PanelDescription Descriptions[2] = {
    {BrowserPanelWindow, BrowserList, "Procedure Browser", CmdBrowserToolWindow,
     &AppSettingsRecord::BrowserToolX, &AppSettingsRecord::BrowserToolY,
     &AppSettingsRecord::BrowserToolWidth, &AppSettingsRecord::BrowserToolHeight,
     &AppSettingsRecord::BrowserMDIX, &AppSettingsRecord::BrowserMDIY,
     &AppSettingsRecord::BrowserMDIWidth, &AppSettingsRecord::BrowserMDIHeight,
     &AppSettingsRecord::BrowserState},
    {OutputPanelWindow, OutputList, "Compiler Output", CmdOutputToolWindow,
     &AppSettingsRecord::OutputToolX, &AppSettingsRecord::OutputToolY,
     &AppSettingsRecord::OutputToolWidth, &AppSettingsRecord::OutputToolHeight,
     &AppSettingsRecord::OutputMDIX, &AppSettingsRecord::OutputMDIY,
     &AppSettingsRecord::OutputMDIWidth, &AppSettingsRecord::OutputMDIHeight,
     &AppSettingsRecord::OutputState},
};

constexpr DWORD ToolFrameStyles = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;

bool IsMode(int mode) { return mode >= ToolWindow && mode <= Hide; }

void SetStyles(HWND window, DWORD addStyle, DWORD removeStyle, DWORD addEx, DWORD removeEx) {
  auto style = static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE));
  auto ex = static_cast<DWORD>(GetWindowLongPtrA(window, GWL_EXSTYLE));
  SetWindowLongPtrA(window, GWL_STYLE, static_cast<LONG_PTR>((style & ~removeStyle) | addStyle));
  SetWindowLongPtrA(window, GWL_EXSTYLE, static_cast<LONG_PTR>((ex & ~removeEx) | addEx));
  // Windows caches the frame, so new style bits take full effect only after SWP_FRAMECHANGED.
  SetWindowPos(window, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// The panel window becomes top-level again (a captionless popup).
void Detach(HWND window) {
  // Win32 wants WS_CHILD cleared after the parent is set to null but, in AttachTo, set before the
  // new parent is given, hence the opposite orders.
  SetParent(window, nullptr);
  SetStyles(window, WS_POPUP, WS_CHILD, 0, 0);
}

void AttachTo(HWND window, HWND parent) {
  SetStyles(window, WS_CHILD, WS_POPUP, 0, 0);
  SetParent(window, parent);
}

void RelayoutFrame() { SendMessageA(Frame.Window, WM_SIZE, SIZE_RESTORED, 0); }

void CreatePanelWindow(const PanelDescription& d) {
  if (!Ui::OpenWindow(d.Window, 0, 0, 0, 0, d.Title, WS_POPUP)) return;
  Ui::ListBox(d.Window, d.List, 0, 0, 0, 0,
              WS_HSCROLL | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS, WS_EX_CLIENTEDGE);
  Ui::SetGadgetFont(d.List, Program.EditorFont);
}

void LeaveMode(int panel) {
  const PanelDescription& d = Descriptions[panel];
  HWND window = Ui::WindowHandle(d.Window);
  switch (Panels[panel].Mode) {
    case NotCreated:
      CreatePanelWindow(d);
      break;
    case ToolWindow: {
      if (!window) break;
      RECT outer, client;
      GetWindowRect(window, &outer);
      GetClientRect(window, &client);
      // Measured while the caption and border are still on. EnterMode passes the size to
      // SetClientSize, so an outer size here would make the window grow by its frame on each round
      // trip.
      AppSettings.*d.ToolX = outer.left;
      AppSettings.*d.ToolY = outer.top;
      AppSettings.*d.ToolWidth = client.right;
      AppSettings.*d.ToolHeight = client.bottom;
      ShowWindow(window, SW_HIDE);
      Ui::KeepAbove(d.Window, false);
      SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      SetStyles(window, 0, ToolFrameStyles, 0, WS_EX_TOOLWINDOW);
      break;
    }
    case Docked:
      if (!window) break;
      ShowWindow(window, SW_HIDE);
      Detach(window);
      break;
    case MdiWindow: {
      HWND container = Panels[panel].Container;
      RECT outer = {};
      if (container) {
        GetWindowRect(container, &outer);
        // Screen to MDI client coordinates, with the RECT taken as two points: a container at 130,
        // 200 over a client area starting at 100, 150 is stored as 30, 50.
        MapWindowPoints(nullptr, Frame.MdiClient, reinterpret_cast<POINT*>(&outer), 2);
        ShowWindow(container, SW_HIDE);
      }
      if (window) {
        ShowWindow(window, SW_HIDE);
        // The panel must be out of the container before WM_MDIDESTROY, since destroying a window
        // destroys its children and LeaveMode creates the panel only from NotCreated.
        Detach(window);
      }
      if (container) {
        Panels[panel].Container = nullptr;
        SendMessageA(Frame.MdiClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(container), 0);
        AppSettings.*d.MdiX = outer.left;
        AppSettings.*d.MdiY = outer.top;
        AppSettings.*d.MdiWidth = outer.right - outer.left;
        AppSettings.*d.MdiHeight = outer.bottom - outer.top;
      }
      break;
    }
    default:  // Hide
      break;
  }
}

void EnterMode(int panel) {
  const PanelDescription& d = Descriptions[panel];
  HWND window = Ui::WindowHandle(d.Window);
  if (!window) return;
  switch (Panels[panel].Mode) {
    case ToolWindow:
      // The frame goes on before the client size is set; added later, it would cut into that area.
      SetStyles(window, ToolFrameStyles, 0, WS_EX_TOOLWINDOW, 0);
      Ui::MoveWindowTo(d.Window, AppSettings.*d.ToolX, AppSettings.*d.ToolY);
      Ui::SetClientSize(d.Window, AppSettings.*d.ToolWidth, AppSettings.*d.ToolHeight);
      SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
      Ui::KeepAbove(d.Window, true);
      ShowWindow(window, SW_SHOW);
      break;
    case Docked:
      AttachTo(window, Frame.Window);
      // The layout in SetPanelMode ran before the window had its new parent, so the frame is laid
      // out again before the panel is shown.
      RelayoutFrame();
      ShowWindow(window, SW_SHOW);
      break;
    case MdiWindow: {
      HWND container = CreateWindowExA(
          WS_EX_MDICHILD, "MDI_ChildClass", d.Title,
          WS_CHILD | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX |
              WS_MAXIMIZEBOX,
          AppSettings.*d.MdiX, AppSettings.*d.MdiY, AppSettings.*d.MdiWidth,
          AppSettings.*d.MdiHeight, Frame.MdiClient, nullptr, Ui::Instance(), nullptr);
      Panels[panel].Container = container;
      // Without a container the panel stays hidden and detached, and the next LeaveMode keeps the
      // stored MDI geometry.
      if (!container) break;
      AttachTo(window, container);
      // Starting from 0 by 0 makes the resize to the container's client area a real change; for an
      // unchanged size Windows sends the panel no WM_SIZE.
      MoveWindow(window, 0, 0, 0, 0, FALSE);
      // A WM_SIZE sent during creation came before Container was recorded, so PanelOfContainer
      // could not match it.
      SendMessageA(container, WM_SIZE, SIZE_RESTORED, 0);
      ShowWindow(window, SW_SHOW);
      ShowWindow(container, SW_SHOW);
      break;
    }
    default:  // Hide: the window stays hidden
      break;
  }
}

}  // namespace

void SetPanelMode(int panel, int mode) {
  if (panel != BrowserPanel && panel != OutputPanel) return;
  const PanelDescription& d = Descriptions[panel];
  LeaveMode(panel);
  // NotCreated is -1 and has no menu item; mode 2 is the item at FirstModeCommand + 2.
  if (IsMode(Panels[panel].Mode)) Commands::SetChecked(d.FirstModeCommand + Panels[panel].Mode, false);
  // Recorded before the layout because IsPanelDocked reads it.
  Panels[panel].Mode = mode;
  RelayoutFrame();  // a panel that left Docked gives its space back
  EnterMode(panel);
  if (IsMode(mode)) Commands::SetChecked(d.FirstModeCommand + mode, true);
}

bool IsPanelDocked(int panel) { return Panels[panel].Mode == Docked; }

HWND PanelWindow(int panel) { return Ui::WindowHandle(Descriptions[panel].Window); }

int PanelOfContainer(HWND window) {
  // A panel without a container holds a null Container, which a null window would match.
  if (!window) return -1;
  for (int panel = 0; panel < 2; ++panel) {
    if (Panels[panel].Container == window) return panel;
  }
  return -1;
}

void SizePanelToContainer(int panel) {
  HWND container = Panels[panel].Container;
  HWND window = PanelWindow(panel);
  if (!container || !window) return;
  RECT client;
  GetClientRect(container, &client);
  MoveWindow(window, 0, 0, client.right, client.bottom, TRUE);
}

void PanelSizeCallback(HWND window, UINT message, WPARAM, LPARAM) {
  if (message != WM_SIZE) return;
  for (const PanelDescription& d : Descriptions) {
    if (window == Ui::WindowHandle(d.Window)) {
      RECT client;
      GetClientRect(window, &client);
      Ui::ResizeGadget(d.List, 0, 0, client.right, client.bottom);
      // The whole list is painted again, not only the part the new size
      // uncovers: a docked panel that moves and grows (the splitter dragged
      // to widen it) otherwise keeps a block of the frame's grey over the
      // part of its list that counted as painted, until the next layout.
      if (HWND list = Ui::GadgetHandle(d.List)) InvalidateRect(list, nullptr, TRUE);
    }
  }
}

void PlacePanelsAtStartUp() {
  for (int panel : {BrowserPanel, OutputPanel}) {
    int stored = AppSettings.*Descriptions[panel].State;
    // Even a stored Hide goes through SetPanelMode, since that first call creates the window and
    // list. A stored 7 becomes Hide.
    SetPanelMode(panel, IsMode(stored) ? stored : Hide);
  }
}

void HidePanelsAtShutdown() {
  // Both modes are copied first, because hiding a panel overwrites its Mode with Hide.
  AppSettings.BrowserState = Panels[BrowserPanel].Mode;
  AppSettings.OutputState = Panels[OutputPanel].Mode;
  SetPanelMode(BrowserPanel, Hide);
  SetPanelMode(OutputPanel, Hide);
}
