// SettingsFile: the grouped key/value text file of AppSettings.
//
// Reading loads the whole file into one buffer (file size + 2 bytes, a NUL right
// after the last byte) and answers every lookup by scanning that buffer; the
// file is a few dozen lines, so no index is kept. Writing streams lines straight
// to the file in the order the caller asks for them.
#include "settings/SettingsFile.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

enum class FileMode { Closed, Read, Write };

struct SettingsFileState {
  std::FILE* Handle = nullptr;
  FileMode Mode = FileMode::Closed;
  char* Buffer = nullptr;        // read mode: file content + NUL (+1 spare byte)
  size_t ContentSize = 0;        // bytes of file content in Buffer
  const char* GroupPosition = nullptr;  // first line after the selected header
};

SettingsFileState State;

const char* const CommentPrefix = ";";
const char* const LineEnd = "\r\n";

const char* OrEmpty(const char* text) { return text ? text : ""; }

const char* ContentEnd() { return State.Buffer + State.ContentSize; }

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Same length and equal ignoring the case of ASCII letters only, so bytes of the
// ANSI code page above 127 compare exactly whatever the C locale says.
bool EqualIgnoringAsciiCase(const char* text, size_t length, const char* wanted) {
  if (std::strlen(wanted) != length) return false;
  for (size_t i = 0; i < length; ++i) {
    if (AsciiLower(text[i]) != AsciiLower(wanted[i])) return false;
  }
  return true;
}

// One line of the buffer: [Start, End) without its LF and without a CR standing
// right before that LF, so CR LF and bare LF files read the same. Next is where
// the following line starts (ContentEnd() after the last line).
struct Line {
  const char* Start;
  const char* End;
  const char* Next;
};

Line LineAt(const char* start) {
  const char* limit = ContentEnd();
  const char* lf = static_cast<const char*>(std::memchr(start, '\n', static_cast<size_t>(limit - start)));
  Line line{start, lf ? lf : limit, lf ? lf + 1 : limit};
  if (line.End > line.Start && line.End[-1] == '\r') --line.End;
  return line;
}

// The start of the value of `key` in the selected group, or null when there is
// no such key line (or nothing to search).
const char* FindValue(const char* key) {
  key = OrEmpty(key);
  if (State.Mode != FileMode::Read || !State.GroupPosition || key[0] == '\0') return nullptr;
  for (const char* at = State.GroupPosition; at < ContentEnd();) {
    Line line = LineAt(at);
    at = line.Next;
    if (line.Start < line.End && line.Start[0] == '[') return nullptr;  // next group
    const char* keyStart = line.Start;
    while (keyStart < line.End && *keyStart == ' ') ++keyStart;
    if (keyStart < line.End && *keyStart == CommentPrefix[0]) continue;
    const char* equals = static_cast<const char*>(
        std::memchr(keyStart, '=', static_cast<size_t>(line.End - keyStart)));
    if (!equals) continue;
    const char* keyEnd = equals;
    while (keyEnd > keyStart && keyEnd[-1] == ' ') --keyEnd;
    if (EqualIgnoringAsciiCase(keyStart, static_cast<size_t>(keyEnd - keyStart), key)) return equals + 1;
  }
  return nullptr;
}

const char* SkipSpaces(const char* at) {
  while (at < ContentEnd() && *at == ' ') ++at;
  return at;
}

