// Include guards. Nearly every header keeps its text inside one
// "#ifndef NAME" (or "#if !defined(NAME)") conditional, often with a few
// lines before or after it. Once such a header has been read through and
// NAME is defined, a later reading skips that conditional's body, so the
// preprocessor keeps the file's tokens without the body (a few megabytes
// over <windows.h>'s headers). Should the conditional be true at a later
// reading after all (NAME undefined meanwhile), the tokens are made again
// from the file's text and the reading goes on in them.
#pragma once

#include <cstdint>
#include <string_view>

#include "lcc/Tokenizer.h"

namespace Lcc {

struct IncludeGuard {
  std::string_view Name;   // NAME, in the file's text; empty: the file has no such conditional
  uint32_t BodyStart = 0;  // the index in Tokens of the first token after the conditional's line
  uint32_t End = 0;        // the index in Tokens of the "#" of its #endif
};

// The longest conditional of `file`, outside any other, whose line is
// "#ifndef NAME", "#if !defined(NAME)" or "#if !defined NAME" and whose body
// a skip passes silently: no #else or #elif of its own, and no #else or
// #elif after an #else inside it.
IncludeGuard FindIncludeGuard(const TokenizedFile& file);

// Takes the guard's body out of `file`'s tokens and directives, keeping the
// conditional's line and its #endif: walking what is left with the
// conditional false is walking the whole file with it false.
void DropGuardedBody(TokenizedFile& file, const IncludeGuard& guard);

}  // namespace Lcc
