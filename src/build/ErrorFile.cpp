// Reads the compiler's error file into output-list messages.
#include "build/ErrorFile.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "build/BuildNames.h"
#include "build/TextLines.h"

namespace ErrorFile {

namespace {

// Signed decimal as the compiler writes line numbers: leading spaces, an
// optional sign, digits up to the first other character; no digits give 0.
// Values beyond 32 bits saturate.
int64_t SignedNumber(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  int64_t value = 0;
  constexpr int64_t limit = int64_t{1} << 32;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) value = std::min(value * 10 + (s[i] - '0'), limit);
  return negative ? -value : value;
}

// The text after the word of an Error or Warning line: all of L when it has
// no space.
std::string_view AfterWord(std::string_view L) {
  const size_t space = L.find(' ');
  return space == std::string_view::npos ? L : L.substr(space + 1);
}

// The zero-based line in `rest`, which starts with a file name of `nameLength`
// characters: after the name, ":" and one more character comes the number,
// the text before the next space; without a space there is none (0, so -1).
int32_t LineAfterName(std::string_view rest, size_t nameLength) {
  rest.remove_prefix(std::min(rest.size(), nameLength + 2));
  const size_t numberEnd = rest.find(' ');
  const std::string_view number = numberEnd == std::string_view::npos ? std::string_view{} : rest.substr(0, numberEnd);
  const int64_t line = SignedNumber(number) - 1;
  return static_cast<int32_t>(std::clamp<int64_t>(line, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// The zero-based line of an Error or Warning line L about file activeName
// (already lower-cased), or -1. The form is: the word, a space, the file
// name, ":", one more character, the number, a space, the text.
int32_t MessageLine(std::string_view L, std::string_view activeName) {
  const std::string_view rest = AfterWord(L);
  if (rest.substr(0, activeName.size()) != activeName) return -1;  // about another file
  return LineAfterName(rest, activeName.size());
}

// An Error or Warning line about another source of the library: the file
// name before the first ":" matches the source's file part without regard to
// letter case. Sources whose file part is the active document's own are
// left to MessageLine. The message keeps no target when its number is
// missing.
CompilerMessage OtherSourceMessage(std::string_view L, std::string_view activeName,
                                   std::span<const std::string> librarySources) {
  CompilerMessage message{std::string(L), -1, {}};
  const std::string_view rest = AfterWord(L);
  const size_t colon = rest.find(':');
  if (colon == std::string_view::npos) return message;
  const std::string name = LowerFileName(rest.substr(0, colon));
  if (name.empty() || name == activeName) return message;
  for (const std::string& source : librarySources) {
    if (LowerFileName(BuildNames::FilePart(source)) != name) continue;
    const int32_t line = LineAfterName(rest, colon);
    if (line != -1) {
      message.Line = line;
      message.Source = source;
    }
    break;
  }
  return message;
}

std::vector<CompilerMessage> Read(std::string_view bytes, std::span<const std::string> headerSources,
                                  std::string_view activePath, std::span<const std::string> librarySources,
                                  int32_t capacity) {
  std::vector<std::string> headers;
  for (const std::string& source : headerSources) headers.push_back(LowerFileName(BuildNames::FilePart(source)) + ":");
  const std::string activeName = LowerFileName(BuildNames::FilePart(activePath));
  const size_t limit = static_cast<size_t>(std::clamp(capacity, int32_t{0}, MaxCompilerMessages));

  std::vector<CompilerMessage> messages;
  TextLines lines{bytes};
  std::string_view L;
  while (messages.size() < limit && lines.Next(L)) {
    if (std::find(headers.begin(), headers.end(), L) != headers.end()) continue;
    if (!L.starts_with("Error") && !L.starts_with("Warning")) {
      messages.push_back({std::string(L), -1, {}});
      continue;
    }
    const int32_t line = MessageLine(L, activeName);
    messages.push_back(line != -1 ? CompilerMessage{std::string(L), line, {}}
                                  : OtherSourceMessage(L, activeName, librarySources));
  }
  return messages;
}

}  // namespace

std::string LowerFileName(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) {
    const auto u = static_cast<unsigned char>(c);
    if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDF)) c = static_cast<char>(u + 0x20);
  }
  return lower;
}

std::vector<CompilerMessage> ReadForSyntaxCheck(std::string_view bytes, std::string_view activePath,
                                                std::span<const std::string> librarySources, int32_t capacity) {
  const std::string self(activePath);
  return Read(bytes, std::span<const std::string>(&self, 1), activePath, librarySources, capacity);
}

std::vector<CompilerMessage> ReadForCompile(std::string_view bytes, std::span<const std::string> sources,
                                            std::string_view activePath, int32_t capacity) {
  return Read(bytes, sources, activePath, sources, capacity);
}

}  // namespace ErrorFile
