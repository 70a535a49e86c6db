#include "build/CompilerMessages.h"

#include <vector>

#include "build/BuildFiles.h"
#include "build/BuildJob.h"
#include "build/CompileJob.h"
#include "build/ErrorFile.h"
#include "documents/Documents.h"
#include "documents/EditorControl.h"
#include "panels/Panels.h"
#include "settings/AppSettings.h"
#include "ui/Toolkit.h"

namespace {

// Appends the document's messages to the Compiler Output list in one batch.
void AddMessageItems(const SourceDocument* document) {
  Ui::AddGadgetItems(OutputList, document->MessageCount,
                     [&](int i) -> const std::string& { return document->Messages[i].Text; });
}

// Replaces the active document's messages by `messages`, list included.
void ShowMessages(SourceDocument* document, const std::vector<CompilerMessage>& messages) {
  document->MessageCount = 0;
  Ui::ClearGadgetItems(OutputList);
  for (const CompilerMessage& message : messages) {
    if (document->MessageCount >= MaxCompilerMessages) break;
    document->Messages[document->MessageCount++] = message;
  }
  AddMessageItems(document);
}

// Makes the library's source at `path` the active document: its window when
// it is open (Open brings that forward), else the file opened. Not while a
// build runs: the documents stay as they are until it has ended.
bool ShowSource(const std::string& path) {
  if (BuildJob.CompileRunning || BuildJob.SyntaxCheckRunning) return false;
  OpenDocument(path);
  const SourceDocument* current = DocumentList::Current();
  return current && current == DocumentList::Holding(path);
}

std::string ErrorFileBytes() {
  std::string bytes;
  BuildFiles::Read(AppSettings.TempPath + std::string(ErrorFile::FileName), bytes);
  return bytes;
}

}  // namespace

void ReadErrorFileForSyntaxCheck(int32_t capacity) {
  SourceDocument* document = DocumentList::Current();
  if (!document) return;
  const std::vector<std::string> library = CompileJob::LibrarySources(document->Path, document->Options);
  ShowMessages(document, ErrorFile::ReadForSyntaxCheck(ErrorFileBytes(), document->Path, library, capacity));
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
  AddMessageItems(document);
}

void SelectLastOutputLine() {
  const int count = Ui::CountGadgetItems(OutputList);
  if (count > 0) Ui::SetSelectedIndex(OutputList, count - 1);
}

void JumpToMessageLine(int index) {
  SourceDocument* document = DocumentList::Current();
  if (!document || index < 0 || index >= document->MessageCount) return;
  // A copy: bringing another source forward refills the list.
  const CompilerMessage message = document->Messages[index];
  if (message.Line == -1) return;
  if (!message.Source.empty() && !ShowSource(message.Source)) return;
  // The line shows as the fourth visible line, with three lines above it.
  EditorControl::JumpToLine(DocumentState.ActiveEditor, message.Line, 3);
}
