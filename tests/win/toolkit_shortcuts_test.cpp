// Per-window shortcuts and Tab focus movement, driven by real key presses.
#include <gtest/gtest.h>

#include <vector>

#include "ToolkitTestSupport.h"

using namespace ToolkitTest;

namespace {

// Opens real windows through the Ui functions, brings one to the front, presses keys and checks
// which menu events come out and where the focus ends up. Key presses go to the active window, so
// the tests call BringToFront before the first press. EventsOfKey turns one press into a list of
// events, and CountMenuEvents picks out those of one window and item. The last test works
// differently: it replaces the window's procedure and looks at the messages recorded in two
// globals.
constexpr int ShortcutReturnItem = 31;
constexpr int ShortcutEscapeItem = 32;

class ToolkitShortcuts : public testing::Test {
 protected:
  // The events are taken last, so that whatever closing the windows leaves in the queue does not
  // reach the next test. Tests that open just one window rely on CloseWindow accepting a number
  // that is not open.
  void TearDown() override {
    Ui::CloseWindow(FirstTestWindow);
    Ui::CloseWindow(SecondTestWindow);
    TakeEvents();
  }

  // Only the place across the screen varies: with a client width of 260, windows at 50 and 400
  // stand side by side. A failed opening is reported with EXPECT, because ASSERT needs a function
  // returning void, so the caller goes on with a null handle.
  HWND OpenVisible(int id, int x, const char* title) {
    HWND window = Ui::OpenWindow(id, x, 100, 260, 200, title, WS_CAPTION | WS_SYSMENU | WS_VISIBLE);
    EXPECT_NE(window, nullptr);
    return window;
  }
};

// Presses the key and collects the events it produced once its release has
// been handled.
std::vector<Event> EventsOfKey(WORD key, int modifiers = 0) {
  std::vector<Event> events;
  EXPECT_TRUE(PressKeyAndWait(key, modifiers, &events)) << "key " << key << " was not handled";
  return events;
}

// Counting instead of searching lets a test tell a shortcut that acted twice from one that acted
// once.
int CountMenuEvents(const std::vector<Event>& events, int window, int item) {
  int count = 0;
  for (const Event& event : events) count += IsMenuEvent(event, window, item) ? 1 : 0;
  return count;
}

// Both windows register the same key under different items, so the item in the event shows whose
// shortcut was used.
TEST_F(ToolkitShortcuts, ActOnlyInTheActiveWindow) {
  HWND first = OpenVisible(FirstTestWindow, 50, "First");
  HWND second = OpenVisible(SecondTestWindow, 400, "Second");
  Ui::TextField(FirstTestWindow, FirstTestGadget, 10, 10, 200, 22, "");
  Ui::TextField(SecondTestWindow, FirstTestGadget + 1, 10, 10, 200, 22, "");
  Ui::AddShortcut(FirstTestWindow, VK_F7, 5);
  Ui::AddShortcut(SecondTestWindow, VK_F7, 6);

  // The second round goes back to the first window after the other has been active, so the choice
  // has to follow every change and not just the first activation.
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(BringToFront(first));
    SetFocus(Ui::GadgetHandle(FirstTestGadget));
    std::vector<Event> events = EventsOfKey(VK_F7);
    EXPECT_EQ(CountMenuEvents(events, FirstTestWindow, 5), 1);
    EXPECT_EQ(CountMenuEvents(events, SecondTestWindow, 6), 0);

    // No control is given the focus explicitly here; activating the window has to be enough.
    ASSERT_TRUE(BringToFront(second));
    events = EventsOfKey(VK_F7);
    EXPECT_EQ(CountMenuEvents(events, FirstTestWindow, 5), 0);
    EXPECT_EQ(CountMenuEvents(events, SecondTestWindow, 6), 1);
  }
}

