/*
 * Builds the frame's menu bar, context menu, toolbar, status bar and shortcuts from constant
 * tables, and later changes which of them are enabled or checked. The command id ties everything
 * together: the same number sits in a menu row, a toolbar row and a shortcut row, so one call can
 * switch a command wherever it appears. Build needs Frame.Window to exist and fills the menu
 * handles and the Frame fields that the setters use. Before that, the menu and toolbar parts of
 * those setters do nothing.
 */
#include "shell/Commands.h"

#include <commctrl.h>

#include <iterator>

#include "core/Frame.h"
#include "core/Icons.h"
#include "core/Program.h"
#include "ui/Toolkit.h"

namespace {

// Null until Build has run; the setters test it before they touch the menu bar.
HMENU MenuBarHandle = nullptr;
HMENU WindowMenuHandle = nullptr;
// Attached to no window, so a change made through the menu bar does not reach it;
// SetMenuItemEnabled addresses it separately.
HMENU ContextMenuHandle = nullptr;

// One row of a menu table; the order of the rows is the order on screen.
struct MenuItem {
  int Command;  // -1: separator
  // The part after the tab is only a right-aligned label. The key itself works through
  // FrameShortcuts, so the two have to be changed together.
  const char* Text;
};
constexpr MenuItem Separator = {-1, nullptr};

// Alt+F4 has no row in FrameShortcuts: Windows itself turns it into WM_CLOSE, which the frame
// answers with the same quit handling.
const MenuItem FileMenu[] = {
    {CmdNew, "New\tCtrl+N"},     {CmdOpen, "Open\tCtrl+O"},      {CmdSave, "Save\tCtrl+S"},
    {CmdSaveAs, "Save As"},      Separator,                      {CmdClose, "Close\tCtrl+W"},
    {CmdCloseAll, "Close All"},  Separator,                      {CmdPreferences, "Preferences"},
    Separator,                   {CmdQuit, "Quit\tAlt+F4"},
};
const MenuItem EditMenu[] = {
    {CmdUndo, "Undo\tCtrl+Z"},
    {CmdRedo, "Redo\tCtrl+Y"},
    Separator,
    {CmdCut, "Cut\tCtrl+X"},
    {CmdCopy, "Copy\tCtrl+C"},
    {CmdPaste, "Paste\tCtrl+V"},
    Separator,
    {CmdRefresh, "Refresh Syntax Hilighting\tCtrl+R"},
    Separator,
    {CmdGoto, "Goto...\tCtrl+G"},
    Separator,
    {CmdFindReplace, "Find/Replace\tCtrl+F"},
    {CmdFindNext, "Find Next\tF3"},
};
// Ends with a separator because BuildMenuBar appends the two panel submenus below these rows.
const MenuItem CompilerMenu[] = {
    {CmdCompile, "Compile\tF5"},
    {CmdCheckSyntax, "Check Syntax\tF9"},
    Separator,
    {CmdCompilerOptions, "Compiler Options"},
    Separator,
};
// The index is the panel mode and also the offset from the panel's first command id, so reordering
// the texts changes what each entry does.
const char* const PanelModeTexts[4] = {"ToolWindow", "Docked", "MDI Window", "Hide"};
const MenuItem WindowsMenu[] = {
    {CmdTileVertically, "Tile vertically"},
    {CmdTileHorizontally, "Tile horizontally"},
    {CmdCascade, "Cascade Windows"},
};
// Uses the same command ids as the menu bar, so greying a command greys it in both places.
const MenuItem ContextItems[] = {
    {CmdCut, "Cut\tCtrl+X"},  {CmdCopy, "Copy\tCtrl+C"},
    {CmdPaste, "Paste\tCtrl+V"}, Separator,
    {CmdFindReplace, "Find/Replace\tCtrl+F"}, {CmdFindNext, "Find Next\tF3"},
};

// Taking the array by reference keeps its length N, which the range loop needs; a plain pointer
// would lose it.
template <size_t N>
HMENU BuildPopup(const MenuItem (&items)[N]) {
  HMENU menu = CreatePopupMenu();
  for (const MenuItem& item : items) {
    if (item.Command < 0) {
      AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    } else {
      AppendMenuA(menu, MF_STRING, static_cast<UINT_PTR>(item.Command), item.Text);
    }
  }
  return menu;
}

// Needs four consecutive command ids starting at firstCommand. For example, CmdOutputToolWindow +
// 2 is labelled "MDI Window", and Dispatch subtracts the base again to get mode 2.
HMENU BuildPanelModeMenu(int firstCommand) {
  HMENU menu = CreatePopupMenu();
  for (int mode = 0; mode < 4; ++mode) {
    AppendMenuA(menu, MF_STRING, static_cast<UINT_PTR>(firstCommand + mode), PanelModeTexts[mode]);
  }
  return menu;
}

// Popups are finished before they are appended to their parent. Once attached they belong to the
// menu bar and are destroyed with it.
void BuildMenuBar() {
  MenuBarHandle = CreateMenu();
  AppendMenuA(MenuBarHandle, MF_POPUP, reinterpret_cast<UINT_PTR>(BuildPopup(FileMenu)), "File");
  AppendMenuA(MenuBarHandle, MF_POPUP, reinterpret_cast<UINT_PTR>(BuildPopup(EditMenu)), "Edit");
  HMENU compiler = BuildPopup(CompilerMenu);
  AppendMenuA(compiler, MF_POPUP, reinterpret_cast<UINT_PTR>(BuildPanelModeMenu(CmdOutputToolWindow)),
              "Compiler Output");
  AppendMenuA(compiler, MF_POPUP,
              reinterpret_cast<UINT_PTR>(BuildPanelModeMenu(CmdBrowserToolWindow)),
              "Procedure Browser");
  AppendMenuA(MenuBarHandle, MF_POPUP, reinterpret_cast<UINT_PTR>(compiler), "Compiler");
  // Kept apart from the menu bar because WindowMenu() hands it out on its own.
  WindowMenuHandle = BuildPopup(WindowsMenu);
  AppendMenuA(MenuBarHandle, MF_POPUP, reinterpret_cast<UINT_PTR>(WindowMenuHandle), "Windows");
  SetMenu(Frame.Window, MenuBarHandle);
}

// A toolbar button: a standard small image (STD_...) or one of the program's
// own icons.
struct ToolbarButton {
  int Command;       // -1: separator
  int StandardImage; // -1 when the button shows an own icon
  // An index for Icons::Get, read only when StandardImage is negative.
  int OwnIcon;
  // Not given to the toolbar when the button is added; the frame looks it up by command when the
  // tooltip asks for its text.
  const char* Tooltip;
};
constexpr ToolbarButton ToolbarSeparator = {-1, -1, -1, nullptr};

const ToolbarButton ToolbarButtons[] = {
    {CmdNew, STD_FILENEW, -1, "New"},
    {CmdOpen, STD_FILEOPEN, -1, "Open"},
    {CmdSave, STD_FILESAVE, -1, "Save"},
    ToolbarSeparator,
    {CmdClose, STD_DELETE, -1, "Close"},
    ToolbarSeparator,
    {CmdUndo, STD_UNDO, -1, "Undo"},
    {CmdRedo, STD_REDOW, -1, "Redo"},
    ToolbarSeparator,
    {CmdCut, STD_CUT, -1, "Cut"},
    {CmdCopy, STD_COPY, -1, "Copy"},
    {CmdPaste, STD_PASTE, -1, "Paste"},
    ToolbarSeparator,
    {CmdFindReplace, STD_FIND, -1, "Find/Replace"},
    ToolbarSeparator,
    {CmdRefresh, -1, IconRefresh, "Refresh Syntax Hilighting"},
    ToolbarSeparator,
    {CmdTileVertically, -1, IconTileVertically, "Tile Windows vertically"},
    {CmdTileHorizontally, -1, IconTileHorizontally, "Tile Windows horizontally"},
    {CmdCascade, -1, IconCascade, "Cascade Windows"},
    ToolbarSeparator,
    {CmdCompilerOptions, STD_PROPERTIES, -1, "Compiler options"},
    {CmdCheckSyntax, -1, IconCheckSyntax, "Check syntax"},
    {CmdCompile, -1, IconCompile, "Compile"},
};

// Adds the images first and the buttons after them, because each button refers to its picture by
// index in the toolbar's image list.
void BuildToolbar() {
  HWND toolbar = CreateWindowExA(0, TOOLBARCLASSNAMEA, nullptr,
                                 WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS, 0, 0, 0,
                                 0, Frame.Window, nullptr, Ui::Instance(), nullptr);
  Frame.Toolbar = toolbar;
  if (!toolbar) return;
  // The control must know the structure size before buttons are added, since it uses it to tell
  // which TBBUTTON layout the program was built with.
  SendMessageA(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  TBADDBITMAP standard = {HINST_COMMCTRL, IDB_STD_SMALL_COLOR};
  // Returns the index of the first image added; the STD_ constants are offsets from it.
  LRESULT standardBase = SendMessageA(toolbar, TB_ADDBITMAP, 0, reinterpret_cast<LPARAM>(&standard));
  // The list the toolbar already uses for the standard images. Own icons are appended to it, so
  // both kinds share one numbering.
  auto images = reinterpret_cast<HIMAGELIST>(SendMessageA(toolbar, TB_GETIMAGELIST, 0, 0));

  for (const ToolbarButton& b : ToolbarButtons) {
    TBBUTTON button = {};
    if (b.Command < 0) {
      button.fsStyle = BTNS_SEP;
    } else {
      // With a standardBase of 0, STD_FILENEW (6) gives image 6. An own icon is appended on the
      // spot, and ImageList_AddIcon returns its new index.
      int image = b.StandardImage >= 0 ? static_cast<int>(standardBase) + b.StandardImage
                                       : ImageList_AddIcon(images, Icons::Get(b.OwnIcon));
      button.iBitmap = image;
      button.idCommand = b.Command;
      button.fsState = TBSTATE_ENABLED;
      button.fsStyle = BTNS_BUTTON;
    }
    SendMessageA(toolbar, TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&button));
  }
  // Sent after the last button so that the toolbar works out its height from the finished set.
  SendMessageA(toolbar, TB_AUTOSIZE, 0, 0);
}

// Created with zero size; the control fits itself to the frame's bottom edge when Layout sends it
// WM_SIZE.
void BuildStatusBar() {
  Frame.StatusBar = CreateWindowExA(0, STATUSCLASSNAMEA, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 0,
                                    0, Frame.Window, nullptr, Ui::Instance(), nullptr);
  // A single part that ends 150 pixels from the bar's left edge; the text functions below all
  // address it as part 0.
  int rightEdges[1] = {150};
  SendMessageA(Frame.StatusBar, SB_SETPARTS, 1, reinterpret_cast<LPARAM>(rightEdges));
}

struct Shortcut {
  // A virtual-key code, combined with ShortcutControl where Ctrl must be held. Letters are written
  // in upper case because their key codes equal the upper-case characters.
  int Key;
  int Command;
};
const Shortcut FrameShortcuts[] = {
    {ShortcutControl | 'N', CmdNew},  {ShortcutControl | 'O', CmdOpen},
    {ShortcutControl | 'S', CmdSave}, {ShortcutControl | 'W', CmdClose},
    {ShortcutControl | 'Z', CmdUndo}, {ShortcutControl | 'Y', CmdRedo},
    {ShortcutControl | 'X', CmdCut},  {ShortcutControl | 'C', CmdCopy},
    {ShortcutControl | 'V', CmdPaste}, {ShortcutControl | 'G', CmdGoto},
    {ShortcutControl | 'F', CmdFindReplace}, {ShortcutControl | 'R', CmdRefresh},
    {VK_F3, CmdFindNext}, {VK_F5, CmdCompile}, {VK_F9, CmdCheckSyntax},
};

void SetMenusEnabled(std::initializer_list<int> commands, bool enabled) {
  for (int c : commands) Commands::SetMenuItemEnabled(c, enabled);
}
void SetButtonsEnabled(std::initializer_list<int> commands, bool enabled) {
  for (int c : commands) Commands::SetButtonEnabled(c, enabled);
}

}  // namespace

