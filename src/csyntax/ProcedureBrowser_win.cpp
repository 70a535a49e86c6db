#include "csyntax/ProcedureBrowser.h"

#include <cstring>

#include "core/Program.h"
#include "documents/Documents.h"
#include "documents/EditorControl.h"
#include "panels/Panels.h"
#include "ui/Toolkit.h"

namespace {

struct StreamTarget {
  char* Buffer;
  LONG Capacity;  // bytes the text may fill; the byte after them stays zero
  LONG Written;
};

// Copies each chunk the control streams out to the buffer's write position;
// a chunk that would not fit is cut, so nothing is written past the text room.
DWORD CALLBACK CopyStreamedText(DWORD_PTR cookie, LPBYTE chunk, LONG size, LONG* transferred) {
  auto* target = reinterpret_cast<StreamTarget*>(cookie);
  LONG room = target->Capacity - target->Written;
  LONG n = size < room ? size : room;
  if (n > 0) std::memcpy(target->Buffer + target->Written, chunk, static_cast<size_t>(n));
  target->Written += n;
  *transferred = size;
  return 0;
}

}  // namespace

void FillBrowserList() {
  Ui::ClearGadgetItems(BrowserList);
  SourceDocument* document = DocumentList::Current();
  if (!document) return;
  Ui::AddGadgetItems(BrowserList, document->ProcedureCount,
                     [&](int i) -> const std::string& { return document->Procedures[i].Text; });
}

void ScanProcedures() {
  SourceDocument* document = DocumentList::Current();
  if (!document || !document->IsCSource) return;
  HWND editor = DocumentState.ActiveEditor;
  // The streamed text has CR LF line breaks: ask for its length in that form.
  GETTEXTLENGTHEX form = {GTL_USECRLF | GTL_PRECISE | GTL_NUMBYTES, CP_ACP};
  LRESULT length = SendMessageA(editor, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&form), 0);
  LRESULT plain = SendMessageA(editor, WM_GETTEXTLENGTH, 0, 0);
  if (plain > length) length = plain;
  if (length < 0) return;
  auto* buffer = static_cast<char*>(
      HeapAlloc(Program.Heap ? Program.Heap : GetProcessHeap(), HEAP_ZERO_MEMORY,
                static_cast<SIZE_T>(length) + 1));
  if (!buffer) return;
  document->ProcedureCount = 0;

  StreamTarget target = {buffer, static_cast<LONG>(length), 0};
  EDITSTREAM stream = {};
  stream.dwCookie = reinterpret_cast<DWORD_PTR>(&target);
  stream.pfnCallback = CopyStreamedText;
  SendMessageA(editor, EM_STREAMOUT, SF_TEXT, reinterpret_cast<LPARAM>(&stream));

  document->ProcedureCount =
      ProcedureScan::ScanText(buffer, document->Procedures.data(), ProcedureCapacity);
  HeapFree(Program.Heap ? Program.Heap : GetProcessHeap(), 0, buffer);
  FillBrowserList();
}

void ScanProceduresIn(const std::string& text) {
  SourceDocument* document = DocumentList::Current();
  if (!document || !document->IsCSource) return;
  // A line break that begins with CR is all the scan counts: the LF that a
  // stream-out adds after each one is white space to it.
  document->ProcedureCount = ProcedureScan::ScanText(text.c_str(), document->Procedures.data(), ProcedureCapacity);
  FillBrowserList();
}

void JumpToProcedure(int index) {
  SourceDocument* document = DocumentList::Current();
  if (!document || index < 0 || index >= document->ProcedureCount) return;
  EditorControl::JumpToLine(DocumentState.ActiveEditor, document->Procedures[index].Line, 0);
}