// The four kinds of control have keyboard handling of their own, and the shortcut has to win over
// each of them.
TEST_F(ToolkitShortcuts, ReturnAndEscapeReachTheWindowWhateverControlHasTheFocus) {
  HWND window = OpenVisible(FirstTestWindow, 100, "Dialog");
  const int field = FirstTestGadget, button = FirstTestGadget + 1, check = FirstTestGadget + 2,
            list = FirstTestGadget + 3;
  Ui::TextField(FirstTestWindow, field, 10, 10, 200, 22, "text");
  Ui::Button(FirstTestWindow, button, 10, 40, 80, 24, "Button", true);
  Ui::CheckBox(FirstTestWindow, check, 10, 70, 120, 20, "Check");
  Ui::ListBox(FirstTestWindow, list, 10, 95, 200, 80);
  Ui::AddGadgetItem(list, "item");
  Ui::AddShortcut(FirstTestWindow, VK_RETURN, ShortcutReturnItem);
  Ui::AddShortcut(FirstTestWindow, VK_ESCAPE, ShortcutEscapeItem);
  ASSERT_TRUE(BringToFront(window));

  for (int gadget : {field, button, check, list}) {
    SCOPED_TRACE(testing::Message() << "focus on gadget " << gadget);
    SetFocus(Ui::GadgetHandle(gadget));
    // The key goes to whatever has the focus, so the round is worth nothing until the focus has
    // really arrived.
    ASSERT_TRUE(PumpUntil([gadget] { return GetFocus() == Ui::GadgetHandle(gadget); }));
    for (auto [key, item] :
         {std::pair{VK_RETURN, ShortcutReturnItem}, std::pair{VK_ESCAPE, ShortcutEscapeItem}}) {
      std::vector<Event> events = EventsOfKey(static_cast<WORD>(key));
      // Exactly one event means that the control added none of its own, such as a click of the
      // button. ASSERT also protects the access to events[0] below.
      ASSERT_EQ(events.size(), 1u) << "key " << key;
      EXPECT_TRUE(IsMenuEvent(events[0], FirstTestWindow, item));
    }
  }
  // Neither key was passed on as well: the field's text and the check box are as they were
  // created.
  EXPECT_EQ(Ui::GetGadgetText(field), "text");
  EXPECT_EQ(Ui::GetGadgetState(check), 0);
}

