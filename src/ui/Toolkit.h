// The windowing toolkit layer: Zelvora's own thin layer over Win32.
//
// Top-level windows are addressed by a small number (WindowId), controls by a
// program-wide number (GadgetId), and user actions on toolkit windows arrive as
// polled events through one queue. Everything runs on the one UI thread.
//
// Ownership and lifecycle: the toolkit owns every window it opens and every
// control it creates, until CloseWindow (or process end). A window that is not
// open has no handle: WindowHandle() returns nullptr, which callers use as the
// "is it open?" test. Opening a number that is already open closes the old
// window first.
//
// Events: the toolkit's window procedure turns WM_CLOSE into CloseWindowEvent,
// control notifications into GadgetEvent (list boxes: type 0 on a selection
// change, 2 on a double-click; buttons and check boxes: type 0) and WM_COMMAND
// without a control (a menu item or a window shortcut) into MenuEvent; text
// fields report a change made by the user (not by SetGadgetText) with type
// GadgetEventChange. A window whose procedure was replaced (the frame)
// produces no events. Closing a window drops its events not yet taken.
//
// Shortcuts: each window has its own table. A key that matches the table of
// the active top-level window is turned into WM_COMMAND(item, 1) sent to that
// window before the focused control sees the key. Every window starts with the
// default focus shortcuts Tab and Shift+Tab, which move the keyboard focus
// through its controls in their order of creation (skipping labels, frames and
// disabled or hidden controls); RemoveAllShortcuts drops them too. A key of a
// disabled item (EnableShortcutItem) or of a disabled window is swallowed
// without effect, as accelerator tables do for a greyed menu command. A
// toolkit window gives the focus back to the control that had it when the
// user returns to the window.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

enum WindowId : int {
  FrameWindow = 0,
  PreferencesWindow = 1,
  BrowserPanelWindow = 2,
  OutputPanelWindow = 3,
  SplitterBarWindow = 4,
  CompilingWindow = 5,
  CompilerOptionsWindow = 6,
  FindReplaceWindow = 7,
  GotoWindow = 8,
  CheckingSyntaxWindow = 9,
};
// Numbers above the program's own are free for tests.
constexpr int WindowIdLimit = 16;
constexpr int GadgetIdLimit = 64;

enum class EventKind { None, CloseWindowEvent, GadgetEvent, MenuEvent };

struct Event {
  EventKind Kind = EventKind::None;
  int Window = -1;  // WindowId the event belongs to
  int Item = 0;     // GadgetId, or CommandId / shortcut number of a MenuEvent
  int Type = 0;     // GadgetEvent only: 0 selection change / click, 2 double-click
};

// Event types of a GadgetEvent.
constexpr int GadgetEventClick = 0;
constexpr int GadgetEventDoubleClick = 2;
constexpr int GadgetEventChange = 768;  // text of a text field changed

// Modifier bits combined with a virtual-key code to form a shortcut key.
constexpr int ShortcutShift = 0x10000;
constexpr int ShortcutControl = 0x20000;
constexpr int ShortcutAlt = 0x40000;

