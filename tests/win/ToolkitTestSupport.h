// Helpers of the toolkit tests: pumping the toolkit's queue, bringing a window
// to the front, and real input through SendInput.
//
// Under Wine and Xvfb windows appear and take the focus a little after the
// call that asks for it, and input sent with SendInput reaches only the
// foreground window, so the helpers wait (pumping messages) for each step to
// have happened: the window in front, the key's release or the mouse button
// taken from this thread's queue. See WinTestHarness.h for the conventions.
#pragma once

#include <windows.h>
// after windows.h, which it builds on
#include <commctrl.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/Toolkit.h"

namespace ToolkitTest {

// Window and gadget numbers the tests use, above the program's own.
constexpr int FirstTestWindow = 10;
constexpr int SecondTestWindow = 11;
constexpr int FirstTestGadget = 50;

// Pumps the toolkit's queue for `milliseconds` and returns every event taken.
// For gaps that are themselves about time (a click that must not pair with
// the one before); to wait for something to happen, use PumpUntil.
inline std::vector<Event> PumpFor(int milliseconds) {
  std::vector<Event> events;
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
  while (GetTickCount64() < end) {
    Event event = Ui::PollEvent();
    if (event.Kind != EventKind::None)
      events.push_back(event);
    else
      Sleep(5);
  }
  return events;
}

// Pumps until `wanted` holds for an event (returned) or the time is up.
inline std::optional<Event> WaitForEvent(const std::function<bool(const Event&)>& wanted,
                                         int milliseconds = 5000) {
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
  while (GetTickCount64() < end) {
    Event event = Ui::PollEvent();
    if (event.Kind == EventKind::None)
      Sleep(5);
    else if (wanted(event))
      return event;
  }
  return std::nullopt;
}

// Pumps until `done` is true or the time is up; returns the last answer.
// Events taken meanwhile are appended to `events` when it is given.
inline bool PumpUntil(const std::function<bool()>& done, int milliseconds = 5000,
                      std::vector<Event>* events = nullptr) {
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
  while (!done()) {
    if (GetTickCount64() >= end) return false;
    const Event event = Ui::PollEvent();
    if (event.Kind != EventKind::None) {
      if (events) events->push_back(event);
    } else {
      Sleep(5);
    }
  }
  return true;
}

// Every event that the messages waiting now produce.
inline std::vector<Event> TakeEvents() {
  std::vector<Event> events;
  for (Event event = Ui::PollEvent(); event.Kind != EventKind::None; event = Ui::PollEvent())
    events.push_back(event);
  return events;
}

// Pumps until this thread has taken every mouse and key message waiting for it.
inline bool WaitForInputHandled(int milliseconds = 5000) {
  return PumpUntil([] { return HIWORD(GetQueueStatus(QS_INPUT)) == 0; }, milliseconds);
}

// Shows the window and waits until it is the foreground window.
inline bool BringToFront(HWND window) {
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  return PumpUntil([window] {
    if (GetForegroundWindow() != window) SetForegroundWindow(window);
    return GetForegroundWindow() == window && GetActiveWindow() == window;
  });
}

inline void SendMouse(DWORD flags, int x = 0, int y = 0) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  if (flags & MOUSEEVENTF_ABSOLUTE) {
    // Absolute coordinates run from 0 to 65535 over the primary screen.
    input.mi.dx = MulDiv(x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = MulDiv(y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  }
  SendInput(1, &input, sizeof(input));
}

// A left click at a point in `window`'s client coordinates.
inline void ClickAt(HWND window, int x, int y, int clicks = 1) {
  POINT point{x, y};
  ClientToScreen(window, &point);
  SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, point.x, point.y);
  for (int i = 0; i < clicks; ++i) {
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    SendMouse(MOUSEEVENTF_LEFTUP);
  }
}

// A left click in the middle of a control.
inline void ClickControl(HWND control, int clicks = 1) {
  RECT client;
  GetClientRect(control, &client);
  ClickAt(control, client.right / 2, client.bottom / 2, clicks);
}

inline void SendKey(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &input, sizeof(input));
}

