// Controls addressed by GadgetId: creation, text, state, list items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolkitTestSupport.h"

using namespace ToolkitTest;

namespace {

constexpr int Field = FirstTestGadget;
constexpr int Check = FirstTestGadget + 1;
constexpr int List = FirstTestGadget + 2;
constexpr int Push = FirstTestGadget + 3;

// Only the first window is opened here; each test creates the controls it needs, so numbers start
// out unused.
class ToolkitGadgets : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(Ui::OpenWindow(FirstTestWindow, 0, 0, 400, 300, "Gadgets", WS_OVERLAPPEDWINDOW),
              nullptr);
  }
  // Some tests close these windows themselves and most never open the second, so the teardown
  // relies on CloseWindow accepting a number that is not open.
  void TearDown() override {
    Ui::CloseWindow(FirstTestWindow);
    Ui::CloseWindow(SecondTestWindow);
    TakeEvents();
  }
};

// The buffer starts zeroed, so a failed call gives an empty string, which matches no expected
// class.
std::string ClassOf(HWND window) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof(name));
  return name;
}

TEST_F(ToolkitGadgets, ControlsCarryTheirNumberTheDefaultFontAndTheirKind) {
  struct Case {
    HWND Handle;
    int Gadget;
    const char* Class;
    // Style bits that must be set. With 0 the masked comparison is 0 == 0 and so accepts any
    // style, which suits the kinds told apart by class alone.
    LONG_PTR TypeBits;
  };
  const Case cases[] = {
      {Ui::TextLabel(FirstTestWindow, 0, 0, 0, 50, 15, "Label"), 0, "Static", 0},
      {Ui::Frame(FirstTestWindow, 0, 0, 20, 50, 50, ""), 0, "Button", BS_GROUPBOX},
      {Ui::Frame(FirstTestWindow, 0, 0, 80, 50, 50, "", WS_EX_STATICEDGE), 0, "Static", 0},
      {Ui::TextField(FirstTestWindow, Field, 60, 0, 100, 20, "x", ES_NUMBER), Field, "Edit", 0},
      {Ui::CheckBox(FirstTestWindow, Check, 60, 30, 100, 20, "Check"), Check, "Button",
       BS_AUTOCHECKBOX},
      {Ui::ListBox(FirstTestWindow, List, 60, 60, 100, 80), List, "ListBox", 0},
      {Ui::Button(FirstTestWindow, Push, 60, 150, 100, 20, "Push", true), Push, "Button",
       BS_DEFPUSHBUTTON},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Class);
    ASSERT_NE(c.Handle, nullptr);
    EXPECT_EQ(GetDlgCtrlID(c.Handle), c.Gadget);
    EXPECT_EQ(GetParent(c.Handle), Ui::WindowHandle(FirstTestWindow));
    EXPECT_EQ(ClassOf(c.Handle), c.Class);
    EXPECT_EQ(reinterpret_cast<HGDIOBJ>(SendMessageA(c.Handle, WM_GETFONT, 0, 0)),
              GetStockObject(DEFAULT_GUI_FONT));
    EXPECT_EQ(GetWindowLongPtrA(c.Handle, GWL_STYLE) & c.TypeBits, c.TypeBits);
    // Labels and frames are created with number 0, which stands for no number: GadgetHandle(0)
    // gives null, so they can be reached only through the returned handle.
    if (c.Gadget) {
      EXPECT_EQ(Ui::GadgetHandle(c.Gadget), c.Handle);
    }
  }
  EXPECT_TRUE(GetWindowLongPtrA(Ui::GadgetHandle(Field), GWL_STYLE) & ES_NUMBER);
  // Row 2 is the frame with an extended style, which is built as a Static control where the plain
  // frame is a group box.
  EXPECT_EQ(GetWindowLongPtrA(cases[2].Handle, GWL_EXSTYLE) & WS_EX_STATICEDGE, WS_EX_STATICEDGE);
  // No control in a window that is not open.
  EXPECT_EQ(Ui::Button(SecondTestWindow, 60, 0, 0, 10, 10, "none"), nullptr);
}

