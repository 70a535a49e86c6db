// The frame's layout with docked panels, measured on the live windows, and
// the vertical splitter dragged with real mouse input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolkitTestSupport.h"
#include "core/Program.h"
#include "panels_test_support.h"
#include "ui/Toolkit.h"

namespace {

using namespace PanelsTest;

// Checks where the docked panels and the MDI area end up, by comparing rectangles read from the
// live windows with arithmetic on a frame client area 1000 pixels wide and 700 high. The set-up
// fixes the browser width and the output height, has the frame lay itself out and then measures
// the toolbar and status bar, so expected places can be written in T and H. The drag tests build
// on that layout: they press in the 4-pixel gap beside a panel, move the pointer, check the
// splitter bar and the stored setting, and look at the new panel sizes after the release.
class PanelLayout : public PanelFixture {
 protected:
  // Both sizes are stored before WM_SIZE is sent, because the layout made on that message is the
  // one the tests measure. H is what the two bars leave of the 700 pixels.
  void SetUp() override {
    PanelFixture::SetUp();
    ASSERT_TRUE(PlaceFrame(1000, 700));
    AppSettings.BrowserSplitter = 120;
    AppSettings.OutputSplitter = 100;
    SendMessageA(Frame.Window, WM_SIZE, SIZE_RESTORED, 0);
    T = OuterHeight(Frame.Toolbar);
    S = OuterHeight(Frame.StatusBar);
    H = 700 - T - S;
  }
  int T = 0, S = 0, H = 0;
};

TEST_F(PanelLayout, DockedPanelsAndMdiAreaTakeTheirPlacesInEachDockingCase) {
  // A bar of height zero would let a layout that ignores the bars pass, so both need a real height
  // first.
  ASSERT_GT(T, 0);
  ASSERT_GT(S, 0);
  struct Case {
    int BrowserMode, OutputMode;
    Rect Mdi, Browser, Output;  // Browser / Output checked only when docked
  };
  // With both docked, the MDI width is 1000 - 120 - 4 = 876 and the browser starts at 880; the MDI
  // height is H - 100 - 4 = H - 104. The browser keeps the full height H, while the output panel
  // is only as wide as the MDI area. Hiding a panel gives back its size and its gap.
  const Case cases[] = {
      {Docked, Docked, {0, T, 876, H - 104}, {880, T, 120, H}, {0, T + H - 100, 876, 100}},
      {Docked, Hide, {0, T, 876, H}, {880, T, 120, H}, {}},
      {Hide, Docked, {0, T, 1000, H - 104}, {}, {0, T + H - 100, 1000, 100}},
      {Hide, Hide, {0, T, 1000, H}, {}, {}},
  };
  // Each case starts from the modes the previous one left, so the loop also covers hiding a docked
  // panel and docking a hidden one.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "browser mode " << c.BrowserMode << ", output mode " << c.OutputMode);
    SetPanelMode(BrowserPanel, c.BrowserMode);
    SetPanelMode(OutputPanel, c.OutputMode);
    EXPECT_EQ(RectIn(Frame.MdiClient, Frame.Window), c.Mdi);
    HWND browser = PanelWindow(BrowserPanel);
    HWND output = PanelWindow(OutputPanel);
    EXPECT_EQ(IsWindowVisible(browser) != 0, c.BrowserMode == Docked);
    EXPECT_EQ(IsWindowVisible(output) != 0, c.OutputMode == Docked);
    if (c.BrowserMode == Docked) {
      EXPECT_EQ(GetParent(browser), Frame.Window);
      EXPECT_EQ(RectIn(browser, Frame.Window), c.Browser);
      // The list fills its panel (the panel size callback).
      EXPECT_EQ(ClientSize(browser), (Rect{0, 0, c.Browser.Width, c.Browser.Height}));
      EXPECT_EQ(RectIn(Ui::GadgetHandle(BrowserList), browser), (Rect{0, 0, c.Browser.Width, c.Browser.Height}));
    }
    if (c.OutputMode == Docked) {
      EXPECT_EQ(RectIn(output, Frame.Window), c.Output);
      EXPECT_EQ(RectIn(Ui::GadgetHandle(OutputList), output), (Rect{0, 0, c.Output.Width, c.Output.Height}));
    }
  }
}

// ---- splitter drag with real mouse input ----