namespace Ui {

// Sees every message of every toolkit window before the toolkit handles it;
// the toolkit then goes on with its own processing.
using WindowCallback = void (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Registers the toolkit's window class (program icon = icon resource 1, arrow
// cursor, button-face background) and initialises the common controls.
void Initialise(HINSTANCE instance);
HINSTANCE Instance();

// ---- windows ---------------------------------------------------------------
// Opens window `id`: outer top-left (x, y) in screen coordinates, client area
// clientWidth x clientHeight (the size of a menu bar added later is not
// counted), the given Win32 style and extended style (WS_VISIBLE to show it at
// once, otherwise it is created hidden). centred places it in the middle of the
// screen instead of (x, y). Returns the handle or nullptr.
HWND OpenWindow(int id, int x, int y, int clientWidth, int clientHeight, const char* title,
                DWORD style, DWORD exStyle = 0, bool centred = false);
void CloseWindow(int id);
HWND WindowHandle(int id);     // nullptr when the window is not open
int WindowIdOf(HWND window);   // -1 when it is not a toolkit window
void MoveWindowTo(int id, int x, int y);  // outer top-left, screen coordinates
void SetClientSize(int id, int clientWidth, int clientHeight);
void SetWindowCallback(WindowCallback callback);
WindowCallback GetWindowCallback();  // nullptr when none is installed

// ---- topmost tool windows --------------------------------------------------
// Marks an open window as a topmost tool window that stays above the
// program's other windows (until it is unmarked or closed). Under Wine the
// window system alone does not keep it there: when the X11 driver gives an
// unmanaged window the input focus (every window of a virtual desktop, or of
// a prefix whose windows Wine manages itself) it raises that window's X
// window above all others, topmost ones included, while Wine's own stacking
// still has the topmost window first. So whenever the keyboard focus moves
// into a toolkit window that is not marked, the marked windows are raised
// again.
void KeepAbove(int id, bool kept);
// Raises the marked, visible windows above all others, keeping their order
// among themselves, without activating, moving or sizing them.
void RaiseKeptWindows();

// ---- controls --------------------------------------------------------------
// Each creates a control in window `window` at client position (x, y) with the
// given size. GadgetId 0 is for controls that are never addressed again.
// Every control except labels and frames takes part in Tab navigation.
HWND TextLabel(int window, int gadget, int x, int y, int w, int h, const char* text,
               DWORD extraStyle = 0, DWORD exStyle = 0);
HWND Frame(int window, int gadget, int x, int y, int w, int h, const char* text,
           DWORD exStyle = 0);           // group box, or a plain static with exStyle edges
HWND TextField(int window, int gadget, int x, int y, int w, int h, const char* text,
               DWORD extraStyle = 0);
HWND Button(int window, int gadget, int x, int y, int w, int h, const char* text,
            bool defaultButton = false);
HWND CheckBox(int window, int gadget, int x, int y, int w, int h, const char* text);
HWND ListBox(int window, int gadget, int x, int y, int w, int h, DWORD extraStyle = 0,
             DWORD exStyle = WS_EX_CLIENTEDGE);

HWND GadgetHandle(int gadget);  // nullptr when no such control exists
std::string GetGadgetText(int gadget);
void SetGadgetText(int gadget, const std::string& text);
int GetGadgetState(int gadget);             // check box: 1 ticked, 0 not
void SetGadgetState(int gadget, int state);
void DisableGadget(int gadget, bool disabled);
void ResizeGadget(int gadget, int x, int y, int w, int h);
void SetGadgetFont(int gadget, HFONT font);

// List boxes.
void AddGadgetItem(int gadget, const std::string& text);  // appended at the end
// Appends `count` items, the text of item i given by textOf(i), with the
// list's painting held until all are in: one repaint for the batch.
void AddGadgetItems(int gadget, int count, const std::function<const std::string&(int)>& textOf);
void RemoveGadgetItem(int gadget, int index);
void ClearGadgetItems(int gadget);
int CountGadgetItems(int gadget);
std::string GetGadgetItemText(int gadget, int index);
int GetSelectedIndex(int gadget);                          // -1 when none
void SetSelectedIndex(int gadget, int index);              // no event results

// ---- events ----------------------------------------------------------------
// Blocking: waits for and dispatches the next message, and returns the event
// that produced (EventKind::None when it produced none). Never spins.
Event WaitEvent();
// Non-blocking: dispatches pending messages until one produces an event, and
// returns it; returns EventKind::None at once when nothing is pending.
Event PollEvent();

// ---- shortcuts -------------------------------------------------------------
// key = virtual-key code | ShortcutShift / ShortcutControl / ShortcutAlt.
// A shortcut whose item is disabled does nothing, and no shortcut acts while
// its window is disabled.
void AddShortcut(int window, int key, int item);
// Enables or disables an item for the window's shortcuts (all items start
// enabled). The owner of a menu item greys the item and calls this alongside:
// the menu bar itself is no record of the window's commands, since a
// maximised MDI child puts its own system menu into it, whose separators
// carry id 0.
void EnableShortcutItem(int window, int item, bool enabled);
void RemoveShortcut(int window, int key);
void RemoveAllShortcuts(int window);

// ---- requesters ------------------------------------------------------------
// Message box owned by the foreground window when that belongs to this
// process, else without owner. Returns the button id (IDOK, IDYES, ...).
int MessageRequester(const char* title, const std::string& text, UINT flags = MB_OK);
HWND ProgramForegroundWindow();  // the foreground window if it is ours, else nullptr

struct FileRequest {
  std::string Path;     // empty when cancelled
  int FilterIndex = -1; // zero-based filter chosen; -1 when cancelled
};
// pattern: "Description|*.ext|Description|*.ext" pairs. initialPath: a folder
// (ending in a backslash) and/or a file name; its folder part is the starting
// folder, the rest the preset file name. filterIndex -1 preselects the first.
// The open requester insists on an existing file unless fileMustExist is
// false (choosing a tool whose file need not exist yet); the save requester
// asks no overwrite question, the program asks its own.
FileRequest OpenFileRequester(const char* title, const std::string& initialPath,
                              const char* pattern, int filterIndex, bool fileMustExist = true);
FileRequest SaveFileRequester(const char* title, const std::string& initialPath,
                              const char* pattern, int filterIndex);
// Folder browser (SHBrowseForFolder, loaded from SHELL32.DLL when used).
// Returns the chosen folder with a trailing backslash, or "" when cancelled.
std::string PathRequester(const char* title, const std::string& initialPath);

}  // namespace Ui