namespace Commands {

// Meant to run once, after the frame window exists: a second call would create another set of
// menus and bars and overwrite the stored handles.
void Build() {
  BuildMenuBar();
  ContextMenuHandle = BuildPopup(ContextItems);
  BuildToolbar();
  BuildStatusBar();
  for (const Shortcut& s : FrameShortcuts) Ui::AddShortcut(FrameWindow, s.Key, s.Command);
}

HMENU MenuBar() { return MenuBarHandle; }
HMENU WindowMenu() { return WindowMenuHandle; }
HMENU ContextMenu() { return ContextMenuHandle; }

// Also tells SetButtonEnabled whether a command has a button at all. Passing -1 finds a separator,
// whose tooltip is null, so the answer is the same as for an unknown command.
const char* TooltipText(int command) {
  for (const ToolbarButton& b : ToolbarButtons) {
    if (b.Command == command) return b.Tooltip;
  }
  return nullptr;
}

// MF_BYCOMMAND searches submenus too. A command that is absent from one of the menus, such as
// CmdNew in the context menu, is simply not found there.
void SetMenuItemEnabled(int command, bool enabled) {
  UINT flags = MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED);
  if (MenuBarHandle) EnableMenuItem(MenuBarHandle, static_cast<UINT>(command), flags);
  if (ContextMenuHandle) EnableMenuItem(ContextMenuHandle, static_cast<UINT>(command), flags);
  // The shortcut follows the state kept here, never a lookup in the menu bar,
  // where a maximised document's system menu may answer for the command.
  Ui::EnableShortcutItem(FrameWindow, command, enabled);
}