// The label, the frame and the disabled field must be passed over, which leaves a ring of four:
// field, button, check box, list box.
TEST_F(ToolkitShortcuts, TabMovesThroughTheControlsInTheirOrderOfCreation) {
  HWND window = OpenVisible(FirstTestWindow, 100, "Tab order");
  const int first = FirstTestGadget, button = FirstTestGadget + 1, check = FirstTestGadget + 2,
            disabled = FirstTestGadget + 3, list = FirstTestGadget + 4;
  Ui::TextLabel(FirstTestWindow, 0, 10, 0, 100, 15, "Label");
  Ui::TextField(FirstTestWindow, first, 10, 15, 200, 22, "select me");
  Ui::Button(FirstTestWindow, button, 10, 40, 80, 24, "Button");
  Ui::Frame(FirstTestWindow, 0, 5, 65, 240, 40, "");
  Ui::CheckBox(FirstTestWindow, check, 10, 80, 120, 20, "Check");
  Ui::TextField(FirstTestWindow, disabled, 10, 110, 200, 22, "");
  Ui::DisableGadget(disabled, true);
  Ui::ListBox(FirstTestWindow, list, 10, 135, 200, 60);
  // Raising the list box to the top of the z-order must not change the order.
  SetWindowPos(Ui::GadgetHandle(list), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  ASSERT_TRUE(BringToFront(window));
  SetFocus(Ui::GadgetHandle(first));

  std::vector<Event> tabEvents;
  // Returns the focus as it stands once the press has been handled, so each line below is one step
  // round the ring and depends on the step before.
  auto focusAfter = [&tabEvents](int modifiers) {
    EXPECT_TRUE(PressKeyAndWait(VK_TAB, modifiers, &tabEvents));
    return GetFocus();
  };
  EXPECT_EQ(focusAfter(0), Ui::GadgetHandle(button));
  EXPECT_EQ(focusAfter(0), Ui::GadgetHandle(check));
  EXPECT_EQ(focusAfter(0), Ui::GadgetHandle(list));
  EXPECT_EQ(focusAfter(0), Ui::GadgetHandle(first));  // round to the first again
  // The starting values differ from the expected ones, so a message that fills in nothing cannot
  // pass. "select me" has 9 characters, hence a selection from 0 to 9.
  DWORD start = 1, end = 0;
  SendMessageA(Ui::GadgetHandle(first), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 9u);  // a field reached by Tab has its text selected

  // Backwards from the first control goes round to the last one. The three steps end on the
  // button, where the next part begins.
  EXPECT_EQ(focusAfter(ShortcutShift), Ui::GadgetHandle(list));
  EXPECT_EQ(focusAfter(ShortcutShift), Ui::GadgetHandle(check));
  EXPECT_EQ(focusAfter(ShortcutShift), Ui::GadgetHandle(button));
  EXPECT_TRUE(tabEvents.empty()) << "moving the focus makes no event";

  // Without its shortcuts the window leaves Tab to the focused control.
  Ui::RemoveAllShortcuts(FirstTestWindow);
  // The focus was already on the button and stays there in both directions: the movement is tied
  // to the shortcuts just removed, which this test never added itself.
  EXPECT_EQ(focusAfter(0), Ui::GadgetHandle(button));
  EXPECT_EQ(focusAfter(ShortcutShift), Ui::GadgetHandle(button));
}

TEST_F(ToolkitShortcuts, DisabledItemsModifiersAndRemoval) {
  HWND window = OpenVisible(FirstTestWindow, 100, "Menu");
  // A menu bar plays no part: its greyed item and its separator (id 0, as in
  // a maximised MDI child's system menu) leave the shortcuts alone.
  HMENU bar = CreateMenu();
  HMENU popup = CreatePopupMenu();
  AppendMenuA(popup, MF_STRING | MF_GRAYED, 40, "Greyed");
  AppendMenuA(popup, MF_SEPARATOR | MF_GRAYED, 0, nullptr);
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), "Menu");
  // From here on the bar belongs to the window, and destroying the window destroys the bar with
  // its popup.
  SetMenu(window, bar);
  Ui::TextField(FirstTestWindow, FirstTestGadget, 10, 10, 200, 22, "");
  // Items 40 and 0 repeat the ids of the greyed item and the separator, so a lookup in the menu
  // would wrongly silence F8 and F6.
  Ui::AddShortcut(FirstTestWindow, VK_F8, 40);
  Ui::AddShortcut(FirstTestWindow, 'Q', 41);
  // The modifier is part of the key: F8 and Ctrl+F8 are two shortcuts with separate items.
  Ui::AddShortcut(FirstTestWindow, VK_F8 | ShortcutControl, 42);
  Ui::AddShortcut(FirstTestWindow, VK_F6, 0);
  Ui::EnableShortcutItem(FirstTestWindow, 41, false);
  ASSERT_TRUE(BringToFront(window));
  SetFocus(Ui::GadgetHandle(FirstTestGadget));

  EXPECT_EQ(CountMenuEvents(EventsOfKey(VK_F8), FirstTestWindow, 40), 1);
  EXPECT_EQ(CountMenuEvents(EventsOfKey(VK_F8, ShortcutControl), FirstTestWindow, 42), 1);
  EXPECT_EQ(CountMenuEvents(EventsOfKey(VK_F6), FirstTestWindow, 0), 1);
  // The disabled item's key does nothing, and the field does not get it either.
  EXPECT_TRUE(EventsOfKey('Q').empty());
  EXPECT_EQ(Ui::GetGadgetText(FirstTestGadget), "");
  // An unregistered combination reaches the field as usual.
  EventsOfKey('Q', ShortcutShift);
  // The field was empty just before, so this letter can only come from the press with Shift.
  EXPECT_EQ(Ui::GetGadgetText(FirstTestGadget), "Q");
  // Enabled again, the item's key acts; disabling one item leaves the others.
  Ui::EnableShortcutItem(FirstTestWindow, 41, true);
  Ui::EnableShortcutItem(FirstTestWindow, 40, false);
  EXPECT_EQ(CountMenuEvents(EventsOfKey('Q'), FirstTestWindow, 41), 1);
  EXPECT_TRUE(EventsOfKey(VK_F8).empty());
  Ui::EnableShortcutItem(FirstTestWindow, 40, true);

  // Adding a key again replaces its item; removing one leaves the others.
  Ui::AddShortcut(FirstTestWindow, VK_F8, 43);
  EXPECT_EQ(CountMenuEvents(EventsOfKey(VK_F8), FirstTestWindow, 43), 1);
  Ui::RemoveShortcut(FirstTestWindow, VK_F8);
  EXPECT_TRUE(EventsOfKey(VK_F8).empty());
  // Removing plain F8 must not take Ctrl+F8 with it.
  EXPECT_EQ(CountMenuEvents(EventsOfKey(VK_F8, ShortcutControl), FirstTestWindow, 42), 1);

  // No shortcut acts while its window is disabled.
  EnableWindow(window, FALSE);
  // Ctrl+F8 has just been seen to work, so its silence here comes from the disabled window alone.
  EXPECT_TRUE(EventsOfKey(VK_F8, ShortcutControl).empty());
  EnableWindow(window, TRUE);
}

