// The command set of the frame: every user command has one CommandId shared by
// its menu item, toolbar button and shortcut. Built once at start-up (menu bar,
// context menu, toolbar with tooltips, status bar, shortcuts); afterwards only
// the enabled state and check marks change. What a command does is dispatched
// by the frame window procedure.
#pragma once

#include <windows.h>

#include <string>

#include "ui/DialogWindows.h"

enum CommandId : int {
  CmdNew = 0,
  CmdOpen = 1,
  CmdSave = 2,
  CmdSaveAs = 3,
  CmdClose = 4,
  CmdCloseAll = 5,
  CmdPreferences = 6,
  CmdQuit = 7,
  CmdUndo = 8,
  CmdRedo = 9,
  CmdCut = 10,
  CmdCopy = 11,
  CmdPaste = 12,
  CmdRefresh = 13,
  CmdGoto = 14,
  CmdFindReplace = 15,
  CmdFindNext = 16,
  CmdCompile = 17,
  CmdCheckSyntax = 18,
  CmdCompilerOptions = 19,
  CmdOutputToolWindow = 20,   // 20-23: Compiler Output mode 0-3
  CmdBrowserToolWindow = 24,  // 24-27: Procedure Browser mode 0-3
  CmdTileVertically = 28,
  CmdTileHorizontally = 29,
  CmdCascade = 30,
};
// The dialogs' own shortcuts ShortcutReturn (31) and ShortcutEscape (32)
// follow these numbers (ui/DialogWindows.h).

namespace Commands {
// Builds the menu bar, context menu, toolbar, tooltips, status bar and the
// frame's shortcuts (start-up, after the frame window exists).
void Build();
HMENU MenuBar();
HMENU WindowMenu();   // "Windows", the MDI window menu
HMENU ContextMenu();

// Greys or enables a command's item in the menu bar and in the context menu.
void SetMenuItemEnabled(int command, bool enabled);
// Enables or disables a command's toolbar button (if it has one).
void SetButtonEnabled(int command, bool enabled);
void SetChecked(int command, bool checked);
// Shows the context menu for the frame with its top-left corner at the given
// screen point; a chosen item reaches the frame as its command.
void ShowContextMenu(int screenX, int screenY);
void SetStatusText(const std::string& text);  // first field, centred
// The first field's text as it stands, centring tab included; given back to
// SetRawStatusText it restores the field exactly.
std::string StatusText();
void SetRawStatusText(const std::string& text);
// The tooltip of a command's toolbar button, or nullptr when it has none.
const char* TooltipText(int command);

// The command-state rule, in its four steps (applied by ActivateDocument).
void GreyBuildCommands();        // Compile, Check Syntax, Compiler Options; Find button
void DisableDocumentCommands();  // no document or no active MDI window
void EnableDocumentCommands();   // a window is active
void EnableBuildCommands();      // the active window is a C source document
}  // namespace Commands