// How many pixels of the control's client area the screen shows in the
// frame's background colour, the grey of a part left unpainted.
int PixelsInFrameBackground(HWND control) {
  RECT client;
  GetClientRect(control, &client);
  POINT corner{0, 0};
  ClientToScreen(control, &corner);
  const int width = client.right, height = client.bottom;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height makes the bitmap top-down. At 32 bits a pixel the rows need no padding, so
  // the loop below can read width * height values in one run.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  // The pixels come from the screen and not from a paint request to the control, which would draw
  // the very parts being looked for. Anything lying over the control is counted as well.
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, corner.x, corner.y, SRCCOPY);
  // GDI may batch the copy, so it has to be flushed before the bitmap's memory is read directly.
  GdiFlush();
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  // A COLORREF holds red in its low byte, a 32-bit bitmap pixel holds blue there, so the colour is
  // rebuilt in the bitmap's order. The mask in the loop drops the unused top byte.
  const DWORD grey = (GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face);
  int count = 0;
  const auto* pixels = static_cast<const DWORD*>(bits);
  for (int i = 0; i < width * height; ++i) count += (pixels[i] & 0xFFFFFF) == grey ? 1 : 0;
  // The bitmap must be out of the device context before it can be deleted.
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return count;
}

// Adds real mouse input to the layout fixture. The frame has to be in front, because such input
// goes to whatever window lies under the pointer.
class PanelSplitterDrag : public PanelLayout {
 protected:
  void SetUp() override {
    PanelLayout::SetUp();
    ASSERT_TRUE(ToolkitTest::BringToFront(Frame.Window));
  }
  void TearDown() override {
    // A failed assertion can end a test in the middle of a drag. Letting go of the button and the
    // capture here keeps that drag from running on into the next test.
    if (GetKeyState(VK_LBUTTON) & 0x8000) ToolkitTest::MouseButtonAndWait(MOUSEEVENTF_LEFTUP);
    ReleaseCapture();
    PanelLayout::TearDown();
  }

  // Moves the real pointer to a point of the frame's client area and waits
  // until the frame has handled the move.
  POINT MoveTo(int x, int y) {
    POINT screen{x, y};
    ClientToScreen(Frame.Window, &screen);
    ToolkitTest::SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, screen.x, screen.y);
    POINT at{};
    // Waits for the pointer to arrive before waiting for the input to be handled. The place
    // actually reached is returned in client coordinates, so callers can assert that it is the
    // pixel they asked for.
    ToolkitTest::PumpUntil([&] {
      GetCursorPos(&at);
      return at.x == screen.x && at.y == screen.y;
    });
    EXPECT_TRUE(ToolkitTest::WaitForInputHandled());
    ScreenToClient(Frame.Window, &at);
    return at;
  }
  void Button(DWORD flag) { EXPECT_TRUE(ToolkitTest::MouseButtonAndWait(flag)); }

  static HWND Bar() { return Ui::WindowHandle(SplitterBarWindow); }
};

TEST_F(PanelSplitterDrag, DraggingTheBrowserSplitterToX300GivesWidthWMinus304) {
  const int y = T + H / 2;
  const Rect mdiBefore = RectIn(Frame.MdiClient, Frame.Window);
  // The gap covers x = 876 to 879, and 878 lies inside it.
  ASSERT_EQ(MoveTo(1000 - 120 - 2, y).x, 878);
  Button(MOUSEEVENTF_LEFTDOWN);
  EXPECT_EQ(GetCapture(), Frame.Window);
  EXPECT_TRUE(IsWindowVisible(Bar()));
  // On the press the bar stands at 874, four pixels left of the pointer; once the pointer moves,
  // the distance is two.
  EXPECT_EQ(RectIn(Bar(), Frame.Window).X, 1000 - 120 - 6);
  EXPECT_EQ(RectIn(Bar(), Frame.Window).Y, T);
  EXPECT_EQ(ClientSize(Bar()), (Rect{0, 0, 6, H}));

  ASSERT_EQ(MoveTo(300, y).x, 300);
  // The setting follows the pointer during the drag: 1000 - 300 - 4 = 696. The panels take it over
  // only on release.
  EXPECT_EQ(AppSettings.BrowserSplitter, 1000 - 304);
  EXPECT_EQ(RectIn(Bar(), Frame.Window).X, 298) << "the bar runs two pixels left of the pointer";
  EXPECT_EQ(RectIn(Frame.MdiClient, Frame.Window), mdiBefore) << "only the bar moves during a drag";
  EXPECT_EQ(RectIn(PanelWindow(BrowserPanel), Frame.Window).Width, 120);

  Button(MOUSEEVENTF_LEFTUP);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_FALSE(IsWindowVisible(Bar()));
  EXPECT_EQ(RectIn(PanelWindow(BrowserPanel), Frame.Window), (Rect{304, T, 696, H}));
  EXPECT_EQ(RectIn(Frame.MdiClient, Frame.Window), (Rect{0, T, 300, H - 104}));
  EXPECT_EQ(RectIn(PanelWindow(OutputPanel), Frame.Window), (Rect{0, T + H - 100, 300, 100}));
}

