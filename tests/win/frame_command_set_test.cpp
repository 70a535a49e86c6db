// The command set as the user meets it, checked against one table: the menu
// texts, the context menu, the toolbar's buttons in their order with their
// tooltips, and every frame shortcut reaching its command before the focused
// editor sees the key.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "ToolkitTestSupport.h"
#include "core/Frame.h"
#include "documents_test_support.h"
#include "shell/Commands.h"

namespace {

using namespace DocumentsTest;

// Every CommandId with its menu item text and its toolbar tooltip (nullptr:
// no button).
struct CommandEntry {
  // Equals the entry's position in the table, because MenuLine and ButtonLine use the command as
  // an index. A new entry must keep the numbering free of gaps.
  int Command;
  // The tab divides the label from the shortcut shown at the right; the menu returns both as one
  // string.
  const char* MenuText;
  const char* Tooltip;
};
const CommandEntry CommandTable[] = {
    {0, "New\tCtrl+N", "New"},
    {1, "Open\tCtrl+O", "Open"},
    {2, "Save\tCtrl+S", "Save"},
    {3, "Save As", nullptr},
    {4, "Close\tCtrl+W", "Close"},
    {5, "Close All", nullptr},
    {6, "Preferences", nullptr},
    {7, "Quit\tAlt+F4", nullptr},
    {8, "Undo\tCtrl+Z", "Undo"},
    {9, "Redo\tCtrl+Y", "Redo"},
    {10, "Cut\tCtrl+X", "Cut"},
    {11, "Copy\tCtrl+C", "Copy"},
    {12, "Paste\tCtrl+V", "Paste"},
    {13, "Refresh Syntax Hilighting\tCtrl+R", "Refresh Syntax Hilighting"},
    {14, "Goto...\tCtrl+G", nullptr},
    {15, "Find/Replace\tCtrl+F", "Find/Replace"},
    {16, "Find Next\tF3", nullptr},
    {17, "Compile\tF5", "Compile"},
    {18, "Check Syntax\tF9", "Check syntax"},
    {19, "Compiler Options", "Compiler options"},
    {20, "ToolWindow", nullptr},
    {21, "Docked", nullptr},
    {22, "MDI Window", nullptr},
    {23, "Hide", nullptr},
    {24, "ToolWindow", nullptr},
    {25, "Docked", nullptr},
    {26, "MDI Window", nullptr},
    {27, "Hide", nullptr},
    {28, "Tile vertically", "Tile Windows vertically"},
    {29, "Tile horizontally", "Tile Windows horizontally"},
    {30, "Cascade Windows", "Cascade Windows"},
};

// Lies outside the table's indices, so it can stand between commands in the expected lists but
// must never be used to index the table.
constexpr int Separator = -1;

// Builds the same text that Describe reads from a real menu: 3 gives "3 Save As", Separator gives
// "---".
std::string MenuLine(int command) {
  return command == Separator ? "---" : std::to_string(command) + " " + CommandTable[command].MenuText;
}

std::vector<std::string> MenuLines(std::initializer_list<int> commands) {
  std::vector<std::string> lines;
  for (int command : commands) lines.push_back(MenuLine(command));
  return lines;
}

// A menu as lines: "id text" per item, "---" per separator, "> title" per
// submenu.
std::vector<std::string> Describe(HMENU menu) {
  std::vector<std::string> lines;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    char text[128] = {};
    GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU;
    // TRUE makes the lookup go by position. Looking up by id could not reach each separator and
    // submenu on its own.
    GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info);
    // The type is tested first because a separator can carry id 0, which is also the id of New.
    if (info.fType & MFT_SEPARATOR)
      lines.push_back("---");
    else if (info.hSubMenu)
      lines.push_back(std::string("> ") + text);
    else
      lines.push_back(std::to_string(info.wID) + " " + text);
  }
  return lines;
}

