// Helpers of the search tests: a document open with the keyboard focus in its
// editor, SearchSettings empty at the start and put back at the end, and real
// keys and clicks whose events the program's event loop routes to the dialogs
// (PanelsTest::RunLoopUntil), as it does in the running program.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "ToolkitTestSupport.h"
#include "editor_test_support.h"
#include "panels_test_support.h"
#include "search/Search.h"
#include "search/SearchSettings.h"

namespace SearchTest {

// Runs event-loop passes until this thread has handled the release of `key`
// (its toggle bit differs from `before` and it is up) and of the modifiers.
inline bool RouteUntilReleased(int key, SHORT before, int modifiers = 0) {
  return PanelsTest::RunLoopUntil(
      [&] {
        const SHORT now = GetKeyState(key);
        if ((now & 1) == (before & 1) || (now & 0x8000)) return false;
        for (const auto& modifier : ToolkitTest::ModifierKeys) {
          if ((modifiers & modifier[0]) && (GetKeyState(modifier[1]) & 0x8000)) return false;
        }
        return true;
      },
      5000);
}

// A real key press into the foreground window; what it causes is routed.
inline bool Press(WORD key, int modifiers = 0) {
  const SHORT before = GetKeyState(key);
  ToolkitTest::PressKey(key, modifiers);
  return RouteUntilReleased(key, before, modifiers);
}

// A real click in the middle of a control; what it causes is routed.
inline bool Click(HWND control) {
  const SHORT before = GetKeyState(VK_LBUTTON);
  ToolkitTest::ClickControl(control);
  return RouteUntilReleased(VK_LBUTTON, before);
}

inline HWND Dialog() { return Ui::WindowHandle(FindReplaceWindow); }
inline HWND Gadget(int gadget) { return Ui::GadgetHandle(gadget); }

class SearchFixture : public EditorTest::EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    savedSettings = SearchSettings;
    SearchSettings = {};
  }
  void TearDown() override {
    Ui::CloseWindow(FindReplaceWindow);
    Ui::CloseWindow(GotoWindow);
    SearchSettings = savedSettings;
    EditorFixture::TearDown();
  }

  void Caret(int position) { EditorTest::SetSelection(editor, position, position); }
  void Select(int start, int end) { EditorTest::SetSelection(editor, start, end); }
  bool SelectionIs(int start, int end) const {
    const CHARRANGE now = Selection();
    return now.cpMin == start && now.cpMax == end;
  }
  int FirstVisibleLine() const { return static_cast<int>(SendMessageA(editor, EM_GETFIRSTVISIBLELINE, 0, 0)); }

  // Ctrl+F in the editor, then the dialog in front with its search field
  // focused.
  HWND OpenDialogWithCtrlF() {
    FocusEditor();
    EXPECT_TRUE(Press('F', ShortcutControl));
    EXPECT_TRUE(PanelsTest::RunLoopUntil([] {
      return Dialog() && GetForegroundWindow() == Dialog() && GetFocus() == Gadget(SearchForField);
    })) << "the dialog in front with the search field focused";
    return Dialog();
  }

  // The dialog in front again (a search gives the editor the focus).
  void DialogToFront() { ASSERT_TRUE(ToolkitTest::BringToFront(Dialog())); }

  // Types into a field of the dialog, replacing its text.
  void TypeInto(int gadget, const std::string& text) {
    DialogToFront();
    SetFocus(Gadget(gadget));
    SendMessageA(Gadget(gadget), EM_SETSEL, 0, -1);
    EditorTest::Type(text);
    EXPECT_EQ(Ui::GetGadgetText(gadget), text);
  }

  // Ticks or clears a check box of the dialog with real clicks.
  void Tick(int box, bool ticked) {
    if (Ui::GetGadgetState(box) == (ticked ? 1 : 0)) return;
    DialogToFront();
    EXPECT_TRUE(Click(Gadget(box)));
    EXPECT_EQ(Ui::GetGadgetState(box), ticked ? 1 : 0) << "box " << box;
  }

  // A click on one of the dialog's buttons.
  void Push(int button) {
    DialogToFront();
    EXPECT_TRUE(Click(Gadget(button))) << "button " << button;
  }

  // Runs `action`, which must end in "No more matches found!".
  void ExpectNoMoreMatches(const std::function<void()>& action) {
    auto answerer = DocumentsTest::AnswerDialogs({{IDOK, ""}});
    action();
    const std::vector<DocumentsTest::SeenDialog> seen = DocumentsTest::Finish(answerer);
    ASSERT_EQ(seen.size(), 1u) << "one message";
    EXPECT_EQ(seen[0].Title, "Zelvora - Search/Replace");
    EXPECT_EQ(seen[0].Text, "No more matches found!");
  }

  // F3 in the editor.
  void PressF3() {
    FocusEditor();
    EXPECT_TRUE(Press(VK_F3));
  }

  SearchSettingsRecord savedSettings;
};

}  // namespace SearchTest