TEST_F(ToolkitShortcuts, FocusReturnsToItsControlWhenTheWindowIsActivatedAgain) {
  // As a dialog does it: the focus is placed while the window is still hidden.
  HWND window =
      Ui::OpenWindow(FirstTestWindow, 50, 100, 260, 100, "Focus", WS_CAPTION | WS_SYSMENU);
  Ui::TextField(FirstTestWindow, FirstTestGadget, 10, 10, 200, 22, "");
  // The focus goes to the second field, so that a window which simply focuses its first control on
  // activation would fail.
  HWND second = Ui::TextField(FirstTestWindow, FirstTestGadget + 1, 10, 40, 200, 22, "");
  SetFocus(second);
  ASSERT_TRUE(BringToFront(window));
  EXPECT_EQ(GetFocus(), second);

  HWND other = OpenVisible(SecondTestWindow, 400, "Other");
  ASSERT_TRUE(BringToFront(other));
  // The focus has to leave first, otherwise the last check would prove nothing.
  EXPECT_NE(GetFocus(), second);
  ASSERT_TRUE(BringToFront(window));
  EXPECT_EQ(GetFocus(), second);
}

// A window procedure gets no pointer to the test, so it reports through globals, which the test
// must clear before it presses a key.
std::vector<std::pair<WPARAM, LPARAM>> CommandsSeen;
std::vector<WPARAM> KeysSeen;

// The Control key is left out because it arrives as a key press of its own when Ctrl+N is pressed;
// everything still goes on to the default procedure.
LRESULT CALLBACK OwnFrameProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) CommandsSeen.emplace_back(wParam, lParam);
  if (message == WM_KEYDOWN && wParam != VK_CONTROL) KeysSeen.push_back(wParam);
  return DefWindowProcA(window, message, wParam, lParam);
}

TEST_F(ToolkitShortcuts, AWindowWithItsOwnProcedureGetsTheCommandDirectly) {
  HWND window = OpenVisible(FirstTestWindow, 100, "Frame");
  // Leaves just the two shortcuts added below.
  Ui::RemoveAllShortcuts(FirstTestWindow);
  Ui::AddShortcut(FirstTestWindow, 'N' | ShortcutControl, 0);
  Ui::AddShortcut(FirstTestWindow, VK_F5, 17);
  SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&OwnFrameProcedure));
  ASSERT_TRUE(BringToFront(window));
  // Cleared only after activation, so that messages caused by opening and activating the window do
  // not count.
  CommandsSeen.clear();
  KeysSeen.clear();

  EXPECT_TRUE(EventsOfKey('N', ShortcutControl).empty());
  EXPECT_TRUE(EventsOfKey(VK_F5).empty());
  // The high word 1 marks a command from an accelerator and the low word is the item: item 17
  // gives 0x10011. Item 0 arrives like any other.
  const std::vector<std::pair<WPARAM, LPARAM>> expected = {{MAKEWPARAM(0, 1), 0},
                                                           {MAKEWPARAM(17, 1), 0}};
  EXPECT_EQ(CommandsSeen, expected);
  EXPECT_TRUE(KeysSeen.empty());  // the keys themselves are not dispatched

  EventsOfKey(VK_F6);  // no shortcut: dispatched as usual
  EXPECT_EQ(KeysSeen, std::vector<WPARAM>{VK_F6});
}

}  // namespace
