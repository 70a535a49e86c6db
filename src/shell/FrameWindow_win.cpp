/*
 * Answers the messages of the frame window and hands each to layout, splitter dragging or a
 * command. Commands go through Dispatch, which works on the current document and its active editor
 * or calls into the build, search, panel and settings code. Splitter drags write the new panel
 * size into AppSettings, and Layout reads it from there to place the MDI area and the docked
 * panels. What is not fully handled goes on to the default MDI frame procedure. Quitting only sets
 * Program.QuitRequested, and only when no document is left open.
 */
#include "shell/FrameWindow.h"

#include <commctrl.h>

#include <vector>

#include "build/Build.h"
#include "buildoptions/CompilerOptions.h"
#include "core/Frame.h"
#include "core/Paths.h"
#include "core/Program.h"
#include "csyntax/CaretLineColouring.h"
#include "csyntax/ProcedureBrowser.h"
#include "documents/Documents.h"
#include "panels/Panels.h"
#include "search/Search.h"
#include "settings/AppSettings.h"
#include "settings/Preferences.h"
#include "shell/Commands.h"
#include "shell/FrameLayout.h"
#include "ui/Toolkit.h"

namespace {

// A missing or hidden bar counts as 0, so the MDI band grows into its place. IsWindowVisible also
// looks at the parents, so a bar counts as 0 while the frame itself is hidden.
int OuterHeight(HWND window) {
  if (!window || !IsWindowVisible(window)) return 0;
  RECT r;
  GetWindowRect(window, &r);
  return r.bottom - r.top;
}

void Place(HWND window, const LayoutRect& r) {
  MoveWindow(window, r.X, r.Y, r.Width, r.Height, TRUE);
}

// Command 1: the open-file dialog, starting in the folder of the document
// that was activated last, with the shared C-file filter preselected.
void OpenWithDialog() {
  Ui::FileRequest chosen = Ui::OpenFileRequester("Open File...", Paths::FolderPart(DocumentState.ActivePath),
                                                 CFileFilter, DocumentState.LastPatternIndex);
  // Remembered before the path is looked at, so the filter index is taken over even when no file
  // was chosen.
  DocumentState.LastPatternIndex = chosen.FilterIndex;
  if (!chosen.Path.empty()) OpenDocument(chosen.Path);
}

// A document without a path goes through Save As. The colouring pass and the procedure scan follow
// only in that case, since a first name can decide whether the text counts as C source.
void SaveActive() {
  SourceDocument* document = DocumentList::Current();
  if (!document) return;
  if (!document->Path.empty()) {
    SaveDocument(document);
    return;
  }
  SaveDocumentAs(document);
  WholeDocumentPass(false);
  ScanProcedures();
}

// Command 4: close the active document, asking first about unsaved changes.
void CloseActiveWithPrompt() {
  SourceDocument* document = DocumentList::Current();
  if (!document) return;
  // Asks the active editor, not the document record, so the document to close must be the active
  // one; CloseAllDocuments activates each window first.
  if (SendMessageA(DocumentState.ActiveEditor, EM_GETMODIFY, 0, 0) != 0) {
    int answer = Ui::MessageRequester(
        "Zelvora", "Do you want to save the changes in '" + document->Name + "' ?",
        MB_ICONQUESTION | MB_YESNOCANCEL);
    // Cancel leaves the document open. No skips the save below and closes it, dropping the
    // changes.
    if (answer == IDCANCEL) return;
    if (answer == IDYES) {
      int saved = document->Path.empty() ? SaveDocumentAs(document) : SaveDocument(document);
      // A result of 0 from either save function keeps the document open, so its text is not lost.
      if (!saved) return;
    }
  }
  CloseDocument(document);
}

// Visits the document windows in their stacking order as it was when the
// visit began, topmost first; panel containers are not visited.
void CloseAllDocuments() {
  // Handles are collected before anything is closed, because closing and activating windows
  // changes the sibling order that GetWindow walks.
  std::vector<HWND> windows;
  for (HWND child = GetWindow(Frame.MdiClient, GW_CHILD); child;
       child = GetWindow(child, GW_HWNDNEXT)) {
    if (DocumentList::FromWindow(child)) windows.push_back(child);
  }
  for (HWND child : windows) {
    // A window may have gone while earlier ones were being closed, so each handle is checked again
    // before use.
    if (!IsWindow(child) || !DocumentList::FromWindow(child)) continue;
    SendMessageA(Frame.MdiClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(child), 0);
    SendMessageA(Frame.MdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0);
    // Cancelling the prompt keeps this document only; the loop still goes on to the remaining
    // ones.
    CloseActiveWithPrompt();
  }
}

// Does nothing without a current document, so the editor handle is not used when no document is
// open.
void SendToActiveEditor(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  if (DocumentList::Current()) SendMessageA(DocumentState.ActiveEditor, message, wParam, lParam);
}

// Menus, toolbar and shortcuts all end here with the same command ids. Ids without a case are
// ignored, which matters because window-list entries of the MDI client pass through as well.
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
        ScanProcedures();
      }
      break;
    case CmdClose:
      CloseActiveWithPrompt();
      break;
    case CmdCloseAll:
      OpenFiles::Clear();
      CloseAllDocuments();
      break;
    case CmdPreferences:
      OpenPreferences();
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
      if (DocumentList::Current()) {
        SendToActiveEditor(WM_CUT);
        // The text has changed, so the procedure list is rebuilt. After a cut it is enough to
        // recolour the caret line, while a paste may bring in many lines and gets the pass over
        // the whole document.
        ScanProcedures();
        ColourCaretLine();
      }
      break;
    case CmdCopy:
      SendToActiveEditor(WM_COPY);
      break;
    case CmdPaste:
      if (DocumentList::Current()) {
        SendToActiveEditor(EM_PASTESPECIAL, CF_TEXT, 0);  // plain text only
        ScanProcedures();
        WholeDocumentPass(false);
      }
      break;
    case CmdRefresh:
      if (DocumentList::Current()) {
        WholeDocumentPass(false);
        ScanProcedures();
      }
      break;
    case CmdGoto:
      // Opens the dialog only when it has no window yet, so repeating the command does not create
      // a second one; Find/Replace below works the same way.
      if (!Ui::WindowHandle(GotoWindow)) OpenGotoDialog();
      break;
    case CmdFindReplace:
      if (!Ui::WindowHandle(FindReplaceWindow)) OpenFindReplaceDialog();
      break;
    case CmdFindNext:
      FindNextCommand();
      break;
    case CmdCompile:
      StartCompile();
      break;
    case CmdCheckSyntax:
      StartSyntaxCheck();
      break;
    case CmdCompilerOptions:
      OpenCompilerOptionsDialog();
      break;
    case CmdOutputToolWindow:
    case CmdOutputToolWindow + 1:
    case CmdOutputToolWindow + 2:
    case CmdOutputToolWindow + 3:
      // The offset from the first id is the mode: CmdOutputToolWindow + 1 gives 1, the entry
      // "Docked".
      SetPanelMode(OutputPanel, command - CmdOutputToolWindow);
      break;
    case CmdBrowserToolWindow:
    case CmdBrowserToolWindow + 1:
    case CmdBrowserToolWindow + 2:
    case CmdBrowserToolWindow + 3:
      SetPanelMode(BrowserPanel, command - CmdBrowserToolWindow);
      break;
    case CmdTileVertically:
      SendMessageA(Frame.MdiClient, WM_MDITILE, MDITILE_VERTICAL, 0);
      break;
    case CmdTileHorizontally:
      SendMessageA(Frame.MdiClient, WM_MDITILE, MDITILE_HORIZONTAL, 0);
      break;
    case CmdCascade:
      // The flag leaves disabled document windows out of the cascade.
      SendMessageA(Frame.MdiClient, WM_MDICASCADE, MDITILE_SKIPDISABLED, 0);
      break;
    default:
      break;
  }
}