TEST_F(ToolkitGadgets, TextAndStateRoundTrip) {
  Ui::TextField(FirstTestWindow, Field, 0, 0, 100, 20, "initial");
  Ui::CheckBox(FirstTestWindow, Check, 0, 30, 100, 20, "Check");
  EXPECT_EQ(Ui::GetGadgetText(Field), "initial");
  // The samples cover empty text, backslashes, a text too long for a small fixed buffer, and a
  // tab. They go through the same field in turn, so the 9 characters of the last one must fully
  // replace the 5000 before it.
  const std::string texts[] = {"", "C:\\Lcc\\bin\\lcc.exe", std::string(5000, 'x'), "two\twords"};
  for (const std::string& text : texts) {
    Ui::SetGadgetText(Field, text);
    EXPECT_EQ(Ui::GetGadgetText(Field), text);
  }
  Ui::SetGadgetText(Check, "Renamed");
  EXPECT_EQ(Ui::GetGadgetText(Check), "Renamed");

  EXPECT_EQ(Ui::GetGadgetState(Check), 0);
  Ui::SetGadgetState(Check, 1);
  EXPECT_EQ(Ui::GetGadgetState(Check), 1);
  Ui::SetGadgetState(Check, 0);
  EXPECT_EQ(Ui::GetGadgetState(Check), 0);
  EXPECT_EQ(Ui::GetGadgetState(Field), 0);  // only check boxes have a state

  Ui::DisableGadget(Field, true);
  EXPECT_FALSE(IsWindowEnabled(Ui::GadgetHandle(Field)));
  Ui::DisableGadget(Field, false);
  EXPECT_TRUE(IsWindowEnabled(Ui::GadgetHandle(Field)));

  Ui::ResizeGadget(Field, 5, 6, 70, 25);
  RECT rect;
  GetWindowRect(Ui::GadgetHandle(Field), &rect);
  // GetWindowRect answers in screen coordinates, while ResizeGadget places a control relative to
  // its window's client area. Mapping the rectangle as two points converts both corners, giving
  // left 5 and right 75, hence the width of 70.
  MapWindowPoints(nullptr, Ui::WindowHandle(FirstTestWindow), reinterpret_cast<POINT*>(&rect), 2);
  EXPECT_EQ(rect.left, 5);
  EXPECT_EQ(rect.top, 6);
  EXPECT_EQ(rect.right - rect.left, 70);
  EXPECT_EQ(rect.bottom - rect.top, 25);

  HFONT font =
      CreateFontA(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Courier");
  Ui::SetGadgetFont(Field, font);
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(Ui::GadgetHandle(Field), WM_GETFONT, 0, 0)), font);
  // Taken while the window is open: closing it would drop its events.
  EXPECT_EQ(TakeEvents().size(), 0u) << "none of the program's changes made an event";
  // A control does not own the font set on it, so the caller deletes it, and only after the window
  // and the field still using it are gone.
  Ui::CloseWindow(FirstTestWindow);
  DeleteObject(font);
}

