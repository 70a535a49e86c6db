// Taking a Windows command line apart.
#include "common/CommandLine.h"

namespace CommandLine {

namespace {

// Separates the program name from the parameters and splits the parameters into arguments.
// Parameters returns a view into the caller's text, which must outlive it, while SplitArguments
// returns strings of its own. Both pass over leading blanks first.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view SkipBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return text;
}

}  // namespace

std::string_view Parameters(std::string_view rawCommandLine) {
  std::string_view rest = rawCommandLine;
  if (!rest.empty() && rest.front() == '"') {
    const size_t close = rest.find('"', 1);
    // Without a closing quote the whole text counts as the program name and no parameters remain.
    rest.remove_prefix(close == std::string_view::npos ? rest.size() : close + 1);
  } else {
    while (!rest.empty() && !IsBlank(rest.front())) rest.remove_prefix(1);
  }
  return SkipBlanks(rest);
}

std::vector<std::string> SplitArguments(std::string_view parameters) {
  std::vector<std::string> arguments;
  std::string_view rest = SkipBlanks(parameters);
  while (!rest.empty()) {
    std::string argument;
    bool quoted = false;
    size_t i = 0;
    for (; i < rest.size(); ++i) {
      const char c = rest[i];
      if (IsBlank(c) && !quoted) break;
      if (c == '\\') {
        size_t count = 0;
        while (i < rest.size() && rest[i] == '\\') ++count, ++i;
        if (i < rest.size() && rest[i] == '"') {
          // Three backslashes and a quote give one backslash and a literal quote; two give one
          // backslash, and the quote is then handled below.
          argument.append(count / 2, '\\');
          if (count % 2 == 1) {
            argument += '"';
            continue;
          }
        } else {
          argument.append(count, '\\');
        }
        --i;  // the character after the backslashes is looked at next
        continue;
      }
      if (c == '"') {
        // Quoting stays on after a doubled quote.
        if (quoted && i + 1 < rest.size() && rest[i + 1] == '"') {
          argument += '"';
          ++i;
        } else {
          quoted = !quoted;
        }
        continue;
      }
      argument += c;
    }
    // Reached for "" as well, which gives an empty argument. An unclosed quote runs to the end of
    // the text.
    arguments.push_back(std::move(argument));
    rest = SkipBlanks(rest.substr(i));
  }
  return arguments;
}

}  // namespace CommandLine
