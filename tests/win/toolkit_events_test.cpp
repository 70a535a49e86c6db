// Events from real input: clicks on buttons, check boxes and list box items,
// typing into a text field, and the blocking and non-blocking takes.
#include <gtest/gtest.h>

#include "ToolkitTestSupport.h"

using namespace ToolkitTest;

namespace {

// Consecutive numbers from one base keep the four controls distinct; IsGadgetEvent relies on this
// to tell which control an event came from.
constexpr int ButtonGadget = FirstTestGadget;
constexpr int CheckGadget = FirstTestGadget + 1;
constexpr int ListGadget = FirstTestGadget + 2;
constexpr int FieldGadget = FirstTestGadget + 3;

class ToolkitEvents : public testing::Test {
 protected:
  // The window comes first because the controls are created in it by its number. It is then
  // brought to the front, since real clicks and keys go to what is on top and has the focus. The
  // events are drained last, so a test starts with none left over from the setup.
  void SetUp() override {
    Window = Ui::OpenWindow(FirstTestWindow, 200, 150, 300, 220, "Events",
                            WS_CAPTION | WS_SYSMENU | WS_VISIBLE);
    ASSERT_NE(Window, nullptr);
    Ui::Button(FirstTestWindow, ButtonGadget, 10, 10, 100, 25, "Button");
    Ui::CheckBox(FirstTestWindow, CheckGadget, 10, 45, 120, 20, "Check");
    Ui::ListBox(FirstTestWindow, ListGadget, 150, 10, 140, 120, LBS_NOINTEGRALHEIGHT);
    Ui::TextField(FirstTestWindow, FieldGadget, 10, 150, 200, 22, "");
    for (const char* item : {"zero", "one", "two", "three"}) Ui::AddGadgetItem(ListGadget, item);
    ASSERT_TRUE(BringToFront(Window));
    TakeEvents();
  }
  // Draining after the close keeps anything the closing leaves behind out of the next test.
  void TearDown() override {
    Ui::CloseWindow(FirstTestWindow);
    TakeEvents();
  }

  // A click on list item `index`, a little right of the item's left edge.
  void ClickListItem(int index, int clicks) {
    HWND list = Ui::GadgetHandle(ListGadget);
    RECT item{};
    // The list box reports the rectangle in its own client coordinates, so the item must be
    // scrolled into view for the click to land on it.
    SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    ClickAt(list, item.left + 10, (item.top + item.bottom) / 2, clicks);
  }

