#include "shell/Frame.h"

#include <commctrl.h>

#include <vector>

#include "documents/Documents.h"
#include "settings/AppSettings.h"
#include "shell/Commands.h"
#include "shell/FrameLayout.h"
#include "shell/Program.h"
#include "ui/Toolkit.h"

FrameRecord Frame;

namespace {

int OuterHeight(HWND window) {
  if (!window || !IsWindowVisible(window)) return 0;
  RECT r;
  GetWindowRect(window, &r);
  return r.bottom - r.top;
}

void Place(HWND window, const LayoutRect& r) {
  MoveWindow(window, r.X, r.Y, r.Width, r.Height, TRUE);
}

std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of('\\');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Command 1: the open-file dialog, starting in the folder of the document
// that was activated last, with the shared C-file filter preselected.
void OpenWithDialog() {
  Ui::FileRequest chosen = Ui::OpenFileRequester("Open File...", FolderOf(DocumentState.ActivePath),
                                                 CFileFilter, DocumentState.LastPatternIndex);
  DocumentState.LastPatternIndex = chosen.FilterIndex;
  if (!chosen.Path.empty()) OpenDocument(chosen.Path);
}

void SaveActive() {
  SourceDocument* document = DocumentList::Current();
  if (!document) return;
  if (!document->Path.empty()) {
    SaveDocument(document);
    return;
  }
  SaveDocumentAs(document);
  WholeDocumentPass(false);
}

// Command 4: close the active document, asking first about unsaved changes.
void CloseActiveWithPrompt() {
  SourceDocument* document = DocumentList::Current();
  if (!document) return;
  if (SendMessageA(DocumentState.ActiveEditor, EM_GETMODIFY, 0, 0) != 0) {
    int answer = Ui::MessageRequester(
        "Zelvora", "Do you want to save the changes in '" + document->Name + "' ?",
        MB_ICONQUESTION | MB_YESNOCANCEL);
    if (answer == IDCANCEL) return;
    if (answer == IDYES) {
      int saved = document->Path.empty() ? SaveDocumentAs(document) : SaveDocument(document);
      if (!saved) return;
    }
  }
  CloseDocument(document);
}

// Visits the document windows in their stacking order as it was when the
// visit began, topmost first; panel containers are not visited.
void CloseAllDocuments() {
  std::vector<HWND> windows;
  for (HWND child = GetWindow(Frame.MdiClient, GW_CHILD); child;
       child = GetWindow(child, GW_HWNDNEXT)) {
    if (DocumentList::FromWindow(child)) windows.push_back(child);
  }
  for (HWND child : windows) {
    if (!IsWindow(child) || !DocumentList::FromWindow(child)) continue;
    SendMessageA(Frame.MdiClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(child), 0);
    SendMessageA(Frame.MdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0);
    CloseActiveWithPrompt();
  }
}

void SendToActiveEditor(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  if (DocumentList::Current()) SendMessageA(DocumentState.ActiveEditor, message, wParam, lParam);
}

void Dispatch(int command) {
  switch (command) {
    case CmdNew:
      OpenFiles::Clear();
      NewDocument();
      break;
    case CmdOpen:
      OpenFiles::Clear();
      OpenWithDialog();
      break;
    case CmdSave:
      SaveActive();
      break;
    case CmdSaveAs:
      if (SourceDocument* document = DocumentList::Current()) {
        SaveDocumentAs(document);
        WholeDocumentPass(false);  // the new name may have changed IsCSource
      }
      break;
    case CmdClose:
      CloseActiveWithPrompt();
      break;
    case CmdCloseAll:
      OpenFiles::Clear();
      CloseAllDocuments();
      break;
    case CmdQuit:
      FrameWin::Quit();
      break;
    case CmdUndo:
      SendToActiveEditor(EM_UNDO);
      break;
    case CmdRedo:
      SendToActiveEditor(EM_REDO);
      break;
    case CmdCut:
      SendToActiveEditor(WM_CUT);
      break;
    case CmdCopy:
      SendToActiveEditor(WM_COPY);
      break;
    case CmdPaste:
      if (DocumentList::Current()) {
        SendToActiveEditor(EM_PASTESPECIAL, CF_TEXT, 0);  // plain text only
        WholeDocumentPass(false);
      }
      break;
    case CmdRefresh:
      if (DocumentList::Current()) WholeDocumentPass(false);
      break;
    case CmdTileVertically:
      SendMessageA(Frame.MdiClient, WM_MDITILE, MDITILE_VERTICAL, 0);
      break;
    case CmdTileHorizontally:
      SendMessageA(Frame.MdiClient, WM_MDITILE, MDITILE_HORIZONTAL, 0);
      break;
    case CmdCascade:
      SendMessageA(Frame.MdiClient, WM_MDICASCADE, MDITILE_SKIPDISABLED, 0);
      break;
    default:
      break;
  }
}

}  // namespace

namespace FrameWin {

void Layout() {
  if (Frame.StatusBar) SendMessageA(Frame.StatusBar, WM_SIZE, 0, 0);
  if (Frame.Toolbar) SendMessageA(Frame.Toolbar, TB_AUTOSIZE, 0, 0);
  RECT client;
  GetClientRect(Frame.Window, &client);
  FrameLayoutInput in;
  in.ClientWidth = client.right;
  in.ClientHeight = client.bottom;
  in.ToolbarHeight = OuterHeight(Frame.Toolbar);
  in.StatusHeight = OuterHeight(Frame.StatusBar);
  in.BrowserSplitter = AppSettings.BrowserSplitter;
  in.OutputSplitter = AppSettings.OutputSplitter;
  FrameLayoutResult out = ComputeFrameLayout(in);
  if (Frame.MdiClient) Place(Frame.MdiClient, out.MdiClient);
}

void Quit() {
  OpenFiles::Clear();
  BOOL maximised = FALSE;
  if (Frame.MdiClient) {
    SendMessageA(Frame.MdiClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximised));
  }
  AppSettings.IsChildMaximized = maximised ? 1 : 0;
  CloseAllDocuments();
  if (DocumentList::Count() == 0) Program.QuitRequested = true;
}

HWND CreateMdiClient(HMENU windowMenu) {
  CLIENTCREATESTRUCT create = {};
  create.hWindowMenu = windowMenu;
  create.idFirstChild = FirstMdiChildId;
  return CreateWindowExA(WS_EX_CLIENTEDGE, "MDICLIENT", nullptr,
                         WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL, 0, 0,
                         0, 0, Frame.Window,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(MdiClientControlId)),
                         Ui::Instance(), &create);
}

LRESULT CALLBACK FrameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      Layout();
      return 0;
    case WM_CLOSE:
      Quit();
      return 0;
    case WM_COMMAND: {
      // Only the menus, the shortcuts (no sender control) and the toolbar
      // give commands; notifications of other controls are passed on.
      HWND sender = reinterpret_cast<HWND>(lParam);
      if (!sender || sender == Frame.Toolbar) Dispatch(LOWORD(wParam));
      break;
    }
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (header->code == TTN_GETDISPINFOA) {
        auto* info = reinterpret_cast<NMTTDISPINFOA*>(lParam);
        if (const char* tip = Commands::TooltipText(static_cast<int>(header->idFrom))) {
          info->lpszText = const_cast<char*>(tip);
        }
        return 0;
      }
      break;
    }
    default:
      break;
  }
  if (Frame.MdiClient) return DefFrameProcA(window, Frame.MdiClient, message, wParam, lParam);
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace FrameWin
