// Finding, reading and dismissing the message boxes, file dialogs and popup
// menus of one process, for the watchdogs of the Win32 and end-to-end test
// layers. Works from any thread and across processes: window texts are read
// with WM_GETTEXT, which Wine copies between processes.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace ProgramDialogs {

inline std::string ClassOf(HWND window) {
  char name[32] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

inline bool IsDialog(HWND window) { return ClassOf(window) == "#32770"; }
inline bool IsPopupMenu(HWND window) { return ClassOf(window) == "#32768"; }

struct PopupSearch {
  DWORD Process = 0;
  std::vector<HWND> Found;
};

inline BOOL CALLBACK CollectPopup(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<PopupSearch*>(data);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process == search->Process && IsWindowVisible(window) && (IsDialog(window) || IsPopupMenu(window)))
    search->Found.push_back(window);
  return TRUE;
}

// The visible top-level dialogs and popup menus of process `processId`.
inline std::vector<HWND> VisiblePopups(DWORD processId) {
  PopupSearch search;
  search.Process = processId;
  EnumWindows(CollectPopup, reinterpret_cast<LPARAM>(&search));
  return search.Found;
}

inline std::string TextOf(HWND window) {
  char text[2048] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

inline BOOL CALLBACK CollectStaticText(HWND child, LPARAM data) {
  if (ClassOf(child) != "Static") return TRUE;
  const std::string text = TextOf(child);
  if (!text.empty()) {
    auto* all = reinterpret_cast<std::string*>(data);
    if (!all->empty()) *all += "|";
    *all += text;
  }
  return TRUE;
}

// The static texts of a dialog joined by "|": a message box's message, or the
// labels of a file dialog.
inline std::string StaticTexts(HWND dialog) {
  std::string collected;
  EnumChildWindows(dialog, CollectStaticText, reinterpret_cast<LPARAM>(&collected));
  return collected;
}

// "title": text, for a failure message.
inline std::string Describe(HWND window) {
  if (IsPopupMenu(window)) return "a popup menu";
  return "\"" + TextOf(window) + "\": " + StaticTexts(window);
}

// Closes a dialog the way a cautious user would: Cancel, else No, else OK; a
// popup menu with Escape.
inline void Dismiss(HWND window) {
  if (IsPopupMenu(window)) {
    PostMessageA(window, WM_KEYDOWN, VK_ESCAPE, 0);
    return;
  }
  for (int button : {IDCANCEL, IDNO, IDOK}) {
    HWND control = GetDlgItem(window, button);
    if (control && IsWindowVisible(control)) {
      PostMessageA(window, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(control));
      return;
    }
  }
  PostMessageA(window, WM_CLOSE, 0, 0);
}

}  // namespace ProgramDialogs