// The toolbar as the user meets it: "|" per separator, else "id tooltip".
std::vector<std::string> DescribeToolbar() {
  std::vector<std::string> buttons;
  HWND tips = reinterpret_cast<HWND>(SendMessageA(Frame.Toolbar, TB_GETTOOLTIPS, 0, 0));
  const auto count = static_cast<int>(SendMessageA(Frame.Toolbar, TB_BUTTONCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    TBBUTTON button = {};
    SendMessageA(Frame.Toolbar, TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&button));
    // A separator has no tooltip to ask for, so it is listed before the tooltip lookup.
    if (button.fsStyle & BTNS_SEP) {
      buttons.push_back("|");
      continue;
    }
    char tip[128] = {};
    TTTOOLINFOA tool = {};
    // The structure size without its last reserved field. Older versions of the common controls
    // reject the full size, and the text would then stay empty.
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    tool.hwnd = Frame.Toolbar;
    // The tooltip control finds a tool by window and id together; the toolbar registers its
    // buttons under their command ids.
    tool.uId = static_cast<UINT_PTR>(button.idCommand);
    tool.lpszText = tip;
    // The control copies the text into `tip`. If it knows no such tool, the buffer stays empty and
    // the line ends after the id, which fails the comparison.
    SendMessageA(tips, TTM_GETTEXTA, sizeof tip, reinterpret_cast<LPARAM>(&tool));
    buttons.push_back(std::to_string(button.idCommand) + " " + tip);
  }
  return buttons;
}

// The counterpart of MenuLine for DescribeToolbar's format. The command must have a tooltip, since
// a null pointer cannot be appended to the string.
std::string ButtonLine(int command) {
  return command == Separator ? "|" : std::to_string(command) + " " + CommandTable[command].Tooltip;
}

TEST(CommandSet, MenusContextMenuAndToolbarFollowTheCommandTable) {
  EnsureStarted();
  HMENU bar = Commands::MenuBar();
  EXPECT_EQ(Describe(bar), (std::vector<std::string>{"> File", "> Edit", "> Compiler", "> Windows"}));
  EXPECT_EQ(Describe(GetSubMenu(bar, 0)), MenuLines({0, 1, 2, 3, Separator, 4, 5, Separator, 6, Separator, 7}));
  EXPECT_EQ(Describe(GetSubMenu(bar, 1)),
            MenuLines({8, 9, Separator, 10, 11, 12, Separator, 13, Separator, 14, Separator, 15, 16}));
  std::vector<std::string> compiler = MenuLines({17, 18, Separator, 19, Separator});
  // Submenu titles are not commands and have no table entry, so they are added by hand. The five
  // lines before them take positions 0 to 4, which puts the submenus at 5 and 6.
  compiler.push_back("> Compiler Output");
  compiler.push_back("> Procedure Browser");
  HMENU compilerMenu = GetSubMenu(bar, 2);
  EXPECT_EQ(Describe(compilerMenu), compiler);
  EXPECT_EQ(Describe(GetSubMenu(compilerMenu, 5)), MenuLines({20, 21, 22, 23}));
  EXPECT_EQ(Describe(GetSubMenu(compilerMenu, 6)), MenuLines({24, 25, 26, 27}));
  EXPECT_EQ(Describe(GetSubMenu(bar, 3)), MenuLines({28, 29, 30}));
  EXPECT_EQ(Describe(Commands::ContextMenu()), MenuLines({10, 11, 12, Separator, 15, 16}));

  std::vector<std::string> toolbar;
  for (int command : {0, 1, 2, Separator, 4, Separator, 8, 9, Separator, 10, 11, 12, Separator, 15, Separator, 13,
                      Separator, 28, 29, 30, Separator, 19, 18, 17}) {
    toolbar.push_back(ButtonLine(command));
  }
  EXPECT_EQ(DescribeToolbar(), toolbar);
  // The table's commands without a tooltip have no button.
  for (const CommandEntry& entry : CommandTable) {
    if (!entry.Tooltip) {
      // The toolbar answers -1 for a command id that none of its buttons has.
      EXPECT_EQ(SendMessageA(Frame.Toolbar, TB_COMMANDTOINDEX, static_cast<WPARAM>(entry.Command), 0), -1)
          << entry.MenuText;
    }
  }
}

