// The Goto dialog (GotoWindow): a line number in a digits-only field; Ok or
// Return makes that line the first visible line of the active editor with the
// caret at its start. The dialog closes on every outcome and remembers
// nothing.
#include <windows.h>
#include <richedit.h>

#include "documents/Documents.h"
#include "documents/EditorControl.h"
#include "search/LineNumber.h"
#include "search/Search.h"
#include "ui/DialogWindows.h"

namespace {

// A number past the last line reaches the last line, whose end of text is
// shown as far down as scrolling goes; with no document open nothing moves.
void JumpToEnteredLine() {
  const int32_t wanted = LineNumber::Parse(Ui::GetGadgetText(LineField));
  Ui::CloseWindow(GotoWindow);
  if (!DocumentList::Current()) return;
  HWND editor = DocumentState.ActiveEditor;
  const auto lineCount = static_cast<int32_t>(SendMessageA(editor, EM_GETLINECOUNT, 0, 0));
  EditorControl::JumpToLine(editor, LineNumber::Clamp(wanted, lineCount), 0);
}

}  // namespace

void OpenGotoDialog() {
  if (!Ui::OpenWindow(GotoWindow, 0, 0, 176, 68, "Goto", WS_CAPTION | WS_SYSMENU, 0, true)) return;
  Ui::TextField(GotoWindow, LineField, 5, 10, 165, 20, "", ES_NUMBER);
  Ui::Button(GotoWindow, GotoOkButton, 5, 40, 80, 20, "Ok", true);
  Ui::Button(GotoWindow, GotoCancelButton, 90, 40, 80, 20, "Cancel");
  AddDialogShortcuts(GotoWindow);
  MakeTopmostToolWindow(GotoWindow);
  SetFocus(Ui::GadgetHandle(LineField));
}

void HandleGotoEvent(const Event& event) {
  switch (DialogRequestOf(event, GotoOkButton, GotoCancelButton)) {
    case DialogRequest::Apply:
      JumpToEnteredLine();
      break;
    case DialogRequest::Dismiss:
      Ui::CloseWindow(GotoWindow);
      break;
    case DialogRequest::Other:
      break;
  }
}