// ---- splitters ----
// The gaps between the MDI area and the docked panels are splitters: hovering
// shows a sizing cursor, pressing starts a drag during which only the bar
// (window 4) follows the pointer, and releasing relayouts with the new size.
struct SplitterDragState {
  bool Vertical = false;    // the Procedure Browser's splitter
  bool Horizontal = false;  // the Compiler Output's splitter
};
// One press sets at most one of the flags, and EndDrag clears both. While either is set, mouse
// moves go to ContinueDrag instead of Hover.
SplitterDragState Drag;

// Client width, toolbar height, and the height left between toolbar and status bar.
struct Band {
  int W, T, H;
};

// Read afresh at each use and with the same arithmetic as ComputeFrameLayout, so hit tests match
// the layout on screen. A client height of 600 with bars of 28 and 22 gives H = 550.
Band ReadBand() {
  RECT client;
  GetClientRect(Frame.Window, &client);
  int T = OuterHeight(Frame.Toolbar);
  return {client.right, T, client.bottom - T - OuterHeight(Frame.StatusBar)};
}

// Tests x alone, with both ends excluded. For W = 1000 and BS = 200 it accepts 797 to 803, around
// the panel's left edge at 800.
bool OverVerticalSplitter(int x, const Band& b) {
  int BS = AppSettings.BrowserSplitter;
  return IsPanelDocked(BrowserPanel) && b.W - BS - 4 < x && x < b.W - BS + 4;
}

