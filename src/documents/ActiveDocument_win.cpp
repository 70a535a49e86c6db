// The active document follows the active MDI window; the status line shows
// its caret and its window the modified marker.
#include <string>

#include "build/CompilerMessages.h"
#include "core/Frame.h"
#include "core/Program.h"
#include "csyntax/ProcedureBrowser.h"
#include "documents/DocumentWindow.h"
#include "documents/Documents.h"
#include "panels/Panels.h"
#include "shell/Commands.h"
#include "ui/Toolkit.h"

namespace {

HWND ActiveMdiWindow() {
  return reinterpret_cast<HWND>(SendMessageA(Frame.MdiClient, WM_MDIGETACTIVE, 0, 0));
}

bool IsShownMdiWindow(HWND window) {
  return window && IsWindow(window) && GetParent(window) == Frame.MdiClient && IsWindowVisible(window);
}

void ApplyCommandStatesFor(HWND active) {
  Commands::GreyBuildCommands();
  if (!active || DocumentList::Count() == 0) {
    Commands::DisableDocumentCommands();
    return;
  }
  Commands::EnableDocumentCommands();
  // A child holding a tool panel has no record and no build commands.
  const SourceDocument* activeDocument = DocumentList::FromWindow(active);
  if (activeDocument && activeDocument->IsCSource == 1) Commands::EnableBuildCommands();
}

// Makes the document of `active` (an MDI window, or none) the one the program
// works on and shows: current element, editor, path, command states, status
// line and both panel lists.
void FollowWindow(HWND active) {
  Ui::ClearGadgetItems(BrowserList);
  Ui::ClearGadgetItems(OutputList);
  ApplyCommandStatesFor(active);
  if (!active || DocumentList::Count() == 0) return;

  // A child holding a tool panel has no record: the current document stays.
  if (SourceDocument* activeDocument = DocumentList::FromWindow(active)) DocumentList::MakeCurrent(activeDocument);

  SourceDocument* current = DocumentList::Current();
  if (!current) return;
  DocumentState.ActiveEditor = current->Editor;
  DocumentState.ActivePath = current->Path;
  UpdateStatusLine();
  // Each document keeps its own lists; the panels show the active one's.
  FillBrowserList();
  FillOutputList();
}

}  // namespace

void ApplyCommandStates() { ApplyCommandStatesFor(ActiveMdiWindow()); }

void ActivateDocument() {
  // While a document window is being built the MDI client activates it
  // before its record is complete.
  if (DocumentState.ActivationSuppressed) return;
  FollowWindow(ActiveMdiWindow());
}

void FollowWindowAfterClose() {
  if (DocumentState.ActivationSuppressed) return;
  // The MDI client chooses the window that follows a closed one and reports
  // it with activation messages, which the program does not rely on here:
  // whatever arrived, and in whatever order, the panels and the command
  // states follow the window that is in front now. A window the client still
  // names but that is gone or hidden does not count; the topmost remaining
  // MDI window is taken then, and the client is asked to activate it too.
  HWND active = ActiveMdiWindow();
  if (!IsShownMdiWindow(active)) {
    active = nullptr;
    for (HWND child = GetWindow(Frame.MdiClient, GW_CHILD); child && !active; child = GetWindow(child, GW_HWNDNEXT)) {
      if (IsShownMdiWindow(child)) active = child;
    }
    if (active) SendMessageA(Frame.MdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(active), 0);
  }
  FollowWindow(active);
}

void FocusActiveEditor() {
  SourceDocument* document = DocumentList::Current();
  if (!document || !document->ChildWindow) return;
  if (ActiveMdiWindow() != document->ChildWindow)
    SendMessageA(Frame.MdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(document->ChildWindow), 0);
  SetFocus(document->Editor);
}

void UpdateStatusLine() {
  SourceDocument* document = DocumentList::Current();
  if (!document) return;
  HWND editor = DocumentState.ActiveEditor;

  CHARRANGE selection = {};
  SendMessageA(editor, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
  const LRESULT line = SendMessageA(editor, EM_EXLINEFROMCHAR, 0, selection.cpMin);
  const LRESULT lineStart = SendMessageA(editor, EM_LINEINDEX, static_cast<WPARAM>(line), 0);
  Commands::SetStatusText("Line: " + std::to_string(line) +
                          "   Column: " + std::to_string(selection.cpMin - lineStart));

  // The first change after opening or saving puts "*" into the title and
  // icon 6 on the window; only SaveDocument takes them away again.
  if (document->MarkerShown == 0 && SendMessageA(editor, EM_GETMODIFY, 0, 0) != 0) {
    SetWindowTextA(document->ChildWindow, (document->Name + "*").c_str());
    DocumentWindow::SetSmallIcon(document->ChildWindow, IconModifiedDocument);
    document->MarkerShown = 1;
  }
}
