// The editor window beyond the keys: the close box of an inactive editor,
// the context menu under the right button, and the panel container windows
// the same window procedure serves.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "WinTestHarness.h"
#include "editor_test_support.h"
#include "panels/Panels.h"

namespace {

using namespace EditorTest;

class EditorWindow : public EditorFixture {};

// Asks the MDI client for its active child window; the result is null when no child is open.
HWND ActiveChild() {
  return reinterpret_cast<HWND>(SendMessageA(Frame.MdiClient, WM_MDIGETACTIVE, 0, 0));
}

TEST_F(EditorWindow, CloseBoxOfAnInactiveEditorActivatesItAndAsksBeforeClosing) {
  SourceDocument* first = Open("first.c", "int a;");
  SendMessageA(first->Editor, EM_SETMODIFY, TRUE, 0);
  SourceDocument* second = Open("second.c", "int b;");
  ASSERT_EQ(ActiveChild(), second->ChildWindow);

  auto answerer = DocumentsTest::AnswerDialogs({{IDNO, ""}});
  // Posted rather than sent, so the close and its modal question run inside the message pump
  // below. The answerer has to be in place before that.
  PostMessageA(first->ChildWindow, WM_CLOSE, 0, 0);
  ToolkitTest::PumpUntil([] { return DocumentList::Count() == 1; }, 10000);
  const auto seen = DocumentsTest::Finish(answerer);

  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].Text, "Do you want to save the changes in 'first.c' ?");
  ASSERT_EQ(DocumentList::Count(), 1);
  EXPECT_EQ(DocumentList::Current(), second);
}

// Waits until thread `uiThread` tracks a visible popup menu and picks the
// menu's `index`th item with the keys.
void ChooseMenuItem(DWORD uiThread, std::atomic<bool>& shown, int index) {
  const ULONGLONG end = GetTickCount64() + 10000;
  while (GetTickCount64() < end) {
    // "#32768" is the system's window class for popup menus in every process, so the thread's menu
    // mode is checked as well as the window.
    HWND menu = FindWindowA("#32768", nullptr);
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    if (menu && IsWindowVisible(menu) && GetGUIThreadInfo(uiThread, &info) &&
        (info.flags & GUI_INMENUMODE)) {
      shown = true;
      break;
    }
    Sleep(20);
  }
  // Without a menu the keys would go to whatever has the focus. `shown` stays false and the test
  // reports it.
  if (!shown) return;
  // A menu opened by the mouse starts with no item selected, so the first Down selects item 0;
  // index 2 takes three presses.
  for (int i = 0; i <= index; ++i) ToolkitTest::PressKey(VK_DOWN);
  ToolkitTest::PressKey(VK_RETURN);
}

TEST_F(EditorWindow, RightClickOpensTheContextMenuWhosePastePastesPlainText) {
  SourceDocument* document = Open("menu.c", "");
  ASSERT_TRUE(DocumentsTest::PutOnClipboard("int pasted;"));

  const WinTest::ExpectDialogs menuChosenHere;
  std::atomic<bool> shown{false};
  // The popup menu runs its own message loop and holds the test's thread until an item is chosen,
  // so the keys must come from a second thread.
  std::thread chooser(ChooseMenuItem, GetCurrentThreadId(), std::ref(shown), 2);  // Cut, Copy, Paste
  RECT client;
  GetClientRect(document->Editor, &client);
  POINT point{client.right / 2, client.bottom / 2};
  ClientToScreen(document->Editor, &point);
  ToolkitTest::SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, point.x, point.y);
  ToolkitTest::SendMouse(MOUSEEVENTF_RIGHTDOWN);
  ToolkitTest::SendMouse(MOUSEEVENTF_RIGHTUP);
  const bool pasted = ToolkitTest::PumpUntil([&] { return Text() == "int pasted;"; }, 10000);
  // The thread holds a reference to `shown`, so it must end before that variable is read and goes
  // out of scope.
  chooser.join();

  EXPECT_TRUE(shown);
  EXPECT_TRUE(pasted) << Text();
  EXPECT_EQ(Colours(0, 4), "kkk.");
}

TEST_F(EditorWindow, PanelContainerClosesIntoHiddenPanelAndSizesItsPanel) {
  SetPanelMode(BrowserPanel, MdiWindow);
  HWND container = Panels[BrowserPanel].Container;
  ASSERT_NE(container, nullptr);
  ASSERT_EQ(PanelOfContainer(container), BrowserPanel);

  // 300 by 250 is the outer size, borders included, so the panel is compared with the container's
  // client area.
  SetWindowPos(container, nullptr, 0, 0, 300, 250, SWP_NOMOVE | SWP_NOZORDER);
  RECT client;
  GetClientRect(container, &client);
  RECT panel;
  GetClientRect(PanelWindow(BrowserPanel), &panel);
  EXPECT_EQ(panel.right, client.right);
  EXPECT_EQ(panel.bottom, client.bottom);

  // The close box changes the panel's mode to Hide.
  EXPECT_EQ(SendMessageA(container, WM_CLOSE, 0, 0), 0);
  EXPECT_EQ(Panels[BrowserPanel].Mode, Hide);
}

}  // namespace
