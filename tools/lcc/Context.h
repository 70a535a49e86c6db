// Context: what the preprocessor and the parser of one check share: the files
// read so far (a token's File indexes them), the names, the messages, and whether a
// header could not be found, which makes unknown names acceptable.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lcc/Diagnostics.h"
#include "lcc/IncludeGuard.h"
#include "lcc/Names.h"
#include "lcc/Token.h"
#include "lcc/Tokenizer.h"

namespace Lcc {

struct SourceFile {
  std::string Path;   // as opened (relative to the working directory or absolute)
  std::string Name;   // display name in messages
  bool System = false;  // a system header: its warnings are not reported
  std::unique_ptr<TokenizedFile> Contents;
  IncludeGuard Guard;         // its indexes count in the whole file's tokens
  bool BodyDropped = false;   // Contents holds the tokens without the guard's body
};

struct Context {
  Diagnostics Messages;
  NameTable Names;  // every identifier read, once
  std::vector<std::unique_ptr<SourceFile>> Files;  // entry 0: the checked source
  bool Lenient = false;   // a header was missing: unknown names are accepted
  bool Fatal = false;     // a limit was reached: the check ends
  bool WarnUnused = false;
  bool StrictWarnings = false;
  bool ProcessEndsAfter = false;  // the program exits after the check: leave its structures unfreed
};

// Reports a message at a token's place; warnings about system headers are dropped.
void ReportAt(Context& context, Severity kind, const Token& at, std::string text);
bool InSystemHeader(const Context& context, const Token& t);
inline void ErrorAt(Context& c, const Token& at, std::string text) { ReportAt(c, Severity::Error, at, std::move(text)); }
inline void WarningAt(Context& c, const Token& at, std::string text) {
  ReportAt(c, Severity::Warning, at, std::move(text));
}
// Reports a limit that ends the check.
void FatalAt(Context& context, const Token& at, std::string text);

}  // namespace Lcc
