// The line a Goto asks for. The field's text is read as a number the way the
// C library's atoi does (leading blanks, an optional sign, the digits up to
// the first other character, 0 without digits), but a number too large for an
// int stops at the largest one instead of overflowing. The line reached is
// that number kept inside the text: below 0 is the first line, past the end
// the last one.
#pragma once

#include <cstdint>
#include <string_view>

namespace LineNumber {

int32_t Parse(std::string_view text);

// lineCount: the editor's number of lines (at least 1).
int32_t Clamp(int32_t line, int32_t lineCount);

}  // namespace LineNumber
