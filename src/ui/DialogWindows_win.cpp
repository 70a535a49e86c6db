#include "ui/DialogWindows.h"

void AddDialogShortcuts(int window) {
  Ui::AddShortcut(window, VK_RETURN, ShortcutReturn);
  Ui::AddShortcut(window, VK_ESCAPE, ShortcutEscape);
}

DialogRequest DialogRequestOf(const Event& event, int applyButton, int dismissButton) {
  const bool menu = event.Kind == EventKind::MenuEvent;
  const bool button = event.Kind == EventKind::GadgetEvent;
  if ((button && event.Item == applyButton) || (menu && event.Item == ShortcutReturn)) return DialogRequest::Apply;
  if ((button && event.Item == dismissButton) || (menu && event.Item == ShortcutEscape) ||
      event.Kind == EventKind::CloseWindowEvent)
    return DialogRequest::Dismiss;
  return DialogRequest::Other;
}

void FocusDialogControl(int gadget) {
  HWND control = Ui::GadgetHandle(gadget);
  if (!control) return;
  SetFocus(control);
  char className[8] = {};
  GetClassNameA(control, className, sizeof className);
  if (lstrcmpiA(className, "Edit") == 0) SendMessageA(control, EM_SETSEL, 0, -1);
}

void MakeTopmostToolWindow(int window) {
  HWND handle = Ui::WindowHandle(window);
  if (!handle) return;
  // The client size is noted before the style change: applying the smaller
  // tool caption keeps the outer size and so would grow the client area.
  RECT client;
  GetClientRect(handle, &client);
  SetWindowLongPtrA(handle, GWL_EXSTYLE, GetWindowLongPtrA(handle, GWL_EXSTYLE) | WS_EX_TOOLWINDOW);
  SetWindowPos(handle, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  // Re-applying the client size makes the frame follow the smaller caption.
  Ui::SetClientSize(window, 0, 0);
  Ui::SetClientSize(window, client.right, client.bottom);
  SetWindowPos(handle, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  Ui::KeepAbove(window, true);
  ShowWindow(handle, SW_SHOW);
}
