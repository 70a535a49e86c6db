// Helpers of the toolkit tests: pumping the toolkit's queue for a while,
// bringing a window to the front, and real input through SendInput.
//
// Under Wine and Xvfb windows appear and take the focus a little after the
// call that asks for it, and input sent with SendInput reaches only the
// foreground window, so the helpers wait (pumping messages) for each step.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <vector>

#include "ui/Toolkit.h"

namespace ToolkitTest {

// Window and gadget numbers the tests use, above the program's own.
constexpr int FirstTestWindow = 10;
constexpr int SecondTestWindow = 11;
constexpr int FirstTestGadget = 50;

// Pumps the toolkit's queue for `milliseconds` and returns every event taken.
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
                                         int milliseconds = 2000) {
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
inline bool PumpUntil(const std::function<bool()>& done, int milliseconds = 2000) {
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
  while (!done()) {
    if (GetTickCount64() >= end) return false;
    Ui::PollEvent();
    Sleep(5);
  }
  return true;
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

inline bool IsMenuEvent(const Event& event, int window, int item) {
  return event.Kind == EventKind::MenuEvent && event.Window == window && event.Item == item;
}

}  // namespace ToolkitTest
