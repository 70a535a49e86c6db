// Per-window keyboard shortcuts and Tab / Shift+Tab focus movement.
//
// Keys are looked up in the table of the active top-level window before the
// focused control sees them, so a window's shortcuts work whichever of its
// controls has the focus, and never while another window is active. Focus
// movement is done here for every toolkit window alike (no dialog manager):
// the controls are visited in their order of creation.
#include <algorithm>

#include "ui/ShortcutKeys.h"
#include "ui/Toolkit.h"
#include "ui/WindowTable.h"

namespace Ui {
namespace {

Table::ShortcutRecord* FindShortcut(Table::WindowRecord& window, int key) {
  auto found = std::find_if(window.Shortcuts.begin(), window.Shortcuts.end(),
                            [key](const Table::ShortcutRecord& s) { return s.Key == key; });
  return found == window.Shortcuts.end() ? nullptr : &*found;
}

int HeldModifiers() {
  int modifiers = 0;
  if (GetKeyState(VK_SHIFT) & 0x8000) modifiers |= ShortcutShift;
  if (GetKeyState(VK_CONTROL) & 0x8000) modifiers |= ShortcutControl;
  if (GetKeyState(VK_MENU) & 0x8000) modifiers |= ShortcutAlt;
  return modifiers;
}

bool CanTakeFocus(const Table::ControlRecord& control) {
  return control.TabStop && IsWindowVisible(control.Handle) && IsWindowEnabled(control.Handle);
}

void MoveFocus(const Table::WindowRecord& window, bool forward) {
  std::vector<const Table::ControlRecord*> order;
  for (const Table::ControlRecord& control : window.Controls)
    if (CanTakeFocus(control)) order.push_back(&control);
  if (order.empty()) return;

  const int count = static_cast<int>(order.size());
  HWND focus = GetFocus();
  int current = -1;
  for (int i = 0; i < count && current < 0; ++i)
    if (focus && (order[i]->Handle == focus || IsChild(order[i]->Handle, focus))) current = i;

  int next;
  if (current < 0)
    next = forward ? 0 : count - 1;
  else
    next = (current + (forward ? 1 : count - 1)) % count;

  SetFocus(order[next]->Handle);
  // As in dialog boxes, a text field reached by Tab has its text selected.
  if (order[next]->Kind == Table::ControlKind::TextField)
    SendMessageA(order[next]->Handle, EM_SETSEL, 0, -1);
}

bool IsItemDisabled(const Table::WindowRecord& window, int item) {
  return std::find(window.DisabledItems.begin(), window.DisabledItems.end(), item) != window.DisabledItems.end();
}

}  // namespace

void AddShortcut(int window, int key, int item) {
  Table::WindowRecord* record = Table::OpenWindowRecord(window);
  if (!record) return;
  if (Table::ShortcutRecord* existing = FindShortcut(*record, key))
    existing->Item = item;
  else
    record->Shortcuts.push_back(Table::ShortcutRecord{key, item});
}

void EnableShortcutItem(int window, int item, bool enabled) {
  Table::WindowRecord* record = Table::OpenWindowRecord(window);
  if (!record) return;
  std::erase(record->DisabledItems, item);
  if (!enabled) record->DisabledItems.push_back(item);
}

void RemoveShortcut(int window, int key) {
  Table::WindowRecord* record = Table::OpenWindowRecord(window);
  if (!record) return;
  std::erase_if(record->Shortcuts, [key](const Table::ShortcutRecord& s) { return s.Key == key; });
}

void RemoveAllShortcuts(int window) {
  if (Table::WindowRecord* record = Table::OpenWindowRecord(window)) record->Shortcuts.clear();
}

namespace ShortcutKeys {

void InstallDefaults(Table::WindowRecord& window) {
  window.Shortcuts = {{VK_TAB, Table::FocusNextItem},
                      {VK_TAB | ShortcutShift, Table::FocusPreviousItem}};
}

bool Translate(const MSG& message) {
  if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
  HWND active = GetActiveWindow();
  const int id = Table::IdOf(active);
  if (id < 0) return false;
  Table::WindowRecord* window = Table::OpenWindowRecord(id);
  if (!window) return false;

  const int key = static_cast<int>(message.wParam & 0xFFFF) | HeldModifiers();
  const Table::ShortcutRecord* shortcut = FindShortcut(*window, key);
  if (!shortcut) return false;
  const int item = shortcut->Item;

  // A shortcut of a disabled window, or of a disabled item, is taken and
  // does nothing (as with accelerator tables for a greyed menu command): the
  // key must not reach the focused control either, which would otherwise act
  // on it by itself.
  if (!IsWindowEnabled(active)) return true;
  if (item == Table::FocusNextItem || item == Table::FocusPreviousItem) {
    MoveFocus(*window, item == Table::FocusNextItem);
    return true;
  }
  if (IsItemDisabled(*window, item)) return true;
  SendMessageA(active, WM_COMMAND, MAKEWPARAM(item, 1), 0);
  return true;
}

}  // namespace ShortcutKeys
}  // namespace Ui
