// Reading LibraryMaker.exe's parameters.
#include "librarymaker/MakerCommandLine.h"

#include <vector>

#include "common/FileNames.h"

namespace MakerCommandLine {

namespace {

// Turns the parameter text into a request in two stages. The text is first cut into tokens that
// remember whether they were quoted, and then the tokens are matched against the listing form or
// the build form. The quoted mark has to survive the first stage, because it alone separates an
// option from a value that starts with a slash. Both stages stop at the first fault and describe
// it in error.
struct Token {
  std::string Text;
  bool Quoted = false;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// An unquoted token has at least one character, which lets later code look at its first one; a
// quoted token may be empty. Text made only of blanks gives no tokens and still succeeds.
bool Tokenize(std::string_view text, std::vector<Token>& tokens, std::string& error) {
  size_t i = 0;
  for (;;) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (i == text.size()) return true;
    Token token;
    if (text[i] == '"') {
      const size_t close = text.find('"', i + 1);
      if (close == std::string_view::npos) {
        error = "the value " + std::string(text.substr(i)) + " has no closing double quote";
        return false;
      }
      token = {std::string(text.substr(i + 1, close - i - 1)), true};
      i = close + 1;
      // Without this test, "C:\A"B would silently become the two values C:\A and B.
      if (i < text.size() && !IsBlank(text[i])) {
        error = "a blank must follow the closing double quote of \"" + token.Text + "\"";
        return false;
      }
    } else {
      const size_t start = i;
      while (i < text.size() && !IsBlank(text[i])) ++i;
      token = {std::string(text.substr(start, i - start)), false};
      if (token.Text.find('"') != std::string::npos) {
        error = "stray double quote in " + token.Text;
        return false;
      }
    }
    tokens.push_back(std::move(token));
  }
}

bool IsOption(const Token& token, std::string_view name) {
  return !token.Quoted && FileNames::SameName(token.Text, name);
}

// The value after an option that needs one.
bool TakeValue(const std::vector<Token>& tokens, size_t& i, std::string_view option, std::string_view what,
               std::string& value, std::string& error) {
  if (i + 1 == tokens.size() || (!tokens[i + 1].Quoted && tokens[i + 1].Text[0] == '/')) {
    error = std::string(option) + " must be followed by a " + std::string(what);
    return false;
  }
  // Leaves i on the value, so the caller's loop steps past it with its own increment.
  value = tokens[++i].Text;
  if (value.empty()) {
    error = std::string(option) + " is followed by an empty name";
    return false;
  }
  return true;
}

}  // namespace

bool Parse(std::string_view parameters, Request& request, std::string& error) {
  request = {};
  error.clear();
  std::vector<Token> tokens;
  if (!Tokenize(parameters, tokens, error)) return false;
  if (tokens.empty()) {
    error = "no parameters: give \"<folder>\" /TO \"<folder>\" /ALL [/COMPRESSED], or /LIST \"<library>\"";
    return false;
  }
  if (IsOption(tokens[0], "/LIST")) {
    // Set before the value is checked, so a caller can tell a failed listing from a failed build.
    request.List = true;
    size_t i = 0;
    if (!TakeValue(tokens, i, "/LIST", "library file", request.ListFile, error)) return false;
    if (i + 1 != tokens.size()) {
      error = "unexpected \"" + tokens[i + 1].Text + "\" after the library file";
      return false;
    }
    return true;
  }
  bool targetSeen = false, allSeen = false, sourceSeen = false;
  for (size_t i = 0; i < tokens.size(); ++i) {
    const Token& token = tokens[i];
    // Each option maps to the bool that records it, and /COMPRESSED writes straight into the
    // request. A null flag means a value or an unknown option. /LIST is accepted only as the first
    // token, so later on it counts as unknown.
    bool* flag = IsOption(token, "/TO")           ? &targetSeen
                 : IsOption(token, "/ALL")        ? &allSeen
                 : IsOption(token, "/COMPRESSED") ? &request.Compressed
                                                  : nullptr;
    if (!flag && !token.Quoted && token.Text[0] == '/') {
      error = "unknown option " + token.Text;
      return false;
    }
    if (flag && *flag) {
      error = token.Text + " is given more than once";
      return false;
    }
    if (flag == &targetSeen) {
      if (!TakeValue(tokens, i, "/TO", "folder", request.TargetFolder, error)) return false;
    } else if (!flag) {
      if (sourceSeen) {
        error = "unexpected \"" + token.Text + "\": the source folder is \"" + request.SourceFolder + "\"";
        return false;
      }
      if (token.Text.empty()) {
        error = "the source folder is an empty name";
        return false;
      }
      request.SourceFolder = token.Text;
      sourceSeen = true;
      continue;
    }
    // For /TO this comes after its folder was taken. The flag being still false up to here is what
    // lets the test above detect a repeated option.
    if (flag) *flag = true;
  }
  if (!sourceSeen)
    error = "no source folder given";
  else if (!targetSeen)
    error = "no target folder given: /TO \"<folder>\" is missing";
  else if (!allSeen)
    error = "/ALL is missing";
  // error was cleared at the start and each earlier fault returned at once, so it is non-empty
  // here only if a required part is missing.
  return error.empty();
}

}  // namespace MakerCommandLine