// The same test for y: with T = 30, H = 500 and OS = 100 the panel starts at 430, and 427 to 433
// are accepted.
bool OverHorizontalSplitter(int y, const Band& b) {
  int OS = AppSettings.OutputSplitter;
  return IsPanelDocked(OutputPanel) && b.T + b.H - OS - 4 < y && y < b.T + b.H - OS + 4;
}

void Hover(int x, int y, const Band& b) {
  if (OverVerticalSplitter(x, b)) {
    SetCursor(Program.SizeWECursor);
  } else if (OverHorizontalSplitter(y, b)) {
    SetCursor(Program.SizeNSCursor);
  }
}

void MoveBar(int x, int y) {
  SetWindowPos(Ui::WindowHandle(SplitterBarWindow), HWND_TOP, x, y, 0, 0,
               SWP_NOSIZE | SWP_NOACTIVATE);
}

// Sets the size before the window is shown, so the bar does not appear with the size of an earlier
// drag.
void ShowBar(int clientWidth, int clientHeight, int x, int y) {
  HWND bar = Ui::WindowHandle(SplitterBarWindow);
  if (!bar) return;
  Ui::SetClientSize(SplitterBarWindow, clientWidth, clientHeight);
  SetWindowPos(bar, HWND_TOP, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

// A press outside both splitters changes nothing. Where both zones meet, the vertical splitter
// wins because it is tested first.
void StartDrag(int x, int y) {
  Band b = ReadBand();
  int BS = AppSettings.BrowserSplitter, OS = AppSettings.OutputSplitter;
  if (OverVerticalSplitter(x, b)) {
    Drag.Vertical = true;
    // Capture keeps the moves and the release coming to the frame even when the pointer is over a
    // panel or outside the window.
    SetCapture(Frame.Window);
    SetCursor(Program.SizeWECursor);
    // Six pixels wide and ending where the panel begins: for W = 1000 and BS = 200 it covers 794
    // to 799.
    ShowBar(6, b.H, b.W - BS - 6, b.T);
  } else if (OverHorizontalSplitter(y, b)) {
    Drag.Horizontal = true;
    SetCapture(Frame.Window);
    SetCursor(Program.SizeNSCursor);
    // With the Procedure Browser docked, the bar stops near that panel's left edge instead of
    // running across it; W = 1000 and BS = 200 give a width of 798.
    ShowBar(IsPanelDocked(BrowserPanel) ? b.W - BS - 2 : b.W, 6, 0, b.T + b.H - OS - 6);
  }
}

// Only the setting and the bar change during the drag. The panels keep their place until EndDrag
// calls Layout.
void ContinueDrag(int x, int y) {
  Band b = ReadBand();
  // The limits keep the pointer off the edges, so a drag cannot shrink the panel below 11 pixels:
  // for W = 1000, x may run from 11 to 985.
  if (Drag.Vertical && 10 < x && x < b.W - 14) {
    // The 4 is the splitter gap, so the pointer marks the gap's left edge. For W = 1000 and x =
    // 700 the panel becomes 296 wide and the bar moves to 698.
    AppSettings.BrowserSplitter = b.W - x - 4;
    SetCursor(Program.SizeWECursor);
    MoveBar(b.W - AppSettings.BrowserSplitter - 6, b.T);
  } else if (Drag.Horizontal && b.T + 10 < y && y < b.T + b.H - 14) {
    // The same rule for the height: T = 30, H = 500 and y = 300 give 226, and the bar moves to
    // 298.
    AppSettings.OutputSplitter = b.T + b.H - y - 4;
    SetCursor(Program.SizeNSCursor);
    MoveBar(0, b.T + b.H - AppSettings.OutputSplitter - 6);
  } else {
    // Beyond the limits the last accepted size stays in the settings, and the drag resumes when
    // the pointer comes back.
    Hover(x, y, b);
  }
}

void EndDrag() {
  ReleaseCapture();
  Drag = {};
  ShowWindow(Ui::WindowHandle(SplitterBarWindow), SW_HIDE);
  FrameWin::Layout();
}

}  // namespace

namespace FrameWin {

// The bars adjust themselves first, because their resulting heights go into the calculation for
// everything between them.
void Layout() {
  // The status bar ignores the zero sizes and fits itself to the parent's current client area.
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
  in.BrowserDocked = IsPanelDocked(BrowserPanel);
  in.OutputDocked = IsPanelDocked(OutputPanel);
  FrameLayoutResult out = ComputeFrameLayout(in);
  if (Frame.MdiClient) Place(Frame.MdiClient, out.MdiClient);
  // A docked panel has no border: its outer size is its client size.
  if (in.BrowserDocked) Place(PanelWindow(BrowserPanel), out.Browser);
  if (in.OutputDocked) Place(PanelWindow(OutputPanel), out.Output);
}

void Quit() {
  OpenFiles::Clear();
  // Read before any document is closed: CloseAllDocuments restores and closes the windows, after
  // which the maximised state would be gone.
  BOOL maximised = FALSE;
  if (Frame.MdiClient) {
    SendMessageA(Frame.MdiClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximised));
  }
  AppSettings.IsChildMaximized = maximised ? 1 : 0;
  CloseAllDocuments();
  // A document kept open by Cancel or a failed save also keeps the program running. Once the flag
  // is set, the event loop ends after its current pass.
  if (DocumentList::Count() == 0) Program.QuitRequested = true;
}

// Created with zero size, to be placed by Layout. The caller has to store the result in
// Frame.MdiClient, since both Layout and the default handling at the end of FrameWindowProc depend
// on it.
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

namespace {

// While a build runs the frame stays enabled, so that the Compiler Output
// inside it takes clicks, but it gives no command: menus, toolbar and
// shortcuts all arrive as WM_COMMAND; the menu bar (the maximised document's
// buttons in it included) and the system menu open through WM_SYSCOMMAND;
// the frame cannot be closed. Moving, sizing and the splitters stay.
bool RefusedWhileLocked(UINT message, WPARAM wParam) {
  if (!Frame.CommandsLocked) return false;
  switch (message) {
    case WM_COMMAND:
    case WM_CLOSE:
      return true;
    case WM_SYSCOMMAND: {
      // Windows uses the low four bits of this value internally, so they are masked off before
      // comparing: 0xF063 becomes 0xF060, which is SC_CLOSE.
      const WPARAM command = wParam & 0xFFF0;
      return command == SC_KEYMENU || command == SC_MOUSEMENU || command == SC_CLOSE ||
             command == SC_NEXTWINDOW || command == SC_PREVWINDOW;
    }
    default:
      return false;
  }
}

}  // namespace

LRESULT CALLBACK FrameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Comes before everything else, so a refused message reaches neither Dispatch nor the default
  // frame procedure.
  if (RefusedWhileLocked(message, wParam)) return 0;
  switch (message) {
    case WM_SIZE:
      Layout();
      // Not passed on: DefFrameProcA would answer WM_SIZE by stretching the MDI client over the
      // whole client area, covering the toolbar and docked panels.
      return 0;
    case WM_CLOSE:
      Quit();
      // Returning here keeps the default procedure from destroying the window, so a cancelled quit
      // leaves the frame intact.
      return 0;
    case WM_MOUSEMOVE: {
      // x is the unsigned low word, y the signed high word.
      int x = LOWORD(lParam), y = static_cast<short>(HIWORD(lParam));
      if (Drag.Vertical || Drag.Horizontal) {
        ContinueDrag(x, y);
      } else {
        Hover(x, y, ReadBand());
      }
      return 0;
    }
    case WM_LBUTTONDOWN:
      StartDrag(LOWORD(lParam), static_cast<short>(HIWORD(lParam)));
      return 0;
    case WM_LBUTTONUP:
      // A release without a drag is ignored; otherwise every click on the frame would cause a new
      // layout.
      if (Drag.Vertical || Drag.Horizontal) EndDrag();
      return 0;
    case WM_COMMAND: {
      // Only the menus, the shortcuts (no sender control) and the toolbar
      // give commands; notifications of other controls are passed on.
      HWND sender = reinterpret_cast<HWND>(lParam);
      if (!sender || sender == Frame.Toolbar) Dispatch(LOWORD(wParam));
      // Passed on even after Dispatch, because DefFrameProcA handles the window-list entries and
      // the system commands of a maximised document.
      break;
    }
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (header->code == TTN_GETDISPINFOA) {
        auto* info = reinterpret_cast<NMTTDISPINFOA*>(lParam);
        // For a toolbar button idFrom is its command id. The text comes from a constant table, so
        // the pointer stays valid after this message returns; the cast is needed only because the
        // field is not const.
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
  // Until the MDI client exists, as during the frame's own creation, the plain default procedure
  // is used instead.
  if (Frame.MdiClient) return DefFrameProcA(window, Frame.MdiClient, message, wParam, lParam);
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace FrameWin
