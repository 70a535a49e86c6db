// A long pass keeps the program from looking hung: the status bar shows how
// far the pass has got and the windows are repainted meanwhile; afterwards the
// status bar shows what it showed before. (The half second a pass runs before
// its progress shows is shortened here, so that a small file is enough.)
#include <gtest/gtest.h>
#include <windows.h>
// after windows.h, which it builds on
#include <commctrl.h>

#include <string>
#include <vector>

#include "core/Frame.h"
#include "documents/PassProgress.h"
#include "documents_test_support.h"

namespace {

using namespace DocumentsTest;

// What the status bar was told, and how often the toolbar, which has to be
// drawn again, was painted while the status bar showed a pass's progress.
struct Watching {
  WNDPROC StatusBar = nullptr;
  WNDPROC Toolbar = nullptr;
  std::vector<std::string> Texts;
  int Paints = 0;
};
Watching Watch;

LRESULT CALLBACK WatchStatusBar(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == SB_SETTEXTA && lParam) Watch.Texts.push_back(reinterpret_cast<const char*>(lParam));
  return CallWindowProcA(Watch.StatusBar, window, message, wParam, lParam);
}

LRESULT CALLBACK WatchToolbar(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT && !Watch.Texts.empty() && Watch.Texts.back().ends_with('%')) ++Watch.Paints;
  return CallWindowProcA(Watch.Toolbar, window, message, wParam, lParam);
}

// The toolbar needs drawing again, as after another window covered it.
void Uncover() {
  Watch.Texts.clear();
  Watch.Paints = 0;
  InvalidateRect(Frame.Toolbar, nullptr, TRUE);
}

class DocumentsPassProgress : public testing::Test {
 protected:
  void SetUp() override {
    EnsureStarted();
    folder = MakeScratchFolder();
    PassProgress::QuietMilliseconds = 0;
    Watch = Watching{};
    Watch.StatusBar = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(Frame.StatusBar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WatchStatusBar)));
    Watch.Toolbar = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(Frame.Toolbar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WatchToolbar)));
  }
  void TearDown() override {
    SetWindowLongPtrA(Frame.StatusBar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Watch.StatusBar));
    SetWindowLongPtrA(Frame.Toolbar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Watch.Toolbar));
    PassProgress::QuietMilliseconds = 500;
    while (SourceDocument* document = DocumentList::Current()) {
      SendMessageA(document->Editor, EM_SETMODIFY, FALSE, 0);
      CloseDocument(document);
    }
    PumpMessages();
    RemoveFolder(folder);
  }

  // The texts shown since the last look that name a percentage under `label`.
  static std::vector<std::string> ProgressTexts(const std::string& label) {
    std::vector<std::string> found;
    for (const std::string& text : Watch.Texts)
      if (text.find(label) != std::string::npos && text.back() == '%') found.push_back(text);
    return found;
  }

  std::string folder;
};

TEST_F(DocumentsPassProgress, OpenAndRefreshShowHowFarTheyHaveGotAndPutTheStatusBack) {
  std::string source;
  for (int i = 0; source.size() < 60 * 1024; ++i)
    source += "\tint v" + std::to_string(i) + " = 0; /* c */ if (v) return;\r\n";
  ASSERT_TRUE(WriteBytes(folder + "long.c", source));

  PumpMessages();
  Uncover();
  OpenDocument(folder + "long.c");
  SourceDocument* document = DocumentList::Current();
  ASSERT_NE(document, nullptr);
  const std::vector<std::string> loading = ProgressTexts("Loading");
  ASSERT_FALSE(loading.empty());
  EXPECT_GT(Watch.Paints, 0);
  EXPECT_EQ(StatusText(), "\tLine: 0   Column: 0");

  // A large paste gives the pass over the control many messages to send.
  SendMessageA(document->Editor, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(source.c_str()));
  PumpMessages();
  const std::string shown = StatusText();
  Uncover();
  WholeDocumentPass(false);
  const std::vector<std::string> colouring = ProgressTexts("Colouring");
  ASSERT_FALSE(colouring.empty());
  EXPECT_GT(Watch.Paints, 0);
  EXPECT_EQ(StatusText(), shown);
}

}  // namespace
