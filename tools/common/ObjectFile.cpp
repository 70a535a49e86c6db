// Writing and reading the object-file format.
#include "common/ObjectFile.h"

namespace ObjectFile {

namespace {

// Turns a Record into the line-based text of an object file and back. Write puts out the
// signature, the source line and then the three name lists through AppendLines; Read takes the
// text apart line by line, wants the signature first and files each later name under the list its
// keyword selects. Names are checked with IsIdentifier on reading only, so a record given to Write
// must already hold names that Read will accept.
void AppendLines(std::string& out, std::string_view keyword, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    out += keyword;
    out += ' ';
    out += name;
    out += '\n';
  }
}

// Letters, '_', '$' and the bytes of characters beyond ASCII (UTF-8), which
// C compilers accept in identifiers.
bool IsIdentifierStart(char c) {
  // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there and
  // fail the comparison.
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$' || static_cast<unsigned char>(c) >= 0x80;
}

}  // namespace

bool IsIdentifier(std::string_view name) {
  if (name.empty() || !IsIdentifierStart(name[0])) return false;
  for (char c : name) {
    if (!IsIdentifierStart(c) && !(c >= '0' && c <= '9')) return false;
  }
  return true;
}

std::string Write(const Record& record) {
  std::string out(Signature);
  out += "\nsource ";
  out += record.Source;
  out += '\n';
  AppendLines(out, "func", record.Functions);
  AppendLines(out, "data", record.Data);
  AppendLines(out, "uses", record.Uses);
  return out;
}

bool Read(std::string_view bytes, Record& record, std::string& error) {
  record = {};
  bool signatureSeen = false;
  bool sourceSeen = false;
  int lineNumber = 0;
  while (!bytes.empty()) {
    const size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    // Without a further LF, substr has taken all that is left and the view is emptied, so the last
    // line may lack its line end and the loop still finishes.
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!signatureSeen) {
      if (line != Signature) {
        error = "not an object file (no \"KVOBJ 1\" signature)";
        return false;
      }
      signatureSeen = true;
      continue;
    }
    if (line.empty()) continue;
    // Only the first space splits the line, so a source name may contain spaces, while a symbol
    // with one fails IsIdentifier.
    const size_t space = line.find(' ');
    const std::string_view keyword = line.substr(0, space);
    const std::string_view value = space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
    // A second "source" line, or one without a name, falls through, matches no list below and is
    // reported as malformed.
    if (keyword == "source" && !sourceSeen && !value.empty()) {
      record.Source = std::string(value);
      sourceSeen = true;
      continue;
    }
    std::vector<std::string>* list = keyword == "func"   ? &record.Functions
                                     : keyword == "data" ? &record.Data
                                     : keyword == "uses" ? &record.Uses
                                                         : nullptr;
    if (!list || !IsIdentifier(value)) {
      error = "malformed object file at line " + std::to_string(lineNumber);
      return false;
    }
    list->emplace_back(value);
  }
  if (!signatureSeen || !sourceSeen) {
    error = signatureSeen ? "object file names no source" : "empty object file";
    return false;
  }
  return true;
}

}  // namespace ObjectFile
