// Toolkit windows and the event queue: the window class, the window procedure
// that turns messages into events, opening and placing numbered windows, and
// the blocking and non-blocking takes of the message pump.
#include "ui/Toolkit.h"
// after windows.h (through Toolkit.h), which it builds on
#include <commctrl.h>

#include <deque>

#include "ui/ShortcutKeys.h"
#include "ui/WindowTable.h"

namespace Ui {
namespace {

constexpr const char* ToolkitClassName = "ZelvoraToolkitWindow";

// PollEvent dispatches at most this many messages per call, so that a flood
// of messages (or a window that never validates its paint) cannot keep it
// from returning to the caller's loop.
constexpr int PollMessageLimit = 200;

HINSTANCE ProgramInstance = nullptr;
WindowCallback Callback = nullptr;
// Events produced while messages were dispatched, oldest first. A message may
// produce more than one (or one may arrive inside a modal loop, such as a
// requester's); the takes hand them out one at a time.
std::deque<Event> Pending;

void Push(EventKind kind, int window, int item, int type = 0) {
  Pending.push_back(Event{kind, window, item, type});
}

Event TakePending() {
  if (Pending.empty()) return Event{};
  Event event = Pending.front();
  Pending.pop_front();
  return event;
}

void DropPendingOf(int window) {
  std::erase_if(Pending, [window](const Event& event) { return event.Window == window; });
}

// Maps a control's WM_COMMAND notification to a GadgetEvent.
void PushControlEvent(HWND control, int code) {
  int window = -1;
  const Table::ControlRecord* record = Table::ControlByHandle(control, &window);
  if (!record) return;
  switch (record->Kind) {
    case Table::ControlKind::Button:
    case Table::ControlKind::CheckBox:
      if (code == BN_CLICKED)
        Push(EventKind::GadgetEvent, window, record->Gadget, GadgetEventClick);
      break;
    case Table::ControlKind::ListBox:
      if (code == LBN_SELCHANGE)
        Push(EventKind::GadgetEvent, window, record->Gadget, GadgetEventClick);
      else if (code == LBN_DBLCLK)
        Push(EventKind::GadgetEvent, window, record->Gadget, GadgetEventDoubleClick);
      break;
    case Table::ControlKind::TextField:
      if (code == EN_CHANGE && !record->ProgramChange)
        Push(EventKind::GadgetEvent, window, record->Gadget, GadgetEventChange);
      break;
    case Table::ControlKind::Label:
    case Table::ControlKind::Frame:
      break;
  }
}

// Keeps the keyboard focus on the control that had it when the user switched
// to another window and back, as dialog boxes do.
bool RestoreFocusOnActivate(HWND window, int id, WPARAM wParam) {
  Table::WindowRecord* record = Table::Window(id);
  if (!record) return false;
  HWND focus = GetFocus();
  if (LOWORD(wParam) == WA_INACTIVE) {
    record->LastFocus = (focus && IsChild(window, focus)) ? focus : nullptr;
    return false;
  }
  if (HIWORD(wParam)) return false;  // minimised: leave it to the default processing
  if (focus && IsChild(window, focus)) return true;  // focus was already placed inside
  HWND last = record->LastFocus;
  if (last && IsChild(window, last) && IsWindowVisible(last) && IsWindowEnabled(last)) {
    SetFocus(last);
    return true;
  }
  return false;
}

LRESULT CALLBACK ToolkitWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (Callback) Callback(window, message, wParam, lParam);

  if (message == WM_NCCREATE) {
    // Known by number from the first message on, so that messages sent during
    // creation (WM_SIZE, ...) already map to the window's id.
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    const int id = static_cast<int>(reinterpret_cast<INT_PTR>(create->lpCreateParams));
    if (Table::WindowRecord* record = Table::Window(id)) record->Handle = window;
    return DefWindowProcA(window, message, wParam, lParam);
  }

