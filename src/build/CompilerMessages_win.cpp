#include "build/CompilerMessages.h"

#include <vector>

#include "build/BuildFiles.h"
#include "build/ErrorFile.h"
#include "documents/Documents.h"
#include "documents/EditorControl.h"
#include "panels/Panels.h"
#include "settings/AppSettings.h"
#include "ui/Toolkit.h"

namespace {

// Replaces the active document's messages by `messages`, list included.
void ShowMessages(SourceDocument* document, const std::vector<CompilerMessage>& messages) {
  document->MessageCount = 0;
  Ui::ClearGadgetItems(OutputList);
  for (const CompilerMessage& message : messages) {
    if (document->MessageCount >= MaxCompilerMessages) break;
    document->Messages[document->MessageCount++] = message;
    Ui::AddGadgetItem(OutputList, message.Text);
  }
}

std::string ErrorFileBytes() {
  std::string bytes;
  BuildFiles::Read(AppSettings.TempPath + std::string(ErrorFile::FileName), bytes);
  return bytes;
}

}  // namespace

void ReadErrorFileForSyntaxCheck() {
  SourceDocument* document = DocumentList::Current();
  if (!document) return;
  ShowMessages(document, ErrorFile::ReadForSyntaxCheck(ErrorFileBytes(), document->Path));
}

void ReadErrorFileForCompile(std::span<const std::string> sources, int32_t capacity) {
  SourceDocument* document = DocumentList::Current();
  if (!document) return;
  ShowMessages(document, ErrorFile::ReadForCompile(ErrorFileBytes(), sources, document->Path, capacity));
}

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

void SelectLastOutputLine() {
  const int count = Ui::CountGadgetItems(OutputList);
  if (count > 0) Ui::SetSelectedIndex(OutputList, count - 1);
}

void JumpToMessageLine(int index) {
  SourceDocument* document = DocumentList::Current();
  if (!document || index < 0 || index >= document->MessageCount) return;
  int line = document->Messages[index].Line;
  if (line == -1) return;
  // The line shows as the fourth visible line, with three lines above it.
  EditorControl::JumpToLine(DocumentState.ActiveEditor, line, 3);
}
