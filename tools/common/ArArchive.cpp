// Writing and reading ar archives.
#include "common/ArArchive.h"

#include <cstdint>

namespace ArArchive {

namespace {

// Turns a list of named members into the bytes of an ar archive and back. Write goes over the
// members twice: first to settle each header name and collect the long names, then to append the
// data behind the finished table. The table comes first because Read resolves a long name only
// against a table it has already passed. Read walks from header to header, checks every size
// against the bytes left before it cuts out the data, and stops at the first fault.
constexpr size_t ShortNameLimit = 15;  // "name/" must fit the 16-byte field

// The text must not be longer than the width: the subtraction is unsigned and would wrap round.
void AppendField(std::string& out, std::string_view text, size_t width) {
  out += text;
  out.append(width - text.size(), ' ');
}

// The widths add up to 60 with the two closing characters, which is HeaderSize. Read relies on the
// same layout: the size field starts at 16 + 12 + 6 + 6 + 8 = 48.
void AppendHeader(std::string& out, std::string_view name, size_t size) {
  AppendField(out, name, 16);
  AppendField(out, "0", 12);
  AppendField(out, "0", 6);
  AppendField(out, "0", 6);
  AppendField(out, "644", 8);
  AppendField(out, std::to_string(size), 10);
  out += "`\n";
}

// The header gives the size without the pad byte: 5 bytes of data are recorded as 5 but take up 6,
// which keeps every header at an even offset.
void AppendMember(std::string& out, std::string_view headerName, std::string_view data) {
  AppendHeader(out, headerName, data.size());
  out += data;
  if (data.size() % 2 != 0) out += '\n';
}

std::string_view TrimRightBlanks(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// A decimal field: digits, then only blanks. False for anything else.
bool ParseDecimal(std::string_view field, uint64_t& value) {
  field = TrimRightBlanks(field);
  // The largest number of 19 digits still fits in 64 bits, so the loop below cannot overflow. A
  // field of blanks alone is refused.
  if (field.empty() || field.size() > 19) return false;
  value = 0;
  for (char c : field) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<uint64_t>(c - '0');
  }
  return true;
}

}  // namespace

std::string Write(const std::vector<Member>& members) {
  std::string longNames;
  std::vector<std::string> headerNames;
  headerNames.reserve(members.size());
  for (const Member& member : members) {
    if (member.Name.size() <= ShortNameLimit) {
      headerNames.push_back(member.Name + "/");
    } else {
      // The offset is the table's length before this name is added. A first name of 20 characters
      // gets "/0" and takes 22 bytes with its ending, so the second gets "/22".
      headerNames.push_back("/" + std::to_string(longNames.size()));
      longNames += member.Name;
      longNames += "/\n";
    }
  }
  std::string out(Magic);
  if (!longNames.empty()) AppendMember(out, "//", longNames);
  for (size_t i = 0; i < members.size(); ++i) AppendMember(out, headerNames[i], members[i].Data);
  return out;
}

bool Read(std::string_view bytes, std::vector<Member>& members, std::string& error) {
  members.clear();
  // On input shorter than the signature substr returns what there is, and the comparison fails.
  if (bytes.substr(0, Magic.size()) != Magic) {
    error = "not an ar archive (no \"!<arch>\" signature)";
    return false;
  }
  std::string_view longNames;
  bool longNamesSeen = false;
  size_t pos = Magic.size();
  while (pos < bytes.size()) {
    const std::string offset = std::to_string(pos);
    if (bytes.size() - pos < HeaderSize) {
      error = "member header at offset " + offset + " is cut short";
      return false;
    }
    const std::string_view header = bytes.substr(pos, HeaderSize);
    uint64_t size = 0;
    if (header.substr(58, 2) != "`\n" || !ParseDecimal(header.substr(48, 10), size)) {
      error = "malformed member header at offset " + offset;
      return false;
    }
    pos += HeaderSize;
    // Compared with the remaining length, not added to pos, so a huge size cannot overflow. After
    // this check it also fits in size_t.
    if (size > bytes.size() - pos) {
      error = "member at offset " + offset + " claims " + std::to_string(size) + " bytes, but only " +
              std::to_string(bytes.size() - pos) + " follow";
      return false;
    }
    const std::string_view data = bytes.substr(pos, static_cast<size_t>(size));
    pos += static_cast<size_t>(size) + size % 2;  // a missing final pad byte is tolerated

    const std::string_view rawName = TrimRightBlanks(header.substr(0, 16));
    // The position has already moved past the data, so continue goes straight to the next header.
    if (rawName == "/" || rawName == "/SYM64/") continue;  // symbol tables
    if (rawName == "//") {
      if (longNamesSeen) {
        error = "second long-name table at offset " + offset;
        return false;
      }
      longNames = data;
      longNamesSeen = true;
      continue;
    }
    if (rawName.substr(0, 3) == "#1/") {
      error = "member at offset " + offset + " has a BSD-style name, which is not supported";
      return false;
    }
    std::string_view name;
    if (rawName.size() > 1 && rawName[0] == '/') {
      uint64_t nameOffset = 0;
      // Without a table longNames is empty, so every offset is refused.
      if (!ParseDecimal(rawName.substr(1), nameOffset) || nameOffset >= longNames.size()) {
        error = "member at offset " + offset + " has a long name outside the long-name table";
        return false;
      }
      name = longNames.substr(static_cast<size_t>(nameOffset));
      const size_t end = name.find('\n');
      if (end == std::string_view::npos) {
        error = "unterminated long name for the member at offset " + offset;
        return false;
      }
      name = name.substr(0, end);
      // The slash before the line end is optional here, though Write always puts it there.
      if (!name.empty() && name.back() == '/') name.remove_suffix(1);
    } else {
      // Accepts "a.o/" and also "a.o" without a slash, where find gives npos and the whole field
      // is kept.
      name = rawName.substr(0, rawName.find('/'));
    }
    if (name.empty()) {
      error = "member at offset " + offset + " has no name";
      return false;
    }
    members.push_back(Member{std::string(name), std::string(data)});
  }
  return true;
}

}  // namespace ArArchive
