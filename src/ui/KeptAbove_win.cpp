// Topmost tool windows kept above the program's other windows (see
// KeepAbove in Toolkit.h for why the window system needs the help).
#include <algorithm>
#include <vector>

#include "ui/Toolkit.h"
#include "ui/WindowTable.h"

namespace Ui {
namespace {

HHOOK FocusHook = nullptr;

bool IsKept(HWND window) {
  const int id = Table::IdOf(window);
  const Table::WindowRecord* record = id >= 0 ? Table::OpenWindowRecord(id) : nullptr;
  return record && record->KeptAbove;
}

// A toolkit window that is not kept above took the focus: the X11 driver has
// just raised it over the kept ones.
bool FocusMovedBelowKeptWindows(HWND focused) {
  HWND root = GetAncestor(focused, GA_ROOT);
  return root && Table::IdOf(root) >= 0 && !IsKept(root);
}

// Runs after each message a window of this thread was sent. WM_SETFOCUS comes
// after the driver has given the window the input focus.
LRESULT CALLBACK AfterSentMessage(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) {
    const auto* sent = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (sent->message == WM_SETFOCUS && FocusMovedBelowKeptWindows(sent->hwnd)) RaiseKeptWindows();
  }
  return CallNextHookEx(FocusHook, code, wParam, lParam);
}

// The kept windows that are shown, lowest first in the present stacking.
std::vector<HWND> KeptWindowsBottomUp() {
  std::vector<HWND> kept;
  for (int id = 0; id < WindowIdLimit; ++id) {
    const Table::WindowRecord* record = Table::OpenWindowRecord(id);
    if (record && record->KeptAbove && IsWindowVisible(record->Handle)) kept.push_back(record->Handle);
  }
  if (kept.size() < 2) return kept;
  std::vector<HWND> ordered;
  for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT)) {
    if (std::find(kept.begin(), kept.end(), window) != kept.end()) ordered.push_back(window);
  }
  std::reverse(ordered.begin(), ordered.end());
  return ordered;
}

}  // namespace

void KeepAbove(int id, bool kept) {
  Table::WindowRecord* record = Table::OpenWindowRecord(id);
  if (!record) return;
  record->KeptAbove = kept;
  if (kept && !FocusHook)
    FocusHook = SetWindowsHookExA(WH_CALLWNDPROCRET, AfterSentMessage, nullptr, GetCurrentThreadId());
}

void RaiseKeptWindows() {
  constexpr UINT Flags = SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE;
  for (HWND window : KeptWindowsBottomUp()) {
    // HWND_TOPMOST alone is dropped as "no change" for a window that is first
    // in Wine's stacking already, and so never reaches the X window: leaving
    // the topmost band and entering it again restacks it for real.
    SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, Flags);
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, Flags);
  }
}

}  // namespace Ui
