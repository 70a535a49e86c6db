// The file-name rules of documents: the name shown in a window title, which
// names count as C sources, the extension the Save As dialog's filter adds,
// the folder the file dialogs start in, the temporary name a save writes to
// before it replaces the file, and the names Windows keeps for its devices.
// Paths are Windows paths: only the backslash separates folders in a name
// the program shows.
#pragma once

#include <string>
#include <string_view>

namespace DocumentNames {

// Filter indexes of the C-file dialogs.
constexpr int CFilesFilter = 0;
constexpr int CHeadersFilter = 1;
constexpr int AllFilesFilter = 2;

// True when the file-name part of `path` contains a '.'.
bool HasExtension(std::string_view path);

// True when the extension of `name` (the text after its last '.'), lower-cased,
// is "c" or "h". A name without a '.' has no extension.
bool IsCSourceName(std::string_view name);

// The name Save As stores under: with the C Files filter a name without an
// extension gets ".c", with the C Headers filter ".h"; otherwise as typed.
std::string WithFilterExtension(std::string_view chosen, int filterIndex);

// The file a save of `path` is written to first, in the same folder, so the
// finished text can replace the old file in one move.
std::string TemporarySaveName(std::string_view path);

// The device a path's file name stands for, in capitals ("NUL", "COM1"), or
// "" when it names a file. Windows takes CON, PRN, AUX, NUL, COM1-COM9 and
// LPT1-LPT9 for its devices in every folder, in any letter case and with any
// extension: what counts is the file name's part before its first dot (or a
// colon), without trailing blanks. So "nul.c", "Con .h" and "lpt1" are all
// devices, while "null.c", "com0" and " nul" are files.
std::string ReservedDeviceName(std::string_view path);

// The sentence that tells the user why a name of that device is refused.
std::string ReservedDeviceReason(std::string_view device);

}  // namespace DocumentNames