TEST_F(PanelSplitterDrag, WideningTheDockedBrowserRepaintsAllOfItsList) {
  for (int i = 0; i < 60; ++i) Ui::AddGadgetItem(BrowserList, "procedure_number_" + std::to_string(i));
  HWND list = Ui::GadgetHandle(BrowserList);
  const int y = T + H / 2;
  // The list must be fully painted before the drag, so that grey pixels found afterwards can only
  // come from the widening.
  ASSERT_TRUE(RunLoopUntil([&] { return PixelsInFrameBackground(list) == 0; })) << "the list painted before";

  ASSERT_EQ(MoveTo(1000 - 120 - 2, y).x, 878);
  Button(MOUSEEVENTF_LEFTDOWN);
  MoveTo(300, y);
  Button(MOUSEEVENTF_LEFTUP);
  ASSERT_EQ(RectIn(PanelWindow(BrowserPanel), Frame.Window), (Rect{304, T, 696, H}));
  ASSERT_EQ(RectIn(list, PanelWindow(BrowserPanel)), (Rect{0, 0, 696, H}));

  int grey = 0;
  // The lambda keeps the latest count in grey, so a timeout reports how many pixels were still
  // unpainted.
  EXPECT_TRUE(RunLoopUntil([&] { return (grey = PixelsInFrameBackground(list)) == 0; }, 3000))
      << grey << " pixels of the list show the frame's background";
  Ui::ClearGadgetItems(BrowserList);
}

TEST_F(PanelSplitterDrag, DraggingPastEitherLimitKeepsTheLastWidthInside) {
  const int y = T + H / 2;
  struct Case {
    int Inside, Outside;  // pointer x inside the range, then beyond the limit
  };
  // The range is 10 < x < W - 14.
  for (const Case c : {Case{20, 5}, Case{980, 990}}) {
    SCOPED_TRACE(testing::Message() << "inside " << c.Inside << ", outside " << c.Outside);
    // The second round starts where the first ended: 878 at first, then 1000 - 976 - 2 = 22.
    const int splitterX = 1000 - AppSettings.BrowserSplitter - 2;
    ASSERT_EQ(MoveTo(splitterX, y).x, splitterX);
    Button(MOUSEEVENTF_LEFTDOWN);
    ASSERT_EQ(GetCapture(), Frame.Window);
    ASSERT_EQ(MoveTo(c.Inside, y).x, c.Inside);
    // Pointer x 20 gives width 976 and x 980 gives 16. Moving on to 5 or 990 must leave both the
    // setting and the bar alone.
    const int inside = 1000 - c.Inside - 4;
    EXPECT_EQ(AppSettings.BrowserSplitter, inside);
    const int barX = RectIn(Bar(), Frame.Window).X;
    ASSERT_EQ(MoveTo(c.Outside, y).x, c.Outside);
    EXPECT_EQ(AppSettings.BrowserSplitter, inside);
    EXPECT_EQ(RectIn(Bar(), Frame.Window).X, barX) << "the bar stops at the limit";
    Button(MOUSEEVENTF_LEFTUP);
    EXPECT_EQ(RectIn(PanelWindow(BrowserPanel), Frame.Window), (Rect{1000 - inside, T, inside, H}));
  }
}

TEST_F(PanelSplitterDrag, OutputSplitterBarSpansTheMdiWidthOrTheWholeWidth) {
  struct Case {
    int BrowserMode, BarWidth;
  };
  // With the browser docked the bar is 878 wide, two pixels more than the MDI area; with it hidden
  // the bar spans the frame.
  for (const Case c : {Case{Docked, 1000 - 120 - 2}, Case{Hide, 1000}}) {
    SCOPED_TRACE(testing::Message() << "browser mode " << c.BrowserMode);
    SetPanelMode(BrowserPanel, c.BrowserMode);
    const int splitterY = T + H - 100 - 2;
    ASSERT_EQ(MoveTo(100, splitterY).y, splitterY);
    Button(MOUSEEVENTF_LEFTDOWN);
    ASSERT_EQ(GetCapture(), Frame.Window);
    EXPECT_EQ(ClientSize(Bar()), (Rect{0, 0, c.BarWidth, 6}));
    EXPECT_EQ(RectIn(Bar(), Frame.Window).Y, T + H - 100 - 6);
    ASSERT_EQ(MoveTo(100, T + H - 200).y, T + H - 200);
    Button(MOUSEEVENTF_LEFTUP);
    // The pointer is 200 above the bottom of the area, and the 4-pixel gap comes off: 200 - 4 =
    // 196.
    EXPECT_EQ(AppSettings.OutputSplitter, 196);
    EXPECT_EQ(RectIn(PanelWindow(OutputPanel), Frame.Window).Height, 196);
    // The next case computes its starting point from a height of 100, so the setting is put back
    // and laid out again.
    AppSettings.OutputSplitter = 100;
    SendMessageA(Frame.Window, WM_SIZE, SIZE_RESTORED, 0);
  }
}

}  // namespace