  HWND Window = nullptr;
};

bool IsGadgetEvent(const Event& event, int gadget, int type) {
  return event.Kind == EventKind::GadgetEvent && event.Window == FirstTestWindow &&
         event.Item == gadget && event.Type == type;
}

TEST_F(ToolkitEvents, ClickingAButtonAndACheckBox) {
  ClickControl(Ui::GadgetHandle(ButtonGadget));
  // The condition accepts a gadget event from any control and of any type, so a wrong one is
  // caught by the IsGadgetEvent check below.
  auto button = WaitForEvent([](const Event& e) { return e.Kind == EventKind::GadgetEvent; });
  ASSERT_TRUE(button.has_value());
  EXPECT_TRUE(IsGadgetEvent(*button, ButtonGadget, GadgetEventClick));

  // Reading the state before and after shows that the click really ticked the box (0 to 1) and did
  // not just make an event.
  EXPECT_EQ(Ui::GetGadgetState(CheckGadget), 0);
  ClickControl(Ui::GadgetHandle(CheckGadget));
  auto check = WaitForEvent([](const Event& e) { return e.Kind == EventKind::GadgetEvent; });
  ASSERT_TRUE(check.has_value());
  EXPECT_TRUE(IsGadgetEvent(*check, CheckGadget, GadgetEventClick));
  EXPECT_EQ(Ui::GetGadgetState(CheckGadget), 1);
}

TEST_F(ToolkitEvents, ListBoxSelectionChangeAndDoubleClick) {
  ClickListItem(1, 1);
  auto selected = WaitForEvent([](const Event& e) { return e.Kind == EventKind::GadgetEvent; });
  ASSERT_TRUE(selected.has_value());
  EXPECT_TRUE(IsGadgetEvent(*selected, ListGadget, GadgetEventClick));
  EXPECT_EQ(Ui::GetSelectedIndex(ListGadget), 1);
  PumpFor(GetDoubleClickTime() + 100);  // the next click must not pair with this one

  ClickListItem(2, 2);
  // The type is part of the condition here because the first click of the pair can make a plain
  // click event before the double click.
  auto doubled = WaitForEvent([](const Event& e) {
    return e.Kind == EventKind::GadgetEvent && e.Type == GadgetEventDoubleClick;
  });
  ASSERT_TRUE(doubled.has_value());
  EXPECT_TRUE(IsGadgetEvent(*doubled, ListGadget, GadgetEventDoubleClick));
  EXPECT_EQ(Ui::GetSelectedIndex(ListGadget), 2);
}

TEST_F(ToolkitEvents, TypingChangesTheFieldButTheProgramsOwnChangeIsSilent) {
  // A single-line edit control also sends EN_CHANGE for text the program sets, so the toolkit has
  // to tell its own change from typing.
  Ui::SetGadgetText(FieldGadget, "set by the program");
  EXPECT_EQ(Ui::PollEvent().Kind, EventKind::None);

  // Keystrokes go to the window with the focus; without this the 'A' would not reach the field.
  SetFocus(Ui::GadgetHandle(FieldGadget));
  PressKey('A');
  auto typed = WaitForEvent([](const Event& e) { return e.Kind == EventKind::GadgetEvent; });
  ASSERT_TRUE(typed.has_value());
  EXPECT_TRUE(IsGadgetEvent(*typed, FieldGadget, GadgetEventChange));
}

TEST_F(ToolkitEvents, PollReturnsNothingWhenNothingIsPendingAndThenTheNextEvent) {
  TakeEvents();
  // A poll that waited for a message would hang here (the watchdog names it).
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Ui::PollEvent().Kind, EventKind::None);
  // A menu choice arrives as WM_COMMAND with the item number in the low word, and zero in the high
  // word and lParam. One poll must both fetch this posted message and return its event.
  PostMessageA(Window, WM_COMMAND, MAKEWPARAM(14, 0), 0);
  EXPECT_TRUE(IsMenuEvent(Ui::PollEvent(), FirstTestWindow, 14));
  EXPECT_EQ(Ui::PollEvent().Kind, EventKind::None);
}

TEST_F(ToolkitEvents, WaitTakesOneMessageAndReturnsWhatItProduced) {
  TakeEvents();
  // A message without an event gives None; the caller's loop regains control.
  PostMessageA(Window, WM_NULL, 0, 0);
  // The posted WM_NULL is what lets this call return: with an empty queue the wait would block.
  EXPECT_EQ(Ui::WaitEvent().Kind, EventKind::None);

  PostMessageA(Window, WM_COMMAND, MAKEWPARAM(12, 0), 0);
  EXPECT_TRUE(IsMenuEvent(Ui::WaitEvent(), FirstTestWindow, 12));

  // Two events from one message come out one per take.
  SendMessageA(Window, WM_CLOSE, 0, 0);
  // SendMessage calls the window procedure directly, so both events exist before the first wait
  // and no posted message stands behind them. The waits must hand out stored events, oldest first,
  // before blocking for a new message.
  SendMessageA(Window, WM_COMMAND, MAKEWPARAM(13, 0), 0);
  EXPECT_EQ(Ui::WaitEvent().Kind, EventKind::CloseWindowEvent);
  EXPECT_TRUE(IsMenuEvent(Ui::WaitEvent(), FirstTestWindow, 13));
}

}  // namespace