// atoi's reading of a number, bounded to the key's own line (white space other
// than line breaks is skipped, so a value never borrows the next line's digits)
// and saturating at the 32-bit limits instead of overflowing.
int32_t ParseLong(const char* at) {
  const char* limit = ContentEnd();
  while (at < limit && (*at == ' ' || *at == '\t' || *at == '\v' || *at == '\f')) ++at;
  bool negative = false;
  if (at < limit && (*at == '+' || *at == '-')) negative = (*at++ == '-');
  const int64_t ceiling = negative ? -static_cast<int64_t>(INT32_MIN) : INT32_MAX;
  int64_t magnitude = 0;
  for (; at < limit && *at >= '0' && *at <= '9'; ++at) {
    magnitude = magnitude * 10 + (*at - '0');
    if (magnitude > ceiling) magnitude = ceiling;  // keeps the product far from int64 limits
  }
  return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

// Writes text up to its first CR or LF. Nothing the caller hands over may start
// a new line: a line break inside a value, key or comment would otherwise let
// the text after it be read back as a header or a key line of its own.
void WriteWithinLine(const char* text) {
  text = OrEmpty(text);
  std::fwrite(text, 1, std::strcspn(text, "\r\n"), State.Handle);
}

void WriteKeyLine(const char* key, const char* value) {
  if (State.Mode != FileMode::Write || OrEmpty(key)[0] == '\0') return;
  WriteWithinLine(key);
  std::fputs(" = ", State.Handle);
  WriteWithinLine(value);
  std::fputs(LineEnd, State.Handle);
}

// Loads the open file whole into a fresh buffer; false when it cannot be sized
// or the buffer cannot be had.
bool LoadContent() {
  if (std::fseek(State.Handle, 0, SEEK_END) != 0) return false;
  long size = std::ftell(State.Handle);
  if (size < 0 || static_cast<unsigned long>(size) > SIZE_MAX - 2) return false;
  if (std::fseek(State.Handle, 0, SEEK_SET) != 0) return false;
  State.Buffer = static_cast<char*>(std::malloc(static_cast<size_t>(size) + 2));
  if (!State.Buffer) return false;
  // A file that shrank since it was sized simply yields fewer bytes.
  State.ContentSize = std::fread(State.Buffer, 1, static_cast<size_t>(size), State.Handle);
  State.Buffer[State.ContentSize] = '\0';
  return true;
}

}  // namespace

namespace SettingsFile {

bool Open(const char* fileName) {
  Close();
  State.Handle = std::fopen(OrEmpty(fileName), "rb");
  if (!State.Handle) return false;
  if (!LoadContent()) {
    Close();
    return false;
  }
  State.Mode = FileMode::Read;
  State.GroupPosition = State.Buffer;
  return true;
}

bool Create(const char* fileName) {
  Close();
  State.Handle = std::fopen(OrEmpty(fileName), "wb");
  if (!State.Handle) return false;
  State.Mode = FileMode::Write;
  return true;
}

bool SelectGroup(const char* name) {
  State.GroupPosition = nullptr;
  name = OrEmpty(name);
  if (State.Mode == FileMode::Write) {
    std::fputs("[", State.Handle);
    WriteWithinLine(name);
    std::fputs("]", State.Handle);
    std::fputs(LineEnd, State.Handle);
    return true;
  }
  if (State.Mode != FileMode::Read) return false;
  for (const char* at = State.Buffer; at < ContentEnd();) {
    Line line = LineAt(at);
    at = line.Next;
    if (line.Start == line.End || line.Start[0] != '[') continue;
    const char* nameStart = line.Start + 1;
    const char* close = static_cast<const char*>(
        std::memchr(nameStart, ']', static_cast<size_t>(line.End - nameStart)));
    const char* nameEnd = close ? close : line.End;
    if (EqualIgnoringAsciiCase(nameStart, static_cast<size_t>(nameEnd - nameStart), name)) {
      State.GroupPosition = line.Next;
      return true;
    }
  }
  return false;
}

int32_t ReadLong(const char* key, int32_t defaultValue) {
  const char* value = FindValue(key);
  return value ? ParseLong(SkipSpaces(value)) : defaultValue;
}

std::string ReadString(const char* key, const char* defaultValue) {
  const char* value = FindValue(key);
  if (!value) return OrEmpty(defaultValue);
  const char* start = SkipSpaces(value);
  const char* end = start;
  while (end < ContentEnd() && *end != '\r' && *end != '\n') ++end;
  return std::string(start, end);
}

void WriteLong(const char* key, int32_t value) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%ld", static_cast<long>(value));
  WriteKeyLine(key, digits);
}

void WriteString(const char* key, const char* value) { WriteKeyLine(key, value); }

void WriteComment(const char* text) {
  if (State.Mode != FileMode::Write) return;
  std::fputs(CommentPrefix, State.Handle);
  WriteWithinLine(text);
  std::fputs(LineEnd, State.Handle);
}

void Close() {
  if (State.Handle) std::fclose(State.Handle);
  std::free(State.Buffer);
  State = SettingsFileState{};
}

}  // namespace SettingsFile
