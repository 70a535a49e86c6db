// The two file slots of the document files and the stream callback that
// connects them to a RichEdit control: slot 0 is the file OpenDocument reads
// (EM_STREAMIN, cookie 1), slot 1 the file SaveDocument writes (EM_STREAMOUT,
// cookie 0). Each slot is open only for the length of one load or save.
#pragma once

#include <windows.h>

#include <cstdint>

constexpr DWORD_PTR StreamCookieWrite = 0;  // EM_STREAMOUT into slot 1
constexpr DWORD_PTR StreamCookieRead = 1;   // EM_STREAMIN from slot 0

struct FileSlotsRecord {
  HANDLE Reading = INVALID_HANDLE_VALUE;  // slot 0
  HANDLE Writing = INVALID_HANDLE_VALUE;  // slot 1
  // Set by the first write into slot 1 that did not write everything; the
  // save then keeps the old file.
  bool WriteFailed = false;
  int64_t BytesWritten = 0;  // into slot 1 since it was opened
  // Bytes slot 1 accepts before a write fails, or -1 for no limit. Lets tests
  // stand in for a disk that fills up in the middle of a save.
  int64_t WriteLimit = -1;
};

extern FileSlotsRecord FileSlots;

namespace DocumentStream {
// Writes all `count` bytes into slot 1; false (and WriteFailed set) otherwise.
bool WriteToSlot(const void* bytes, DWORD count);
}  // namespace DocumentStream

// The EDITSTREAM callback. Reading: transfers up to `count` bytes of slot 0
// (0 at the end of the file ends the stream); result 0. Writing: writes the
// `count` bytes into slot 1; a failed write returns 1, which stops the stream.
DWORD CALLBACK StreamCallback(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* transferred);
