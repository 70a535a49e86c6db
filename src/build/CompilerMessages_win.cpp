#include "build/CompilerMessages.h"

#include "documents/Documents.h"
#include "panels/Panels.h"
#include "ui/Toolkit.h"

void AddOutputLine(const std::string& text) {
  SourceDocument* document = DocumentList::Current();
  if (!document || document->MessageCount >= MaxCompilerMessages) return;
  document->Messages[document->MessageCount++] = {text, -1};
  Ui::AddGadgetItem(OutputList, text);
}

void FillOutputList() {
  Ui::ClearGadgetItems(OutputList);
  SourceDocument* document = DocumentList::Current();
  if (!document) return;
  for (int i = 0; i < document->MessageCount; ++i) {
    Ui::AddGadgetItem(OutputList, document->Messages[i].Text);
  }
}

void JumpToMessageLine(int index) {
  SourceDocument* document = DocumentList::Current();
  if (!document || index < 0 || index >= document->MessageCount) return;
  int line = document->Messages[index].Line;
  if (line == -1) return;
  HWND editor = DocumentState.ActiveEditor;
  SendMessageA(editor, EM_LINESCROLL, 0, -20000);
  SendMessageA(editor, EM_LINESCROLL, 0, line - 3);
  LRESULT start = SendMessageA(editor, EM_LINEINDEX, static_cast<WPARAM>(line), 0);
  CHARRANGE caret = {static_cast<LONG>(start), static_cast<LONG>(start)};
  SendMessageA(editor, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&caret));
  SetFocus(editor);
}
