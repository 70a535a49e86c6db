// FileNames: what the tools accept as the name of a file in a folder they
// were given. A plain file name stays inside that folder and names the same
// file on every Windows system: no folder part, no drive, no character that
// Windows refuses in a name, not "." or "..", no trailing dot or blank (which
// Windows drops, so the file would get another name) and no device name
// (CON, NUL, COM1, ... also with an extension: "nul.lib" is the device).
#pragma once

#include <string>
#include <string_view>

namespace FileNames {

inline constexpr size_t MaxLength = 255;

// Empty when name is a plain file name; otherwise why it is not, as a phrase
// that follows the name in a message ("contains '\\'", "is empty", ...).
std::string PlainNameProblem(std::string_view name);

// Equality of two file names as Windows compares them (ASCII letters
// without regard to case).
bool SameName(std::string_view a, std::string_view b);

}  // namespace FileNames
