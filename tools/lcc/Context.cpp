// Reporting a message at a token's place.
#include "lcc/Context.h"

namespace Lcc {

// Adds messages to the check's list under the name of the token's file, dropping warnings about
// system headers and everything once Fatal is set.
bool InSystemHeader(const Context& c, const Token& t) { return t.File < c.Files.size() && c.Files[t.File]->System; }

void ReportAt(Context& c, Severity kind, const Token& at, std::string text) {
  if (c.Fatal) return;
  if (kind == Severity::Warning && InSystemHeader(c, at)) return;
  // An index outside Files falls back to entry 0.
  const std::string& file = at.File < c.Files.size() ? c.Files[at.File]->Name : c.Files.front()->Name;
  Report(c.Messages, kind, file, at.Line, std::move(text));
  if (c.Messages.Stopped) c.Fatal = true;
}

void FatalAt(Context& c, const Token& at, std::string text) {
  ReportAt(c, Severity::Error, at, std::move(text));
  // Set only after reporting, because ReportAt would drop the message otherwise.
  c.Fatal = true;
}

}  // namespace Lcc
