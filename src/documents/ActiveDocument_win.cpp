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

}  // namespace

void ApplyCommandStates() {
  HWND active = ActiveMdiWindow();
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

void ActivateDocument() {
  // While a document window is being built the MDI client activates it
  // before its record is complete.
  if (DocumentState.ActivationSuppressed) return;
  HWND active = ActiveMdiWindow();

  Ui::ClearGadgetItems(BrowserList);
  Ui::ClearGadgetItems(OutputList);
  ApplyCommandStates();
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
