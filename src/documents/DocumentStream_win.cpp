#include "documents/DocumentStream.h"

FileSlotsRecord FileSlots;

namespace DocumentStream {

bool WriteToSlot(const void* bytes, DWORD count) {
  if (FileSlots.WriteFailed) return false;
  DWORD allowed = count;
  if (FileSlots.WriteLimit >= 0) {
    const int64_t room = FileSlots.WriteLimit - FileSlots.BytesWritten;
    allowed = room <= 0 ? 0 : (room < count ? static_cast<DWORD>(room) : count);
  }
  DWORD written = 0;
  if (allowed > 0 && !WriteFile(FileSlots.Writing, bytes, allowed, &written, nullptr)) written = 0;
  FileSlots.BytesWritten += written;
  if (written != count) FileSlots.WriteFailed = true;
  return !FileSlots.WriteFailed;
}

}  // namespace DocumentStream

DWORD CALLBACK StreamCallback(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* transferred) {
  *transferred = 0;
  if (count <= 0) return 0;
  if (cookie == StreamCookieRead) {
    // ReadFile stops at the end of the file, so this is the smaller of count
    // and what is left; 0 bytes end the stream.
    DWORD read = 0;
    if (!ReadFile(FileSlots.Reading, buffer, static_cast<DWORD>(count), &read, nullptr)) read = 0;
    // A line break must not be split between two chunks: Wine's rich edit
    // reads a CR at the end of one chunk and the LF at the start of the next
    // as two line breaks. The CR goes with the next chunk instead.
    if (read > 1 && buffer[read - 1] == '\r') {
      LARGE_INTEGER back = {};
      back.QuadPart = -1;
      if (SetFilePointerEx(FileSlots.Reading, back, nullptr, FILE_CURRENT)) --read;
    }
    *transferred = static_cast<LONG>(read);
    return 0;
  }
  if (!DocumentStream::WriteToSlot(buffer, static_cast<DWORD>(count))) return 1;
  *transferred = count;
  return 0;
}
