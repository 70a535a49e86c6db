// Operators: the binary operators of C by precedence, shared by the #if
// evaluator and the parser.
#pragma once

#include "lcc/Token.h"

namespace Lcc {

// 1 (||) to 10 (* / %) for a binary operator, 0 for any other token.
int BinaryPrecedence(const Token& t);

}  // namespace Lcc