TEST_F(ToolkitGadgets, ListItemsAndSelection) {
  Ui::ListBox(FirstTestWindow, List, 0, 0, 200, 100, WS_HSCROLL | LBS_NOINTEGRALHEIGHT);
  EXPECT_EQ(Ui::CountGadgetItems(List), 0);
  EXPECT_EQ(Ui::GetSelectedIndex(List), -1);
  // Appended in order, never sorted.
  for (const char* item : {"zeta", "alpha", "", "main.c(12): error"}) Ui::AddGadgetItem(List, item);
  EXPECT_EQ(Ui::CountGadgetItems(List), 4);
  EXPECT_EQ(Ui::GetGadgetItemText(List, 0), "zeta");
  EXPECT_EQ(Ui::GetGadgetItemText(List, 1), "alpha");
  EXPECT_EQ(Ui::GetGadgetItemText(List, 2), "");
  EXPECT_EQ(Ui::GetGadgetItemText(List, 3), "main.c(12): error");
  // An index past the end or below zero gives the same empty text as the genuinely empty item 2;
  // only the item count tells the two apart.
  EXPECT_EQ(Ui::GetGadgetItemText(List, 4), "");
  EXPECT_EQ(Ui::GetGadgetItemText(List, -1), "");

  Ui::SetSelectedIndex(List, 3);
  EXPECT_EQ(Ui::GetSelectedIndex(List), 3);
  EXPECT_EQ(TakeEvents().size(), 0u);  // selecting from the program makes no event
  // Later items move down by one: "alpha" goes from 1 to 0, which leaves three items and makes 3
  // the index of the wide item appended below.
  Ui::RemoveGadgetItem(List, 0);
  EXPECT_EQ(Ui::CountGadgetItems(List), 3);
  EXPECT_EQ(Ui::GetGadgetItemText(List, 0), "alpha");
  Ui::SetSelectedIndex(List, -1);
  EXPECT_EQ(Ui::GetSelectedIndex(List), -1);

  // A list with a horizontal scroll bar can scroll to its widest item.
  HWND list = Ui::GadgetHandle(List);
  const std::string wide(300, 'W');
  Ui::AddGadgetItem(List, wide);
  // The extent is in pixels, and 300 wide letters need far more than the list's width of 200.
  EXPECT_GT(SendMessageA(list, LB_GETHORIZONTALEXTENT, 0, 0), 200);
  EXPECT_EQ(Ui::GetGadgetItemText(List, 3), wide);

  Ui::ClearGadgetItems(List);
  EXPECT_EQ(Ui::CountGadgetItems(List), 0);
  // A list box does not shrink its scroll extent by itself when items go, so clearing has to reset
  // it or an empty list could still be scrolled sideways.
  EXPECT_EQ(SendMessageA(list, LB_GETHORIZONTALEXTENT, 0, 0), 0);

  // List operations on other kinds of control do nothing.
  Ui::TextField(FirstTestWindow, Field, 0, 120, 100, 20, "field");
  Ui::AddGadgetItem(Field, "item");
  EXPECT_EQ(Ui::CountGadgetItems(Field), 0);
  EXPECT_EQ(Ui::GetGadgetText(Field), "field");
}

// How many pixels of the control's client area the screen shows in the
// window text colour: none until its items are painted.
int TextPixels(HWND control) {
  RECT client;
  GetClientRect(control, &client);
  POINT corner{0, 0};
  ClientToScreen(control, &corner);
  // The screen is read rather than the control, so what counts is what was really drawn. The
  // control must therefore be visible and uncovered while this runs.
  HDC screen = GetDC(nullptr);
  // The match is exact: smoothed glyph edges in blended colours and the text of a selected item,
  // drawn in the highlight colours, are not counted.
  const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
  int count = 0;
  for (int y = 0; y < client.bottom; y += 1)
    for (int x = 0; x < client.right; x += 1)
      count += GetPixel(screen, corner.x + x, corner.y + y) == text ? 1 : 0;
  ReleaseDC(nullptr, screen);
  return count;
}

