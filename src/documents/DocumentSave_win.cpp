// Saving documents. The text (and, for a C source that stores its options,
// the OptionBlock) goes into a temporary file beside the target; only when
// every byte is written and flushed does that file replace the target in one
// move. Any failure leaves the old file as it was and the document modified.
#include "buildoptions/OptionBlock.h"
#include "core/Paths.h"
#include "core/Program.h"
#include "documents/DocumentNames.h"
#include "documents/DocumentStream.h"
#include "documents/DocumentWindow.h"
#include "documents/Documents.h"
#include "ui/Toolkit.h"

namespace {

constexpr const char* MessageTitle = "Zelvora";

bool OpenWritingSlot(const std::string& path) {
  FileSlots.Writing = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                  CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  FileSlots.WriteFailed = false;
  FileSlots.BytesWritten = 0;
  return FileSlots.Writing != INVALID_HANDLE_VALUE;
}

// Closes slot 1; false when the file system reported an error on the way.
bool CloseWritingSlot() {
  const bool closed = CloseHandle(FileSlots.Writing) != 0;
  FileSlots.Writing = INVALID_HANDLE_VALUE;
  return closed;
}

bool WriteDocumentText(const SourceDocument* document) {
  EDITSTREAM stream = {};
  stream.dwCookie = StreamCookieWrite;
  stream.pfnCallback = StreamCallback;
  SendMessageA(document->Editor, EM_STREAMOUT, SF_TEXT, reinterpret_cast<LPARAM>(&stream));
  if (FileSlots.WriteFailed || stream.dwError != 0) return false;
  if (document->IsCSource != 1 || document->StoreOptions != 1) return true;
  const std::string block = OptionBlock::Format(document->Options);
  return DocumentStream::WriteToSlot(block.data(), static_cast<DWORD>(block.size()));
}

// What the user (or the system) set on a file that a save keeps: the new
// file replaces the old one, so they are copied onto it before the move.
// Like a file written in place, the saved file is marked for archiving.
constexpr DWORD KeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Writes the whole file under the temporary name and moves it over the
// target. On failure the temporary file is gone and the target untouched.
bool WriteAndReplace(const SourceDocument* document) {
  // Never write to a device, let alone move a file over it; Open and Save As
  // refuse such names before they become a document's.
  if (!DocumentNames::ReservedDeviceName(document->Path).empty()) return false;
  const DWORD existing = GetFileAttributesA(document->Path.c_str());
  // A read-only file is not to be written; replacing it would get round that.
  if (existing != INVALID_FILE_ATTRIBUTES && (existing & FILE_ATTRIBUTE_READONLY)) return false;
  const std::string temporary = DocumentNames::TemporarySaveName(document->Path);
  if (!OpenWritingSlot(temporary)) return false;
  bool written = WriteDocumentText(document);
  written = written && FlushFileBuffers(FileSlots.Writing);
  written = CloseWritingSlot() && written;
  if (written && existing != INVALID_FILE_ATTRIBUTES) {
    SetFileAttributesA(temporary.c_str(), (existing & KeptAttributes) | FILE_ATTRIBUTE_ARCHIVE);
  }
  written = written && MoveFileExA(temporary.c_str(), document->Path.c_str(),
                                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (!written) DeleteFileA(temporary.c_str());
  return written;
}

bool FileExists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

int SaveDocument(SourceDocument* document) {
  ProgramFolder::Enter();
  if (!WriteAndReplace(document)) {
    Ui::MessageRequester(MessageTitle, "Can't Save File!\r" + document->Path);
    return 0;
  }
  SendMessageA(document->Editor, EM_SETMODIFY, FALSE, 0);
  SetWindowTextA(document->ChildWindow, document->Name.c_str());
  DocumentWindow::SetSmallIcon(document->ChildWindow, IconDocument);
  document->MarkerShown = 0;
  return 1;
}

int SaveDocumentAs(SourceDocument* document) {
  for (;;) {
    const Ui::FileRequest request =
        Ui::SaveFileRequester("Save File...", Paths::FolderPart(DocumentState.ActivePath),
                              CFileFilter, DocumentState.LastPatternIndex);
    DocumentState.LastPatternIndex = request.FilterIndex;
    if (request.Path.empty()) return 0;

    const std::string name = DocumentNames::WithFilterExtension(request.Path, request.FilterIndex);
    // Names that cannot be this document's file are refused before anything
    // is written, and the name is asked again.
    const std::string device = DocumentNames::ReservedDeviceName(name);
    if (!device.empty()) {
      Ui::MessageRequester(MessageTitle, "Can't Save File!\r" + name + "\r" +
                                             DocumentNames::ReservedDeviceReason(device) +
                                             "\rPlease choose another name.");
      continue;
    }
    const SourceDocument* holder = DocumentList::Holding(name);
    if (holder && holder != document) {
      Ui::MessageRequester(MessageTitle, "The File '" + name +
                                             "' is already open in another window.\rClose that window first, or "
                                             "choose another name.");
      continue;
    }
    ProgramFolder::Enter();
    if (FileExists(name)) {
      const int answer = Ui::MessageRequester(
          MessageTitle,
          "The File '" + name + "' does allready exist.\rDo you want to overwrite it?",
          MB_ICONWARNING | MB_YESNOCANCEL);
      if (answer == IDNO) continue;  // choose another name
      if (answer != IDYES) return 0;
    }

    document->Path = name;
    document->Name = Paths::FilePart(name);
    document->IsCSource = DocumentNames::IsCSourceName(document->Name) ? 1 : 0;
    ApplyCommandStates();  // the new name may have made it a C source, or none
    SetWindowTextA(document->ChildWindow, document->Name.c_str());
    return SaveDocument(document);
  }
}
