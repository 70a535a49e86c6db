// SettingsFile: reader and writer of the grouped key/value text file that holds
// AppSettings. One file is open at a time (module state): Open, SelectGroup and
// reads, Close; or Create, SelectGroup and writes in file order, Close.
// File names are used as given: the caller makes the program's folder the
// current directory first.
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