// Presses and releases `key`, holding the Shortcut* modifiers in `modifiers`.
inline void PressKey(WORD key, int modifiers = 0) {
  if (modifiers & ShortcutControl) SendKey(VK_CONTROL, false);
  if (modifiers & ShortcutShift) SendKey(VK_SHIFT, false);
  if (modifiers & ShortcutAlt) SendKey(VK_MENU, false);
  SendKey(key, false);
  SendKey(key, true);
  if (modifiers & ShortcutAlt) SendKey(VK_MENU, true);
  if (modifiers & ShortcutShift) SendKey(VK_SHIFT, true);
  if (modifiers & ShortcutControl) SendKey(VK_CONTROL, true);
}

constexpr int ModifierKeys[][2] = {
    {ShortcutControl, VK_CONTROL}, {ShortcutShift, VK_SHIFT}, {ShortcutAlt, VK_MENU}};

// PressKey, then pumps until this thread has taken the key's release and the
// release of its modifiers from its queue (the key's toggle bit has flipped,
// it and the modifiers are up). False when that does not happen within the
// limit, for instance because another window has the keyboard. Events taken
// meanwhile, and those the key's messages produced, go to `events`.
inline bool PressKeyAndWait(WORD key, int modifiers = 0, std::vector<Event>* events = nullptr,
                            int milliseconds = 5000) {
  const SHORT before = GetKeyState(key);
  PressKey(key, modifiers);
  const bool handled = PumpUntil(
      [&] {
        const SHORT now = GetKeyState(key);
        if ((now & 1) == (before & 1) || (now & 0x8000)) return false;
        for (const auto& modifier : ModifierKeys) {
          if ((modifiers & modifier[0]) && (GetKeyState(modifier[1]) & 0x8000)) return false;
        }
        return true;
      },
      milliseconds, events);
  const std::vector<Event> rest = TakeEvents();
  if (events) events->insert(events->end(), rest.begin(), rest.end());
  return handled;
}

// Presses or releases a mouse button (MOUSEEVENTF_LEFTDOWN, ...) at the
// pointer and pumps until this thread has taken the change.
inline bool MouseButtonAndWait(DWORD flag, int milliseconds = 5000) {
  const bool left = flag & (MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_LEFTUP);
  const bool down = flag & (MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_RIGHTDOWN);
  const int button = left ? VK_LBUTTON : VK_RBUTTON;
  SendMouse(flag);
  return PumpUntil([&] { return ((GetKeyState(button) & 0x8000) != 0) == down; }, milliseconds);
}

// The texts of a list control's items, in order.
inline std::vector<std::string> GadgetItems(int gadget) {
  std::vector<std::string> items;
  for (int i = 0; i < Ui::CountGadgetItems(gadget); ++i) items.push_back(Ui::GetGadgetItemText(gadget, i));
  return items;
}

// The name of the folder selected in a folder browser ("" while none is).
inline std::string SelectedFolderName(HWND browser) {
  HWND tree = FindWindowExA(browser, nullptr, "SysTreeView32", nullptr);
  for (HWND child = FindWindowExA(browser, nullptr, nullptr, nullptr); child && !tree;
       child = FindWindowExA(browser, child, nullptr, nullptr))
    tree = FindWindowExA(child, nullptr, "SysTreeView32", nullptr);
  if (!tree) return {};
  char text[MAX_PATH] = {};
  TVITEMA item = {};
  item.mask = TVIF_TEXT;
  item.hItem = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
  item.pszText = text;
  item.cchTextMax = sizeof text;
  if (!item.hItem || !SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item))) return {};
  return text;
}

inline bool IsMenuEvent(const Event& event, int window, int item) {
  return event.Kind == EventKind::MenuEvent && event.Window == window && event.Item == item;
}

}  // namespace ToolkitTest
