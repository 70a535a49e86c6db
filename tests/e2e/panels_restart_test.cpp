// The panels of the real program across a restart: the first start docks
// both; the Procedure Browser put into an MDI window, moved, switched away and
// back comes back where it was moved to, also in the next run.
#include <gtest/gtest.h>

#include <string>

#include "E2eHarness.h"

namespace {

constexpr int BrowserDockedCommand = 25;
constexpr int BrowserMdiWindowCommand = 26;

struct Rect {
  int X = 0, Y = 0, Width = 0, Height = 0;
  bool operator==(const Rect&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << "(" << r.X << ", " << r.Y << ") " << r.Width << " x " << r.Height;
}

Rect RectIn(HWND window, HWND reference) {
  RECT r;
  GetWindowRect(window, &r);
  MapWindowPoints(nullptr, reference, reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

std::string SettingsValue(const std::string& file, const std::string& key) {
  const std::string prefix = "\r\n" + key + " = ";
  size_t at = file.find(prefix);
  if (at == std::string::npos) return "<missing>";
  at += prefix.size();
  return file.substr(at, file.find("\r\n", at) - at);
}

class PanelRestart : public ::testing::Test {
 protected:

  static HWND MdiClient(HWND frame) { return FindWindowExA(frame, nullptr, "MDIClient", nullptr); }
  // The Procedure Browser's container in the MDI area, or nullptr.
  static HWND Container(HWND frame) {
    HWND mdi = MdiClient(frame);
    return mdi ? FindWindowExA(mdi, nullptr, nullptr, "Procedure Browser") : nullptr;
  }
  // True once the container exists and shows the panel inside it.
  static bool ContainerReady(HWND frame) {
    HWND container = Container(frame);
    HWND panel = container ? FindWindowExA(container, nullptr, nullptr, "Procedure Browser") : nullptr;
    return panel && IsWindowVisible(container) && IsWindowVisible(panel);
  }
  static void PostCommand(HWND frame, int command) {
    PostMessageA(frame, WM_COMMAND, MAKEWPARAM(command, 0), 0);
  }

  E2e::ProgramFolder folder;
};

TEST_F(PanelRestart, FirstStartDocksBothPanelsAndMovedMdiWindowSurvivesModeChangeAndRestart) {
  E2e::RunningProgram program = E2e::Start(folder);
  ASSERT_NE(program.Frame, nullptr);
  HWND frame = program.Frame;

  // First start: both docked, 120 wide on the right and 100 high at the bottom.
  HWND browser = FindWindowExA(frame, nullptr, nullptr, "Procedure Browser");
  HWND output = FindWindowExA(frame, nullptr, nullptr, "Compiler Output");
  ASSERT_NE(browser, nullptr);
  ASSERT_NE(output, nullptr);
  EXPECT_TRUE(IsWindowVisible(browser));
  EXPECT_TRUE(IsWindowVisible(output));
  RECT client;
  GetClientRect(frame, &client);
  const Rect browserRect = RectIn(browser, frame);
  EXPECT_EQ(browserRect.Width, 120);
  EXPECT_EQ(browserRect.X, client.right - 120);
  EXPECT_EQ(RectIn(output, frame).Height, 100);
  EXPECT_EQ(Container(frame), nullptr);

  // MDI Window opens at its default place.
  PostCommand(frame, BrowserMdiWindowCommand);
  ASSERT_TRUE(E2e::WaitUntil([&] { return ContainerReady(frame); }));
  HWND container = Container(frame);
  EXPECT_EQ(RectIn(container, MdiClient(frame)), (Rect{50, 50, 300, 400}));
  EXPECT_EQ(GetParent(browser), container);

  // The user moves and sizes it.
  const Rect moved{140, 100, 280, 350};
  SetWindowPos(container, nullptr, moved.X, moved.Y, moved.Width, moved.Height, SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_TRUE(E2e::WaitUntil([&] { return RectIn(container, MdiClient(frame)) == moved; }));

  // Docked and back: the container comes back where it was moved to.
  PostCommand(frame, BrowserDockedCommand);
  ASSERT_TRUE(E2e::WaitUntil([&] { return Container(frame) == nullptr && GetParent(browser) == frame; }));
  PostCommand(frame, BrowserMdiWindowCommand);
  ASSERT_TRUE(E2e::WaitUntil([&] { return ContainerReady(frame); }));
  EXPECT_EQ(RectIn(Container(frame), MdiClient(frame)), moved);

  ASSERT_EQ(E2e::Close(program), 0);
  const std::string prefs = E2e::ReadFileBytes(folder.Path + "Zelvora.prefs");
  EXPECT_EQ(SettingsValue(prefs, "BrowserState"), "2");
  EXPECT_EQ(SettingsValue(prefs, "BrowserMDIX"), "140");
  EXPECT_EQ(SettingsValue(prefs, "BrowserMDIY"), "100");
  EXPECT_EQ(SettingsValue(prefs, "BrowserMDIWidth"), "280");
  EXPECT_EQ(SettingsValue(prefs, "BrowserMDIHeight"), "350");
  EXPECT_EQ(SettingsValue(prefs, "OutputState"), "1");

  // The next run opens it there at once.
  E2e::RunningProgram again = E2e::Start(folder);
  ASSERT_NE(again.Frame, nullptr);
  ASSERT_TRUE(E2e::WaitUntil([&] { return ContainerReady(again.Frame); }));
  EXPECT_EQ(RectIn(Container(again.Frame), MdiClient(again.Frame)), moved);
  EXPECT_TRUE(IsWindowVisible(Container(again.Frame)));
  EXPECT_EQ(E2e::Close(again), 0);
}

TEST_F(PanelRestart, StoredModeOutsideTheRangeStartsHiddenAndIsWrittenAsHide) {
  std::string prefs = E2e::ReadFileBytes(E2e::FixturePath("settings/default-1024x768.prefs"));
  ASSERT_FALSE(prefs.empty());
  const std::string from = "\r\nBrowserState = 1\r\n";
  ASSERT_NE(prefs.find(from), std::string::npos);
  prefs.replace(prefs.find(from), from.size(), "\r\nBrowserState = 7\r\n");
  ASSERT_TRUE(E2e::WriteFileBytes(folder.Path + "Zelvora.prefs", prefs));

  E2e::RunningProgram program = E2e::Start(folder);
  ASSERT_NE(program.Frame, nullptr);
  HWND browser = E2e::FindProgramWindow(program, "Procedure Browser");
  ASSERT_NE(browser, nullptr) << "the panel window exists as a hidden top-level window";
  EXPECT_FALSE(IsWindowVisible(browser));
  EXPECT_EQ(FindWindowExA(program.Frame, nullptr, nullptr, "Procedure Browser"), nullptr);
  ASSERT_EQ(E2e::Close(program), 0);
  EXPECT_EQ(SettingsValue(E2e::ReadFileBytes(folder.Path + "Zelvora.prefs"), "BrowserState"), "3");
}

}  // namespace
