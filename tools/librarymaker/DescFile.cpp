// Reading and writing .desc files.
#include "librarymaker/DescFile.h"

#include <unordered_map>

#include "common/FileNames.h"
#include "common/ObjectFile.h"

namespace DescFile {

namespace {

// Converts between the text of a description and its structure, one "Key = Value" per line. Read
// takes the bytes line by line, trims and splits each, and stores what it finds, while a
// LineReader puts the line number before each problem. Most problems skip just their line, so one
// pass can report several, up to a limit. Write produces the same keys in a fixed order.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The cast matters where char is signed: bytes from 0x80 up would be negative and count as control
// characters, which would refuse UTF-8 text.
bool HasControlCharacter(std::string_view text) {
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && c != '\t') || byte == 0x7F) return true;
  }
  return false;
}

// Two to four groups of one to five digits, separated by dots.
bool IsVersion(std::string_view text) {
  // Counts the groups closed by a dot; the last group is still open at the end. "1.0" ends with
  // groups 1 and digits 1 and passes, "1" fails with groups 0, and "1." fails with digits 0.
  int groups = 0;
  size_t digits = 0;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      if (++digits > 5) return false;
    } else if (c == '.' && digits > 0) {
      ++groups;
      digits = 0;
    } else {
      return false;
    }
  }
  return digits > 0 && groups >= 1 && groups <= 3;
}

// Holds a reference to the caller's error list, and its size at the start, so that earlier entries
// do not count toward the limit.
struct LineReader {
  std::vector<std::string>& Errors;
  size_t ErrorsBefore;
  int Number = 0;

  void Problem(const std::string& text) { Errors.push_back("line " + std::to_string(Number) + ": " + text); }
  bool TooMany() const { return Errors.size() - ErrorsBefore >= ErrorLimit; }
};

}  // namespace

bool Read(std::string_view bytes, Description& description, std::vector<std::string>& errors) {
  description = {};
  LineReader reader{errors, errors.size()};
  int libraryLine = 0, versionLine = 0, textLine = 0;
  std::unordered_map<std::string, int> functionLines;  // name -> line it was offered on
  while (!bytes.empty()) {
    // Tested before the next line is taken, so the number reported is that of the last line read.
    // This return also skips the checks for missing keys, which would mislead after a partial
    // read.
    if (reader.TooMany()) {
      errors.push_back("too many problems: reading stopped at line " + std::to_string(reader.Number));
      return false;
    }
    const size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    // Without a final newline the rest of the bytes is the last line; with one, no empty line is
    // counted after it.
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    ++reader.Number;
    // Must come before the control character test, which would otherwise refuse each line that
    // ends in CR LF.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (HasControlCharacter(line)) {
      reader.Problem("control character in the line (is this a text file?)");
      continue;
    }
    line = Trim(line);
    if (line.empty() || line.front() == ';') continue;
    // The first "=" splits the line, so a value may contain more of them.
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      reader.Problem("expected Key = Value");
      continue;
    }
    const std::string_view key = Trim(line.substr(0, equals));
    const std::string_view value = Trim(line.substr(equals + 1));

    // The single-valued keys: where each was seen first, and its field.
    int* seenAt = FileNames::SameName(key, "Library")       ? &libraryLine
                  : FileNames::SameName(key, "Version")     ? &versionLine
                  : FileNames::SameName(key, "Description") ? &textLine
                                                            : nullptr;
    if (seenAt) {
      // Messages use this spelling however the key was written in the file.
      const std::string canonical = seenAt == &libraryLine   ? "Library"
                                    : seenAt == &versionLine ? "Version"
                                                             : "Description";
      // Lines count from 1, so 0 means the key has not been seen.
      if (*seenAt != 0) {
        reader.Problem(canonical + " is given again (first on line " + std::to_string(*seenAt) + ")");
        continue;
      }
      *seenAt = reader.Number;
      if (seenAt == &libraryLine) {
        // An empty name still counts as seen, so the missing-Library message at the end does not
        // follow this one.
        if (value.empty()) reader.Problem("the library name is empty");
        description.Library = std::string(value);
      } else if (seenAt == &versionLine) {
        if (!IsVersion(value))
          reader.Problem("version '" + std::string(value) + "' is not numbers with dots, like 1.0");
        description.Version = std::string(value);
      } else {
        description.Text = std::string(value);
      }
      continue;
    }
    if (!FileNames::SameName(key, "Function")) {
      reader.Problem("unknown key '" + std::string(key) + "'");
      continue;
    }
    // The first colon ends the name and later ones belong to the help: "Add : sum: a+b" gives
    // "Add" and "sum: a+b". Without a colon the whole value is the name and the help is empty.
    const size_t colon = value.find(':');
    Function function{std::string(Trim(value.substr(0, colon))),
                      colon == std::string_view::npos ? std::string() : std::string(Trim(value.substr(colon + 1)))};
    if (!ObjectFile::IsIdentifier(function.Name)) {
      reader.Problem("function name '" + function.Name + "' is not a C identifier");
      continue;
    }
    // For a name already present, emplace changes nothing and returns the existing entry, which
    // gives the first line for the message. Names that differ in case are different functions.
    const auto [earlier, added] = functionLines.emplace(function.Name, reader.Number);
    if (!added) {
      reader.Problem("function " + function.Name + " is offered again (first on line " +
                     std::to_string(earlier->second) + ")");
      continue;
    }
    description.Functions.push_back(std::move(function));
  }
  if (libraryLine == 0) errors.push_back("no Library line");
  if (versionLine == 0) errors.push_back("no Version line");
  // Also reported when Function lines were present but all were refused.
  if (description.Functions.empty()) errors.push_back("no Function line: the library would offer nothing");
  return errors.size() == reader.ErrorsBefore;
}

// Values go out unchecked, so they must hold no line breaks if Read is to get them back. An empty
// description or help text is left out along with its key or colon. A function Add with help
// "adds" becomes "Function = Add : adds".
std::string Write(const Description& description) {
  std::string out = "Library = " + description.Library + "\nVersion = " + description.Version + "\n";
  if (!description.Text.empty()) out += "Description = " + description.Text + "\n";
  for (const Function& function : description.Functions) {
    out += "Function = " + function.Name;
    if (!function.Help.empty()) out += " : " + function.Help;
    out += '\n';
  }
  return out;
}

}  // namespace DescFile