  const int id = Table::IdOf(window);
  switch (message) {
    case WM_CLOSE:
      // The window stays open until the program closes it.
      if (id >= 0) Push(EventKind::CloseWindowEvent, id, 0);
      return 0;
    case WM_COMMAND:
      if (id < 0) break;
      if (lParam == 0)
        Push(EventKind::MenuEvent, id, LOWORD(wParam));  // menu item or window shortcut
      else
        PushControlEvent(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
      return 0;
    case WM_ACTIVATE:
      if (id >= 0 && RestoreFocusOnActivate(window, id, wParam)) return 0;
      break;
    case WM_NCDESTROY:
      if (id >= 0) Table::Forget(id);
      break;
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

void DispatchOne(const MSG& message) {
  if (ShortcutKeys::Translate(message)) return;
  TranslateMessage(&message);
  DispatchMessageA(&message);
}

}  // namespace

void Initialise(HINSTANCE instance) {
  ProgramInstance = instance;

  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof(controls);
  controls.dwICC = ICC_WIN95_CLASSES;
  InitCommonControlsEx(&controls);

  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = ToolkitWindowProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(1));  // the program icon
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  windowClass.lpszClassName = ToolkitClassName;
  RegisterClassExA(&windowClass);
}

HINSTANCE Instance() { return ProgramInstance; }

HWND OpenWindow(int id, int x, int y, int clientWidth, int clientHeight, const char* title,
                DWORD style, DWORD exStyle, bool centred) {
  Table::WindowRecord* record = Table::Window(id);
  if (!record) return nullptr;
  CloseWindow(id);

  RECT outer{0, 0, clientWidth, clientHeight};
  AdjustWindowRectEx(&outer, style, FALSE, exStyle);
  const int width = outer.right - outer.left;
  const int height = outer.bottom - outer.top;
  if (centred) {
    x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  }

  // Without WS_VISIBLE the window is created hidden.
  HWND window = CreateWindowExA(exStyle, ToolkitClassName, title ? title : "", style, x, y, width,
                                height, nullptr, nullptr, ProgramInstance,
                                reinterpret_cast<LPVOID>(static_cast<INT_PTR>(id)));
  if (!window) {
    Table::Forget(id);
    return nullptr;
  }
  record->Handle = window;
  ShortcutKeys::InstallDefaults(*record);
  return window;
}

void CloseWindow(int id) {
  Table::WindowRecord* record = Table::OpenWindowRecord(id);
  if (!record) return;
  HWND window = record->Handle;
  // Forgotten first: messages sent while it is destroyed produce no events.
  Table::Forget(id);
  DestroyWindow(window);
  // Events the closed window left behind would otherwise reach a later window
  // opened under the same number.
  DropPendingOf(id);
}

HWND WindowHandle(int id) {
  const Table::WindowRecord* record = Table::OpenWindowRecord(id);
  return record ? record->Handle : nullptr;
}

int WindowIdOf(HWND window) { return Table::IdOf(window); }

void MoveWindowTo(int id, int x, int y) {
  HWND window = WindowHandle(id);
  if (!window) return;
  POINT corner{x, y};
  if (GetWindowLongPtrA(window, GWL_STYLE) & WS_CHILD)
    MapWindowPoints(nullptr, GetAncestor(window, GA_PARENT), &corner, 1);
  SetWindowPos(window, nullptr, corner.x, corner.y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void SetClientSize(int id, int clientWidth, int clientHeight) {
  HWND window = WindowHandle(id);
  if (!window) return;
  const auto style = static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE));
  const auto exStyle = static_cast<DWORD>(GetWindowLongPtrA(window, GWL_EXSTYLE));
  const BOOL hasMenu = !(style & WS_CHILD) && GetMenu(window) != nullptr;
  RECT outer{0, 0, clientWidth, clientHeight};
  AdjustWindowRectEx(&outer, style, hasMenu, exStyle);
  SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void SetWindowCallback(WindowCallback callback) { Callback = callback; }
WindowCallback GetWindowCallback() { return Callback; }

Event WaitEvent() {
  if (!Pending.empty()) return TakePending();
  MSG message;
  // GetMessage answers 0 for WM_QUIT and -1 on failure: nothing to dispatch.
  if (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchOne(message);
  return TakePending();
}

Event PollEvent() {
  MSG message;
  for (int count = 0; Pending.empty() && count < PollMessageLimit &&
                      PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);
       ++count) {
    if (message.message == WM_QUIT) break;
    DispatchOne(message);
  }
  return TakePending();
}

}  // namespace Ui
