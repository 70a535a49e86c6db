// SettingsFile: reader and writer of the grouped key/value text file that holds
// AppSettings. One file is open at a time (module state): Open, SelectGroup and
// reads, Close; or Create, SelectGroup and writes in file order, Close.
// File names are used as given: the caller makes the program's folder the
// current directory first.
//
// Reading: ReadLong takes the number as atoi would, from the key's own line,
// and saturates values beyond the 32-bit range at INT32_MIN / INT32_MAX.
// Writing: every line is one line whatever it is given; a group name, key,
// value or comment text is cut at its first CR or LF, so no text can add
// headers or keys of its own to the file.
#pragma once

#include <cstdint>
#include <string>

namespace SettingsFile {
bool Open(const char* fileName);
bool Create(const char* fileName);
bool SelectGroup(const char* name);
int32_t ReadLong(const char* key, int32_t defaultValue);
std::string ReadString(const char* key, const char* defaultValue);
void WriteLong(const char* key, int32_t value);
void WriteString(const char* key, const char* value);
void WriteComment(const char* text);
void Close();
}  // namespace SettingsFile
