// The toolkit's record of what it has opened: one slot per WindowId with the
// window's handle, its controls in the order they were created and its
// keyboard shortcuts. Shared by the files of the toolkit layer only.
#pragma once

#include <windows.h>

#include <vector>

namespace Ui::Table {

enum class ControlKind { Label, Frame, TextField, Button, CheckBox, ListBox };

struct ControlRecord {
  HWND Handle = nullptr;
  int Gadget = 0;
  ControlKind Kind = ControlKind::Label;
  bool TabStop = false;        // takes part in Tab / Shift+Tab focus movement
  bool ProgramChange = false;  // set while the program itself changes the text
};

struct ShortcutRecord {
  int Key = 0;   // virtual-key code | Shortcut* modifier bits
  int Item = 0;  // MenuEvent item, or one of the focus items below
};

// Shortcut items that move the focus instead of sending a command.
constexpr int FocusNextItem = -1;
constexpr int FocusPreviousItem = -2;

struct WindowRecord {
  HWND Handle = nullptr;
  std::vector<ControlRecord> Controls;  // in creation order
  std::vector<ShortcutRecord> Shortcuts;
  std::vector<int> DisabledItems;  // items whose shortcuts do nothing
  HWND LastFocus = nullptr;  // control to refocus when the window is activated again
  bool KeptAbove = false;    // a topmost tool window kept above the others (KeepAbove)
};

// nullptr when id is outside 0 .. WindowIdLimit - 1.
WindowRecord* Window(int id);
// The slot of an open window, or nullptr when that window is not open. A
// handle destroyed behind the toolkit's back empties its slot here.
WindowRecord* OpenWindowRecord(int id);
int IdOf(HWND window);  // -1 when the handle is no toolkit window
// Empties a slot: handle, controls, shortcuts. Destroys nothing.
void Forget(int id);

// The control with this GadgetId; nullptr for GadgetId 0 and unknown numbers.
// A GadgetId names one control at a time: creating a control under a number
// in use takes the number from the older control.
ControlRecord* Control(int gadget);
// The control and its window for a control handle.
ControlRecord* ControlByHandle(HWND control, int* window = nullptr);

}  // namespace Ui::Table
