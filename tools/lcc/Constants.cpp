// Checking that a preprocessing number is a valid integer or floating constant.
#include <string>
#include <string_view>

#include "lcc/ParserState.h"

namespace Lcc {

namespace {

// Checks the spelling of a number without computing its value. CheckNumber takes the base from the
// prefix, runs over the digits, and decides from the next character whether the number is
// floating; it then checks the digits or the exponent, and last the suffix through IntegerSuffix
// or FloatSuffix. An empty result means the number is valid, anything else is the message to
// report.
bool IsDigitIn(char c, int base) {
  if (base == 16) return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
  if (base == 2) return c == '0' || c == '1';
  return c >= '0' && c <= '9';
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return out;
}

bool IntegerSuffix(std::string_view s) {
  if (s.empty()) return true;
  const std::string l = Lower(s);
  // Microsoft's sized suffixes, accepted in either case.
  if (l == "i64" || l == "ui64" || l == "i32" || l == "ui32" || l == "i16" || l == "i8") return true;
  // u, l, ll in either order; "ll" must not mix cases.
  if (s.find("lL") != std::string_view::npos || s.find("Ll") != std::string_view::npos) return false;
  static const char* const valid[] = {"u", "l", "ll", "ul", "lu", "ull", "llu"};
  for (const char* v : valid) {
    if (l == v) return true;
  }
  return false;
}

bool FloatSuffix(std::string_view s) {
  if (s.empty()) return true;
  std::string l = Lower(s);
  // One imaginary letter may stand after or before the ordinary suffix: both "fi" and "if" come
  // down to "f".
  if (!l.empty() && (l.back() == 'i' || l.back() == 'j')) l.pop_back();  // GNU imaginary
  if (!l.empty() && (l.front() == 'i' || l.front() == 'j')) l.erase(0, 1);
  static const char* const valid[] = {"", "f", "l", "f16", "f32", "f64", "f128", "f32x", "f64x", "d", "dd", "df", "dl", "w", "q"};
  for (const char* v : valid) {
    if (l == v) return true;
  }
  return false;
}

}  // namespace

std::string CheckNumber(std::string_view text) {
  size_t i = 0;
  int base = 10;
  if (text.size() > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    i = 2;
  } else if (text.size() > 1 && text[0] == '0' && (text[1] == 'b' || text[1] == 'B')) {
    base = 2;
    i = 2;
  }
  const size_t digitsStart = i;
  while (i < text.size() && IsDigitIn(text[i], base == 2 ? 10 : base)) ++i;
  // In a hexadecimal number e is a digit, so 0x1e5 is an integer and only '.' or p makes it
  // floating.
  const bool floating = (i < text.size() && text[i] == '.') ||
                        (base == 10 && i < text.size() && (text[i] == 'e' || text[i] == 'E')) ||
                        (base == 16 && i < text.size() && (text[i] == 'p' || text[i] == 'P'));
  if (!floating) {
    const std::string_view digits = text.substr(digitsStart, i - digitsStart);
    // A bare prefix has no digits: 0x is reported as suffix "x" on the constant 0.
    if ((base == 16 || base == 2) && digits.empty()) {
      return "invalid suffix \"" + std::string(text.substr(1)) + "\" on integer constant";
    }
    for (const char c : digits) {
      // The digit run above takes 0 to 9 for binary too, so 0b12 is reported for its digit 2 and
      // not for a suffix.
      if (base == 2 && c > '1') return "invalid digit \"" + std::string(1, c) + "\" in binary constant";
      // Octal digits are checked only once the number is known to be an integer: 089 is wrong, but
      // 09.5 is a valid decimal constant.
      if (base == 10 && text[0] == '0' && c > '7') return "invalid digit \"" + std::string(1, c) + "\" in octal constant";
    }
    if (!IntegerSuffix(text.substr(i))) {
      return "invalid suffix \"" + std::string(text.substr(i)) + "\" on integer constant";
    }
    return {};
  }
  if (base == 2) return "invalid suffix \"" + std::string(text.substr(i)) + "\" on integer constant";
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigitIn(text[i], base)) ++i;
  }
  const char exponent = base == 16 ? 'p' : 'e';
  // Subtracting 32 gives the capital letter in ASCII.
  if (i < text.size() && (text[i] == exponent || text[i] == exponent - 32)) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    // A sign alone is not enough, so 1e+ ends here.
    if (i == start) return "exponent has no digits";
  } else if (base == 16) {
    // Reached by 0x1.8, whereas 0x1.8p3 (1.5 * 8 = 12) passes.
    return "hexadecimal floating constants require an exponent";
  }
  if (!FloatSuffix(text.substr(i))) {
    return "invalid suffix \"" + std::string(text.substr(i)) + "\" on floating constant";
  }
  return {};
}

}  // namespace Lcc
