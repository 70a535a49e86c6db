// Creating, opening and closing documents.
#include <algorithm>

#include "core/Frame.h"
#include "core/Paths.h"
#include "core/Program.h"
#include "csyntax/ProcedureBrowser.h"
#include "documents/DocumentNames.h"
#include "documents/DocumentStream.h"
#include "documents/DocumentWindow.h"
#include "documents/Documents.h"
#include "documents/LoadPassStream.h"
#include "settings/AppSettings.h"
#include "ui/Toolkit.h"

namespace {

constexpr const char* MessageTitle = "Zelvora";

void CloseReadingSlot() {
  if (FileSlots.Reading != INVALID_HANDLE_VALUE) CloseHandle(FileSlots.Reading);
  FileSlots.Reading = INVALID_HANDLE_VALUE;
}

// The control cuts a stream at its text limit, so the limit is raised before
// loading: a larger file is loaded whole instead of losing its end (and
// losing it for good at the next save). A file's byte count is never below
// its character count in the control, whose line breaks are one character
// instead of two. The usual room for typing comes on top, so a large file
// can still be edited.
void MakeRoomFor(HWND editor, HANDLE file) {
  LARGE_INTEGER size = {};
  if (!GetFileSizeEx(file, &size)) return;
  const LONGLONG limit = std::min<LONGLONG>(size.QuadPart + EditorTextLimit, MAXLONG);
  SendMessageA(editor, EM_EXLIMITTEXT, 0, static_cast<LPARAM>(limit));
}

// The whole file; a read that fails midway ends it there, as a stream-in
// would.
std::string ReadWholeFile(HANDLE file) {
  std::string bytes;
  LARGE_INTEGER size = {};
  if (GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.QuadPart < MAXLONG)
    bytes.reserve(static_cast<size_t>(size.QuadPart));
  char chunk[65536];
  DWORD read = 0;
  while (ReadFile(file, chunk, sizeof chunk, &read, nullptr) && read > 0) bytes.append(chunk, read);
  return bytes;
}

void StreamInPlainText(HWND editor) {
  LARGE_INTEGER start = {};
  SetFilePointerEx(FileSlots.Reading, start, nullptr, FILE_BEGIN);
  EDITSTREAM stream = {};
  stream.dwCookie = StreamCookieRead;
  stream.pfnCallback = StreamCallback;
  SendMessageA(editor, EM_STREAMIN, SF_TEXT, reinterpret_cast<LPARAM>(&stream));
}

}  // namespace

void NewDocument() {
  DocumentState.ActivationSuppressed = true;
  SourceDocument* document = DocumentList::Insert();
  document->Name = "Untitled";
  document->ChildWindow = DocumentWindow::CreateChild(document->Name);
  document->IsCSource = 1;
  if (!document->ChildWindow) {
    DocumentList::RemoveCurrent();
    DocumentState.ActivationSuppressed = false;
    Ui::MessageRequester(MessageTitle, "Can't open new File!");
    return;
  }
  DocumentWindow::BuildEditor(document);
  document->StoreOptions = 1;

  // A new document counts as modified from the start, but shows no "*" until
  // it has been saved once: the marker is taken as shown already.
  SendMessageA(document->Editor, EM_SETMODIFY, TRUE, 0);
  DocumentWindow::SetSmallIcon(document->ChildWindow, IconModifiedDocument);
  document->MarkerShown = 1;

  DocumentState.ActivationSuppressed = false;
  ActivateDocument();
  WholeDocumentPass(false);
}

void OpenDocument(const std::string& path) {
  // A device name would read the device (NUL, a console, a port), not a file.
  const std::string device = DocumentNames::ReservedDeviceName(path);
  if (!device.empty()) {
    Ui::MessageRequester(MessageTitle, "Can't Open File!\r" + path + "\r" + DocumentNames::ReservedDeviceReason(device));
    return;
  }
  // Two windows on one file would each save over the other's changes.
  if (SourceDocument* holder = DocumentList::Holding(path)) {
    ShowDocument(holder);
    return;
  }

  DocumentState.ActivationSuppressed = true;
  ProgramFolder::Enter();
  FileSlots.Reading = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (FileSlots.Reading == INVALID_HANDLE_VALUE) {
    DocumentState.ActivationSuppressed = false;
    Ui::MessageRequester(MessageTitle, "Can't Open File!\r" + path);
    return;
  }

  SourceDocument* document = DocumentList::Insert();
  document->Path = path;
  document->Name = Paths::FilePart(path);
  document->IsCSource = DocumentNames::IsCSourceName(document->Name) ? 1 : 0;
  document->ChildWindow = DocumentWindow::CreateChild(document->Name);
  if (!document->ChildWindow) {
    DocumentList::RemoveCurrent();
    DocumentState.ActivationSuppressed = false;
    Ui::MessageRequester(MessageTitle, "Can't a new MDI Window!");
    CloseReadingSlot();
    return;
  }
  DocumentWindow::BuildEditor(document);

  MakeRoomFor(document->Editor, FileSlots.Reading);
  // The load pass is done in memory and streamed in with the text where it
  // can be; otherwise the text is streamed in plain and the pass runs over
  // the control.
  std::string loaded;
  const bool passDone = LoadPassStream::LoadFile(document, ReadWholeFile(FileSlots.Reading), loaded);
  if (!passDone) StreamInPlainText(document->Editor);
  CloseReadingSlot();
  SendMessageA(document->Editor, EM_SETMODIFY, FALSE, 0);

  DocumentState.ActivationSuppressed = false;
  ActivateDocument();
  if (passDone) {
    // The text is in memory already: reading it back out of the control
    // would cost more than the scan.
    ScanProceduresIn(loaded);
  } else {
    WholeDocumentPass(true);
    ScanProcedures();
  }
}

void ShowDocument(SourceDocument* document) {
  const WPARAM child = reinterpret_cast<WPARAM>(document->ChildWindow);
  if (IsIconic(document->ChildWindow)) SendMessageA(Frame.MdiClient, WM_MDIRESTORE, child, 0);
  SendMessageA(Frame.MdiClient, WM_MDIACTIVATE, child, 0);
  // The MDI client tells a child nothing when it is active already.
  ActivateDocument();
  SetFocus(document->Editor);
}

void CloseDocument(SourceDocument* document) {
  // The TOM interfaces hold references on the control: give them back first.
  if (document->TextDocument) document->TextDocument->Release();
  document->TextDocument = nullptr;
  if (document->EditorOle) document->EditorOle->Release();
  document->EditorOle = nullptr;

  DestroyWindow(document->Editor);
  // The MDI client may activate another child meanwhile, which moves the
  // current element through ActivateDocument.
  SendMessageA(Frame.MdiClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(document->ChildWindow), 0);

  DocumentList::MakeCurrent(document);
  if (!document->Path.empty()) OpenFiles::Append(document->Path);
  DocumentList::RemoveCurrent();  // frees the record
  FollowWindowAfterClose();
}
