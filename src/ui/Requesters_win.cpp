// Message, file and folder requesters. Each is owned by the program's
// foreground window, so it stays above the window the user is working in.
#include <windows.h>
// after windows.h, which they build on
#include <commdlg.h>
#include <objbase.h>
#include <shlobj.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "ui/RequesterText.h"
#include "ui/Toolkit.h"

namespace Ui {
namespace {

// Room for long paths; results longer than this count as cancelled.
constexpr size_t PathBufferSize = MAX_PATH * 4;

FileRequest RunFileDialog(bool save, const char* title, const std::string& initialPath,
                          const char* pattern, int filterIndex, DWORD flags) {
  const std::string filters = RequesterText::FilterList(pattern ? pattern : "");
  const RequesterText::SplitPath start = RequesterText::SplitInitialPath(initialPath);

  std::vector<char> file(PathBufferSize, '\0');
  const size_t presetLength = std::min(start.FileName.size(), file.size() - 1);
  std::memcpy(file.data(), start.FileName.data(), presetLength);

  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = ProgramForegroundWindow();
  dialog.lpstrFilter = pattern && *pattern ? filters.data() : nullptr;
  dialog.nFilterIndex = filterIndex < 0 ? 1 : static_cast<DWORD>(filterIndex) + 1;  // 1-based
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrInitialDir = start.Folder.empty() ? nullptr : start.Folder.c_str();
  dialog.lpstrTitle = title;
  dialog.Flags = flags;

  const BOOL chosen = save ? GetSaveFileNameA(&dialog) : GetOpenFileNameA(&dialog);
  if (!chosen) return FileRequest{};
  FileRequest result;
  result.Path.assign(file.data(), strnlen(file.data(), file.size()));
  result.FilterIndex = static_cast<int>(dialog.nFilterIndex) - 1;
  return result;
}

// Functions taken from a DLL at run time; the detour through a plain function
// pointer type keeps the conversion free of cast warnings.
template <typename Function>
Function DllFunction(HMODULE module, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

using BrowseForFolderFunction = PIDLIST_ABSOLUTE(WINAPI*)(LPBROWSEINFOA);
using PathFromIdListFunction = BOOL(WINAPI*)(PCIDLIST_ABSOLUTE, LPSTR);

// Selects the initial folder once the browser is ready for it.
int CALLBACK BrowseCallback(HWND browser, UINT message, LPARAM, LPARAM data) {
  const auto* selection = reinterpret_cast<const std::string*>(data);
  if (message == BFFM_INITIALIZED && !selection->empty())
    SendMessageA(browser, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(selection->c_str()));
  return 0;
}

}  // namespace

HWND ProgramForegroundWindow() {
  HWND foreground = GetForegroundWindow();
  if (!foreground) return nullptr;
  DWORD process = 0;
  GetWindowThreadProcessId(foreground, &process);
  return process == GetCurrentProcessId() ? foreground : nullptr;
}

int MessageRequester(const char* title, const std::string& text, UINT flags) {
  return MessageBoxA(ProgramForegroundWindow(), text.c_str(), title ? title : "", flags);
}

FileRequest OpenFileRequester(const char* title, const std::string& initialPath,
                              const char* pattern, int filterIndex, bool fileMustExist) {
  DWORD flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  if (fileMustExist) flags |= OFN_FILEMUSTEXIST;
  return RunFileDialog(false, title, initialPath, pattern, filterIndex, flags);
}

FileRequest SaveFileRequester(const char* title, const std::string& initialPath,
                              const char* pattern, int filterIndex) {
  // No OFN_OVERWRITEPROMPT: the program asks its own overwrite question.
  return RunFileDialog(true, title, initialPath, pattern, filterIndex,
                       OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR);
}

std::string PathRequester(const char* title, const std::string& initialPath) {
  HMODULE shell = LoadLibraryA("SHELL32.DLL");
  if (!shell) return {};
  const auto browse = DllFunction<BrowseForFolderFunction>(shell, "SHBrowseForFolderA");
  const auto pathFromIdList = DllFunction<PathFromIdListFunction>(shell, "SHGetPathFromIDListA");

  std::string result;
  if (browse && pathFromIdList) {
    // The new dialog style needs COM on this thread; this is a no-op (counted
    // and undone below) when the program has initialised it already.
    const HRESULT com = CoInitialize(nullptr);
    const std::string selection = RequesterText::BrowseSelection(initialPath);
    char displayName[MAX_PATH] = {};
    BROWSEINFOA info{};
    info.hwndOwner = ProgramForegroundWindow();
    info.pszDisplayName = displayName;
    info.lpszTitle = title;
    info.ulFlags = BIF_EDITBOX | BIF_NEWDIALOGSTYLE;
    info.lpfn = BrowseCallback;
    info.lParam = reinterpret_cast<LPARAM>(&selection);
    if (PIDLIST_ABSOLUTE chosen = browse(&info)) {
      char path[MAX_PATH] = {};
      // A virtual folder without a file-system path gives no path: as cancelled.
      if (pathFromIdList(chosen, path))
        result = RequesterText::WithTrailingBackslash(std::string(path, strnlen(path, MAX_PATH)));
      CoTaskMemFree(chosen);
    }
    if (SUCCEEDED(com)) CoUninitialize();
  }
  FreeLibrary(shell);
  return result;
}

}  // namespace Ui
