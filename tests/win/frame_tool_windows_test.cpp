// Topmost tool windows stay above the frame: the Find/Replace dialog after
// Find Next and after a click into the editor, and a panel in ToolWindow mode
// after a click into the editor. Both the window system's stacking and what
// the screen shows are checked: under Wine the two can disagree, the frame's
// X window drawn over a dialog that GetWindow still lists first.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "search_test_support.h"

namespace {

using namespace SearchTest;

// The pixels of a rectangle of `source`, as 0x00RRGGBB values.
std::vector<DWORD> Pixels(HDC source, int x, int y, int width, int height) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HDC memory = CreateCompatibleDC(source);
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, source, x, y, SRCCOPY);
  GdiFlush();
  std::vector<DWORD> pixels(static_cast<size_t>(width) * height);
  const auto* from = static_cast<const DWORD*>(bits);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = from[i] & 0xFFFFFF;
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  return pixels;
}

// Where `window` and the frame overlap, in screen coordinates.
RECT OverlapWithFrame(HWND window) {
  RECT a, b, both = {};
  GetWindowRect(window, &a);
  GetWindowRect(Frame.Window, &b);
  IntersectRect(&both, &a, &b);
  return both;
}

// The share of the overlap that the screen shows as `window` draws it itself:
// 1 when the window is in front of the frame there.
double ShownOverTheFrame(HWND window) {
  const RECT overlap = OverlapWithFrame(window);
  const int width = overlap.right - overlap.left, height = overlap.bottom - overlap.top;
  if (width <= 0 || height <= 0) return 0;
  RECT outer;
  GetWindowRect(window, &outer);
  HDC screen = GetDC(nullptr);
  const std::vector<DWORD> shown = Pixels(screen, overlap.left, overlap.top, width, height);
  ReleaseDC(nullptr, screen);
  HDC own = GetWindowDC(window);
  const std::vector<DWORD> drawn = Pixels(own, overlap.left - outer.left, overlap.top - outer.top, width, height);
  ReleaseDC(window, own);
  size_t same = 0;
  for (size_t i = 0; i < shown.size(); ++i) same += shown[i] == drawn[i] ? 1 : 0;
  return static_cast<double>(same) / static_cast<double>(shown.size());
}

// True when `upper` comes before `lower` in the stacking of the top-level windows.
bool StackedAbove(HWND upper, HWND lower) {
  for (HWND window = GetTopWindow(nullptr); window; window = GetNextWindow(window, GW_HWNDNEXT)) {
    if (window == upper) return true;
    if (window == lower) return false;
  }
  return false;
}

class ToolWindowsAboveTheFrame : public SearchFixture {
 protected:
  void TearDown() override {
    SetPanelMode(OutputPanel, Docked);
    SearchFixture::TearDown();
  }

  // The window is above the frame by the window system's account and on the
  // screen, where the two overlap.
  void ExpectAboveTheFrame(HWND window, const char* after) {
    SCOPED_TRACE(after);
    const RECT overlap = OverlapWithFrame(window);
    ASSERT_FALSE(IsRectEmpty(&overlap)) << "the window must overlap the frame";
    EXPECT_TRUE(StackedAbove(window, Frame.Window));
    const POINT middle = {(overlap.left + overlap.right) / 2, (overlap.top + overlap.bottom) / 2};
    EXPECT_EQ(GetAncestor(WindowFromPoint(middle), GA_ROOT), window);
    // The screen follows the calls that changed it a little later, and the
    // window system may restack windows a while after the focus moved: the
    // window must be seen in front and then stay there on every pass of the
    // event loop for a second.
    double shown = 0;
    EXPECT_TRUE(PanelsTest::RunLoopUntil([&] { return (shown = ShownOverTheFrame(window)) > 0.98; }, 3000))
        << "the screen shows only " << shown << " of the window where it overlaps the frame";
    const ULONGLONG until = GetTickCount64() + 1000;
    PanelsTest::RunLoopUntil(
        [&] { return (shown = ShownOverTheFrame(window)) <= 0.98 || GetTickCount64() > until; }, 2000);
    EXPECT_GT(shown, 0.98) << "the window went behind the frame again";
  }

  // A click into the editor, away from `window`.
  void ClickIntoTheEditor(HWND window) {
    POINT point = {5, 5};
    ClientToScreen(editor, &point);
    RECT covered;
    GetWindowRect(window, &covered);
    ASSERT_FALSE(PtInRect(&covered, point)) << "the click must reach the editor";
    const SHORT before = GetKeyState(VK_LBUTTON);
    ToolkitTest::ClickAt(editor, 5, 5);
    ASSERT_TRUE(RouteUntilReleased(VK_LBUTTON, before));
    ASSERT_TRUE(PanelsTest::RunLoopUntil([&] { return GetFocus() == editor; }));
  }
};

TEST_F(ToolWindowsAboveTheFrame, FindDialogAfterFindNextAndAfterAClickIntoTheEditor) {
  std::string text;
  for (int line = 0; line < 60; ++line) text += "int needle" + std::to_string(line) + ";\r\n";
  Open("find.c", text);
  HWND dialog = OpenDialogWithCtrlF();
  ASSERT_NE(dialog, nullptr);
  ExpectAboveTheFrame(dialog, "opened");

  EditorTest::Type("needle");
  ASSERT_TRUE(Press(VK_RETURN));
  ASSERT_TRUE(PanelsTest::RunLoopUntil([&] { return GetFocus() == editor; })) << "Find Next focuses the editor";
  EXPECT_TRUE(SelectionIs(4, 10));
  ExpectAboveTheFrame(dialog, "Find Next");

  ClickIntoTheEditor(dialog);
  ExpectAboveTheFrame(dialog, "a click into the editor");
}

TEST_F(ToolWindowsAboveTheFrame, CompilerOutputToolWindowAfterAClickIntoTheEditor) {
  Open("panel.c", "int a;\r\n");
  SetPanelMode(OutputPanel, ToolWindow);
  HWND panel = PanelWindow(OutputPanel);
  ASSERT_TRUE(IsWindowVisible(panel));
  ExpectAboveTheFrame(panel, "placed");

  ClickIntoTheEditor(panel);
  ExpectAboveTheFrame(panel, "a click into the editor");
}

}  // namespace
