#include "build/CompilerMessages.h"

#include "documents/Documents.h"
#include "documents/EditorControl.h"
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
  // The line shows as the fourth visible line, with three lines above it.
  EditorControl::JumpToLine(DocumentState.ActiveEditor, line, 3);
}