// A batch is appended in order after the items already there, widens the
// scroll extent to its widest item as single appends do, and leaves the list
// painting again: items added later show on the screen.
TEST_F(ToolkitGadgets, ABatchOfItemsIsAppendedAndTheListPaintsAgain) {
  HWND window = Ui::WindowHandle(FirstTestWindow);
  // The fixture opens the window without WS_VISIBLE; unless it is shown and in front, TextPixels
  // would count pixels of whatever else is on the screen.
  ShowWindow(window, SW_SHOW);
  ASSERT_TRUE(BringToFront(window));
  Ui::ListBox(FirstTestWindow, List, 0, 0, 200, 60, WS_HSCROLL | LBS_NOINTEGRALHEIGHT);
  HWND list = Ui::GadgetHandle(List);
  const std::string wide(300, 'W');
  Ui::AddGadgetItem(List, wide);
  // The extent after one ordinary append serves as the reference, so the test needs no knowledge
  // of the font's width. The list is then cleared so that the batch has to set the extent again.
  const LRESULT singleExtent = SendMessageA(list, LB_GETHORIZONTALEXTENT, 0, 0);
  Ui::ClearGadgetItems(List);

  Ui::AddGadgetItem(List, "first");
  const std::vector<std::string> batch = {"zeta", wide, "", "main.c(12): error"};
  // The callback is asked for items by index from 0. Its explicit return type makes it hand out
  // references into `batch`, which outlives the call, instead of copies.
  Ui::AddGadgetItems(List, static_cast<int>(batch.size()),
                     [&](int i) -> const std::string& { return batch[static_cast<size_t>(i)]; });
  ASSERT_EQ(Ui::CountGadgetItems(List), 5);
  EXPECT_EQ(Ui::GetGadgetItemText(List, 0), "first");
  // "first" keeps index 0, so batch entry i is found at i + 1, and 1 + 4 gives the count of 5.
  for (size_t i = 0; i < batch.size(); ++i)
    EXPECT_EQ(Ui::GetGadgetItemText(List, static_cast<int>(i) + 1), batch[i]);
  EXPECT_EQ(SendMessageA(list, LB_GETHORIZONTALEXTENT, 0, 0), singleExtent);
  // A batch of zero items must leave the list as it was, although the callback could supply a
  // text.
  Ui::AddGadgetItems(List, 0, [&](int) -> const std::string& { return wide; });
  EXPECT_EQ(Ui::CountGadgetItems(List), 5);

  // Emptied and given one item the ordinary way, the list must show it.
  Ui::ClearGadgetItems(List);
  // Waiting for the emptied list to reach the screen comes first; otherwise text still showing
  // from the old items would satisfy the second wait. Both waits pump messages because painting
  // happens only when WM_PAINT is handled.
  ASSERT_TRUE(PumpUntil([&] { return TextPixels(list) == 0; }, 3000)) << "the emptied list is painted";
  Ui::AddGadgetItem(List, "shown");
  EXPECT_TRUE(PumpUntil([&] { return TextPixels(list) > 0; }, 3000)) << "the list's painting was not given back";
}

TEST_F(ToolkitGadgets, NumbersBelongToOneControlAndDieWithTheirWindow) {
  // Numbers that no control has are answered with null, an empty text or -1, so callers can ask
  // before a control exists.
  EXPECT_EQ(Ui::GadgetHandle(0), nullptr);
  EXPECT_EQ(Ui::GadgetHandle(Field), nullptr);
  EXPECT_EQ(Ui::GetGadgetText(Field), "");
  EXPECT_EQ(Ui::GetSelectedIndex(List), -1);

  HWND old = Ui::TextField(FirstTestWindow, Field, 0, 0, 100, 20, "old");
  ASSERT_NE(Ui::OpenWindow(SecondTestWindow, 0, 0, 200, 100, "Other", WS_POPUP), nullptr);
  // Giving a number to a second control redirects it to the newer one, while the older control
  // lives on in its window without being reachable by number.
  HWND newer = Ui::TextField(SecondTestWindow, Field, 0, 0, 100, 20, "new");
  EXPECT_EQ(Ui::GadgetHandle(Field), newer);
  EXPECT_EQ(Ui::GetGadgetText(Field), "new");

  // Closing the first window must not take the number from the second.
  Ui::CloseWindow(FirstTestWindow);
  // The old control is really destroyed here, yet the number still leads to the newer one: closing
  // a window may release a number only if it still belongs to a control of that window.
  EXPECT_FALSE(IsWindow(old));
  EXPECT_EQ(Ui::GadgetHandle(Field), newer);
  Ui::CloseWindow(SecondTestWindow);
  EXPECT_EQ(Ui::GadgetHandle(Field), nullptr);
}

}  // namespace
