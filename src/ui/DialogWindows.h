// What every dialog window of the program shares: the two window shortcuts
// it registers when it opens, Return and Escape, which give menu events with
// the numbers below whichever of its controls has the focus, and the last
// step of opening it, which turns the hidden, finished window into a topmost
// tool window and shows it.
#pragma once

#include "ui/Toolkit.h"

// Items of the MenuEvents of the dialog shortcuts (after the frame's
// CommandIds 0-30).
constexpr int ShortcutReturn = 31;
constexpr int ShortcutEscape = 32;

// What an event of a dialog asks for: its applying button or Return
// applies the dialog; its cancelling button, Escape or the close box
// dismisses it; anything else is the dialog's own to handle.
enum class DialogRequest { Other, Apply, Dismiss };
DialogRequest DialogRequestOf(const Event& event, int applyButton, int dismissButton);

// Registers Return (ShortcutReturn) and Escape (ShortcutEscape) for window.
void AddDialogShortcuts(int window);

// Gives a control of a dialog the keyboard focus; a text field gets its text
// selected, as when Tab reaches it.
void FocusDialogControl(int gadget);

// Gives a dialog window the tool-window style (small caption, no taskbar
// button) with its client size kept, places it above all windows without
// moving it, keeps it there (Ui::KeepAbove) and shows it.
void MakeTopmostToolWindow(int window);