void SetButtonEnabled(int command, bool enabled) {
  if (Frame.Toolbar && TooltipText(command)) {
    SendMessageA(Frame.Toolbar, TB_ENABLEBUTTON, static_cast<WPARAM>(command), MAKELPARAM(enabled, 0));
  }
}

void SetChecked(int command, bool checked) {
  if (MenuBarHandle) {
    CheckMenuItem(MenuBarHandle, static_cast<UINT>(command),
                  MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
  }
}

// The chosen entry reaches the frame as WM_COMMAND, like one from the menu bar. The corner is
// placed one pixel up and left of the given point.
void ShowContextMenu(int screenX, int screenY) {
  // Without the foreground, the popup may stay open when the user clicks outside the program.
  SetForegroundWindow(Frame.Window);
  TrackPopupMenu(ContextMenuHandle, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON, screenX - 1,
                 screenY - 1, 0, Frame.Window, nullptr);
}

// A leading tab makes the status bar centre the text within its part.
void SetStatusText(const std::string& text) { SetRawStatusText("\t" + text); }

std::string StatusText() {
  if (!Frame.StatusBar) return {};
  // The low word holds the length and the high word the drawing style, hence the LOWORD below.
  const LRESULT length = SendMessageA(Frame.StatusBar, SB_GETTEXTLENGTHA, 0, 0);
  // One character more than the length, for the terminating null that the control writes. A text
  // of 5 characters gets a buffer of 6 and is then cut back to 5.
  std::string text(LOWORD(length) + 1, '\0');
  SendMessageA(Frame.StatusBar, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text.data()));
  text.resize(LOWORD(length));
  return text;
}

