// Helpers of the panel tests: the running program in a known state (frame at
// the screen's top-left with a chosen client size, both panels docked, the
// settings as they were), window rectangles in the coordinates the layout
// uses, the menu's check marks, and event-loop passes that cannot block.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "core/Frame.h"
#include "documents_test_support.h"
#include "panels/Panels.h"
#include "settings/AppSettings.h"
#include "shell/Commands.h"
#include "shell/EventLoop.h"

namespace PanelsTest {

struct Rect {
  int X = 0, Y = 0, Width = 0, Height = 0;
  bool operator==(const Rect&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << "(" << r.X << ", " << r.Y << ") " << r.Width << " x " << r.Height;
}

// The window's outer rectangle in the client coordinates of `reference`.
inline Rect RectIn(HWND window, HWND reference) {
  RECT r;
  GetWindowRect(window, &r);
  MapWindowPoints(nullptr, reference, reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

inline Rect ClientSize(HWND window) {
  RECT r;
  GetClientRect(window, &r);
  return {0, 0, r.right, r.bottom};
}

inline int OuterHeight(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  return r.bottom - r.top;
}

// Moves the frame to the screen's top-left and gives it this client size
// (measured, so a menu bar that wraps is accounted for).
inline bool PlaceFrame(int clientWidth, int clientHeight) {
  ShowWindow(Frame.Window, SW_RESTORE);
  RECT outer;
  GetWindowRect(Frame.Window, &outer);
  RECT client;
  GetClientRect(Frame.Window, &client);
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int width = (outer.right - outer.left) + clientWidth - client.right;
    const int height = (outer.bottom - outer.top) + clientHeight - client.bottom;
    SetWindowPos(Frame.Window, nullptr, 0, 0, width, height, SWP_NOZORDER);
    DocumentsTest::PumpMessages();
    GetWindowRect(Frame.Window, &outer);
    GetClientRect(Frame.Window, &client);
    if (client.right == clientWidth && client.bottom == clientHeight) return true;
  }
  return false;
}

inline bool IsChecked(int command) {
  return (GetMenuState(Commands::MenuBar(), static_cast<UINT>(command), MF_BYCOMMAND) & MF_CHECKED) != 0;
}

inline bool IsGreyed(int command) {
  return (GetMenuState(Commands::MenuBar(), static_cast<UINT>(command), MF_BYCOMMAND) & MF_GRAYED) != 0;
}

// A menu command as the user gives it: WM_COMMAND without a sender control.
inline void Command(int command) {
  SendMessageA(Frame.Window, WM_COMMAND, MAKEWPARAM(command, 0), 0);
  DocumentsTest::PumpMessages();
}

// Runs event-loop passes until `done` holds or about two seconds passed. A
// thread timer keeps a pass from waiting forever on an empty queue.
inline bool RunLoopUntil(const std::function<bool()>& done, int milliseconds = 2000) {
  const UINT_PTR timer = SetTimer(nullptr, 0, 20, nullptr);
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
  bool reached = done();
  while (!reached && GetTickCount64() < end) {
    EventLoop::RunPass();
    reached = done();
  }
  KillTimer(nullptr, timer);
  return reached;
}

// Fixture base: the started program with the frame at (0, 0) in the given
// client size and both panels docked; the settings and the modes are put
// back afterwards.
class PanelFixture : public testing::Test {
 protected:
  void SetUp() override {
    DocumentsTest::EnsureStarted();
    DocumentsTest::CloseAllDocuments();
    saved = AppSettings;
    SetPanelMode(BrowserPanel, Docked);
    SetPanelMode(OutputPanel, Docked);
  }
  void TearDown() override {
    DocumentsTest::CloseAllDocuments();
    SetPanelMode(BrowserPanel, Docked);
    SetPanelMode(OutputPanel, Docked);
    AppSettings = saved;
    SendMessageA(Frame.Window, WM_SIZE, SIZE_RESTORED, 0);
  }
  AppSettingsRecord saved;
};

}  // namespace PanelsTest
