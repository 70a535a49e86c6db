// Plain file names.
#include "common/FileNames.h"

#include <array>

namespace FileNames {

namespace {

// Checks a file name against the rules for plain names and gives the first problem found as a
// phrase. Names are compared through Lower, which changes only ASCII letters and so does not
// depend on the locale.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsDeviceName(std::string_view name) {
  // Only the part before the first dot counts, without trailing blanks: "nul .tar.gz" is reduced
  // to "nul".
  std::string_view base = name.substr(0, name.find('.'));
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  static constexpr std::array<std::string_view, 4> plain = {"con", "prn", "aux", "nul"};
  for (std::string_view device : plain) {
    if (SameName(base, device)) return true;
  }
  // Matches com1 to com9 and lpt1 to lpt9; "com0" and "com10" are ordinary names.
  if (base.size() == 4 && base[3] >= '1' && base[3] <= '9') {
    return SameName(base.substr(0, 3), "com") || SameName(base.substr(0, 3), "lpt");
  }
  return false;
}

}  // namespace

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

std::string PlainNameProblem(std::string_view name) {
  if (name.empty()) return "is empty";
  if (name.size() > MaxLength) return "is longer than " + std::to_string(MaxLength) + " characters";
  for (char c : name) {
    // Where char is signed, bytes from 0x80 up would be negative and pass for control characters.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return "contains a control character";
    if (std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) {
      return std::string("contains '") + c + "'";
    }
  }
  // Tested before the trailing dot, which would otherwise give the wrong reason.
  if (name == "." || name == "..") return "names a folder, not a file";
  if (name.back() == '.' || name.back() == ' ') return "ends with a dot or a blank";
  if (IsDeviceName(name)) return "is the name of a device";
  return {};
}

}  // namespace FileNames
