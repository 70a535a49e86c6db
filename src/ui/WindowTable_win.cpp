// The toolkit's table of open windows and their controls.
#include "ui/WindowTable.h"

#include <array>

#include "ui/Toolkit.h"

namespace Ui::Table {
namespace {
// The index is the window id, and a null Handle marks a free slot. Lookups return pointers into
// this array, so a record keeps its address while its contents are reset.
std::array<WindowRecord, WindowIdLimit> Windows;
}

WindowRecord* Window(int id) {
  if (id < 0 || id >= WindowIdLimit) return nullptr;
  return &Windows[id];
}

WindowRecord* OpenWindowRecord(int id) {
  WindowRecord* record = Window(id);
  if (!record || !record->Handle) return nullptr;
  if (!IsWindow(record->Handle)) {
    // Destroyed by someone else (a parent that went away, DestroyWindow).
    Forget(id);
    return nullptr;
  }
  return record;
}

// Null is refused before the search because free slots hold a null Handle and would match it.
int IdOf(HWND window) {
  if (!window) return -1;
  for (int id = 0; id < WindowIdLimit; ++id)
    if (Windows[id].Handle == window) return id;
  return -1;
}

// Assigning a fresh record also clears the disabled items, the remembered focus and the topmost
// mark, so a later window under this number inherits nothing.
void Forget(int id) {
  if (WindowRecord* record = Window(id)) *record = WindowRecord{};
}

ControlRecord* Control(int gadget) {
  if (gadget == 0) return nullptr;
  for (WindowRecord& window : Windows)
    for (ControlRecord& control : window.Controls)
      if (control.Gadget == gadget) return &control;
  return nullptr;
}

// Writes windowId only on a match; otherwise the caller's value stays.
ControlRecord* ControlByHandle(HWND handle, int* windowId) {
  if (!handle) return nullptr;
  for (int id = 0; id < WindowIdLimit; ++id)
    for (ControlRecord& control : Windows[id].Controls)
      if (control.Handle == handle) {
        if (windowId) *windowId = id;
        return &control;
      }
  return nullptr;
}

}  // namespace Ui::Table
