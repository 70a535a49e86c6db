// Helpers of the dialog tests: the controls of a dialog window as a user
// sees them (in their order of creation, with kind, text and place), buttons
// pressed and keys typed with the events they make handed to the event loop's
// routing, and the keyboard focus.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "ToolkitTestSupport.h"
#include "core/Frame.h"
#include "documents_test_support.h"
#include "shell/EventLoop.h"
#include "ui/Toolkit.h"

namespace DialogsTest {

struct PlacedControl {
  int Gadget = 0;
  std::string Kind;  // "frame", "label", "field", "list", "button", "default button", "check box"
  std::string Text;
  int X = 0, Y = 0, W = 0, H = 0;
  bool operator==(const PlacedControl&) const = default;
};

inline void PrintTo(const PlacedControl& c, std::ostream* out) {
  *out << "{" << c.Gadget << " " << c.Kind << " \"" << c.Text << "\" " << c.X << ", " << c.Y << ", " << c.W
       << " x " << c.H << "}";
}

inline std::string KindOf(HWND control) {
  char name[32] = {};
  GetClassNameA(control, name, sizeof name);
  const std::string className = name;
  if (lstrcmpiA(name, "Static") == 0) return "label";
  if (lstrcmpiA(name, "Edit") == 0) return "field";
  if (lstrcmpiA(name, "ListBox") == 0) return "list";
  if (lstrcmpiA(name, "Button") != 0) return className;
  switch (GetWindowLongPtrA(control, GWL_STYLE) & BS_TYPEMASK) {
    case BS_GROUPBOX:
      return "frame";
    case BS_AUTOCHECKBOX:
      return "check box";
    case BS_DEFPUSHBUTTON:
      return "default button";
    case BS_PUSHBUTTON:
      return "button";
    default:
      return "other button";
  }
}

// The child controls of a window in their order of creation (the order the
// system stacks them in), each placed in the window's client coordinates.
inline std::vector<PlacedControl> ControlsOf(HWND window) {
  std::vector<PlacedControl> controls;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
    char text[256] = {};
    GetWindowTextA(child, text, sizeof text);
    controls.push_back(
        {GetDlgCtrlID(child), KindOf(child), text, r.left, r.top, r.right - r.left, r.bottom - r.top});
  }
  return controls;
}

// Opens a dialog by the frame's command, as its menu item does, and brings
// the dialog `window` to the front; nullptr (and a failure) when it did not open.
inline HWND OpenByCommand(int command, int window) {
  SendMessageA(Frame.Window, WM_COMMAND, MAKEWPARAM(command, 0), 0);
  HWND dialog = Ui::WindowHandle(window);
  EXPECT_NE(dialog, nullptr);
  if (dialog) {
    EXPECT_TRUE(ToolkitTest::BringToFront(dialog));
  }
  return dialog;
}

// A dialog as every one of the program opens: its title, its client size,
// a caption with a close box but no sizing border, the small caption of a
// tool window, above all other windows, and centred on the screen (it was
// centred with its larger caption, so the middle is checked sideways).
inline void ExpectToolDialog(HWND dialog, const char* title, int clientWidth, int clientHeight) {
  char text[256] = {};
  GetWindowTextA(dialog, text, sizeof text);
  EXPECT_STREQ(text, title);
  RECT client, outer;
  GetClientRect(dialog, &client);
  GetWindowRect(dialog, &outer);
  EXPECT_EQ(client.right, clientWidth);
  EXPECT_EQ(client.bottom, clientHeight);
  EXPECT_NEAR((outer.left + outer.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 2);
  const auto style = static_cast<DWORD>(GetWindowLongPtrA(dialog, GWL_STYLE));
  const auto ex = static_cast<DWORD>(GetWindowLongPtrA(dialog, GWL_EXSTYLE));
  EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_THICKFRAME), static_cast<DWORD>(WS_CAPTION | WS_SYSMENU));
  EXPECT_TRUE(ex & WS_EX_TOOLWINDOW);
  EXPECT_TRUE(ex & WS_EX_TOPMOST);
}

// Hands every event waiting now, or in `events`, to the event loop's routing.
inline void Route(const std::vector<Event>& events) {
  for (const Event& event : events) EventLoop::Route(event);
}
inline void RouteWaitingEvents() { Route(ToolkitTest::TakeEvents()); }

// A press of a dialog's button, as the mouse gives it (BM_CLICK presses and
// releases it), and the handling of its event.
inline void Click(int gadget) {
  SendMessageA(Ui::GadgetHandle(gadget), BM_CLICK, 0, 0);
  RouteWaitingEvents();
}

// A press of a dialog's button with the real mouse; the events it makes are
// handled until `done` holds (false when it does not within the limit).
inline bool MouseClick(int gadget, const std::function<bool()>& done) {
  ToolkitTest::ClickControl(Ui::GadgetHandle(gadget));
  std::vector<Event> events;
  return ToolkitTest::PumpUntil(
      [&] {
        Route(events);
        events.clear();
        return done();
      },
      5000, &events);
}

// Presses a button that shows message boxes or file dialogs, answering them
// with `steps`; returns what was seen.
inline std::vector<DocumentsTest::SeenDialog> ClickAnswering(int gadget, std::vector<DocumentsTest::DialogStep> steps) {
  auto answerer = DocumentsTest::AnswerDialogs(std::move(steps));
  Click(gadget);
  return DocumentsTest::Finish(answerer);
}

// Text put into a field as a user's paste puts it.
inline void Type(int gadget, const std::string& text) {
  SendMessageA(Ui::GadgetHandle(gadget), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// A real key press in the foreground window, its events handled; false when
// the key did not arrive.
inline bool PressKey(WORD key, int modifiers = 0) {
  std::vector<Event> events;
  const bool arrived = ToolkitTest::PressKeyAndWait(key, modifiers, &events);
  Route(events);
  return arrived;
}

inline int FocusedGadget() {
  HWND focus = GetFocus();
  return focus ? GetDlgCtrlID(focus) : -1;
}

// The gadgets the keyboard focus visits on `presses` presses of Tab (or
// Shift+Tab with ShortcutShift) in the foreground dialog.
inline std::vector<int> FocusWalk(int presses, int modifiers = 0) {
  std::vector<int> visited;
  for (int i = 0; i < presses; ++i) {
    if (!PressKey(VK_TAB, modifiers)) break;
    visited.push_back(FocusedGadget());
  }
  return visited;
}

}  // namespace DialogsTest