// The frame's window procedure, replaced while the keys are pressed: the
// commands are recorded instead of carried out.
WNDPROC ProgramFrameProcedure = nullptr;
// Holds the whole wParam, so the test can check the high word, which tells a shortcut from a menu
// choice, along with the command id.
std::vector<WPARAM> CommandsSeen;

// A WM_COMMAND from a menu or a shortcut has lParam 0, while one from a control carries the
// control's handle. Only the former is recorded and swallowed; everything else goes on to the
// saved procedure, so the frame keeps working.
LRESULT CALLBACK RecordingFrameProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && lParam == 0) {
    CommandsSeen.push_back(wParam);
    return 0;
  }
  return CallWindowProcA(ProgramFrameProcedure, window, message, wParam, lParam);
}

// Saves the frame's procedure before each test and puts it back afterwards. As this happens in
// TearDown, a failed ASSERT cannot leave the recording procedure in place for later tests.
class CommandShortcuts : public testing::Test {
 protected:
  void SetUp() override {
    EnsureStarted();
    ProgramFrameProcedure = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(Frame.Window, GWLP_WNDPROC));
    folder = MakeScratchFolder();
  }
  void TearDown() override {
    // Comes before the documents are closed, so that closing them runs with the frame's own
    // procedure.
    SetWindowLongPtrA(Frame.Window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ProgramFrameProcedure));
    CloseAllDocuments();
    RemoveFolder(folder);
  }
  // File names are appended to it directly, so it has to end with a path separator.
  std::string folder;
};

TEST_F(CommandShortcuts, EveryFrameShortcutReachesItsCommandBeforeTheEditor) {
  ASSERT_TRUE(WriteBytes(folder + "keys.c", "int x;\r\n"));
  OpenDocument(folder + "keys.c");
  HWND editor = DocumentState.ActiveEditor;
  ASSERT_TRUE(FocusEditor(editor));
  // All selected: a key the editor handled itself would change the text.
  const CHARRANGE all = {0, -1};
  // The range from 0 to -1 selects the whole text.
  SendMessageA(editor, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&all));

  // Replaced only now, so that opening the document and focusing its editor ran through the
  // frame's own procedure.
  SetWindowLongPtrA(Frame.Window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordingFrameProcedure));
  struct Shortcut {
    WORD Key;
    int Modifiers;
    int Command;
  };
  const Shortcut shortcuts[] = {
      {'N', ShortcutControl, 0},  {'O', ShortcutControl, 1},  {'S', ShortcutControl, 2},
      {'W', ShortcutControl, 4},  {'Z', ShortcutControl, 8},  {'Y', ShortcutControl, 9},
      {'X', ShortcutControl, 10}, {'C', ShortcutControl, 11}, {'V', ShortcutControl, 12},
      {'G', ShortcutControl, 14}, {'F', ShortcutControl, 15}, {'R', ShortcutControl, 13},
      {VK_F3, 0, 16},             {VK_F5, 0, 17},             {VK_F9, 0, 18},
  };
  for (const Shortcut& s : shortcuts) {
    SCOPED_TRACE(testing::Message() << "key " << s.Key << (s.Modifiers ? " with Ctrl" : ""));
    // Emptied for each key, so the comparison below also fails when a key gives its command twice
    // or gives a second one.
    CommandsSeen.clear();
    ASSERT_TRUE(ToolkitTest::PressKeyAndWait(s.Key, s.Modifiers));
    // The high word 1 marks a command that came from an accelerator; a menu choice has 0 there.
    // Ctrl+S, for example, must arrive as 0x00010002.
    EXPECT_EQ(CommandsSeen, std::vector<WPARAM>{MAKEWPARAM(s.Command, 1)});
  }
  // The rich edit control keeps a line end as a single "\r", hence the difference from the file's
  // "\r\n". Had the editor handled Ctrl+X itself, the selected text would be gone.
  EXPECT_EQ(EditorText(editor), "int x;\r");
}

}  // namespace
