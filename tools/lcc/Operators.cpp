// The precedence table of the binary operators.
#include "lcc/Operators.h"

namespace Lcc {

// A larger number binds tighter: in a + b << c the + gives 9 and the << gives 8, so the sum comes
// first. Assignments, ? and the comma give 0.
int BinaryPrecedence(const Token& t) {
  if (t.Kind != TokenKind::Punctuator) return 0;
  const std::string_view s = t.Text;
  if (s == "||") return 1;
  if (s == "&&") return 2;
  if (s == "|") return 3;
  if (s == "^") return 4;
  if (s == "&") return 5;
  if (s == "==" || s == "!=") return 6;
  if (s == "<" || s == ">" || s == "<=" || s == ">=") return 7;
  if (s == "<<" || s == ">>") return 8;
  if (s == "+" || s == "-") return 9;
  if (s == "*" || s == "/" || s == "%") return 10;
  return 0;
}

}  // namespace Lcc