void SetRawStatusText(const std::string& text) {
  if (!Frame.StatusBar) return;
  SendMessageA(Frame.StatusBar, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// The Find/Replace button is greyed here too, while its menu entry is left alone.
// EnableBuildCommands does not turn that button on again; EnableDocumentCommands does.
void GreyBuildCommands() {
  SetMenusEnabled({CmdCompile, CmdCheckSyntax, CmdCompilerOptions}, false);
  SetButtonsEnabled({CmdFindReplace, CmdCompile, CmdCheckSyntax, CmdCompilerOptions}, false);
}

// The commands that need an active document window.
constexpr int DocumentMenuItems[] = {CmdSave, CmdSaveAs, CmdClose, CmdCloseAll, CmdUndo, CmdRedo,
                                     CmdCut, CmdCopy, CmdPaste, CmdRefresh, CmdFindReplace,
                                     CmdFindNext};
// Shorter than the menu list because Save As, Close All and Find Next have no toolbar button.
constexpr int DocumentButtons[] = {CmdSave, CmdClose, CmdUndo, CmdRedo,
                                   CmdCut,  CmdCopy,  CmdPaste, CmdRefresh};

void DisableDocumentCommands() {
  for (int c : DocumentMenuItems) SetMenuItemEnabled(c, false);
  for (int c : DocumentButtons) SetButtonEnabled(c, false);
}

void EnableDocumentCommands() {
  for (int c : DocumentMenuItems) SetMenuItemEnabled(c, true);
  for (int c : DocumentButtons) SetButtonEnabled(c, true);
  SetButtonEnabled(CmdFindReplace, true);
}

void EnableBuildCommands() {
  SetMenusEnabled({CmdCompile, CmdCheckSyntax, CmdCompilerOptions}, true);
  SetButtonsEnabled({CmdCompile, CmdCheckSyntax, CmdCompilerOptions}, true);
}

}  // namespace Commands
