// How a Windows program splits its parameter string into arguments (the
// rules of CommandLineToArgvW for every argument after the program name),
// for the tests and fuzz targets that check what the build tools receive:
// blanks and tabs separate arguments outside quotes; a double quote toggles
// quoting; 2n backslashes before a quote give n backslashes and the quote
// toggles, 2n+1 give n backslashes and a literal quote; other backslashes
// are literal.
#pragma once

#include <string>
#include <vector>

namespace WindowsArguments {

inline std::vector<std::string> Split(const std::string& s) {
  std::vector<std::string> args;
  std::string current;
  bool inQuotes = false, inArgument = false;
  for (size_t i = 0; i < s.size();) {
    const char c = s[i];
    if (c == '\\') {
      size_t n = 0;
      while (i < s.size() && s[i] == '\\') ++n, ++i;
      inArgument = true;
      if (i < s.size() && s[i] == '"') {
        current.append(n / 2, '\\');
        if (n % 2 == 1) current += '"', ++i;  // an escaped quote; else the quote toggles next round
      } else {
        current.append(n, '\\');
      }
    } else if (c == '"') {
      inQuotes = !inQuotes;
      inArgument = true;
      ++i;
    } else if ((c == ' ' || c == '\t') && !inQuotes) {
      if (inArgument) args.push_back(current);
      current.clear();
      inArgument = false;
      ++i;
    } else {
      current += c;
      inArgument = true;
      ++i;
    }
  }
  if (inArgument) args.push_back(current);
  return args;
}

// True when the string holds two unescaped double quotes in a row inside a
// quoted run, which falls under CommandLineToArgvW's undocumented rules.
inline bool HasQuoteRun(const std::string& s) {
  bool inQuotes = false;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\') {
      size_t n = 0;
      while (i < s.size() && s[i] == '\\') ++n, ++i;
      if (i < s.size() && s[i] == '"' && n % 2 == 1) continue;  // escaped quote
      if (i == s.size()) break;
      if (s[i] != '"') continue;
    }
    if (s[i] != '"') continue;
    if (inQuotes && i + 1 < s.size() && s[i + 1] == '"') return true;
    inQuotes = !inQuotes;
  }
  return false;
}

}  // namespace WindowsArguments
