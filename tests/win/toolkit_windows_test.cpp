// Numbered windows: opening with a client size and place, closing, moving,
// resizing, close requests, and the window callback.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ToolkitTestSupport.h"

using namespace ToolkitTest;

namespace {

// Opens numbered windows, compares what Windows reports about them with what was asked for, and
// checks which events their messages become. SendMessageA returns after the window procedure has
// run, so those tests can poll for the event at once, while a posted message needs WaitForEvent.
// The fixture keeps the callback found at the start and puts it back before it closes the windows,
// so that closing no longer reaches a test's callback. RecordingCallback reports through globals
// that its test sets before installing it; ReplacedProcedure takes the place of the toolkit's own
// procedure.
class ToolkitWindows : public testing::Test {
 protected:
  // The program's own callback (the panels' size callback) is put back.
  void SetUp() override { programCallback = Ui::GetWindowCallback(); }
  void TearDown() override {
    Ui::SetWindowCallback(programCallback);
    Ui::CloseWindow(FirstTestWindow);
    Ui::CloseWindow(SecondTestWindow);
    TakeEvents();
  }
  Ui::WindowCallback programCallback = nullptr;
};

// Screen coordinates of the whole window, frame and caption included.
RECT OuterRect(HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  return rect;
}

// A client rectangle always starts at 0,0, so its right and bottom edges are the width and height.
SIZE ClientSize(HWND window) {
  RECT rect;
  GetClientRect(window, &rect);
  return SIZE{rect.right, rect.bottom};
}

TEST_F(ToolkitWindows, OpensHiddenWithTheClientSizeAtTheOuterCorner) {
  struct Case {
    DWORD Style, ExStyle;
  };
  // The frames range from a caption with a sizing border to none at all, where client and outer
  // size are equal. A size worked out for one kind of frame would fail on the others.
  const Case cases[] = {{WS_OVERLAPPEDWINDOW, 0},
                        {WS_CAPTION | WS_SYSMENU, WS_EX_TOOLWINDOW},
                        {WS_POPUP, WS_EX_CLIENTEDGE},
                        {WS_POPUP, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << std::hex << c.Style << " ex " << c.ExStyle);
    // The number is opened again in each pass without being closed, so every pass after the first
    // also replaces a window.
    HWND window = Ui::OpenWindow(FirstTestWindow, 40, 50, 321, 123, "Test", c.Style, c.ExStyle);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_EQ(ClientSize(window).cx, 321);
    EXPECT_EQ(ClientSize(window).cy, 123);
    EXPECT_EQ(OuterRect(window).left, 40);
    EXPECT_EQ(OuterRect(window).top, 50);
    EXPECT_EQ(Ui::WindowHandle(FirstTestWindow), window);
    EXPECT_EQ(Ui::WindowIdOf(window), FirstTestWindow);
  }
}

TEST_F(ToolkitWindows, CentredAndVisibleWhenAsked) {
  // The final true asks for centring; the place 0, 0 must then have no effect.
  HWND window = Ui::OpenWindow(FirstTestWindow, 0, 0, 300, 200, "Centred",
                               WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 0, true);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(IsWindowVisible(window));
  const RECT outer = OuterRect(window);
  // Halving rounds down, hence the tolerance of 1. With an outer width of 307 on a screen 1920
  // wide, left is 806 and right 1113, which gives 959 against 960.
  EXPECT_NEAR((outer.left + outer.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
  EXPECT_NEAR((outer.top + outer.bottom) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 1);
  EXPECT_EQ(ClientSize(window).cx, 300);
  EXPECT_EQ(ClientSize(window).cy, 200);
}

// The numbers just below zero and just past the end are refused. For a handle that is no numbered
// window, -1 is the answer, so it can never be a window's number.
TEST_F(ToolkitWindows, NumbersOutsideTheTableOpenNothing) {
  EXPECT_EQ(Ui::OpenWindow(-1, 0, 0, 10, 10, "", WS_POPUP), nullptr);
  EXPECT_EQ(Ui::OpenWindow(WindowIdLimit, 0, 0, 10, 10, "", WS_POPUP), nullptr);
  EXPECT_EQ(Ui::WindowHandle(WindowIdLimit), nullptr);
  EXPECT_EQ(Ui::WindowIdOf(nullptr), -1);
  EXPECT_EQ(Ui::WindowIdOf(GetDesktopWindow()), -1);
}

TEST_F(ToolkitWindows, ClosingAndReopeningANumber) {
  HWND first = Ui::OpenWindow(FirstTestWindow, 0, 0, 100, 100, "One", WS_POPUP);
  ASSERT_NE(first, nullptr);
  Ui::Button(FirstTestWindow, FirstTestGadget, 0, 0, 50, 20, "B");
  Ui::AddShortcut(FirstTestWindow, VK_F7, 5);

  // Opening the number again closes the old window with its controls.
  HWND second = Ui::OpenWindow(FirstTestWindow, 0, 0, 100, 100, "Two", WS_POPUP);
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(IsWindow(first));
  EXPECT_EQ(Ui::WindowHandle(FirstTestWindow), second);
  // The old handle must not be taken for the new window, although both were opened under the same
  // number.
  EXPECT_EQ(Ui::WindowIdOf(first), -1);
  EXPECT_EQ(Ui::GadgetHandle(FirstTestGadget), nullptr);

  Ui::CloseWindow(FirstTestWindow);
  EXPECT_FALSE(IsWindow(second));
  EXPECT_EQ(Ui::WindowHandle(FirstTestWindow), nullptr);
  Ui::CloseWindow(FirstTestWindow);  // closing a closed number is harmless

  // A window destroyed behind the toolkit's back is no longer open either.
  HWND third = Ui::OpenWindow(FirstTestWindow, 0, 0, 100, 100, "Three", WS_POPUP);
  DestroyWindow(third);
  EXPECT_EQ(Ui::WindowHandle(FirstTestWindow), nullptr);
  EXPECT_EQ(Ui::WindowIdOf(third), -1);
}

TEST_F(ToolkitWindows, MoveAndResizeByNumber) {
  HWND window = Ui::OpenWindow(FirstTestWindow, 10, 10, 100, 100, "Move", WS_OVERLAPPEDWINDOW);
  Ui::MoveWindowTo(FirstTestWindow, 77, 88);
  // The place is checked only after this call, so resizing must also leave the outer corner where
  // the move put it.
  Ui::SetClientSize(FirstTestWindow, 250, 140);
  EXPECT_EQ(OuterRect(window).left, 77);
  EXPECT_EQ(OuterRect(window).top, 88);
  EXPECT_EQ(ClientSize(window).cx, 250);
  EXPECT_EQ(ClientSize(window).cy, 140);

  // A style changed after opening (a panel turned into a tool window) is
  // taken into account, and so is a menu bar.
  SetWindowLongPtrA(window, GWL_EXSTYLE, WS_EX_TOOLWINDOW);
  HMENU bar = CreateMenu();
  AppendMenuA(bar, MF_STRING, 1, "Item");
  SetMenu(window, bar);
  // SWP_FRAMECHANGED makes Windows work out the frame again after the change of style; the other
  // flags leave place, size, z-order and activation alone.
  SetWindowPos(window, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED | SWP_NOACTIVATE);
  // The outer size has to come from the present style and menu. Using the style from opening would
  // leave the client area too low by the height of the menu bar.
  Ui::SetClientSize(FirstTestWindow, 200, 90);
  EXPECT_EQ(ClientSize(window).cx, 200);
  EXPECT_EQ(ClientSize(window).cy, 90);
}

TEST_F(ToolkitWindows, CloseRequestBecomesAnEventAndTheWindowStays) {
  HWND window = Ui::OpenWindow(FirstTestWindow, 100, 100, 200, 120, "Close me",
                               WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  ASSERT_TRUE(BringToFront(window));

  SendMessageA(window, WM_CLOSE, 0, 0);
  Event event = Ui::PollEvent();
  EXPECT_EQ(event.Kind, EventKind::CloseWindowEvent);
  EXPECT_EQ(event.Window, FirstTestWindow);
  // The default handling of WM_CLOSE would have destroyed the window; here the program decides.
  EXPECT_TRUE(IsWindow(window));

  // The same through the close box's command. (A real click cannot reach the
  // close box here: with Wine's X11 driver the caption belongs to the window
  // manager's frame, outside the window's own X window.)
  PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
  // The command is only posted, so messages have to be pumped until the event appears; other
  // events on the way do not match.
  auto closed = WaitForEvent([](const Event& e) { return e.Kind == EventKind::CloseWindowEvent; });
  // Stops the test before an empty result is dereferenced.
  ASSERT_TRUE(closed.has_value());
  EXPECT_EQ(closed->Window, FirstTestWindow);
  EXPECT_TRUE(IsWindow(window));
}

TEST_F(ToolkitWindows, EventsOfAClosedWindowDoNotReachItsSuccessor) {
  HWND window = Ui::OpenWindow(FirstTestWindow, 0, 0, 100, 100, "Old", WS_POPUP);
  // Queues a close event and a menu event for the old window. Events carry just the window's
  // number, which the new window shares, so any left over would look like its own.
  SendMessageA(window, WM_CLOSE, 0, 0);
  SendMessageA(window, WM_COMMAND, 7, 0);
  Ui::OpenWindow(FirstTestWindow, 0, 0, 100, 100, "New", WS_POPUP);
  EXPECT_EQ(Ui::PollEvent().Kind, EventKind::None);
}

std::vector<UINT> SeenByCallback;
HWND CallbackWindow = nullptr;
// Set with |= and so stays true once any message was found to have its event already.
bool EventQueuedBeforeCallback = false;

// Messages of other windows are ignored. Polling from inside the callback shows whether the
// toolkit has queued anything by then.
void RecordingCallback(HWND window, UINT message, WPARAM, LPARAM) {
  if (window != CallbackWindow) return;
  SeenByCallback.push_back(message);
  // The toolkit has not handled the message yet: its event is not there.
  if (message == WM_CLOSE || message == WM_COMMAND)
    EventQueuedBeforeCallback |= Ui::PollEvent().Kind != EventKind::None;
}

TEST_F(ToolkitWindows, TheCallbackSeesMessagesBeforeTheToolkit) {
  HWND window = Ui::OpenWindow(FirstTestWindow, 0, 0, 100, 100, "Callback", WS_POPUP);
  // An older event still in the queue would be found by the callback and mistaken for an early
  // one.
  TakeEvents();
  // Must be set before the callback is installed, since the callback drops messages of any other
  // window.
  CallbackWindow = window;
  SeenByCallback.clear();
  EventQueuedBeforeCallback = false;
  Ui::SetWindowCallback(RecordingCallback);

  Ui::SetClientSize(FirstTestWindow, 150, 150);
  // Resizing sends several messages, so the test looks for WM_SIZE among them and not for an exact
  // list.
  EXPECT_NE(std::find(SeenByCallback.begin(), SeenByCallback.end(), WM_SIZE), SeenByCallback.end());
  SendMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_FALSE(EventQueuedBeforeCallback);
  // The event is there now but was not during the callback, which fixes the order of the two.
  EXPECT_EQ(Ui::PollEvent().Kind, EventKind::CloseWindowEvent);
  SendMessageA(window, WM_COMMAND, 9, 0);
  EXPECT_FALSE(EventQueuedBeforeCallback);
  EXPECT_TRUE(IsMenuEvent(Ui::PollEvent(), FirstTestWindow, 9));

  // Removing the callback stops it.
  Ui::SetWindowCallback(nullptr);
  SeenByCallback.clear();
  SendMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(SeenByCallback.empty());
}

// Does nothing but the default handling, so no message gets as far as the toolkit's procedure.
LRESULT CALLBACK ReplacedProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

TEST_F(ToolkitWindows, AWindowWithItsOwnProcedureGivesNoEventsButKeepsItsNumber) {
  HWND window = Ui::OpenWindow(FirstTestWindow, 0, 0, 100, 100, "Own", WS_OVERLAPPEDWINDOW);
  SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ReplacedProcedure));
  SendMessageA(window, WM_COMMAND, 3, 0);
  EXPECT_EQ(Ui::PollEvent().Kind, EventKind::None);
  // The number must be found without the help of the window's procedure.
  EXPECT_EQ(Ui::WindowIdOf(window), FirstTestWindow);
  // The messages of closing go to the replaced procedure too, yet the number has to become free.
  Ui::CloseWindow(FirstTestWindow);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(Ui::WindowHandle(FirstTestWindow), nullptr);
}

}  // namespace
